/*
 * Runs the popup menu of the picture list: exporting rows as picture files and writing selected
 * rows to an S-record file. Both outputs take the same path: plan the rows, refuse before asking
 * for a destination, announce writing(), write, then show one message. The image bytes, the
 * settings with the last folders and the table are shared by reference with the rest of the tab,
 * so they must outlive this menu.
 */
#include "window/pictures/picture_outputs.h"

#include "pictures/picture_export.h"
#include "settings/message_catalogue.h"
#include "settings/settings.h"
#include "window/busy_cursor.h"
#include "window/captions.h"
#include "window/failure_message.h"
#include "window/file_choice.h"
#include "window/named_widgets.h"
#include "window/pictures/picture_controls.h"
#include "window/pictures/picture_table_panel.h"
#include "window/pictures/row_refusal.h"
#include "window/qt_text.h"

namespace vantrix {

PictureOutputs::PictureOutputs(ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
                               const Palette& palette, PictureTablePanel& table, QWidget* parent)
    : QMenu(parent), state_(state), settings_(settings), dialogs_(dialogs), palette_(palette),
      table_(table), job_(&table) {
    setObjectName(QString::fromLatin1(kPictureMenu));
    exportSelectedEntry_ =
        AddNamedAction(this, kExportSelectedPicturesEntry, tr("Export selected"));
    exportAllEntry_ = AddNamedAction(this, kExportAllPicturesEntry, tr("Export all"));
    s3Entry_ = AddNamedAction(this, kPicturesS3Entry, tr("Write S-record file"));
    AttachPopup(table_.list(), this);
    // aboutToShow comes before each display, so the entries always match the table and image of
    // that moment.
    connect(this, &QMenu::aboutToShow, this, &PictureOutputs::updateEntries);
    connect(exportSelectedEntry_, &QAction::triggered, this, &PictureOutputs::exportSelected);
    connect(exportAllEntry_, &QAction::triggered, this, &PictureOutputs::exportAll);
    connect(s3Entry_, &QAction::triggered, this, &PictureOutputs::writeS3File);
}

void PictureOutputs::applyLanguage(const LanguageTexts& texts) {
    SetEntryCaptions(this, texts);
    // The filter's text depends on the language, so it is rebuilt here; the texts are kept for
    // later failure messages.
    s3Filter_ = ToQt(CatalogueFilter(1, texts));
    texts_ = texts;
}

void PictureOutputs::updateEntries() {
    const bool any = !table_.empty();
    exportSelectedEntry_->setEnabled(any);
    exportAllEntry_->setEnabled(any);
    // Both conditions count: a raw binary image with an empty table still hides the entry.
    s3Entry_->setVisible(any && state_.ImageType == kTypeBin);
}

void PictureOutputs::exportSelected() {
    exportRows(true);
}

void PictureOutputs::exportAll() {
    exportRows(false);
}

void PictureOutputs::exportRows(bool selectedOnly) {
    if (job_.runs())
        return; // one export at a time: events run while it works
    // Planned before the folder dialog, so a row that cannot be exported is reported without
    // asking for a folder first.
    const PictureExportPlan plan =
        selectedOnly ? PlanPictureExport(table_.selectedRows()) : PlanPictureExport(table_.rows());
    if (!plan.ok()) {
        ShowRowRefusal(dialogs_, texts_, plan.failure);
        return;
    }
    const QString folder = dialogs_.chooseFolder(ToQt(settings_.PictureSavePath));
    if (folder.isEmpty())
        return;
    // Stored before the export starts, so the folder is remembered even when the export fails or
    // is stopped; a cancelled dialog leaves the old one.
    settings_.PictureSavePath = TypedPath(folder);
    emit writing();

    PictureExport result;
    {
        // The run lasts until the closing brace, so the job has ended before a message box opens.
        // A run that does not start leaves quietly.
        const LongJob::Run run = job_.start(table_.progressBar(), &state_.ImageBytes);
        if (!run)
            return;
        result = ExportPictures(state_.ImageBytes, plan, settings_.PictureSavePath, palette_,
                                {state_.ImagePath}, job_.progress());
    }
    // Closing the window ends the export after the file being written, as it would end a
    // conversion, and so does opening another image; the files written so far stay.
    if (result.failure.reason == Reason::Stopped)
        return;
    // Stopped is also a failure, so it has to be sorted out above or stopping would show an error.
    if (result.failure) {
        ShowFailure(dialogs_, texts_, Message::OperationFailed, result.failure);
        return;
    }
    dialogs_.showMessage(Message::PicturesExported);
}

void PictureOutputs::writeS3File() {
    // Taken once, so the check and the write below work on the same rows whatever is selected
    // meanwhile.
    const std::vector<PictureRow> rows = table_.selectedRows();
    if (rows.empty())
        return;
    // The plan serves only as a check here; WritePicturesS3 is given the rows again.
    if (const PicturesS3Plan plan = PlanPicturesS3(state_.ImageBytes, rows); !plan.ok()) {
        ShowFailure(dialogs_, texts_, Message::OperationFailed, plan.failure);
        return;
    }
    const std::string path = SaveFileIn(dialogs_, s3Filter_, settings_.S3SavePath);
    if (path.empty())
        return;
    // Emitted only once a path is chosen, so cancelling the dialog announces nothing.
    emit writing();
    Failure failure;
    {
        // The inner block ends the busy cursor before either message appears.
        const BusyCursor busy;
        failure = WritePicturesS3(state_.ImageBytes, rows, path, {state_.ImagePath});
    }
    if (failure)
        ShowFailure(dialogs_, texts_, Message::OperationFailed, failure);
    else
        dialogs_.showMessage(Message::S3FileWritten);
}

} // namespace vantrix

/*
 * Joins the tone table, the file browser and the replacement plan, and carries out what their
 * buttons and popup menus ask for. Tones from the table become slots of the plan and files from
 * the browser become its files; ticked rows are then checked, read and either written as an
 * S-record file or patched into the image in memory. Plan edits made here go through changePlan,
 * which redraws the list and reports pending changes. The scan and the export share one LongJob
 * that lets events through, so handlers can be entered while it runs and ask it first.
 */
#include "window/ringtones/ringtone_tab.h"

#include "image/replacements.h"
#include "ringtones/plan_output.h"
#include "ringtones/tone_export.h"
#include "ringtones/tone_table_file.h"
#include "settings/message_catalogue.h"
#include "settings/settings.h"
#include "text/path_text.h"
#include "window/busy_cursor.h"
#include "window/captions.h"
#include "window/external_open.h"
#include "window/failure_message.h"
#include "window/file_choice.h"
#include "window/long_job.h"
#include "window/named_widgets.h"
#include "window/output_entries.h"
#include "window/qt_text.h"
#include "window/ringtones/plan_panel.h"
#include "window/ringtones/ringtone_browser.h"
#include "window/ringtones/ringtone_controls.h"
#include "window/ringtones/tone_table_panel.h"
#include "window/splitter_memory.h"

#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

namespace vantrix {

namespace {

// The catalogue message a failure of this tab is shown with, in one place for every handler.
Message MessageFor(const Failure& failure) {
    // Two reasons have a message of their own; any other gets the general one, so a new reason
    // needs a case here only if it deserves its own text.
    switch (failure.reason) {
    case Reason::ReplacementLargerThanSlot:
        return Message::ReplacementTooLarge;
    case Reason::SlotEmpty:
        return Message::EmptyInput;
    default:
        return Message::OperationFailed;
    }
}

} // namespace

// The state, settings, dialogs, shell and code page are kept by reference, so they must outlive
// the tab.
RingtoneTab::RingtoneTab(ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
                         ShellAccess& shell, const CodePage& codePage, QWidget* parent)
    : QWidget(parent), state_(state), settings_(settings), dialogs_(dialogs), shell_(shell),
      codePage_(codePage) {
    setObjectName(QString::fromLatin1(kRingtoneTab));
    toneTable_ = new ToneTablePanel;
    browser_ = new RingtoneBrowser;
    planPanel_ = new PlanPanel;
    // The tone table beside the browser above the plan; the plan's two columns of long texts
    // want the wider side.
    QSplitter* side = RememberedSplitter(kRingtoneSideSplitter, Qt::Vertical, browser_, planPanel_,
                                         1, 1, "Ringtone Side Splitter");
    QSplitter* panes = RememberedSplitter(kRingtoneTabSplitter, Qt::Horizontal, toneTable_, side, 2,
                                          3, "Ringtone Tab Splitter");
    // The splitter scales the two numbers to the width it has, so only their ratio of 2 to 3
    // counts.
    panes->setSizes({2000, 3000}); // shares of the width, until the user drags
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panes);

    connect(toneTable_->scanButton(), &QPushButton::clicked, this, &RingtoneTab::findRingtones);
    connect(toneTable_->saveButton(), &QPushButton::clicked, this, &RingtoneTab::saveToneTable);
    connect(toneTable_->openButton(), &QPushButton::clicked, this, &RingtoneTab::openToneTable);
    connect(browser_->fileList(), &QTreeWidget::itemDoubleClicked, this,
            &RingtoneTab::openSelectedFile);

    toneTableMenu_ = Named<QMenu>(kToneTableMenu, this);
    connect(AddNamedAction(toneTableMenu_, kExportSelectedTonesEntry, tr("Export selected")),
            &QAction::triggered, this, [this] { exportTones(false); });
    connect(AddNamedAction(toneTableMenu_, kExportAllTonesEntry, tr("Export all")),
            &QAction::triggered, this, [this] { exportTones(true); });
    toneTableMenu_->addSeparator();
    connect(AddNamedAction(toneTableMenu_, kAddSlotsEntry, tr("Add to plan as slots")),
            &QAction::triggered, this, &RingtoneTab::addSelectedTones);
    attachPopup(toneTable_->list(), toneTableMenu_, &RingtoneTab::prepareToneTablePopup);

    fileListMenu_ = Named<QMenu>(kRingtoneFileMenu, this);
    connect(AddNamedAction(fileListMenu_, kAddFilesEntry, tr("Add to plan")), &QAction::triggered,
            this, &RingtoneTab::addSelectedFiles);
    attachPopup(browser_->fileList(), fileListMenu_, &RingtoneTab::prepareFileListPopup);

    planMenu_ = Named<QMenu>(kPlanMenu, this);
    // Joins a plan menu entry to its handler. The name is what preparePlanPopup later finds the
    // entry by.
    const auto entry = [this](const char* name, const QString& caption,
                              void (RingtoneTab::*slot)()) {
        connect(AddNamedAction(planMenu_, name, caption), &QAction::triggered, this, slot);
    };
    entry(kRemovePlanRowEntry, tr("Remove row"), &RingtoneTab::removePlanRow);
    entry(kRemoveAllPlanRowsEntry, tr("Remove all rows"), &RingtoneTab::removeAllPlanRows);
    planMenu_->addSeparator();
    entry(kRemovePlanFileEntry, tr("Remove file"), &RingtoneTab::removePlanFile);
    entry(kRemoveAllPlanFilesEntry, tr("Remove all files"), &RingtoneTab::removeAllPlanFiles);
    planMenu_->addSeparator();
    entry(kRemovePlanSlotEntry, tr("Remove slot"), &RingtoneTab::removePlanSlot);
    entry(kRemoveAllPlanSlotsEntry, tr("Remove all slots"), &RingtoneTab::removeAllPlanSlots);
    planMenu_->addSeparator();
    outputS3_ = AddNamedAction(planMenu_, kPlanS3Entry, tr("Write S-record file..."));
    outputArm_ = AddNamedAction(planMenu_, kPlanArmEntry, tr("Patch ARM image"));
    connect(outputS3_, &QAction::triggered, this, &RingtoneTab::writePlanAsS3);
    connect(outputArm_, &QAction::triggered, this, &RingtoneTab::patchPlanIntoImage);
    // Hidden until an image type is known; showOutputEntries then gets both output entries
    // together with the type.
    outputArm_->setVisible(false);
    attachPopup(planPanel_->list(), planMenu_, &RingtoneTab::preparePlanPopup);
    // After the panel's own handler, which takes the tick into the plan.
    connect(planPanel_->list(), &QTreeWidget::itemChanged, this,
            &RingtoneTab::pendingChangesChanged);
    auto* deleteKey = new QShortcut(QKeySequence::Delete, planPanel_->list());
    // The key works only while the plan list itself has the focus, so Delete in a text field of
    // the tab does not remove a plan row.
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &RingtoneTab::removePlanRow);
}

// Runs prepare each time just before the menu shows, so entries are enabled by the state of that
// moment and nothing has to update them in between.
void RingtoneTab::attachPopup(QTreeWidget* list, QMenu* popup, void (RingtoneTab::*prepare)()) {
    AttachPopup(list, popup);
    connect(popup, &QMenu::aboutToShow, this, prepare);
}

// Can run while a scan is under way, since the scan lets events through. Both captions of the scan
// button are stored for later use by findRingtones.
void RingtoneTab::applyLanguage(const LanguageTexts& texts) {
    toneTable_->setTitle(Caption(texts, "Frame5Name"));
    browser_->setTitle(Caption(texts, "Frame7Name"));
    planPanel_->setTitle(Caption(texts, "Frame8Name"));
    planPanel_->setSizeUnit(Caption(texts, "FileSizeUnitStr"));
    scanCaption_ = Caption(texts, kScanButton);
    stopCaption_ = Caption(texts, "ScanStopStr");
    SetCaptionsByName(texts, {toneTable_->saveButton(), toneTable_->openButton()});
    // During a scan the button means stop, so it takes the stop caption in the new language and
    // not the scan caption.
    toneTable_->scanButton()->setText(job_.runsFrom(toneTable_->scanButton()) ? stopCaption_
                                                                              : scanCaption_);
    SetHeaders(browser_->fileList(), texts, {"Listview1Header1", "Listview1Header2"});
    SetHeaders(planPanel_->list(), texts,
               {"Listview3Header1", "Listview3Header2", "Listview3Header3"});
    SetHeaders(toneTable_->list(), texts,
               {"Listview4Header1", "Listview4Header2", "Listview4Header3", "Listview4Header4",
                "Listview4Header5"});
    for (QMenu* popup : {toneTableMenu_, fileListMenu_, planMenu_})
        SetEntryCaptions(popup, texts);
    s3Filter_ = ToQt(CatalogueFilter(1, texts));
    tableFilter_ = ToQt(CatalogueFilter(4, texts));
    toneFilter_ = ToQt(CatalogueFilter(6, texts));
    saveFailed_ = Caption(texts, "TableSaveFailedStr");
    // Stored before the call below, which takes its text from texts_; the other way round the
    // marks would keep the former language.
    texts_ = texts;
    markRowsPastImage();
}

void RingtoneTab::showOutputEntries(const std::string& imageType) {
    ShowOutputEntries(outputS3_, outputArm_, imageType);
}

void RingtoneTab::markRowsPastImage() {
    // With no image there is no length to compare with, so -1 and an empty text are passed. A
    // length of 0 would be that of an empty image.
    if (!state_.ImageLoaded) {
        toneTable_->markRowsPastImage(-1, {});
        return;
    }
    const std::int64_t length = state_.ImageLength();
    toneTable_->markRowsPastImage(
        length, ToQt(FillPlaceholders(texts_.text("TonePastImageStr"), {OffsetCell(length)})));
}

void RingtoneTab::showFailure(const Failure& failure) {
    ShowFailure(dialogs_, texts_, MessageFor(failure), failure);
}

QString RingtoneTab::browserFolder() const {
    return browser_->folder();
}

void RingtoneTab::setBrowserFolder(const QString& folder) {
    browser_->setFolder(folder);
}

// ---- tone table ----

void RingtoneTab::findRingtones() {
    QPushButton* button = toneTable_->scanButton();
    // One button starts and stops. The second click arrives here while the first call is still
    // inside ScanTones; it only asks the job to stop, and the first call then finishes in its own
    // time.
    if (job_.runsFrom(button)) {
        job_.stop();
        return;
    }
    if (job_.runs())
        return; // one long job at a time: the export lets events through
    if (!state_.ImageLoaded) {
        dialogs_.showMessage(Message::NoImageOpen);
        return;
    }
    {
        // The block sets the life of the run: it ends at the closing brace, before the button gets
        // its scan caption back. The run may be refused, and then nothing has been changed yet.
        const LongJob::Run run = job_.start(toneTable_->progressBar(), &state_.ImageBytes, button);
        if (!run)
            return;
        button->setText(stopCaption_);
        // A search of the strings tab may run while events are let through: the scan keeps
        // its own position and leaves the shared one reset, as a finished search does.
        SearchState search;
        std::vector<ToneRow> rows = ScanTones(state_.ImageBytes, search, job_.progress());
        state_.search.SearchPos = 0;
        // Whatever the scan returned replaces the table, after a stop as well.
        toneTable_->setRows(std::move(rows));
    }
    // Read from the member only now, because applyLanguage may have changed it during the scan.
    button->setText(scanCaption_);
}

// Two failures share the message at the end: the table could not be turned into bytes, in which
// case no name is asked for, or the file could not be written. Cancelling the file choice ends
// without a message.
void RingtoneTab::saveToneTable() {
    if (toneTable_->rows().empty()) {
        dialogs_.showMessage(Message::TableEmpty);
        return;
    }
    // A note the code page cannot hold is found before the user chooses a name.
    Failure failure;
    const std::optional<std::string> bytes =
        ToneTableBytes(toneTable_->rows(), ToStd(toneTable_->sizeCaption()), codePage_, failure);
    if (bytes) {
        const std::string path = SaveFileIn(dialogs_, tableFilter_, settings_.TableSavePath);
        if (path.empty())
            return;
        bool saved = false;
        {
            BusyCursor busy;
            saved = WriteWholeFile(path, std::string_view(*bytes), {state_.ImagePath}, &failure);
        }
        if (saved) {
            dialogs_.showMessage(Message::ToneTableSaved);
            return;
        }
    }
    dialogs_.showError(saveFailed_ + QStringLiteral("\n\n") + ShownDetails(failure, texts_));
}

// Uses the same remembered folder as saving, so a table is looked for where the last one was
// saved.
void RingtoneTab::openToneTable() {
    const std::string path = OpenFileIn(dialogs_, tableFilter_, settings_.TableSavePath);
    if (!path.empty())
        loadToneTable(ToQt(path));
}

void RingtoneTab::loadToneTable(const QString& file) {
    const std::string path = ToStd(file);
    ToneTableRead read;
    {
        BusyCursor busy;
        read = ReadToneTableFile(path, codePage_);
        // A file that could not be opened leaves the table as it was. The failure is tested
        // separately below, so a file that opened but has a fault both fills the table and shows
        // the message.
        if (read.opened)
            toneTable_->setRows(std::move(read.rows));
    }
    if (read.failure)
        ShowFailure(dialogs_, texts_, Message::ToneTableUnreadable, read.failure);
}

// Everything that can be refused is checked before the user is asked for a name, and the job
// starts only after that.
void RingtoneTab::exportTones(bool all) {
    if (job_.runs())
        return; // one long job at a time: events run while it works
    // Asked for both entries: exporting all tones needs a selected row too.
    if (!toneTable_->anySelected()) {
        dialogs_.showMessage(Message::NoRingtoneSelected);
        return;
    }
    if (!state_.ImageLoaded) {
        dialogs_.showMessage(Message::NoImageOpen);
        return;
    }
    std::vector<std::size_t> indices;
    if (all) {
        // For all tones the indices are simply counted up: three rows give 0, 1 and 2.
        indices.resize(toneTable_->rows().size());
        for (std::size_t i = 0; i < indices.size(); ++i)
            indices[i] = i;
    } else {
        indices = toneTable_->selectedIndices();
    }
    // The rows as they are now: a scan or a load finishing meanwhile does not pull them away.
    const std::vector<ToneRow> rows = toneTable_->rows();
    // CheckExport gives an empty failure when all is well, and the condition is then false.
    if (Failure failure = CheckExport(rows, indices, state_.ImageLength(), state_.ImagePath)) {
        showFailure(failure);
        return;
    }
    const std::string path = SaveFileIn(dialogs_, toneFilter_, settings_.RingSavePath);
    if (path.empty())
        return;

    ExportResult result;
    {
        // Started without a button, unlike the scan. A click on the scan button during an export
        // is thus not taken as a stop and ends at the check for a running job.
        const LongJob::Run run = job_.start(toneTable_->progressBar(), &state_.ImageBytes);
        if (!run)
            return;
        result = ExportTones(state_.ImageBytes, rows, indices, path, {state_.ImagePath},
                             job_.progress());
    }
    if (job_.windowClosed())
        return; // nobody is left to tell
    if (result.failure)
        showFailure(result.failure);
    else
        dialogs_.showMessage(Message::RingtonesExported);
}

// ---- plan ----

void RingtoneTab::changePlan(const std::function<void(Plan&)>& change) {
    // The order matters: the list is redrawn from the changed plan, and listeners hear of it last.
    // The signal has to be sent here because refresh silences the list. It goes out even when the
    // change altered nothing.
    change(planPanel_->plan());
    planPanel_->refresh();
    emit pendingChangesChanged();
}

// With no row selected nothing happens, and no change is reported. The row number is taken before
// the change, while list and plan still match.
void RingtoneTab::changeSelectedPlanRow(const std::function<void(Plan&, std::size_t)>& change) {
    if (const std::optional<std::size_t> row = planPanel_->selectedRow())
        changePlan([&](Plan& plan) { change(plan, *row); });
}

void RingtoneTab::openSelectedFile() {
    if (const std::optional<QString> file = browser_->selectedFile())
        OpenExternallyOrSay(dialogs_, texts_, QUrl::fromLocalFile(*file));
}

void RingtoneTab::addSelectedTones() {
    changePlan([this](Plan& plan) {
        AddSlotsToPlan(plan, toneTable_->rows(), toneTable_->selectedIndices());
    });
}

void RingtoneTab::addSelectedFiles() {
    changePlan([this](Plan& plan) { AddFilesToPlan(plan, browser_->selectedFiles()); });
}

// Builds the same three parts as the browser's selectedFiles, folder, name and size in digits, for
// files that come as full paths instead of from the list.
void RingtoneTab::addFilesToPlan(const QStringList& paths) {
    std::vector<PlanFile> files;
    for (const QString& path : paths) {
        const QFileInfo file(path);
        files.push_back(
            {TypedPath(file.absolutePath()), ToStd(file.fileName()), std::to_string(file.size())});
    }
    changePlan([&files](Plan& plan) { AddFilesToPlan(plan, files); });
}

QWidget* RingtoneTab::planArea() const {
    return planPanel_;
}

// Serves both the menu entry and the Delete key.
void RingtoneTab::removePlanRow() {
    changeSelectedPlanRow(RemovePlanRow);
}

void RingtoneTab::removeAllPlanRows() {
    changePlan([](Plan& plan) { plan.clear(); });
}

void RingtoneTab::removePlanFile() {
    changeSelectedPlanRow(
        [](Plan& plan, std::size_t row) { RemovePlanEntry(plan, row, PlanColumn::File); });
}

void RingtoneTab::removeAllPlanFiles() {
    changePlan([](Plan& plan) { ClearPlanEntries(plan, PlanColumn::File); });
}

void RingtoneTab::removePlanSlot() {
    changeSelectedPlanRow(
        [](Plan& plan, std::size_t row) { RemovePlanEntry(plan, row, PlanColumn::Slot); });
}

void RingtoneTab::removeAllPlanSlots() {
    changePlan([](Plan& plan) { ClearPlanEntries(plan, PlanColumn::Slot); });
}

// Reads and checks the ticked rows and reports a failure itself, so callers just stop on nullopt.
// The inner block ends the busy cursor before the message shows.
std::optional<PreparedPlan> RingtoneTab::preparePlan() {
    PreparedPlan prepared;
    {
        BusyCursor busy;
        prepared = PreparePlan(planPanel_->plan(), state_.ImageLength(), state_.ImagePath);
    }
    if (prepared.failure) {
        showFailure(prepared.failure);
        return std::nullopt;
    }
    return prepared;
}

// Shows nothing to the user: a failure is handed back in the list, together with the message that
// suits it, for the caller to show.
PendingList RingtoneTab::pendingChanges() const {
    const Plan& plan = planPanel_->plan();
    // With nothing to write, the empty list is returned before any tone file is read.
    if (CountPlanRowsToWrite(plan) == 0)
        return {};
    PreparedPlan prepared = PreparePlan(plan, state_.ImageLength(), state_.ImagePath);
    return {std::move(prepared.replacements), std::move(prepared.filesRead), prepared.failure,
            MessageFor(prepared.failure)};
}

void RingtoneTab::writePlanAsS3() {
    if (state_.ImageType != kTypeBin)
        return;
    const Plan& plan = planPanel_->plan();
    // With nothing to write this ends without a message and only turns saving off, whereas
    // patchPlanIntoImage tells the user.
    if (CountPlanRowsToWrite(plan) == 0) {
        shell_.setSaveEnabled(false);
        return;
    }
    // Every row is checked and read before the user chooses a name.
    std::optional<PreparedPlan> prepared = preparePlan();
    if (!prepared)
        return;
    const std::string path = SaveFileIn(dialogs_, s3Filter_, settings_.S3SavePath);
    if (path.empty())
        return;
    // The tone files read for the plan and the image itself are handed to the writer as its
    // protected files. The list is moved out of prepared; the replacements used below stay where
    // they are.
    ProtectedFiles inputs = std::move(prepared->filesRead);
    inputs.push_back(state_.ImagePath);
    Failure failure;
    bool written = false;
    {
        BusyCursor busy;
        written = WriteReplacementsS3(prepared->replacements, path, inputs, failure);
    }
    if (!written) {
        showFailure(failure);
        return;
    }
    dialogs_.showMessage(Message::S3FileWritten);
    // Reached only after a successful write; a failed or cancelled one leaves the save state
    // alone.
    shell_.setSaveEnabled(false);
}

// Changes only the image in memory. Saving is turned on at the end so that the user can store it,
// the opposite of what writing an S-record file does.
void RingtoneTab::patchPlanIntoImage() {
    if (state_.ImageType != kTypeArm)
        return;
    const Plan& plan = planPanel_->plan();
    if (CountPlanRowsToWrite(plan) == 0) {
        dialogs_.showMessage(Message::NoPlanRowTicked);
        return;
    }
    const std::optional<PreparedPlan> prepared = preparePlan();
    if (!prepared)
        return;
    PatchReplacements(state_, prepared->replacements); // the list passed PreparePlan's checks
    dialogs_.showMessage(Message::PatchedInMemory);
    shell_.setSaveEnabled(true);
}

// ---- popup menus ----

void RingtoneTab::prepareToneTablePopup() {
    const bool rows = !toneTable_->rows().empty();
    for (QAction* entry : toneTableMenu_->actions()) {
        // Adding slots needs only rows in the table, so it works with a table loaded from a file.
        // The exports copy bytes from the image and need one loaded too.
        if (entry->objectName() == QLatin1String(kAddSlotsEntry))
            entry->setEnabled(rows);
        else if (!entry->isSeparator())
            entry->setEnabled(rows && state_.ImageLoaded);
    }
}

void RingtoneTab::prepareFileListPopup() {
    // Opening this menu already changes the plan, even if no entry is chosen then. The sort comes
    // first so that the new numbers follow the new order.
    changePlan([](Plan& plan) {
        SortPlanBySlot(plan);
        RenumberPlan(plan);
    });
    // Relies on the add entry being the first action of this menu.
    fileListMenu_->actions().front()->setEnabled(!browser_->fileList()->selectedItems().isEmpty());
}

void RingtoneTab::preparePlanPopup() {
    const Plan& plan = planPanel_->plan();
    const std::optional<std::size_t> row = planPanel_->selectedRow();
    // The row is tested first, so the plan is not indexed without a selection. A selected row
    // number fits the plan because refresh builds one list item per plan row.
    const bool hasFile = row && !plan[*row].file.empty();
    const bool hasSlot = row && !plan[*row].slot.empty();
    // Counts the rows to be written, so both output entries stay off while there are none.
    const bool output = CountPlanRowsToWrite(plan) > 0;
    const std::pair<const char*, bool> rules[] = {
        {kRemovePlanRowEntry, !plan.empty()},
        {kRemoveAllPlanRowsEntry, !plan.empty()},
        {kRemovePlanFileEntry, hasFile},
        {kRemoveAllPlanFilesEntry, hasFile},
        {kRemovePlanSlotEntry, hasSlot},
        {kRemoveAllPlanSlotsEntry, hasSlot},
        {kPlanS3Entry, output},
        {kPlanArmEntry, output},
    };
    // Entries are matched by object name, so captions can change with the language. Separators
    // match no rule and are left alone, and so would be a new entry without a line in the table
    // above.
    for (QAction* entry : planMenu_->actions())
        for (const auto& [name, enabled] : rules)
            if (entry->objectName() == QLatin1String(name))
                entry->setEnabled(enabled);
}

} // namespace vantrix

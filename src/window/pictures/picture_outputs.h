#pragma once
// The picture list's popup menu (menufile5) and its outputs: the frames of the selected or of
// all rows as BMP files in a chosen folder, and the regions of the selected rows as an S-record
// file. Every row is checked before a dialog asks where to write; the bytes are the engine's
// (pictures/picture_export.h).

#include "image/image_state.h"
#include "pictures/bmp_writer.h"
#include "settings/language_texts.h"
#include "window/dialogs.h"
#include "window/long_job.h"

#include <QMenu>
#include <QString>

class QAction;

namespace vantrix {

struct WorkbenchSettings;

class PictureTablePanel;

class PictureOutputs : public QMenu {
    Q_OBJECT
public:
    // The rows and the progress bar are table's; palette draws the frames.
    PictureOutputs(ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
                   const Palette& palette, PictureTablePanel& table, QWidget* parent = nullptr);

    void applyLanguage(const LanguageTexts& texts);

    // The entries follow the list and the image type, as the right click finds them.
    void updateEntries();
    void exportSelected();
    void exportAll();
    void writeS3File();

signals:
    // An output is about to write: nothing may play on the rows meanwhile.
    void writing();

private:
    void exportRows(bool selectedOnly);

    ImageState& state_;
    WorkbenchSettings& settings_; // the folders its dialogs start in
    Dialogs& dialogs_;
    const Palette& palette_;
    PictureTablePanel& table_;

    QAction* exportSelectedEntry_ = nullptr;
    QAction* exportAllEntry_ = nullptr;
    QAction* s3Entry_ = nullptr;

    LongJob job_; // the export

    QString s3Filter_;    // Filter1
    LanguageTexts texts_; // of the language applied last, for the failures' details
};

} // namespace vantrix

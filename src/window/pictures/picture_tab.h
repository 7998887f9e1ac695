#pragma once
// The pictures tab: the picture table (open, save, address offset), the preview of one frame
// with its offset and number, stepping and animation, and the list's popup menu for export
// and S-record output. Everything it does with bytes is the engine's (src/pictures/).

#include "image/image_state.h"
#include "pictures/animation.h"
#include "pictures/bmp_writer.h"
#include "pictures/picture_frame.h"
#include "pictures/picture_row.h"
#include "settings/language_texts.h"
#include "text/code_page.h"
#include "window/dialogs.h"
#include "window/event_pacer.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace vantrix {

struct WorkbenchSettings;

class PicturePreview;

class PictureTab : public QWidget {
    Q_OBJECT
public:
    // The palette is read from dataFolder; tables are read and written in codePage, which
    // the window may replace after start-up (it is held by reference).
    PictureTab(ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
               const QString& dataFolder, const CodePage& codePage, QWidget* parent = nullptr);

    void applyLanguage(const LanguageTexts& texts);

    // Picture table files.
    void openTable();
    void saveTable();

    // Preview and animation. A row click shows frame 0 of the current row (only with an
    // image open); the others act on the current row and show nothing without one.
    void showCurrentRow();
    void nextFrame();
    void previousFrame();
    void play();
    void pause();
    void stop();
    void advanceAnimation();

    // The popup menu's entries follow the list and the image type; then the three outputs.
    void updatePopupEntries();
    void exportSelected();
    void exportAll();
    void writeS3File();

    const Animation& animation() const { return animation_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTable();
    QWidget* buildPreview();
    void connectControls();

    std::vector<PictureRow> rowsOf(bool selectedOnly) const;
    std::optional<PictureRow> currentRow() const;
    void fillList(const std::vector<PictureRow>& rows);
    void setMediaButtons(bool play, bool pause, bool stop);
    void setSteppingEnabled(bool enabled);

    // Draws frame of row into the preview and shows its offset and number; why it was not
    // drawn, or none. reportFrame shows that to the user.
    Failure showFrame(const PictureRow& row, std::int16_t frame);
    void reportFrame(const Failure& failure);
    // message with the failure's file, line and reason in the language's words.
    void showFailure(Message message, const Failure& failure);
    // A refused row: the depth refusal box for a depth no writer draws, else message 2.
    void showRefusal(const Failure& failure);
    void showCurrentFrame();
    void endAnimation();
    void exportRows(bool selectedOnly);
    // Shows the frames exported so far; lets pending events run now and then.
    bool showExportProgress(std::int64_t done, std::int64_t total);

    ImageState& state_;
    WorkbenchSettings& settings_; // the folders its dialogs start in
    Dialogs& dialogs_;
    const CodePage& codePage_;
    Palette palette_{};

    QGroupBox* tableFrame_ = nullptr;
    QTreeWidget* pictureList_ = nullptr;
    QPushButton* openTableButton_ = nullptr;
    QPushButton* saveTableButton_ = nullptr;
    QCheckBox* computeSizeBox_ = nullptr;
    QLabel* addressOffsetLabel_ = nullptr;
    QLineEdit* addressOffsetBox_ = nullptr;
    QProgressBar* exportProgress_ = nullptr;

    PicturePreview* previewBox_ = nullptr;
    QLabel* frameOffsetLabel_ = nullptr;
    QLineEdit* frameOffsetBox_ = nullptr;
    QLabel* frameNumberLabel_ = nullptr;
    QLineEdit* frameNumberBox_ = nullptr;
    QSlider* speedSlider_ = nullptr;
    QCheckBox* repeatBox_ = nullptr;
    QPushButton* playButton_ = nullptr;
    QPushButton* pauseButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* previousButton_ = nullptr;
    QTimer* animationTimer_ = nullptr;

    QMenu* popup_ = nullptr;
    QAction* exportSelectedEntry_ = nullptr;
    QAction* exportAllEntry_ = nullptr;
    QAction* s3Entry_ = nullptr;

    EventPacer events_;                // events during an export
    bool windowShownAtExport_ = false; // an export stops once a shown window is closed
    Animation animation_;
    // The current row when a mouse press on the list began: a click on it shows frame 0
    // again, a click that changes the current row has shown it already.
    QTreeWidgetItem* currentAtPress_ = nullptr;

    QString tableFilter_;       // Filter2
    QString s3Filter_;          // Filter1
    QString depthRefusal_;      // BmpFormatStr
    QString depthRefusalTitle_; // BmpFormatTitle
    LanguageTexts texts_;       // of the language applied last, for the failures' details
};

} // namespace vantrix

#pragma once
// The pictures tab: the picture table panel (open, save, address offset), the preview panel
// (one frame with its offset and number, stepping and animation), the list's popup menu of
// outputs, and the replacing of pictures with picture files (its panel and the replacer). The
// preview shows a ticked replacement in place of the image's bytes. Everything it does with
// bytes is the engine's (src/pictures/).

#include "image/image_state.h"
#include "pictures/animation.h"
#include "pictures/bmp_writer.h"
#include "pictures/picture_row.h"
#include "settings/language_texts.h"
#include "text/code_page.h"
#include "window/dialogs.h"
#include "window/shell_access.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace vantrix {

struct WorkbenchSettings;

class PictureOutputs;
class PicturePreviewPanel;
class PictureReplacePanel;
class PictureReplacer;
class PictureTablePanel;

class PictureTab : public QWidget {
    Q_OBJECT
public:
    // The palette is read from dataFolder; tables are read and written in codePage, which
    // the window may replace after start-up (it is held by reference). shell takes the Save
    // button that a patch of an ARM image enables.
    PictureTab(ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs, ShellAccess& shell,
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

    const Animation& animation() const { return animation_; }
    PictureOutputs& outputs() const { return *outputs_; }
    PictureReplacer& replacer() const { return *replacer_; }

private:
    void connectControls();
    // Shows frame of row; why it was not drawn, or none. reportFrame shows that to the user.
    Failure showFrame(const PictureRow& row, std::int16_t frame);
    void reportFrame(const Failure& failure);
    void showCurrentFrame();
    // The frame shown last, drawn again: its replacement may have changed.
    void showShownFrameAgain();
    void endAnimation();

    ImageState& state_;
    WorkbenchSettings& settings_; // the folders its dialogs start in
    Dialogs& dialogs_;
    const CodePage& codePage_;
    Palette palette_{};

    PictureTablePanel* table_ = nullptr;
    PicturePreviewPanel* preview_ = nullptr;
    PictureOutputs* outputs_ = nullptr;
    PictureReplacePanel* replacePanel_ = nullptr;
    PictureReplacer* replacer_ = nullptr;
    Animation animation_;
    // The frame the preview shows of the current row, once one was shown.
    std::optional<std::int16_t> shownFrame_;

    QString tableFilter_; // Filter2
    LanguageTexts texts_; // of the language applied last, for the failures' details
};

} // namespace vantrix

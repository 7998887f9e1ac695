#pragma once
// The replacing of pictures (frame FrameReplace): the buttons that replace frames of the
// current row with a picture file's and undo a row's replacements, and how a picture is taken
// in: fitted to the row's size or not, the background under transparent pixels and around a
// fitted picture (black at first), dithered or not, as vantrix-cli's --fit, --background and
// --dither. What the buttons do is the replacer's (picture_replacer.h).

#include "pictures/picture_replacement.h"
#include "settings/language_texts.h"
#include "window/dialogs.h"

#include <QGroupBox>
#include <QString>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vantrix {

class PictureReplacePanel : public QGroupBox {
    Q_OBJECT
public:
    explicit PictureReplacePanel(Dialogs& dialogs, QWidget* parent = nullptr);

    void applyLanguage(const LanguageTexts& texts);

    // The options as the check boxes and the background colour stand.
    PictureReplaceOptions options() const;
    // The colour dialog for the background; a cancelled one keeps the colour.
    void chooseBackground();

    // Which buttons can act on the current row.
    void setButtons(bool replace, bool replaceFrames, bool undo);

    QPushButton* replaceButton() const { return replaceButton_; }
    QPushButton* replaceFramesButton() const { return replaceFramesButton_; }
    QPushButton* undoButton() const { return undoButton_; }

private:
    void showBackground();

    Dialogs& dialogs_;
    std::uint32_t background_ = 0x000000; // 0xRRGGBB
    QString backgroundTitle_;

    QPushButton* replaceButton_ = nullptr;
    QPushButton* replaceFramesButton_ = nullptr;
    QPushButton* undoButton_ = nullptr;
    QCheckBox* fitBox_ = nullptr;
    QLabel* backgroundLabel_ = nullptr;
    QPushButton* backgroundButton_ = nullptr;
    QCheckBox* ditherBox_ = nullptr;
};

} // namespace vantrix

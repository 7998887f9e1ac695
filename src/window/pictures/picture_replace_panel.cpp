/*
 * Collects how a replacement picture is to be taken in and hands it out as one options value. The
 * check boxes hold their own states, while the background colour lives in a field that the dialog
 * changes and showBackground() mirrors on its button. The replace and undo buttons are only
 * created and enabled here; their clicks are connected by whoever owns the replacing, through the
 * accessors.
 */
#include "window/pictures/picture_replace_panel.h"

#include "window/captions.h"
#include "window/named_widgets.h"
#include "window/pictures/picture_controls.h"

#include <QCheckBox>
#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrix {

PictureReplacePanel::PictureReplacePanel(Dialogs& dialogs, QWidget* parent)
    : QGroupBox(tr("Replacing pictures"), parent), dialogs_(dialogs) {
    setObjectName(QString::fromLatin1(kReplaceFrame));
    replaceButton_ = Named<QPushButton>(kReplacePictureButton, tr("Replace picture..."));
    replaceFramesButton_ = Named<QPushButton>(kReplaceFramesButton, tr("Replace all frames..."));
    undoButton_ = Named<QPushButton>(kUndoReplacementButton, tr("Undo replacement"));
    fitBox_ = Named<QCheckBox>(kFitPictureBox, tr("Fit to the row's size"));
    backgroundLabel_ = Named<QLabel>(kBackgroundCaption, tr("Background:"));
    backgroundButton_ = Named<QPushButton>(kBackgroundButton, tr("Choose..."));
    // As the label's buddy, the button receives the focus when a shortcut in the label's text is
    // pressed.
    backgroundLabel_->setBuddy(backgroundButton_);
    ditherBox_ = Named<QCheckBox>(kDitherBox, tr("Dither"));
    // This call and the next use the buttons directly, so both must follow their creation.
    setButtons(false, false, false); // until a row is chosen
    showBackground();

    // Two rows of their own widths, so that the panel asks no more room than the table's.
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {replaceButton_, replaceFramesButton_, undoButton_})
        buttons->addWidget(button);
    auto* choices = new QHBoxLayout;
    choices->addWidget(fitBox_);
    choices->addStretch();
    choices->addWidget(backgroundLabel_);
    choices->addWidget(backgroundButton_);
    choices->addStretch();
    choices->addWidget(ditherBox_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(choices);

    connect(backgroundButton_, &QPushButton::clicked, this, &PictureReplacePanel::chooseBackground);
}

void PictureReplacePanel::applyLanguage(const LanguageTexts& texts) {
    // The title belongs to the group box itself, so it is fetched apart from the captions of the
    // child widgets.
    setTitle(Caption(texts, "FrameReplaceName"));
    SetCaptionsByName(texts, {replaceButton_, replaceFramesButton_, undoButton_, fitBox_,
                              backgroundLabel_, backgroundButton_, ditherBox_});
    backgroundTitle_ = Caption(texts, "BackgroundTitleStr");
}

PictureReplaceOptions PictureReplacePanel::options() const {
    // The values are read at the moment of the call and passed by position, so their order must
    // match the fields of PictureReplaceOptions.
    return {fitBox_->isChecked(), background_, ditherBox_->isChecked()};
}

void PictureReplacePanel::chooseBackground() {
    const QColor chosen = dialogs_.chooseColour(QColor::fromRgb(background_), backgroundTitle_);
    if (!chosen.isValid())
        return;
    // rgb() carries an alpha byte on top: 0xFF3366CC becomes 0x3366CC, the form the field holds.
    background_ = chosen.rgb() & 0xFFFFFF;
    showBackground();
}

void PictureReplacePanel::setButtons(bool replace, bool replaceFrames, bool undo) {
    replaceButton_->setEnabled(replace);
    replaceFramesButton_->setEnabled(replaceFrames);
    undoButton_->setEnabled(undo);
}

void PictureReplacePanel::showBackground() {
    QPixmap swatch(16, 16);
    swatch.fill(QColor::fromRgb(background_));
    // The icon and the tooltip are copies of the colour, so each change of background_ needs this
    // method again.
    backgroundButton_->setIcon(swatch);
    // The colour's own value, as the command line's --background takes it.
    backgroundButton_->setToolTip(QColor::fromRgb(background_).name().toUpper());
}

} // namespace vantrix

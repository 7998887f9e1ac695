/*
 * Builds the widgets around the preview box and offers the owner small calls to fill and enable
 * them. A frame goes through showFrame(): it is drawn to a BMP in memory, its offset and number go
 * into the text boxes, and the BMP goes to the preview box. The slider sets the timer's interval
 * directly, but nothing here starts the timer or reacts to its ticks. The buttons' enabled states
 * are held by the widgets themselves, with no separate playing flag beside them.
 */
#include "window/pictures/picture_preview_panel.h"

#include "pictures/picture_frame.h"
#include "text/hex_text.h"
#include "window/captions.h"
#include "window/named_widgets.h"
#include "window/pictures/picture_controls.h"
#include "window/pictures/picture_preview.h"
#include "window/qt_text.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace vantrix {

namespace {

constexpr int kFirstTickMs = 500; // until the slider is first moved

} // namespace

PicturePreviewPanel::PicturePreviewPanel(QWidget* parent) : QWidget(parent) {
    animationTimer_ = new QTimer(this);
    animationTimer_->setObjectName(QString::fromLatin1(kAnimationTimer));
    animationTimer_->setInterval(kFirstTickMs);

    // The widgets are created without a parent; adding them to the panel's layout below makes them
    // its children, which it then deletes.
    previewBox_ = Named<PicturePreview>(kPreviewBox);
    frameOffsetLabel_ = Named<QLabel>(kFrameOffsetCaption, QStringLiteral("当前地址："));
    frameOffsetBox_ = Named<QLineEdit>(kFrameOffsetBox);
    frameNumberLabel_ = Named<QLabel>(kFrameNumberCaption, QStringLiteral("当前帧数："));
    frameNumberBox_ = Named<QLineEdit>(kFrameNumberBox);
    for (QLineEdit* box : {frameOffsetBox_, frameNumberBox_})
        box->setReadOnly(true);
    speedSlider_ = Named<QSlider>(kSpeedSlider, Qt::Horizontal);
    speedSlider_->setRange(1, 20); // 100 ms to 2 s per frame
    // 500 / 100 puts the slider at 5, matching the interval set above. The signal is connected
    // further down, so this first value leaves the general tooltip in place until the slider
    // moves.
    speedSlider_->setValue(kFirstTickMs / 100);
    speedSlider_->setToolTip(tr("Animation speed: 100 ms per step"));
    repeatBox_ = Named<QCheckBox>(kRepeatBox, QStringLiteral("重复"));

    playButton_ = Named<QPushButton>(kPlayButton, QStringLiteral("▶"));
    pauseButton_ = Named<QPushButton>(kPauseButton, QStringLiteral("❚❚"));
    stopButton_ = Named<QPushButton>(kStopPlayButton, QStringLiteral("■"));
    previousButton_ = Named<QPushButton>(kPreviousFrameButton, QStringLiteral("◀◀"));
    nextButton_ = Named<QPushButton>(kNextFrameButton, QStringLiteral("▶▶"));
    const std::pair<QPushButton*, QString> tips[] = {{previousButton_, tr("Previous frame")},
                                                     {playButton_, tr("Play")},
                                                     {pauseButton_, tr("Pause")},
                                                     {stopButton_, tr("Stop")},
                                                     {nextButton_, tr("Next frame")}};
    auto* controls = new QHBoxLayout;
    for (const auto& [button, tip] : tips) {
        button->setEnabled(false); // until a table is loaded
        button->setFixedWidth(32);
        button->setToolTip(tip);
        controls->addWidget(button);
    }

    auto* fields = new QFormLayout;
    fields->addRow(frameOffsetLabel_, frameOffsetBox_);
    fields->addRow(frameNumberLabel_, frameNumberBox_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(previewBox_, 0, Qt::AlignHCenter);
    layout->addLayout(fields);
    layout->addLayout(controls);
    layout->addWidget(speedSlider_);
    layout->addWidget(repeatBox_);
    layout->addStretch();

    connect(speedSlider_, &QSlider::valueChanged, this, [this](int value) {
        // A slider value of 7 gives 700 ms. On a running timer the new interval takes effect at
        // once and its wait begins again.
        animationTimer_->setInterval(value * 100);
        speedSlider_->setToolTip(tr("Animation speed: %1 ms per step").arg(value * 100));
    });
}

void PicturePreviewPanel::applyLanguage(const LanguageTexts& texts) {
    SetCaptionsByName(texts, {repeatBox_, frameOffsetLabel_, frameNumberLabel_});
}

Failure PicturePreviewPanel::showFrame(std::span<const std::uint8_t> image, const PictureRow& row,
                                       std::int16_t frame, const Palette& palette,
                                       const std::vector<std::uint8_t>* replacement) {
    // DrawFrame reports a status, a failure and an optional offset together, so the text boxes are
    // filled before the status is looked at.
    const FrameDrawing drawing = DrawFrame(image, row, frame, palette, replacement);
    if (drawing.offset)
        frameOffsetBox_->setText(QStringLiteral("0x") +
                                 ToQt(HexPad(static_cast<std::uint32_t>(*drawing.offset), 0)));
    // Frames count from 0 in the code and from 1 on screen. The sum is an int, so even frame 32767
    // shows as 32768 without wrapping.
    frameNumberBox_->setText(QString::number(frame + 1));
    // The preview is touched only for a drawn frame; otherwise it keeps the picture it had. A BMP
    // that Qt cannot read becomes a BadSize failure, so the caller hears of it in the same way as
    // of a drawing failure.
    if (drawing.status == FrameStatus::Drawn && !previewBox_->showBmp(drawing.bmp))
        return FrameFailure(FrameStatus::BadSize, row);
    return drawing.failure;
}

void PicturePreviewPanel::setMediaButtons(bool play, bool pause, bool stop) {
    // setSteppingEnabled() sets the play button too, so where both are called the later call
    // decides its state.
    playButton_->setEnabled(play);
    pauseButton_->setEnabled(pause);
    stopButton_->setEnabled(stop);
}

void PicturePreviewPanel::setSteppingEnabled(bool enabled) {
    // Pause and stop keep their states here; they change through setMediaButtons().
    playButton_->setEnabled(enabled);
    nextButton_->setEnabled(enabled);
    previousButton_->setEnabled(enabled);
}

bool PicturePreviewPanel::pauseEnabled() const {
    // The button's state doubles as an answer for the caller, so enabling or disabling pause also
    // changes what this returns.
    return pauseButton_->isEnabled();
}

bool PicturePreviewPanel::repeat() const {
    return repeatBox_->isChecked();
}

} // namespace vantrix

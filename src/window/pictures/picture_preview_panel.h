#pragma once
// The preview of one frame (Picture2) with its offset (Text15) and number (Text16), the buttons
// that step through and play the frames, the speed slider, the repeat box and the animation's
// timer (Timer2). What each button does is the tab's.

#include "files/failure.h"
#include "pictures/bmp_writer.h"
#include "pictures/picture_row.h"
#include "settings/language_texts.h"

#include <QWidget>

#include <cstdint>
#include <span>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

namespace vantrix {

class PicturePreview;

class PicturePreviewPanel : public QWidget {
    Q_OBJECT
public:
    explicit PicturePreviewPanel(QWidget* parent = nullptr);

    void applyLanguage(const LanguageTexts& texts);

    // Draws frame of row from image, or from replacement when given (DrawFrame), into the
    // preview and shows its offset and number; why it was not drawn, or none.
    Failure showFrame(std::span<const std::uint8_t> image, const PictureRow& row,
                      std::int16_t frame, const Palette& palette,
                      const std::vector<std::uint8_t>* replacement = nullptr);

    void setMediaButtons(bool play, bool pause, bool stop);
    void setSteppingEnabled(bool enabled);
    bool pauseEnabled() const;
    bool repeat() const;

    QTimer* timer() const { return animationTimer_; }
    QPushButton* playButton() const { return playButton_; }
    QPushButton* pauseButton() const { return pauseButton_; }
    QPushButton* stopButton() const { return stopButton_; }
    QPushButton* nextButton() const { return nextButton_; }
    QPushButton* previousButton() const { return previousButton_; }

private:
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
};

} // namespace vantrix

#pragma once
// The preview box: shows a BMP file held in memory at a fixed size. A picture larger than the
// box is scaled down to fit (aspect kept); a smaller one is enlarged by the largest whole
// factor that fits, each handset pixel a square block, so single pixels stay visible.

#include <QFrame>
#include <QImage>

#include <cstdint>
#include <span>

namespace vantrix {

class PicturePreview : public QFrame {
    Q_OBJECT
public:
    explicit PicturePreview(QWidget* parent = nullptr);

    // Shows the BMP file's picture; false, keeping the picture shown before, when Qt cannot
    // read the bytes.
    bool showBmp(std::span<const std::uint8_t> bmp);

    const QImage& picture() const { return picture_; }
    // How much the picture is enlarged (a whole number) or reduced (below 1); 0 when empty.
    double scale() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect target() const;

    QImage picture_;
};

} // namespace vantrix

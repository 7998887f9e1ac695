#include "window/pictures/picture_preview.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vantrix {

namespace {

// Room for the handsets' largest pictures, 128 x 160, inside a one-pixel frame.
constexpr int kBoxWidth = 130;
constexpr int kBoxHeight = 162;

} // namespace

PicturePreview::PicturePreview(QWidget* parent) : QFrame(parent) {
    setFixedSize(kBoxWidth, kBoxHeight);
    setFrameShape(QFrame::Box);
    setToolTip(QStringLiteral("Max pixel: 128 x 160"));
}

bool PicturePreview::showBmp(std::span<const std::uint8_t> bmp) {
    QImage image = QImage::fromData(bmp.data(), static_cast<int>(bmp.size()), "BMP");
    if (image.isNull())
        return false;
    picture_ = std::move(image);
    update();
    return true;
}

double PicturePreview::scale() const {
    if (picture_.isNull())
        return 0;
    const QRect room = contentsRect();
    const double fit = std::min(static_cast<double>(room.width()) / picture_.width(),
                                static_cast<double>(room.height()) / picture_.height());
    return fit >= 1 ? std::floor(fit) : fit;
}

QRect PicturePreview::target() const {
    const double factor = scale();
    const QSize size(std::max(1, static_cast<int>(std::lround(picture_.width() * factor))),
                     std::max(1, static_cast<int>(std::lround(picture_.height() * factor))));
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(contentsRect().center());
    return rect;
}

void PicturePreview::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (picture_.isNull())
        return;
    QPainter painter(this);
    // Enlarged handset pixels stay sharp blocks; only a reduction is smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale() < 1);
    painter.drawImage(target(), picture_);
}

} // namespace vantrix

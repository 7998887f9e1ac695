/*
 * Keeps one decoded picture and one zoom choice, and derives what is drawn from them. scale()
 * turns both, with the widget's size, into a factor; target() turns the factor into a centred
 * rectangle, and paintEvent() draws the picture there. The menu and the wheel both end in
 * setZoom(), which keeps the check marks, the layout's size request and the drawing in step. Wheel
 * steps start from the factor drawn at that moment, so they also work while the picture is fitted.
 */
#include "window/pictures/picture_preview.h"

#include "window/captions.h"
#include "window/named_widgets.h"
#include "window/pictures/picture_controls.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace vantrix {

namespace {

// The handsets' largest pictures, 128 x 160, fit the smallest box whole.
constexpr QSize kSmallestBox(128, 160);

// Ascending order matters: zoomIn() takes the first factor above the current one, and zoomOut()
// searches from the back for the first below it.
constexpr int kZooms[] = {1, 2, 4, 8};

} // namespace

PicturePreview::PicturePreview(QWidget* parent) : QWidget(parent) {
    setToolTip(QStringLiteral("Max pixel: 128 x 160"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    zoomMenu_ = Named<QMenu>(kPreviewZoomMenu, this);
    auto* choices = new QActionGroup(zoomMenu_);
    const std::pair<const char*, int> entries[] = {{kZoomFitEntry, kFit},
                                                   {kZoom1Entry, 1},
                                                   {kZoom2Entry, 2},
                                                   {kZoom4Entry, 4},
                                                   {kZoom8Entry, 8}};
    for (const auto& [name, zoom] : entries) {
        QAction* entry = AddNamedAction(zoomMenu_, name,
                                        zoom == kFit ? tr("Fit") : QStringLiteral("%1x").arg(zoom));
        entry->setCheckable(true);
        entry->setChecked(zoom == kFit);
        entry->setData(zoom);
        choices->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, zoom = zoom] { setZoom(zoom); });
    }
}

void PicturePreview::applyLanguage(const LanguageTexts& texts) {
    SetEntryCaptions(zoomMenu_, texts);
}

bool PicturePreview::showBmp(std::span<const std::uint8_t> bmp) {
    QImage image = QImage::fromData(bmp.data(), static_cast<int>(bmp.size()), "BMP");
    if (image.isNull())
        return false;
    // Compared before the move, which overwrites the old size. Frames of equal size then repaint
    // without a new layout.
    const bool resized = image.size() != picture_.size();
    picture_ = std::move(image);
    if (resized)
        updateGeometry(); // a chosen zoom needs another room
    update();
    return true;
}

double PicturePreview::scale() const {
    if (picture_.isNull())
        return 0;
    if (zoom_ != kFit)
        return zoom_;
    // The tighter side decides: a 128 x 160 picture in a 300 x 400 box gives min(2.34, 2.5),
    // floored to 2. A 256 x 320 picture in a 128 x 160 box gives 0.5, which is kept as a fraction.
    const double fit = std::min(static_cast<double>(width()) / picture_.width(),
                                static_cast<double>(height()) / picture_.height());
    return fit >= 1 ? std::floor(fit) : fit;
}

void PicturePreview::setZoom(int zoom) {
    if (zoom != kFit && std::find(std::begin(kZooms), std::end(kZooms), zoom) == std::end(kZooms))
        return;
    zoom_ = zoom;
    // Checking an entry from code does not emit triggered(), so this loop does not call setZoom()
    // again.
    for (QAction* entry : zoomMenu_->actions())
        entry->setChecked(entry->data().toInt() == zoom);
    updateGeometry();
    update();
}

void PicturePreview::zoomIn() {
    // Fitted at 3 goes to 4, fitted at 0.5 to 1. With no picture the scale is 0, so the step leads
    // to 1; at 8 or above it ends at 8.
    const double now = scale();
    for (const int zoom : kZooms)
        if (zoom > now) {
            setZoom(zoom);
            return;
        }
    setZoom(kZooms[std::size(kZooms) - 1]);
}

void PicturePreview::zoomOut() {
    // Fitted at 3 goes to 2. From 1 or less no factor is lower, so the zoom returns to fitting.
    const double now = scale();
    for (auto it = std::rbegin(kZooms); it != std::rend(kZooms); ++it)
        if (*it < now) {
            setZoom(*it);
            return;
        }
    setZoom(kFit);
}

QSize PicturePreview::sizeHint() const {
    // At 256 x 320 a fitted 128 x 160 picture is drawn at twice its size.
    return minimumSizeHint().expandedTo(kSmallestBox * 2);
}

QSize PicturePreview::minimumSizeHint() const {
    if (zoom_ == kFit || picture_.isNull())
        return kSmallestBox;
    // This minimum is what makes a surrounding scroll area scroll: 128 x 160 at 4 asks for 512 x
    // 640, while a 16 x 16 picture at 2 still gets the smallest box.
    return (picture_.size() * zoom_).expandedTo(kSmallestBox);
}

QRect PicturePreview::target() const {
    const double factor = scale();
    // A very narrow picture scaled down could round to 0 pixels; at least one is kept on each
    // side.
    const QSize size(std::max(1, static_cast<int>(std::lround(picture_.width() * factor))),
                     std::max(1, static_cast<int>(std::lround(picture_.height() * factor))));
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(this->rect().center());
    return rect;
}

void PicturePreview::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target(), picture_);
}

void PicturePreview::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
        event->ignore(); // the scroll area scrolls
        return;
    }
    // A touchpad sends many small steps: one zoom step per notch of a wheel.
    wheelTurn_ += event->angleDelta().y();
    // The remainder stays for the next event: with 120 to a step, three turns of 50 make 150, one
    // zoom step and 30 left over. Turning back first uses up what was left.
    for (; wheelTurn_ >= QWheelEvent::DefaultDeltasPerStep;
         wheelTurn_ -= QWheelEvent::DefaultDeltasPerStep)
        zoomIn();
    for (; wheelTurn_ <= -QWheelEvent::DefaultDeltasPerStep;
         wheelTurn_ += QWheelEvent::DefaultDeltasPerStep)
        zoomOut();
    event->accept();
}

void PicturePreview::contextMenuEvent(QContextMenuEvent* event) {
    zoomMenu_->popup(event->globalPos());
}

} // namespace vantrix

/*
 * Draws the lamp as a shaded circle on a transparent background.
 */
#include "window/status_lamp.h"

#include <QPainter>
#include <QRadialGradient>

namespace vantrix {

QPixmap LampPixmap(bool green) {
    constexpr int kWidth = 47;
    constexpr int kHeight = 20;
    QPixmap lamp(kWidth, kHeight);
    // A new pixmap's content is undefined until it is filled.
    lamp.fill(Qt::transparent);
    const QColor colour = green ? QColor(0, 200, 0) : QColor(220, 0, 0);
    // Centred across: (47 - 16) / 2 = 15.5 pixels on each side.
    const QRectF bulb((kWidth - 16) / 2.0, 2, 16, 16);
    // Moved up and left of the centre, like a highlight.
    QRadialGradient glow(bulb.center() - QPointF(3, 3), 10);
    glow.setColorAt(0, colour.lighter(180));
    glow.setColorAt(1, colour.darker(130));
    QPainter painter(&lamp);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(200), 1));
    painter.setBrush(glow);
    painter.drawEllipse(bulb);
    return lamp;
}

} // namespace vantrix

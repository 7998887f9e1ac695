#include "window/workbench_style.h"

#include <QStyleOption>

#include <algorithm>

namespace vantrix {

namespace {

// Room on each side of a button's caption, in units of the font's average character width,
// and the least width of a button, in the same units (about 75 pixels at common fonts).
constexpr int kCaptionPadding = 1;
constexpr int kMinimumWidth = 11;

} // namespace

WorkbenchStyle::WorkbenchStyle(const QString& key) : QProxyStyle(key) {}

QSize WorkbenchStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                       const QSize& size, const QWidget* widget) const {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_PushButton && option != nullptr) {
        const int unit = std::max(1, option->fontMetrics.averageCharWidth());
        result.setWidth(
            std::max(result.width() + 2 * kCaptionPadding * unit, kMinimumWidth * unit));
        result.setHeight(std::max(result.height(), option->fontMetrics.height() + 10));
    }
    return result;
}

} // namespace vantrix

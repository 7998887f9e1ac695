#pragma once
// The application's style: the platform's own, with push buttons given room around their
// caption, as desktop programs have them (some styles fit the button to its text).

#include <QProxyStyle>

namespace vantrix {

class WorkbenchStyle : public QProxyStyle {
public:
    // Wraps the style named key (an empty key: the platform's default).
    explicit WorkbenchStyle(const QString& key);

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
};

} // namespace vantrix

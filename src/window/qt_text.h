#pragma once
// Text crosses between the engine (UTF-8 std::string) and the widgets (QString) only here.

#include <QString>

#include <string>
#include <string_view>

namespace vantrix {

inline QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStd(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace vantrix

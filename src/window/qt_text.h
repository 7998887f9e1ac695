#pragma once
// Text crosses between the engine (UTF-8 std::string) and the widgets (QString) only here. The
// engine names files with '/' on every platform; the window shows and takes them as the
// platform writes them (C:\fw\phone.bin on Windows).

#include <QDir>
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

// An engine's file name as the window shows it.
inline QString ShownPath(std::string_view path) {
    return QDir::toNativeSeparators(ToQt(path));
}

// A file name the user typed or a dialog gave, as the engine names it.
inline std::string TypedPath(const QString& path) {
    return ToStd(QDir::fromNativeSeparators(path));
}

} // namespace vantrix

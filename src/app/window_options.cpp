/*
 * Keeps the two options as members so that the constructor registers them and read later looks up
 * their values by the same objects, once the parser has processed the arguments.
 */
#include "app/window_options.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace vantrix {

WindowOptions::WindowOptions(QCommandLineParser& parser)
    : language_(QStringLiteral("language"),
                QStringLiteral("choose the Language menu entry NAME after start-up (e.g. English)"),
                QStringLiteral("NAME")),
      screenshot_(QStringLiteral("screenshot"),
                  QStringLiteral("once the window is shown, save a picture of it to FILE (PNG) and "
                                 "quit without the exit sequence (settings are not written)"),
                  QStringLiteral("FILE")) {
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("IMAGE"), QStringLiteral("image file to open"),
                                 QStringLiteral("[IMAGE]"));
    parser.addOption(language_);
    parser.addOption(screenshot_);
}

WorkbenchStart WindowOptions::read(const QCommandLineParser& parser) const {
    WorkbenchStart start;
    start.language = parser.value(language_);
    start.screenshot = parser.value(screenshot_);
    // Only the first positional argument is used. The path is resolved against this process's
    // current folder, because the image may be handed to an instance already running in another
    // one.
    if (!parser.positionalArguments().isEmpty())
        start.image = QDir::fromNativeSeparators(
            QFileInfo(parser.positionalArguments().front()).absoluteFilePath());
    return start;
}

} // namespace vantrix

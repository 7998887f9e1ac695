// vantrix-screenshot --screenshot FILE [--tab INDEX] [--message NUMBER] [--scene] [IMAGE]: the
// workbench window as vantrix shows it, with what the documentation's pictures show; for
// tools/screenshot.sh, never installed.

#include "app/window_options.h"
#include "app/workbench_start.h"
#include "screenshot_scene.h"
#include "settings/message_catalogue.h"
#include "window/main_window_controls.h"
#include "window/main_window.h"
#include "window/qt_text.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

// The whole number an option holds (0 when it is not given); nullopt, said, for any other text.
std::optional<int> NumberOf(const QCommandLineParser& parser, const QCommandLineOption& option) {
    // An absent option and an explicit 0 both give 0, so a caller that must tell them apart asks
    // isSet() itself.
    if (!parser.isSet(option))
        return 0;
    bool ok = false;
    const int number = parser.value(option).toInt(&ok);
    if (!ok) {
        std::fprintf(stderr, "vantrix-screenshot: --%s takes a number, not \"%s\"\n",
                     qPrintable(option.names().front()), qPrintable(parser.value(option)));
        return std::nullopt;
    }
    return number;
}

} // namespace

// Collects the options into start, hangs the scene and the message on its callbacks, and hands
// over to RunWorkbench. Returns 2 for a missing or malformed option, before any window is started.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vantrix::NameWorkbench();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The workbench window on IMAGE, saved as a picture for the documentation."));
    const vantrix::WindowOptions options(parser);
    const QCommandLineOption tab(QStringLiteral("tab"),
                                 QStringLiteral("show tab INDEX (0 ringtones ... 4 about)"),
                                 QStringLiteral("INDEX"));
    // So that the pictures show Qt's buttons in the language too.
    const QCommandLineOption message(
        QStringLiteral("message"),
        QStringLiteral("show catalogue message NUMBER over the window (35: the exit question)"),
        QStringLiteral("NUMBER"));
    const QCommandLineOption scene(
        QStringLiteral("scene"),
        QStringLiteral("first do what the tab's picture shows (scan, search, load the demo "
                       "picture table; let the credits run)"));
    // These must be added before process(), which ends the program on an option it does not know.
    parser.addOption(tab);
    parser.addOption(message);
    parser.addOption(scene);
    parser.process(app);

    vantrix::WorkbenchStart start = options.read(parser);
    if (start.screenshot.isEmpty()) {
        std::fprintf(stderr, "vantrix-screenshot: --screenshot FILE is needed\n");
        return 2;
    }
    // Both numbers are read before either is tested, so two bad options are both reported in one
    // run.
    const std::optional<int> tabIndex = NumberOf(parser, tab);
    const std::optional<int> messageNumber = NumberOf(parser, message);
    if (!tabIndex || !messageNumber)
        return 2;
    const int index = *tabIndex;
    const int number = *messageNumber;
    // Kept apart from number, whose 0 may also mean that no message was asked for.
    const bool withMessage = parser.isSet(message);
    const bool playScene = parser.isSet(scene);

    // Lives in main because the callbacks hold it by reference while RunWorkbench runs. It stays
    // empty until start.dialogs wraps the real dialogs, which has to happen before the scene or
    // message timer fires.
    std::optional<vantrix::SceneDialogs> dialogs;
    start.dialogs = [&dialogs](vantrix::Dialogs& real) -> vantrix::Dialogs& {
        return dialogs.emplace(real);
    };
    start.shown = [&](vantrix::MainWindow& window, const vantrix::ProgramFolders& folders) {
        // The timers run in the order tab (0 ms), scene (100 ms), message (300 ms), so the scene
        // plays on the chosen tab and the box comes last. With window as their context, none fires
        // after it is destroyed.
        QTimer::singleShot(0, &window, [&window, index] {
            window.findChild<QTabWidget*>(QString::fromLatin1(vantrix::kTabs))->setCurrentIndex(index);
        });
        if (playScene)
            QTimer::singleShot(100, &window, [&window, &dialogs, index, &folders] {
                // The scene gets the same wrapper the window uses, so a path it prepares answers
                // the window's next open-file dialog.
                vantrix::PlayScene(window, index,
                                   vantrix::ToQt(folders.dataFolder) + QStringLiteral("/demo"),
                                   *dialogs);
            });
        if (withMessage)
            QTimer::singleShot(300, &window, [&dialogs, number] {
                // The exit question has a dialog call of its own, so its number is not passed to
                // showMessage.
                if (number == vantrix::kExitQuestionNumber)
                    dialogs->askSaveBeforeExit();
                else
                    dialogs->showMessage(static_cast<vantrix::Message>(number));
            });
    };
    // The box needs its first paint too; the credits need a few seconds to scroll into view.
    const bool credits = playScene && index == 4;
    // The delay must outlast the timers above: 1000 leaves 700 ms after the message timer, 500
    // leaves 400 after the scene's. The credits come first in the choice, so tab 4 with both a
    // scene and a message waits 10000.
    start.screenshotDelayMs = credits ? 10000 : withMessage ? 1000 : 500;
    // A message box is a window of its own, which a picture of the main window alone would lack.
    start.screenshotOfScreen = withMessage;
    return vantrix::RunWorkbench(app, start);
}

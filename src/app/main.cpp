// vantrix [IMAGE]: the workbench window. Ends silently when another instance runs.

#include "files/temporary_files.h"
#include "settings/message_catalogue.h"
#include "settings/program_folders.h"
#include "window/main_window.h"
#include "window/main_window_controls.h"
#include "window/qt_dialogs.h"
#include "window/qt_text.h"
#include "window/screenshot_scene.h"
#include "window/single_instance.h"
#include "window/workbench_style.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

namespace {

// Chinese captions need a CJK font; the bootstrap installs this one.
void UseCjkFont(QApplication& app) {
    const QString family = QStringLiteral("WenQuanYi Micro Hei");
    if (QFontDatabase::families().contains(family)) {
        QFont font(family);
        font.setPixelSize(12);
        app.setFont(font);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vantrix"));
    QApplication::setApplicationVersion(QStringLiteral(VANTRIX_VERSION));
    // Ties the window to its menu entry and icon where the program is installed.
    QGuiApplication::setDesktopFileName(QStringLiteral(VANTRIX_DESKTOP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vantrix")));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Workbench for handset flash images. IMAGE, when given, is opened after "
                       "start-up as if chosen in the Open dialog."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("IMAGE"), QStringLiteral("image file to open"),
                                 QStringLiteral("[IMAGE]"));
    const QCommandLineOption language(
        QStringLiteral("language"),
        QStringLiteral("choose the Language menu entry NAME after start-up (e.g. English)"),
        QStringLiteral("NAME"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("once the window is shown, save a picture of it to FILE (PNG) and quit "
                       "without the exit sequence (settings are not written)"),
        QStringLiteral("FILE"));
    // Which tab a screenshot shows; for pictures of the documentation only.
    QCommandLineOption tab(QStringLiteral("tab"), QString(), QStringLiteral("INDEX"));
    tab.setFlags(QCommandLineOption::HiddenFromHelp);
    // A catalogue message a screenshot shows over the window (35: the exit question), so the
    // pictures show Qt's buttons in the language too.
    QCommandLineOption message(QStringLiteral("message"), QString(), QStringLiteral("NUMBER"));
    message.setFlags(QCommandLineOption::HiddenFromHelp);
    // With --tab: first do what the documentation's picture of that tab shows (scan, search,
    // load the demo picture table; let the credits run).
    QCommandLineOption scene(QStringLiteral("scene"));
    scene.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(language);
    parser.addOption(screenshot);
    parser.addOption(tab);
    parser.addOption(message);
    parser.addOption(scene);
    parser.process(app);

    const vantrix::ProgramFolders folders = vantrix::FindProgramFolders(
        vantrix::ToStd(QDir::fromNativeSeparators(QApplication::applicationDirPath())));
    // Made before the lock, which lies there when the user has no runtime folder. When it
    // cannot be made, the settings go unsaved, as in a read-only folder.
    vantrix::MakeSettingsFolder(folders);
    vantrix::RemoveTemporaryFilesOnSignals();
    vantrix::SingleInstance instance;
    if (!instance.acquire(vantrix::ToQt(folders.lockFolder)))
        return 0;

    UseCjkFont(app);
    QApplication::setStyle(new vantrix::WorkbenchStyle(QApplication::style()->name()));
    vantrix::QtDialogs qtDialogs;
    vantrix::SceneDialogs dialogs(qtDialogs);
    vantrix::MainWindow window(folders, dialogs);
    qtDialogs.attach(&window, &window.languageTexts());
    if (parser.isSet(language))
        window.chooseLanguage(parser.value(language));
    window.show();

    if (!parser.positionalArguments().isEmpty()) {
        const QString image = QDir::fromNativeSeparators(
            QFileInfo(parser.positionalArguments().front()).absoluteFilePath());
        QTimer::singleShot(0, &window, [&window, image] { window.openImage(image); });
    }
    if (parser.isSet(screenshot)) {
        const QString out = parser.value(screenshot);
        const int index = parser.isSet(tab) ? parser.value(tab).toInt() : 0;
        if (parser.isSet(tab))
            QTimer::singleShot(0, &window, [&window, index] {
                window.findChild<QTabWidget*>(QString::fromLatin1(vantrix::kTabs))
                    ->setCurrentIndex(index);
            });
        if (parser.isSet(scene))
            QTimer::singleShot(100, &window, [&window, &dialogs, index, &folders] {
                vantrix::PlayScene(window, index,
                                   vantrix::ToQt(folders.dataFolder) + QStringLiteral("/demo"),
                                   dialogs);
            });
        const bool withMessage = parser.isSet(message);
        if (withMessage)
            QTimer::singleShot(300, &window, [&dialogs, number = parser.value(message).toInt()] {
                if (number == vantrix::kExitQuestionNumber)
                    dialogs.askSaveBeforeExit();
                else
                    dialogs.showMessage(static_cast<vantrix::Message>(number));
            });
        // Late enough for the opening above and the first paint (of the box too) to have run.
        // The credits need a few seconds to scroll into view.
        const bool credits = parser.isSet(scene) && index == 4;
        const int delay = credits ? 10000 : withMessage ? 1000 : 500;
        QTimer::singleShot(delay, &window, [&window, out, withMessage] {
            // A message box is a window of its own: only the screen shows it over the window.
            const QRect area = window.frameGeometry();
            const QPixmap picture = withMessage
                                        ? window.screen()->grabWindow(0, area.x(), area.y(),
                                                                      area.width(), area.height())
                                        : window.grab();
            // Exits the message box's loop too.
            QApplication::exit(picture.save(out, "PNG") ? 0 : 1);
        });
    }
    return app.exec();
}

#include "app/workbench_start.h"

#include "files/temporary_files.h"
#include "window/main_window.h"
#include "window/qt_dialogs.h"
#include "window/qt_text.h"
#include "window/single_instance.h"
#include "window/workbench_style.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace vantrix {

namespace {

// How long a second start waits for the running one to take its request.
constexpr std::chrono::seconds kHandOverTimeout{10};

// Chinese captions need a CJK font; the bootstrap installs this one.
void UseCjkFont(QApplication& app) {
    const QString family = QStringLiteral("WenQuanYi Micro Hei");
    if (QFontDatabase::families().contains(family)) {
        QFont font(family);
        font.setPixelSize(12);
        app.setFont(font);
    }
}

void SaveScreenshotLater(MainWindow& window, const WorkbenchStart& start) {
    QTimer::singleShot(start.screenshotDelayMs, &window,
                       [&window, out = start.screenshot, ofScreen = start.screenshotOfScreen] {
                           const QRect area = window.frameGeometry();
                           const QPixmap picture =
                               ofScreen ? window.screen()->grabWindow(0, area.x(), area.y(),
                                                                      area.width(), area.height())
                                        : window.grab();
                           // Exits the loop of a message box too.
                           QApplication::exit(picture.save(out, "PNG") ? 0 : 1);
                       });
}

} // namespace

void NameProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("vantrix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTRIX_VERSION));
}

void NameWorkbench() {
    NameProgram();
    // Ties the window to its menu entry and icon where the program is installed.
    QGuiApplication::setDesktopFileName(QStringLiteral(VANTRIX_DESKTOP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vantrix")));
}

int RunWorkbench(QApplication& app, const WorkbenchStart& start) {
    const ProgramFolders folders =
        FindProgramFolders(TypedPath(QApplication::applicationDirPath()));
    // Made before the lock, which lies there when the user has no runtime folder. When it
    // cannot be made, the settings go unsaved, as in a read-only folder.
    MakeSettingsFolder(folders);
    RemoveTemporaryFilesOnSignals();
    SingleInstance instance;
    if (!instance.acquire(ToQt(folders.lockFolder))) {
        // A picture of the window is no request for the one that runs.
        if (!start.screenshot.isEmpty())
            return 0;
        InstanceRequest request;
        if (!start.image.isEmpty())
            request.open.push_back(ToStd(start.image));
        request.language = ToStd(start.language);
        Failure failure;
        switch (instance.handOver(request, kHandOverTimeout, failure)) {
        case SingleInstance::HandOver::Taken:
            return 0;
        case SingleInstance::HandOver::FirstEnded:
            break; // this start is the first now
        case SingleInstance::HandOver::NoAnswer:
            std::fprintf(stderr, "vantrix: the workbench running from %s did not answer\n",
                         qPrintable(QDir::toNativeSeparators(instance.lockFolder())));
            return 1;
        case SingleInstance::HandOver::NotWritten:
            std::fprintf(stderr, "vantrix: %s\n", EnglishText(failure).c_str());
            return 1;
        }
    }

    UseCjkFont(app);
    QApplication::setStyle(new WorkbenchStyle(QApplication::style()->name()));
    QtDialogs qtDialogs;
    Dialogs& dialogs = start.dialogs ? start.dialogs(qtDialogs) : qtDialogs;
    MainWindow window(folders, dialogs);
    qtDialogs.attach(&window, &window.languageTexts());
    window.takeRequestsFrom(instance.lockFolder());
    if (!start.language.isEmpty())
        window.chooseLanguage(start.language);
    window.show();

    if (!start.image.isEmpty())
        QTimer::singleShot(0, &window, [&window, image = start.image] { window.openImage(image); });
    if (start.shown)
        start.shown(window, folders);
    if (!start.screenshot.isEmpty())
        SaveScreenshotLater(window, start);
    return app.exec();
}

} // namespace vantrix

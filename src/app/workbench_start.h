#pragma once
// How the workbench window starts, for the shipped program and for the screenshot tool
// (tools/screenshot), so that both show the same window: the single-instance lock, the font
// and style, the window on the dialogs given, the image to open and the picture to save.

#include "settings/program_folders.h"
#include "window/dialogs.h"

#include <QString>

#include <functional>

class QApplication;

namespace vantrix {

class MainWindow;

struct WorkbenchStart {
    QString language;   // the Language menu entry chosen after start-up, when not empty
    QString image;      // opened after start-up, when not empty
    QString screenshot; // a PNG of the window saved here, then quit, when not empty
    // Late enough for the opening and the first paint to have run.
    int screenshotDelayMs = 500;
    // A message box is a window of its own: only the screen shows it over the window.
    bool screenshotOfScreen = false;
    // Put between the Qt dialogs and the window, when set.
    std::function<Dialogs&(Dialogs& qtDialogs)> dialogs;
    // Runs once the window is shown, before the picture is scheduled.
    std::function<void(MainWindow& window, const ProgramFolders& folders)> shown;
};

// The name and version --help and --version give; NameWorkbench gives them too.
void NameProgram();
// The names the desktop entry, icon and --version know the program by; before the command line
// is read.
void NameWorkbench();

// Shows the window and runs it until it closes. When another instance runs, hands it the image
// and language to take (a screenshot hands nothing) and returns: 0 once it took them, 1 when
// it did not answer; a start whose first instance ended meanwhile goes on as the first.
int RunWorkbench(QApplication& app, const WorkbenchStart& start);

} // namespace vantrix

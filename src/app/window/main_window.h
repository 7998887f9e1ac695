#pragma once
// The workbench window: menus, toolbar, status bar and the five tabs, start-up and exit.
// It owns the one ImageState and passes it by reference to the tabs; each tab is its own class.

#include "app/language_texts.h"
#include "app/window/dialogs.h"
#include "app/window/shell_access.h"
#include "image/image_state.h"
#include "strings/code_page.h"

#include <QMainWindow>
#include <QString>

#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;

namespace vantrix {

class AboutTab;
class PictureTab;
class RingtoneTab;
class SRecordTab;
class StringTab;

inline constexpr const char* kWindowTitle = "VANTRIX Mobile Phone DIY V1.11";

class MainWindow : public QMainWindow, public ShellAccess {
    Q_OBJECT
public:
    // Runs the start-up work: settings file in programFolder ('/'-separated), language menu
    // and language, remembered folders, tab states. The single-instance check is the caller's.
    MainWindow(const QString& programFolder, Dialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The open dialog, then openImage with the chosen file.
    void menuopen_Click();
    // Opens path ('/'-separated, absolute) as the current image, as if chosen in the dialog.
    void openImage(const QString& path);
    // Writes the image back to its file; message 21 when confirm. False when the write failed
    // (the Save button then stays enabled).
    bool Saveaxf(bool confirm);

    // Help menu: the current language's help page (message 33 when it is missing), and the
    // homepage, which the about tab's link opens too. Both go to the desktop's default handler.
    void help_Click();
    void homepage_Click();

    // The Language menu entry index (from 1) chosen.
    void languagNum_Click(int index);
    // Chooses the Language menu entry with this caption; false when there is none.
    bool chooseLanguage(const QString& caption);

    void setSaveEnabled(bool enabled) override;
    bool saveEnabled() const override;

    const LanguageTexts& languageTexts() const { return texts_; }
    const ImageState& imageState() const { return state_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void buildTabs();
    void LoadSettings();
    void LoadLanguageMenu();
    void applyLanguage(const std::string& fileName);
    void setLamp(bool green);
    void toolbarSave();
    bool runExitSequence();

    QString programFolder_;
    Dialogs& dialogs_;
    ImageState state_;
    CodePage codePage_;
    LanguageTexts texts_;

    QMenu* file = nullptr;
    QAction* menuopen = nullptr;
    QMenu* menulanguage = nullptr;
    std::vector<QAction*> languagNum; // entry i at index i - 1
    // The file each entry stands for, as listed: its caption plus ".ini" would miss a file
    // named with another letter case of the extension on a case-sensitive file system.
    std::vector<std::string> languageFiles_;
    QAction* menuexit = nullptr;
    QMenu* menuhelp = nullptr;
    QAction* help = nullptr;
    QAction* homepage = nullptr;

    QToolBar* Toolbar1 = nullptr;
    QAction* openButton_ = nullptr;
    QAction* saveButton_ = nullptr;
    QAction* exitButton_ = nullptr;

    QLabel* panels_[7] = {}; // StatusBarPanel1 to StatusBarPanel7
    QTimer* clock_ = nullptr;

    QTabWidget* SSTab1 = nullptr;
    RingtoneTab* ringtoneTab_ = nullptr;
    StringTab* stringTab_ = nullptr;
    PictureTab* pictureTab_ = nullptr;
    SRecordTab* srecordTab_ = nullptr;
    AboutTab* aboutTab_ = nullptr;

    bool exited_ = false; // the exit sequence ran to its end
};

} // namespace vantrix

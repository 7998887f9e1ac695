#pragma once
// The workbench window: menus, toolbar, status bar and the five tabs, start-up and exit.
// It owns the one ImageState and passes it by reference to the tabs; each tab is its own class.

#include "files/failure.h"
#include "image/image_state.h"
#include "settings/instance_request.h"
#include "settings/language_texts.h"
#include "settings/program_folders.h"
#include "settings/settings.h"
#include "text/code_page.h"
#include "window/dialogs.h"
#include "window/qt_translation.h"
#include "window/shell_access.h"

#include <QLocale>
#include <QMainWindow>
#include <QString>

#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;

namespace vantrix {

class AboutTab;
class ChangesView;
class PictureTab;
class RingtoneTab;
class SRecordTab;
class StringTab;

inline constexpr const char* kWindowTitle = "VANTRIX Mobile Phone DIY V1.11";

class MainWindow : public QMainWindow, public ShellAccess {
    Q_OBJECT
public:
    // Runs the start-up work: settings file, language menu and language, remembered folders,
    // tab states, with the folders of the program's layout. A first start applies the language
    // of systemLocale. The single-instance check and the settings folder's existence are the
    // caller's.
    MainWindow(const ProgramFolders& folders, Dialogs& dialogs,
               const QLocale& systemLocale = QLocale::system(), QWidget* parent = nullptr);
    ~MainWindow() override;

    // The open dialog, then openImage with the chosen file.
    void openImageFromDialog();
    // Opens path ('/'-separated, absolute) as the current image, as if chosen in the dialog.
    void openImage(const QString& path);
    // Writes the image back to its file; message 21 when confirm. False when the write failed
    // (the Save button then stays enabled).
    bool saveImage(bool confirm);

    // Help menu: the current language's help page (message 33 when it is missing), and the
    // homepage, which the about tab's link opens too. Both go to the desktop's default handler.
    void openHelp();
    void openHomepage();

    // Takes the requests second starts leave in lockFolder (window/instance_requests.h): the
    // window comes to the front, chooses the language given and opens the first file given,
    // asking first about unsaved patches as opening does; a request that does not read is
    // named in a box with its line and reason.
    void takeRequestsFrom(const QString& lockFolder);

    // The Language menu entry index (from 1) chosen.
    void chooseLanguageEntry(int index);
    // Chooses the Language menu entry with this caption; false when there is none.
    bool chooseLanguage(const QString& caption);

    void setSaveEnabled(bool enabled) override;
    bool saveEnabled() const override;

    const LanguageTexts& languageTexts() const { return texts_; }
    const ImageState& imageState() const { return state_; }
    const WorkbenchSettings& settings() const { return settings_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // No menu of toolbars: the one toolbar stays where it is, and its title is no caption.
    QMenu* createPopupMenu() override { return nullptr; }
    // Files dropped from a file manager: an image anywhere opens, .mmf files on the plan join
    // it, a table file (.txt) on the ringtones or pictures tab loads as that tab's table.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void buildTabs();
    // The view of every tab's pending changes, a dock, with its menu before Help.
    void buildChangesView();
    void loadSettings(const QLocale& systemLocale);
    // The size and place of the last run, or, at first, room for every tab within the screen.
    void placeWindow();
    void buildLanguageMenu(const QLocale& systemLocale);
    void applyLanguage(const std::string& fileName);
    void setLamp(bool green);
    // The Recent images menu anew: an entry per image, greyed when its file is gone.
    void showRecentImages();
    void showImagePanels();
    void toolbarSave();
    enum class Drop { None, OpenImage, AddToPlan, LoadToneTable, LoadPictureTable };
    // What dropping files at a point of the window does.
    Drop dropAt(const QStringList& files, const QPoint& at) const;
    void takeRequest(const InstanceRequest& request);
    void refuseRequest(const Failure& failure);
    // The exit's question while the ARM image has unsaved patches: save them, drop them or stay.
    // True when the caller may go on (saved, dropped, or nothing unsaved).
    bool settleUnsavedPatches();
    bool runExitSequence();

    ProgramFolders folders_;
    Dialogs& dialogs_;
    ImageState state_;
    WorkbenchSettings settings_;
    CodePage codePage_;
    LanguageTexts texts_;
    QtTranslation qtTranslation_; // Qt's own texts in the language's locale

    QMenu* fileMenu_ = nullptr;
    QAction* openEntry_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QAction* clearRecentEntry_ = nullptr;
    std::vector<std::string> recentImages_; // newest first, as the settings file keeps them
    QMenu* languageMenu_ = nullptr;
    std::vector<QAction*> languageEntries_; // entry i at index i - 1
    // The file each entry stands for, as listed: its caption plus ".ini" would miss a file
    // named with another letter case of the extension on a case-sensitive file system.
    std::vector<std::string> languageFiles_;
    QAction* exitEntry_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* helpEntry_ = nullptr;
    QAction* homepageEntry_ = nullptr;

    QToolBar* toolbar_ = nullptr;
    QAction* openButton_ = nullptr;
    QAction* saveButton_ = nullptr;
    QAction* exitButton_ = nullptr;

    QLabel* panels_[7] = {}; // kStatusPanels, in their order
    // The version text the open image showed (raw bytes), nullopt when none was found; kept so
    // that a language switch shows the image's panels again.
    std::optional<std::string> imageVersion_;
    QTimer* clock_ = nullptr;

    QTabWidget* tabs_ = nullptr;
    RingtoneTab* ringtoneTab_ = nullptr;
    StringTab* stringTab_ = nullptr;
    PictureTab* pictureTab_ = nullptr;
    SRecordTab* srecordTab_ = nullptr;
    AboutTab* aboutTab_ = nullptr;
    ChangesView* changesView_ = nullptr;

    bool exited_ = false; // the exit sequence ran to its end
};

} // namespace vantrix

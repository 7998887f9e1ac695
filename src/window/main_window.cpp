/*
 * Lays out one window of menus, toolbar, five tabs, a docked changes view and a status bar, then
 * fills it from the settings file. The file dialog, the recent list, a drop and a request from a
 * second start all lead to openImage, which settles unsaved patches, replaces the shared state_
 * and then brings tabs, panels and recent list in line with it. Captions come from texts_, which
 * applyLanguage reloads and passes on to the tabs and the changes view. Closing runs the same
 * question about unsaved patches before the settings are written.
 */
#include "window/main_window.h"
#include "window/external_open.h"

#include "image/image_file.h"
#include "image/image_patch.h"
#include "settings/help_file.h"
#include "settings/message_catalogue.h"
#include "settings/recent_images.h"
#include "settings/settings.h"
#include "text/path_text.h"
#include "window/about_tab.h"
#include "window/busy_cursor.h"
#include "window/captions.h"
#include "window/changes/changes_view.h"
#include "window/failure_message.h"
#include "window/file_drops.h"
#include "window/instance_requests.h"
#include "window/main_window_controls.h"
#include "window/named_widgets.h"
#include "window/pictures/picture_tab.h"
#include "window/qt_text.h"
#include "window/ringtones/ringtone_tab.h"
#include "window/splitter_memory.h"
#include "window/srecord/srecord_tab.h"
#include "window/status_lamp.h"
#include "window/strings/string_tab.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QToolBar>

namespace vantrix {

namespace {

// These values must match the order of the addTab calls in buildTabs and of kTabKeys below.
// applyLanguage indexes kTabKeys by tab position up to tabs_->count(), so a sixth tab without a
// sixth key would read past the end of the array.
enum TabIndex { kRingtones = 0, kStrings = 1, kPictures = 2, kSRecord = 3, kAbout = 4 };

// The tab captions' keys in tab order.
constexpr const char* kTabKeys[] = {"Tab1Name", "Tab2Name", "Tab3Name", "Tab4Name", "Tab5Name"};

// The key of a menu's title: its control name, but "menufile" for the File menu.
std::string MenuTitleKey(const QMenu* menu) {
    const std::string name = ToStd(menu->objectName());
    return name == kFileMenu ? "menufile" : name;
}

// The title a menu shows until a language gives one.
QString BuiltInMenuTitle(const QMenu* menu) {
    const QString name = menu->objectName();
    if (name == QLatin1String(kFileMenu))
        return MainWindow::tr("&File");
    if (name == QLatin1String(kLanguageMenu))
        return MainWindow::tr("&Language");
    if (name == QLatin1String(kRecentMenu))
        return MainWindow::tr("&Recent images");
    // Reached by the Help menu, but also by any menu not tested above, so a new menu needs a
    // branch of its own.
    return MainWindow::tr("&Help");
}

// Room for the columns of every tab, their texts whole, beside the panes they share a row with.
constexpr QSize kFirstSize(1100, 720);

} // namespace

// The build steps depend on each other. buildChangesView follows tabs and puts its menu before
// helpMenu_, so both must exist, and loadSettings may call applyLanguage, which writes to the
// menus, panels, tabs and changes view. The window is placed last, when sizeHint() can count the
// finished contents.
MainWindow::MainWindow(const ProgramFolders& folders, Dialogs& dialogs, const QLocale& systemLocale,
                       QWidget* parent)
    : QMainWindow(parent), folders_(folders), dialogs_(dialogs) {
    setObjectName(QString::fromLatin1(kMainWindow));
    setWindowTitle(QString::fromLatin1(kWindowTitle));
    setAcceptDrops(true);
    buildMenus();
    buildToolbar();
    buildTabs();
    buildChangesView();
    buildStatusBar();
    loadSettings(systemLocale);

    placeWindow();
}

MainWindow::~MainWindow() = default;

void MainWindow::placeWindow() {
    // A later start comes back where and as large as the user left the window.
    const QByteArray stored = QByteArray::fromBase64(
        QByteArray::fromStdString(ReadWindowGeometrySetting(settings_.IniPath, codePage_)));
    // An empty setting and one that Qt refuses to restore both fall through to the first-start
    // placement below.
    if (!stored.isEmpty() && restoreGeometry(stored))
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, kFirstSize stands in for the available area, so the size below
    // still has a bound.
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kFirstSize);
    // The size hint is raised to at least kFirstSize, then cut to the screen. With a small hint
    // and 1024 x 728 available, 1100 x 720 becomes 1024 x 720.
    resize(sizeHint().expandedTo(kFirstSize).boundedTo(available.size()));
    // rect() starts at 0,0, so its centre is the offset from the window's corner to its middle.
    // With 1920 x 1040 available from 0,0 and a window of 1100 x 720, (959,519) - (549,359) puts
    // the corner at (410,160).
    move(available.center() - rect().center());
}

void MainWindow::buildMenus() {
    // Created without a title because BuiltInMenuTitle chooses by object name: asked before the
    // name is set, it would answer with the Help title. The other menus here follow the same
    // order.
    fileMenu_ = menuBar()->addMenu(QString());
    fileMenu_->setObjectName(QString::fromLatin1(kFileMenu));
    fileMenu_->setTitle(BuiltInMenuTitle(fileMenu_));
    openEntry_ = AddNamedAction(fileMenu_, kOpenEntry, tr("&Open..."));
    openEntry_->setShortcut(QKeySequence::Open);
    connect(openEntry_, &QAction::triggered, this, &MainWindow::openImageFromDialog);
    recentMenu_ = fileMenu_->addMenu(QString());
    recentMenu_->setObjectName(QString::fromLatin1(kRecentMenu));
    recentMenu_->setTitle(BuiltInMenuTitle(recentMenu_));
    // Made once and only parented to the menu here; showRecentImages puts it at the end of the
    // list each time it rebuilds the menu.
    clearRecentEntry_ = new QAction(tr("&Clear the list"), recentMenu_);
    clearRecentEntry_->setObjectName(QString::fromLatin1(kClearRecentEntry));
    connect(clearRecentEntry_, &QAction::triggered, this, [this] {
        recentImages_.clear();
        // Written at once, so the list stays empty even if the program ends without passing
        // through runExitSequence.
        WriteRecentImages(settings_.IniPath, codePage_, recentImages_);
        showRecentImages();
    });
    // Rebuilt at each opening of the menu, so that a file deleted or restored meanwhile is greyed
    // or enabled correctly.
    connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::showRecentImages);
    fileMenu_->addSeparator();
    languageMenu_ = fileMenu_->addMenu(QString());
    languageMenu_->setObjectName(QString::fromLatin1(kLanguageMenu));
    languageMenu_->setTitle(BuiltInMenuTitle(languageMenu_));
    fileMenu_->addSeparator();
    exitEntry_ = AddNamedAction(fileMenu_, kExitEntry, tr("E&xit"));
    // Ctrl+Q on every desktop: QKeySequence::Quit is empty on some.
    exitEntry_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Exit only closes the window, as the toolbar button does, so both pass through closeEvent and
    // its question about unsaved patches.
    connect(exitEntry_, &QAction::triggered, this, &QWidget::close);

    helpMenu_ = menuBar()->addMenu(QString());
    helpMenu_->setObjectName(QString::fromLatin1(kHelpMenu));
    helpMenu_->setTitle(BuiltInMenuTitle(helpMenu_));
    helpEntry_ = AddNamedAction(helpMenu_, kHelpEntry, tr("&Help"));
    homepageEntry_ = AddNamedAction(helpMenu_, kHomepageEntry, tr("Home&page"));
    helpEntry_->setShortcut(QKeySequence::HelpContents);
    connect(helpEntry_, &QAction::triggered, this, &MainWindow::openHelp);
    connect(homepageEntry_, &QAction::triggered, this, &MainWindow::openHomepage);
}

void MainWindow::buildToolbar() {
    toolbar_ = addToolBar(QString::fromLatin1(kToolbar));
    toolbar_->setObjectName(QString::fromLatin1(kToolbar));
    toolbar_->setMovable(false);
    const auto button = [this](const char* key, QStyle::StandardPixmap icon, const char* tip) {
        QAction* action =
            toolbar_->addAction(style()->standardIcon(icon), QString::fromLatin1(key));
        action->setObjectName(QString::fromLatin1(key));
        action->setToolTip(QString::fromLatin1(tip));
        return action;
    };
    openButton_ = button(kOpenButton, QStyle::SP_DialogOpenButton, "Open Mobile File");
    toolbar_->addSeparator();
    saveButton_ = button(kSaveButton, QStyle::SP_DialogSaveButton, "Save axf File");
    saveButton_->setShortcut(QKeySequence::Save);
    // Nothing is there to save yet. The enabled state also serves as the mark for unsaved patches,
    // which settleUnsavedPatches reads through saveEnabled(), so enabling the button for another
    // reason would bring up the save question. While it is disabled, its shortcut does nothing
    // either.
    saveButton_->setEnabled(false);
    toolbar_->addSeparator();
    exitButton_ = button(kExitButton, QStyle::SP_DialogCloseButton, "Exit");
    connect(openButton_, &QAction::triggered, this, &MainWindow::openImageFromDialog);
    connect(saveButton_, &QAction::triggered, this, &MainWindow::toolbarSave);
    connect(exitButton_, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QString::fromLatin1(kStatusBar));
    bar->setSizeGripEnabled(false);
    // Panels come in pairs of label and value: 0 and 1 for the time, 2 and 3 for the version, 4
    // and 5 for the file; 6 holds the lamp's picture. applyLanguage rewrites the labels directly
    // and leaves 3 and 5 to showImagePanels, so a change of these positions has to be made in all
    // three places.
    const QString builtIn[7] = {tr("Time:"), QString(), tr("Version:"), QString(),
                                tr("File:"), QString(), QString()};
    for (int i = 0; i < 7; ++i) {
        // A line between the panels of time, version, file and lamp, as status bars have.
        if (i == 2 || i == 4 || i == 6) {
            auto* separator = new QFrame(bar);
            separator->setFrameStyle(QFrame::VLine | QFrame::Sunken);
            bar->addPermanentWidget(separator);
        }
        panels_[i] = new QLabel(builtIn[i], bar);
        panels_[i]->setObjectName(QString::fromLatin1(kStatusPanels[i]));
        if (i < 6)
            panels_[i]->setContentsMargins(3, 0, 3, 0);
        // The value panels take the room; the labels and the lamp keep their size.
        bar->addPermanentWidget(panels_[i], i == 3 || i == 5 ? 1 : 0);
    }
    panels_[6]->setFixedSize(47, 20);
    setLamp(false);

    const auto tick = [this] { panels_[1]->setText(QTime::currentTime().toString("hh:mm:ss")); };
    // Run once by hand, since the timer first fires after a second and the panel would stay blank
    // until then.
    tick();
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, tick);
    clock_->start();
}

void MainWindow::buildTabs() {
    tabs_ = Named<QTabWidget>(kTabs);
    // The tabs are constructed before loadSettings has filled settings_ and codePage_, so a tab's
    // constructor must not depend on the configured values.
    ringtoneTab_ = new RingtoneTab(state_, settings_, dialogs_, *this, codePage_);
    stringTab_ = new StringTab(state_, settings_, dialogs_, *this, codePage_);
    pictureTab_ =
        new PictureTab(state_, settings_, dialogs_, *this, ToQt(folders_.dataFolder), codePage_);
    srecordTab_ = new SRecordTab(state_, settings_, dialogs_);
    aboutTab_ = new AboutTab;
    tabs_->addTab(ringtoneTab_, tr("Ringtones"));
    tabs_->addTab(stringTab_, tr("Strings"));
    tabs_->addTab(pictureTab_, tr("Pictures"));
    tabs_->addTab(srecordTab_, tr("S-record"));
    tabs_->addTab(aboutTab_, tr("About"));
    setCentralWidget(tabs_);
    // The credits run only while the about tab is the current one.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kAbout)
            aboutTab_->startCredits();
        else
            aboutTab_->stopCredits();
    });
    connect(aboutTab_, &AboutTab::homepageClicked, this, &MainWindow::openHomepage);
}

void MainWindow::buildChangesView() {
    changesView_ = new ChangesView(state_, settings_, dialogs_, *this, this);
    changesView_->follow(ringtoneTab_, kTabKeys[kRingtones]);
    changesView_->follow(stringTab_, kTabKeys[kStrings]);
    changesView_->follow(pictureTab_, kTabKeys[kPictures]);
    addDockWidget(Qt::BottomDockWidgetArea, changesView_);
    changesView_->hide(); // until the Changes menu shows it
    // Inserted before Help, so that Help stays the last menu in the bar.
    menuBar()->insertMenu(helpMenu_->menuAction(), changesView_->menu());
}

void MainWindow::loadSettings(const QLocale& systemLocale) {
    settings_.IniPath = SettingsPath(folders_.settingsFolder);
    // Every other read converts with the configured code page, so it is read first.
    codePage_ = CodePage(ReadCodePageSetting(settings_.IniPath));
    ReadLanguageSetting(settings_, codePage_);
    buildLanguageMenu(systemLocale);
    const std::string mmfFolder = ReadFolderSettings(settings_, folders_.startFolder, codePage_);
    // The tab holds this folder from here on; runExitSequence asks the tab for it again, so what
    // gets written is the folder the user ended in.
    ringtoneTab_->setBrowserFolder(ToQt(mmfFolder));
    // Searches the whole widget tree below the window, so it reaches splitters inside the tabs as
    // well. It has to run after the build steps: a splitter created later would not be restored.
    for (SplitterMemory* splitter : findChildren<SplitterMemory*>())
        splitter->restore(settings_.IniPath, codePage_);
    aboutTab_->setHomepage(ToQt(ReadHomepageSetting(settings_.IniPath, codePage_)));
    recentImages_ = ReadRecentImages(settings_.IniPath, codePage_);
    showRecentImages();
    // Strings and Pictures stay closed until openImage has succeeded once; Ringtones, S-record and
    // About can be used without an image.
    tabs_->setTabEnabled(kStrings, false);
    tabs_->setTabEnabled(kPictures, false);
    state_.ImageLoaded = false;
    tabs_->setCurrentIndex(kRingtones);
}

void MainWindow::buildLanguageMenu(const QLocale& systemLocale) {
    languageFiles_ = ListLanguageFiles(folders_.languageFolders);
    const std::vector<std::string>& files = languageFiles_;
    if (files.empty()) {
        // Nothing to choose: one inert entry, the built-in captions stay.
        QAction* none =
            AddNamedAction(languageMenu_, LanguageEntryName(1).c_str(), tr("(no language files)"));
        none->setEnabled(false);
        // This entry has no counterpart in languageFiles_, which is empty here. It can't be chosen
        // by mistake: chooseLanguage skips disabled entries, and chooseLanguageEntry finds every
        // index out of range.
        languageEntries_.push_back(none);
        return;
    }
    // The result replaces the stored setting, so the check mark, the language applied below and
    // the settings written at exit all go by the same file name.
    settings_.LanguageFile =
        LanguageToApply(settings_.LanguageFile, files, folders_.languageFolders,
                        ToStd(systemLocale.name()), codePage_);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string name = LanguageEntryName(static_cast<int>(i) + 1);
        QAction* entry =
            AddNamedAction(languageMenu_, name.c_str(), ToQt(LanguageMenuCaption(files[i])));
        entry->setCheckable(true);
        entry->setChecked(files[i] == settings_.LanguageFile);
        // Entries count from 1, as their names do: the file at position 0 is entry 1, and
        // chooseLanguageEntry subtracts the one again.
        const int index = static_cast<int>(i) + 1;
        connect(entry, &QAction::triggered, this, [this, index] { chooseLanguageEntry(index); });
        languageEntries_.push_back(entry);
    }
    applyLanguage(settings_.LanguageFile);
}

void MainWindow::chooseLanguageEntry(int index) {
    // Keeps the lookup below in range: with two files, 0 and 3 are ignored and the current
    // language stays.
    if (index < 1 || index > static_cast<int>(languageFiles_.size()))
        return;
    settings_.LanguageFile = languageFiles_[index - 1];
    applyLanguage(settings_.LanguageFile);
    // A checkable action toggles itself when triggered, so picking the current language again
    // would clear its mark. Setting all of them leaves exactly one checked, and setChecked does
    // not emit triggered, so this does not call itself again.
    for (std::size_t i = 0; i < languageEntries_.size(); ++i)
        languageEntries_[i]->setChecked(static_cast<int>(i) + 1 == index);
}

// Compares the whole menu text, case included, and takes the first match. Without a match it
// returns false and the language stays as it is.
bool MainWindow::chooseLanguage(const QString& caption) {
    for (std::size_t i = 0; i < languageEntries_.size(); ++i)
        if (languageEntries_[i]->isEnabled() && languageEntries_[i]->text() == caption) {
            chooseLanguageEntry(static_cast<int>(i) + 1);
            return true;
        }
    return false;
}

// languageFolders must not be empty: value_or evaluates its argument even when the file was found,
// so front() runs on each call. Both callers in this code get here only after a listing that found
// language files.
void MainWindow::applyLanguage(const std::string& fileName) {
    // A file gone since the listing is made anew in the first folder, as a missing key is.
    const std::string path = FindLanguageFile(fileName, folders_.languageFolders)
                                 .value_or(JoinPath(folders_.languageFolders.front(), fileName));
    texts_ = ApplyLanguage(path, codePage_);

    qtTranslation_.apply(Caption(texts_, "Locale"));

    // The object names double as the keys in the language file, so renaming one of these actions
    // also changes which caption it looks up.
    for (QAction* entry : {openEntry_, exitEntry_, helpEntry_, homepageEntry_})
        entry->setText(Caption(texts_, ToStd(entry->objectName())));
    // A menu without a title vanishes from the menu bar, and with it the way to another
    // language: a title the file lacks keeps the built-in one.
    clearRecentEntry_->setText(Caption(texts_, kClearRecentEntry));
    for (QMenu* menu : {fileMenu_, recentMenu_, languageMenu_, helpMenu_}) {
        const QString title = Caption(texts_, MenuTitleKey(menu));
        menu->setTitle(title.isEmpty() ? BuiltInMenuTitle(menu) : title);
    }

    panels_[0]->setText(Caption(texts_, "StatusBar1"));
    panels_[2]->setText(Caption(texts_, "StatusBar2"));
    panels_[4]->setText(Caption(texts_, "StatusBar3"));
    // Has to follow the loading of texts_, because the placeholders for a missing image or version
    // are taken from it.
    showImagePanels();

    for (int tab = 0; tab < tabs_->count(); ++tab)
        tabs_->setTabText(tab, Caption(texts_, kTabKeys[tab]));
    ringtoneTab_->applyLanguage(texts_);
    stringTab_->applyLanguage(texts_);
    pictureTab_->applyLanguage(texts_);
    srecordTab_->applyLanguage(texts_);
    aboutTab_->applyLanguage(texts_);
    changesView_->applyLanguage(texts_);
}

void MainWindow::setLamp(bool green) {
    panels_[6]->setPixmap(LampPixmap(green));
}

void MainWindow::openImageFromDialog() {
    const QString path =
        dialogs_.openFile(ToQt(CatalogueFilter(5, texts_)), ToQt(settings_.MobileFilePath));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        openImage(path);
}

// Tells three cases apart: no image opened yet, where both panels show placeholders; an image
// whose version was found; and an image without one, where imageVersion_ is empty and only the
// version panel shows a substitute text.
void MainWindow::showImagePanels() {
    if (state_.ImagePath.empty()) {
        panels_[3]->setText(Caption(texts_, "StatusBar1Str1"));
        panels_[5]->setText(Caption(texts_, "StatusBar1Str2"));
        return;
    }
    panels_[5]->setText(ToQt(FileNameOf(state_.ImagePath)));
    panels_[3]->setText(imageVersion_ ? ToQt(codePage_.bytesAsCharacters(*imageVersion_))
                                      : Caption(texts_, "StatusBar1Str3"));
}

void MainWindow::openImage(const QString& path) {
    // As typed on the command line too: C:\fw\phone.bin on Windows.
    const std::string imagePath = TypedPath(path);
    // Set before anything can fail, so the next file dialog starts in this folder even if the user
    // cancels below or the image does not open.
    settings_.MobileFilePath = FolderOf(imagePath);
    // Must come before OpenImage, which on success replaces the image that the unsaved patches
    // belong to.
    if (!settleUnsavedPatches())
        return;
    BusyCursor busy;
    const OpenResult result = OpenImage(state_, imagePath);
    if (result.status != OpenStatus::Opened) {
        // The open image stays as it was: its bytes, path, type, patches and panels.
        dialogs_.showMessage(result.status == OpenStatus::Empty ? Message::EmptyInput
                                                                : Message::OperationFailed,
                             ShownDetails(result.failure, texts_));
        return;
    }

    // Only an image that did open enters the list, and the list is stored right away rather than
    // at exit.
    RememberRecentImage(recentImages_, imagePath);
    WriteRecentImages(settings_.IniPath, codePage_, recentImages_);
    showRecentImages();
    imageVersion_ = result.versionFound ? std::optional(result.version) : std::nullopt;
    showImagePanels();
    setLamp(true);
    tabs_->setTabEnabled(kStrings, true);
    tabs_->setTabEnabled(kPictures, true);
    ringtoneTab_->showOutputEntries(state_.ImageType);
    ringtoneTab_->markRowsPastImage();
    stringTab_->showOutputEntries(state_.ImageType);
    changesView_->imageOpened();
    // The former image's patches were settled above. The mark is cleared only here, after a
    // successful open, so a failed one leaves the old patches marked as unsaved.
    setSaveEnabled(false);
    // Not a failure: the image is open and fully shown by now, and the message only tells that
    // this type is for viewing.
    if (state_.ImageType == kTypeOther)
        dialogs_.showMessage(Message::NotForThisImage,
                             ShownDetails({Reason::OpenedForViewingOnly, imagePath}, texts_));
}

// Reports success only, and only if confirm is set; settleUnsavedPatches passes false so that no
// message interrupts leaving. A failure is left to the caller to tell, and the save button stays
// enabled, so the patches still count as unsaved.
bool MainWindow::saveImage(bool confirm) {
    if (!SaveImage(state_))
        return false;
    setSaveEnabled(false);
    if (confirm)
        dialogs_.showMessage(Message::ImageSaved);
    return true;
}

void MainWindow::showRecentImages() {
    // QMenu::clear() deletes the actions the menu owns unless another widget shows them, and this
    // one is owned by the menu. Taken out first, it survives and is added again below; otherwise
    // clearRecentEntry_ would point to a deleted action.
    recentMenu_->removeAction(clearRecentEntry_);
    recentMenu_->clear(); // deletes the entries it made, not this one
    const QFontMetrics metrics = recentMenu_->fontMetrics();
    for (std::size_t i = 0; i < recentImages_.size(); ++i) {
        const QString path = ToQt(recentImages_[i]);
        const int number = static_cast<int>(i) + 1;
        // A long path keeps its start and its file name.
        QAction* entry = AddNamedAction(
            recentMenu_, RecentEntryName(number).c_str(),
            QStringLiteral("&%1 %2")
                .arg(number % 10)
                .arg(metrics.elidedText(QDir::toNativeSeparators(path), Qt::ElideMiddle,
                                        60 * metrics.averageCharWidth())));
        entry->setToolTip(QDir::toNativeSeparators(path));
        // A file gone since is shown greyed: it cannot be opened.
        entry->setEnabled(QFileInfo::exists(path));
        // The path is captured by value, so the entry keeps working whatever has happened to
        // recentImages_ since the menu was built.
        connect(entry, &QAction::triggered, this, [this, path] { openImage(path); });
    }
    recentMenu_->addSeparator();
    recentMenu_->addAction(clearRecentEntry_);
    // A disabled submenu can't be opened, so aboutToShow would not come to refresh it. Code that
    // changes the list therefore has to call this method itself, as openImage does after adding an
    // image.
    recentMenu_->menuAction()->setEnabled(!recentImages_.empty());
}

// InstanceRequests takes its first look at the folder from a zero timer, not in its constructor,
// so the connections made here are in place before requests already waiting are handed on.
void MainWindow::takeRequestsFrom(const QString& lockFolder) {
    auto* requests = new InstanceRequests(lockFolder, this);
    connect(requests, &InstanceRequests::requested, this, &MainWindow::takeRequest);
    connect(requests, &InstanceRequests::refused, this, &MainWindow::refuseRequest);
}

void MainWindow::takeRequest(const InstanceRequest& request) {
    // Only a minimized window is brought back with showNormal(); called on a maximized one, it
    // would shrink it.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    // The language goes first, so that messages from opening the image already appear in it. A
    // caption that matches no entry is passed over and the image is still opened.
    if (!request.language.empty())
        chooseLanguage(ToQt(request.language));
    if (!request.open.empty())
        openImage(ToQt(request.open.front()));
}

void MainWindow::refuseRequest(const Failure& failure) {
    ShowFailure(dialogs_, texts_, Message::OperationFailed, failure);
}

void MainWindow::openHelp() {
    // The page name is a text of the current language, so the help that opens follows the language
    // menu.
    const std::optional<std::string> page =
        HelpFilePath(folders_.dataFolder, texts_.text("HelpStr"));
    if (!page) {
        dialogs_.showMessage(Message::HelpFileMissing);
        return;
    }
    OpenExternallyOrSay(dialogs_, texts_, QUrl::fromLocalFile(ToQt(*page)));
}

void MainWindow::openHomepage() {
    OpenExternallyOrSay(dialogs_, texts_, aboutTab_->homepage());
}

void MainWindow::toolbarSave() {
    if (!saveImage(true))
        dialogs_.showError(Caption(texts_, "SaveFailedStr") + QStringLiteral("\n\n") +
                           ShownPath(state_.ImagePath));
}

void MainWindow::setSaveEnabled(bool enabled) {
    saveButton_->setEnabled(enabled);
}

bool MainWindow::saveEnabled() const {
    return saveButton_->isEnabled();
}

// Returns true when the caller may go on: nothing was unsaved, the save worked, or the user agreed
// to lose the patches. The answer No leaves the save button enabled, which matters when openImage
// then fails: the old image is still open with its patches.
bool MainWindow::settleUnsavedPatches() {
    if (!saveEnabled())
        return true;
    switch (dialogs_.askSaveBeforeExit()) {
    case ExitAnswer::Cancel:
        return false;
    case ExitAnswer::Yes:
        // A failed save would lose the patches: only an explicit answer goes on anyway.
        return saveImage(false) || dialogs_.askLeaveWithoutSaving();
    case ExitAnswer::No:
        break;
    }
    return true;
}

bool MainWindow::runExitSequence() {
    // Nothing is written when the user cancels, since the window stays open and is asked again at
    // the next close.
    if (!settleUnsavedPatches())
        return false;
    WriteSettings(settings_, ToStd(ringtoneTab_->browserFolder()), codePage_);
    // The geometry is binary data, so it is stored as Base64 text; placeWindow decodes it at the
    // next start.
    WriteWindowGeometrySetting(settings_.IniPath, codePage_,
                               saveGeometry().toBase64().toStdString());
    return true;
}

// Decides for the drag events and the drop alike, so the pointer promises what the drop will do.
// On the Ringtones tab, two .mmf files over the plan are added to it, a .bin there is refused, and
// a single .txt beside it loads the tone table. On the Strings tab the same .txt would be opened
// as an image.
MainWindow::Drop MainWindow::dropAt(const QStringList& files, const QPoint& at) const {
    // Needed before the suffix tests, since all_of is true for an empty list and no files would
    // pass as ringtones.
    if (files.isEmpty())
        return Drop::None;
    const auto all = [&files](const char* suffix) {
        return std::all_of(files.begin(), files.end(), [suffix](const QString& file) {
            return file.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
        });
    };
    const bool ringtones = all(".mmf");
    const int tab = tabs_->currentIndex();
    const QWidget* plan = ringtoneTab_->planArea();
    // The position is in window coordinates and is mapped into the plan's own. The tab is tested
    // first because a plan on a hidden tab still has a rectangle that could contain the point.
    if (tab == kRingtones && plan->rect().contains(plan->mapFrom(this, at)))
        return ringtones ? Drop::AddToPlan : Drop::None;
    // Outside the plan, just one file at a time is taken, and never a ringtone.
    if (files.size() != 1 || ringtones)
        return Drop::None;
    if (all(".txt") && tab == kRingtones)
        return Drop::LoadToneTable;
    if (all(".txt") && tab == kPictures)
        return Drop::LoadPictureTable;
    return Drop::OpenImage;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (dropAt(DroppedFiles(event->mimeData()), event->position().toPoint()) != Drop::None)
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    // The plan takes ringtones, the rest of the tab takes none: the answer moves with the pointer.
    if (dropAt(DroppedFiles(event->mimeData()), event->position().toPoint()) != Drop::None)
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QStringList files = DroppedFiles(event->mimeData());
    const Drop drop = dropAt(files, event->position().toPoint());
    if (drop == Drop::None)
        return;
    event->acceptProposedAction();
    switch (drop) {
    case Drop::OpenImage:
        // front() is enough here and in the two table cases, as dropAt gives these answers only
        // for a list of exactly one file.
        openImage(files.front());
        break;
    case Drop::AddToPlan:
        ringtoneTab_->addFilesToPlan(files);
        break;
    case Drop::LoadToneTable:
        ringtoneTab_->loadToneTable(files.front());
        break;
    case Drop::LoadPictureTable:
        pictureTab_->loadTable(files.front());
        break;
    case Drop::None:
        break;
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // exited_ is set only after the exit sequence went through. A cancelled exit therefore asks
    // again next time, while a further close event after a completed one neither asks nor writes
    // the settings twice.
    if (!exited_ && !runExitSequence()) {
        event->ignore();
        return;
    }
    exited_ = true;
    clock_->stop();
    // A long job letting events run stops once it sees the window closed (window/long_job.h):
    // it would go on behind it, holding the single-instance lock until it ended.
    event->accept();
}

} // namespace vantrix

/*
 * Builds the window's widgets with built-in captions, then lets the settings and the language file
 * overwrite them. The tabs work on the window's one image state, which openImage fills and Saveaxf
 * writes back. The Save button doubles as the flag for unsaved patches: opening or saving an image
 * clears it, and closing asks about saving while it is set. Every way out of the window goes
 * through closeEvent, which runs the exit sequence before it accepts.
 */
#include "app/window/main_window.h"

#include "app/message_catalogue.h"
#include "app/settings.h"
#include "app/window/about_tab.h"
#include "app/window/busy_cursor.h"
#include "app/window/captions.h"
#include "app/window/named_widgets.h"
#include "app/window/qt_text.h"
#include "app/window/status_lamp.h"
#include "image/image_file.h"
#include "image/image_patch.h"
#include "image/path_text.h"
#include "pictures/window/picture_tab.h"
#include "ringtones/window/ringtone_tab.h"
#include "srecord/window/srecord_tab.h"
#include "strings/window/string_tab.h"

#include <QCloseEvent>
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

// These values are tab positions, so they must follow the order of the addTab calls in buildTabs
// and of the keys in kTabKeys.
enum TabIndex { kRingtones = 0, kStrings = 1, kPictures = 2, kSRecord = 3, kAbout = 4 };

// The tab captions' keys in tab order.
constexpr const char* kTabKeys[] = {"Tab1Name", "Tab2Name", "Tab3Name", "Tab4Name", "Tab5Name"};

// Client area 9915 x 7950 twips.
constexpr int kClientWidth = 9915 / 15;
// At 15 twips to the pixel the client area is 661 x 530 pixels.
constexpr int kClientHeight = 7950 / 15;

} // namespace

// The build steps must come before LoadSettings, which sets captions on the menus, panels and tabs
// they create. The Dialogs object is held by reference and must outlive the window.
MainWindow::MainWindow(const QString& programFolder, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), programFolder_(programFolder), dialogs_(dialogs) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kWindowTitle));
    buildMenus();
    buildToolbar();
    buildTabs();
    buildStatusBar();
    LoadSettings();

    // The bars' heights are added so that the tabs keep the full client height. They are taken
    // after LoadSettings, when the captions of the chosen language are in place.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height() +
                             Toolbar1->sizeHint().height() + statusBar()->sizeHint().height());
    // rect().center() is half the window's size, so the difference is the top left corner that
    // centres it. Without a screen the position is left to the system.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus() {
    file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("file"));
    // The object names of menuopen, menuexit, help and homepage are also their caption keys in
    // applyLanguage; renaming one loses its translation.
    menuopen = AddNamedAction(file, "menuopen", tr("&Open..."));
    menuopen->setShortcut(QKeySequence::Open);
    connect(menuopen, &QAction::triggered, this, &MainWindow::menuopen_Click);
    file->addSeparator();
    menulanguage = file->addMenu(tr("&Language"));
    menulanguage->setObjectName(QStringLiteral("menulanguage"));
    file->addSeparator();
    menuexit = AddNamedAction(file, "menuexit", tr("E&xit"));
    menuexit->setShortcut(QKeySequence::Quit);
    // Exit closes the window instead of quitting the application, so that closeEvent can still ask
    // about unsaved patches.
    connect(menuexit, &QAction::triggered, this, &QWidget::close);

    menuhelp = menuBar()->addMenu(tr("&Help"));
    menuhelp->setObjectName(QStringLiteral("menuhelp"));
    help = AddNamedAction(menuhelp, "help", tr("&Help"));
    homepage = AddNamedAction(menuhelp, "homepage", tr("Home&page"));
}

void MainWindow::buildToolbar() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    const auto button = [this](const char* key, QStyle::StandardPixmap icon, const char* tip) {
        QAction* action =
            Toolbar1->addAction(style()->standardIcon(icon), QString::fromLatin1(key));
        action->setObjectName(QString::fromLatin1(key));
        action->setToolTip(QString::fromLatin1(tip));
        return action;
    };
    openButton_ = button("Open", QStyle::SP_DialogOpenButton, "Open Mobile File");
    Toolbar1->addSeparator();
    saveButton_ = button("Save", QStyle::SP_DialogSaveButton, "Save axf File");
    saveButton_->setShortcut(QKeySequence::Save);
    // Nothing is open yet, so there is nothing to save; setSaveEnabled switches the button from
    // here on.
    saveButton_->setEnabled(false);
    Toolbar1->addSeparator();
    exitButton_ = button("Exit", QStyle::SP_DialogCloseButton, "Exit");
    connect(openButton_, &QAction::triggered, this, &MainWindow::menuopen_Click);
    connect(saveButton_, &QAction::triggered, this, &MainWindow::toolbarSave);
    connect(exitButton_, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // Panels 0, 2 and 4 are labels, each followed by its value: time, version and file name. Panel
    // 6 is the lamp.
    const QString builtIn[7] = {tr("Time:"), QString(), tr("Version:"), QString(),
                                tr("File:"), QString(), QString()};
    for (int i = 0; i < 7; ++i) {
        panels_[i] = new QLabel(builtIn[i], bar);
        panels_[i]->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i + 1));
        // The value panels take the room; the labels and the lamp keep their size.
        bar->addPermanentWidget(panels_[i], i == 3 || i == 5 ? 1 : 0);
    }
    panels_[6]->setFixedSize(47, 20);
    setLamp(false);

    const auto tick = [this] { panels_[1]->setText(QTime::currentTime().toString("hh:mm:ss")); };
    // The first call fills the clock at once; the timer alone would leave it blank for a second.
    tick();
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, tick);
    clock_->start();
}

void MainWindow::buildTabs() {
    SSTab1 = Named<QTabWidget>("SSTab1");
    // Three of the tabs also get the window itself, which implements ShellAccess and so lets them
    // reach the Save button's state.
    ringtoneTab_ = Named<RingtoneTab>("RingtoneTab", state_, dialogs_, *this, codePage_);
    stringTab_ = Named<StringTab>("StringTab", state_, dialogs_, *this);
    pictureTab_ = Named<PictureTab>("PictureTab", state_, dialogs_, *this);
    srecordTab_ = Named<SRecordTab>("SRecordTab", state_, dialogs_);
    aboutTab_ = Named<AboutTab>("AboutTab");
    SSTab1->addTab(ringtoneTab_, tr("Ringtones"));
    SSTab1->addTab(stringTab_, tr("Strings"));
    SSTab1->addTab(pictureTab_, tr("Pictures"));
    SSTab1->addTab(srecordTab_, tr("S-record"));
    SSTab1->addTab(aboutTab_, tr("About"));
    setCentralWidget(SSTab1);
}

void MainWindow::LoadSettings() {
    state_.IniPath = SettingsPath(ToStd(programFolder_));
    // Every other read converts with the configured code page, so it is read first.
    codePage_ = CodePage(ReadCodePageSetting(state_.IniPath));
    // The remembered language must be in state_ before the menu is built, because the menu checks
    // the matching entry and applies that file.
    ReadLanguageSetting(state_, codePage_);
    LoadLanguageMenu();
    const std::string mmfFolder = ReadFolderSettings(state_, ToStd(programFolder_), codePage_);
    ringtoneTab_->setBrowserFolder(ToQt(mmfFolder));
    ringtoneTab_->restoreLayout();
    aboutTab_->setHomepage(ToQt(ReadHomepageSetting(state_.IniPath, codePage_)));
    // These two tabs stay disabled until openImage has succeeded.
    SSTab1->setTabEnabled(kStrings, false);
    SSTab1->setTabEnabled(kPictures, false);
    state_.ImageLoaded = false;
    SSTab1->setCurrentIndex(kRingtones);
}

void MainWindow::LoadLanguageMenu() {
    // Entry n of the menu, languagNum[n - 1] and languageFiles_[n - 1] belong together; the click
    // handler relies on this order.
    languageFiles_ = ListLanguageFiles(LanguageFolder(ToStd(programFolder_)));
    const std::vector<std::string>& files = languageFiles_;
    if (files.empty()) {
        // Nothing to choose: one inert entry, the built-in captions stay.
        QAction* none = AddNamedAction(menulanguage, "languagNum1", tr("(no language files)"));
        // The entry has no file behind it. Being disabled, it is passed over by chooseLanguage,
        // and languagNum_Click rejects its index because languageFiles_ is empty.
        none->setEnabled(false);
        languagNum.push_back(none);
        return;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QByteArray name = QStringLiteral("languagNum%1").arg(i + 1).toLatin1();
        QAction* entry =
            AddNamedAction(menulanguage, name.constData(), ToQt(LanguageMenuCaption(files[i])));
        entry->setCheckable(true);
        entry->setChecked(files[i] == state_.LanguageFile);
        // The handler captures this number by value, as i is gone by the time the entry is
        // clicked.
        const int index = static_cast<int>(i) + 1;
        connect(entry, &QAction::triggered, this, [this, index] { languagNum_Click(index); });
        languagNum.push_back(entry);
    }
    // With no language remembered, the first file listed becomes the current one and is stored in
    // state_, from which the settings are later written.
    if (state_.LanguageFile.empty()) {
        state_.LanguageFile = files.front();
        languagNum.front()->setChecked(true);
    }
    applyLanguage(state_.LanguageFile);
}

void MainWindow::languagNum_Click(int index) {
    if (index < 1 || index > static_cast<int>(languageFiles_.size()))
        return;
    state_.LanguageFile = languageFiles_[index - 1];
    applyLanguage(state_.LanguageFile);
    // Qt toggles a checkable action when it is clicked, so choosing the current entry again would
    // uncheck it. Setting each mark anew leaves exactly the chosen one checked.
    for (std::size_t i = 0; i < languagNum.size(); ++i)
        languagNum[i]->setChecked(static_cast<int>(i) + 1 == index);
}

bool MainWindow::chooseLanguage(const QString& caption) {
    // The caption must match exactly, and the first enabled match wins.
    for (std::size_t i = 0; i < languagNum.size(); ++i)
        if (languagNum[i]->isEnabled() && languagNum[i]->text() == caption) {
            languagNum_Click(static_cast<int>(i) + 1);
            return true;
        }
    return false;
}

void MainWindow::applyLanguage(const std::string& fileName) {
    // texts_ has to be replaced first: the captions below, and later messages and filters, are
    // read from it.
    texts_ = ApplyLanguage(JoinPath(LanguageFolder(ToStd(programFolder_)), fileName), codePage_);

    file->setTitle(Caption(texts_, "menufile"));
    for (QAction* entry : {menuopen, menuexit, help, homepage})
        entry->setText(Caption(texts_, ToStd(entry->objectName())));
    menulanguage->setTitle(Caption(texts_, "menulanguage"));
    menuhelp->setTitle(Caption(texts_, "menuhelp"));

    panels_[0]->setText(Caption(texts_, "StatusBar1"));
    panels_[2]->setText(Caption(texts_, "StatusBar2"));
    panels_[4]->setText(Caption(texts_, "StatusBar3"));
    panels_[3]->setText(Caption(texts_, "StatusBar1Str1"));
    panels_[5]->setText(Caption(texts_, "StatusBar1Str2"));

    // kTabKeys is indexed by tab position without a check, so a new tab needs a key there too.
    for (int tab = 0; tab < SSTab1->count(); ++tab)
        SSTab1->setTabText(tab, Caption(texts_, kTabKeys[tab]));
    ringtoneTab_->applyLanguage(texts_);
    stringTab_->applyLanguage(texts_);
    pictureTab_->applyLanguage(texts_);
    srecordTab_->applyLanguage(texts_);
    aboutTab_->applyLanguage(texts_);
}

void MainWindow::setLamp(bool green) {
    panels_[6]->setPixmap(LampPixmap(green));
}

void MainWindow::menuopen_Click() {
    const QString path =
        dialogs_.openFile(ToQt(CatalogueFilter(5, texts_)), ToQt(state_.MobileFilePath));
    // An empty path means that no file was chosen; the current image then stays as it is.
    if (!path.isEmpty())
        openImage(path);
}

void MainWindow::openImage(const QString& path) {
    const std::string imagePath = ToStd(path);
    // The folder is remembered before the file is read, so the next dialog starts there even if
    // opening fails.
    state_.MobileFilePath = FolderOf(imagePath);
    BusyCursor busy;
    setLamp(false);

    const OpenResult result = OpenImage(state_, imagePath);
    // Each failure returns before the panels, tabs and Save button are touched, and the lamp stays
    // off green. The switch has no default, so the compiler can point out a status added later.
    switch (result.status) {
    case OpenStatus::Opened:
        break;
    case OpenStatus::Empty:
        dialogs_.showMessage(1);
        return;
    case OpenStatus::CannotRead:
    case OpenStatus::TooLarge:
    case OpenStatus::VersionOutOfImage:
        dialogs_.showMessage(2);
        return;
    }

    panels_[5]->setText(ToQt(FileNameOf(imagePath)));
    // The version is raw bytes from the image, so it is converted with the configured code page;
    // if none was found, a text of the language stands in.
    panels_[3]->setText(result.versionFound ? ToQt(codePage_.bytesAsCharacters(result.version))
                                            : Caption(texts_, "StatusBar1Str3"));
    setLamp(true);
    SSTab1->setTabEnabled(kStrings, true);
    SSTab1->setTabEnabled(kPictures, true);
    ringtoneTab_->showOutputEntries(state_.ImageType);
    stringTab_->showOutputEntries(state_.ImageType);
    // The image was just read from its file, so it has no patches to save yet.
    setSaveEnabled(false);
    // This type still counts as opened: the lamp is green and the tabs are enabled by the time the
    // message appears.
    if (state_.ImageType == kTypeOther)
        dialogs_.showMessage(2);
}

bool MainWindow::Saveaxf(bool confirm) {
    // A failure is reported by the return value alone, since the callers react differently: the
    // toolbar shows an error, the exit sequence asks whether to leave.
    if (!SaveImage(state_))
        return false;
    setSaveEnabled(false);
    if (confirm)
        dialogs_.showMessage(21);
    return true;
}

void MainWindow::toolbarSave() {
    if (!Saveaxf(true))
        dialogs_.showError(Caption(texts_, "SaveFailedStr") + QStringLiteral("\n\n") +
                           ToQt(state_.ImagePath));
}

void MainWindow::setSaveEnabled(bool enabled) {
    saveButton_->setEnabled(enabled);
}

bool MainWindow::saveEnabled() const {
    return saveButton_->isEnabled();
}

bool MainWindow::runExitSequence() {
    // If there are no unsaved patches, the question is skipped and only the settings are written.
    if (saveEnabled()) {
        switch (dialogs_.askSaveBeforeExit()) {
        case ExitAnswer::Cancel:
            return false;
        case ExitAnswer::Yes:
            // A failed save would lose the patches: only an explicit answer leaves anyway.
            if (!Saveaxf(false) && !dialogs_.askLeaveWithoutSaving())
                return false;
            break;
        case ExitAnswer::No:
            break;
        }
    }
    // This is reached only when the window will really close, so a cancelled exit leaves the
    // settings file untouched.
    WriteSettings(state_, ToStd(ringtoneTab_->browserFolder()), codePage_);
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Once the sequence has run to its end, a further close event neither asks again nor rewrites
    // the settings.
    if (!exited_ && !runExitSequence()) {
        event->ignore();
        return;
    }
    exited_ = true;
    clock_->stop();
    // A conversion letting events run would go on behind the closed window, holding the
    // single-instance lock until it ends: closing stops it as its own button would.
    srecordTab_->stopS3ToBin();
    event->accept();
}

} // namespace vantrix

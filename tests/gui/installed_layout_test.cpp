// The window in the installed layout: the shipped files read from share/vantrix, the user's
// own language files beside them in the menu, settings in the user's config folder, and
// nothing ever written into the installed tree.
#include "common/temp_folder.h"
#include "program_folder.h"
#include "scripted_dialogs.h"
#include "settings/ini_file.h"
#include "text/code_page.h"
#include "window/main_window.h"
#include "window/main_window_controls.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

namespace vantrix::test {
namespace {

namespace fs = std::filesystem;

// Every file under folder with its size and modification time.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>>
Listing(const QString& folder) {
    // Keyed by full path, so two listings compare equal only if no entry was added, removed,
    // resized or rewritten between them.
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    // The walk visits folders as well as files. A folder is listed with size 0, and its
    // modification time still gives away an entry created or deleted inside it.
    for (const auto& entry : fs::recursive_directory_iterator(ToStd(folder)))
        files[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                        entry.last_write_time()};
    return files;
}

// Two separate trees stand in for the machine: tree holds the installed files, home the user's.
// SetUp works out the folders but builds no window, so a test can first place the user's files and
// take a listing.
class InstalledLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(tree.root() + QStringLiteral("/usr/bin")));
        // root may write /usr/bin: the layout is still the installed one.
        folders = ChooseProgramFolders({ToStd(tree.root()) + "/usr/bin", true, false, false},
                                       {home.path(), "", "", "", FolderRules::Xdg, ""});
        // A fatal check: with another data folder chosen, the tests below would look at the wrong
        // tree.
        ASSERT_EQ(folders.dataFolder, ToStd(tree.path()));
        ASSERT_TRUE(MakeSettingsFolder(folders));
    }

    QString homeFile(const char* relative) const { return ToQt(home.File(relative)); }

    void writeUserLanguage(const char* name, const char* fileMenuTitle) {
        IniDocument doc{CodePage()};
        // The one key this file gets. It lacks the rest, which lets the test see what choosing
        // such a file adds to it.
        ASSERT_TRUE(doc.set("Menu", "menufile", fileMenuTitle));
        const QString file = homeFile(".local/share/vantrix/language/") + name;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        testing::WriteText(ToStd(file), doc.serialize());
    }

    QStringList languageEntries() const {
        QStringList captions;
        // In menu order. The window must exist by now, as nothing here checks the pointer.
        for (QAction* entry :
             window->findChild<QMenu*>(QString::fromLatin1(kLanguageMenu))->actions())
            captions << entry->text();
        return captions;
    }

    ProgramFolder tree{QStringLiteral("usr/share/vantrix")};
    testing::TempFolder home;
    ProgramFolders folders;
    ScriptedDialogs dialogs;
    // Declared last and so destroyed first, before the dialogs and folders its constructor was
    // given.
    std::unique_ptr<MainWindow> window;
};

TEST_F(InstalledLayoutTest, ReadsTheSharedFilesAndWritesOnlyIntoTheUsersFolders) {
    writeUserLanguage("Mine.ini", "Mine");
    // Taken before the window is built, so that anything written during the start counts too.
    const auto before = Listing(tree.root());
    window = std::make_unique<MainWindow>(folders, dialogs);

    // Shared files and the user's own form one list, sorted by name and shown without the
    // extension.
    EXPECT_EQ(languageEntries(), (QStringList{"Chinese", "English", "Mine"}));
    window->openImageFromDialog();
    EXPECT_EQ(dialogs.openFolders.value(0), ToQt(home.path())) << "dialogs start at home";

    ASSERT_TRUE(window->chooseLanguage(QStringLiteral("Mine")));
    EXPECT_EQ(window->findChild<QMenu*>(QString::fromLatin1(kFileMenu))->title(), "Mine");
    IniDocument mine{CodePage()};
    ASSERT_EQ(LoadIni(ToStd(homeFile(".local/share/vantrix/language/Mine.ini")), CodePage(), mine),
              IniLoad::Loaded);
    // An empty value, not a missing one: get would give nullopt for a key that is not in the file.
    EXPECT_EQ(mine.get("String", "HelpStr"), "") << "the keys it lacked were added to it";

    ASSERT_TRUE(window->chooseLanguage(QStringLiteral("English")));
    window->openHelp();
    EXPECT_EQ(dialogs.opened.value(0), QUrl::fromLocalFile(tree.file("help/English.html")));

    dialogs.exitAnswers = {ExitAnswer::No};
    // The settings file is read only after the window has closed and been destroyed, so that
    // writes made at either point are on disk.
    window->close();
    window.reset();
    IniDocument settings{CodePage()};
    ASSERT_EQ(LoadIni(ToStd(homeFile(".config/vantrix/vantrix.ini")), CodePage(), settings),
              IniLoad::Loaded);
    EXPECT_EQ(settings.get("Language", "Language"), "English.ini");
    // No answer was queued for the open dialog, so it was cancelled and the folder it started in
    // is the one stored.
    EXPECT_EQ(settings.get("File Path", "Mobile File Path"), home.path());
    EXPECT_EQ(Listing(tree.root()), before) << "the installed tree is as it was";
}

} // namespace
} // namespace vantrix::test

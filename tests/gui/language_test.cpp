// The Language menu: entries, check mark, captions from the chosen file, the stored choice,
// and a stored choice whose file is gone.
#include "common/platform_files.h"
#include "shell_fixture.h"
#include "window/about_controls.h"
#include "window/main_window_controls.h"
#include "window/ringtones/ringtone_controls.h"

#include <QFile>
#include <QGroupBox>
#include <QMenu>

namespace vantrix::test {
namespace {

// Each test prepares the language folder and the settings file, then calls start(), and compares
// the window with the texts the chosen file was written from.
class LanguageTest : public ShellTest {
protected:
    // Read from the menu at each call, so the helpers below stay right after the window has been
    // closed and started again.
    QList<QAction*> entries() const { return widget<QMenu>(kLanguageMenu)->actions(); }

    // The captions that follow the language, each from the key named after it.
    void expectCaptions(const LanguageContent& texts) const {
        // at() throws when the test's own texts lack the key, so a mistyped key fails the test
        // instead of comparing with an empty caption.
        const auto text = [&texts](const char* section, const char* key) {
            return Q(texts.at(section).at(key));
        };
        EXPECT_EQ(tabs()->tabText(0), text("SSTab1", "Tab1Name"));
        EXPECT_EQ(widget<QGroupBox>(kToneTableFrame)->title(), text("SSTab1", "Frame5Name"));
        EXPECT_EQ(widget<QMenu>(kFileMenu)->title(), text("Menu", "menufile"));
        EXPECT_EQ(action(kOpenEntry)->text(), text("Menu", kOpenEntry));
        EXPECT_EQ(action(kPlanS3Entry)->text(), text("Popup Menu", kPlanS3Entry));
        EXPECT_EQ(widget<QLabel>(kHomepageCaption)->text(), text("SSTab5", kHomepageCaption));
        // These three panels hold the texts shown while no image is open. With one open, panels 4
        // and 6 show its version and file name, so expectCaptions is called only without an image.
        EXPECT_EQ(panel(1), text("StatusBar", "StatusBar1"));
        EXPECT_EQ(panel(4), text("String", "StatusBar1Str1"));
        EXPECT_EQ(panel(6), text("String", "StatusBar1Str2"));
        // A key the file lacks gives an empty caption.
        EXPECT_EQ(tabs()->tabText(1), QString());
    }

    std::vector<bool> checks() const {
        // One flag for each entry in menu order. Comparing the whole vector also shows that no
        // second entry is ticked.
        std::vector<bool> marks;
        for (QAction* entry : entries())
            marks.push_back(entry->isChecked());
        return marks;
    }
};

TEST_F(LanguageTest, FirstStartListsFilesByNameAndAppliesTheSystemsLanguage) {
    start();
    ASSERT_EQ(entries().size(), 2);
    EXPECT_EQ(entries()[0]->text(), "Chinese");
    EXPECT_EQ(entries()[1]->text(), "English");
    // Entry names count from 1, the list from 0.
    EXPECT_EQ(entries()[0]->objectName(), ToQt(LanguageEntryName(1)));
    EXPECT_EQ(checks(), (std::vector<bool>{true, false}));
    expectCaptions(ChineseTexts());
    // Applying reads every key: the ones the file lacked are now in it, empty.
    EXPECT_EQ(iniValue("language/Chinese.ini", "SSTab2", "Tab2Name"), "");
    closeForGood();
    EXPECT_EQ(setting("Language", "Language"), "Chinese.ini");

    // The test's English file names no locale: a system no file suits gets English.
    for (const QLocale& system : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c(),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(ToStd(system.name()));
        // Makes every round a first start. With the settings file kept, the choice stored in the
        // round before would win and the locale would not matter.
        QFile::remove(folder.iniPath());
        systemLocale = system;
        start();
        EXPECT_EQ(checks(), (std::vector<bool>{false, true}));
        expectCaptions(EnglishTexts());
        closeForGood();
        EXPECT_EQ(setting("Language", "Language"), "English.ini");
        // The stored choice wins over the locale from now on.
        systemLocale = QLocale(QLocale::Chinese, QLocale::China);
        start();
        EXPECT_EQ(checks(), (std::vector<bool>{false, true}));
        closeForGood();
    }
}

TEST_F(LanguageTest, ChoosingAnEntryAppliesItMovesTheMarkAndIsKeptForTheNextStart) {
    start();
    // Goes through the menu action, as a click does, where other tests call chooseLanguage
    // directly.
    entries()[1]->trigger();
    EXPECT_EQ(checks(), (std::vector<bool>{false, true}));
    expectCaptions(EnglishTexts());
    // The choice is in the settings in memory at once; the file is looked at after closing.
    EXPECT_EQ(window->settings().LanguageFile, "English.ini");

    closeForGood();
    EXPECT_EQ(setting("Language", "Language"), "English.ini");
    start();
    EXPECT_EQ(checks(), (std::vector<bool>{false, true}));
    expectCaptions(EnglishTexts());
}

TEST_F(LanguageTest, AnEntryAppliesTheFileItWasListedFromWhateverTheExtensionsCase) {
    if (!vantrix::testing::kCaseSensitiveNames)
        GTEST_SKIP() << "names that differ in case only are one file here";
    // Renamed before start(), so that the window lists the file under its new name.
    QFile::rename(folder.file("language/English.ini"), folder.file("language/English.INI"));
    start();
    ASSERT_TRUE(window->chooseLanguage("English"));
    // The stored name is the one found on disk. Putting ".ini" behind the caption would name a
    // file that does not exist here.
    EXPECT_EQ(window->settings().LanguageFile, "English.INI");
    expectCaptions(EnglishTexts());
    EXPECT_FALSE(QFile::exists(folder.file("language/English.ini"))) << "no empty stray file";
}

TEST_F(LanguageTest, ApplyingKeepsShowingTheOpenImagesNameAndVersion) {
    start();
    ASSERT_TRUE(window->chooseLanguage("English"));
    // No image is open yet, so both panels show the language's placeholder texts.
    EXPECT_EQ(panel(4), Q(EnglishTexts().at("String").at("StatusBar1Str1")));
    EXPECT_EQ(panel(6), Q(EnglishTexts().at("String").at("StatusBar1Str2")));

    // The 32 equal bytes hold no version marker, so panel 4 shows the text for an unknown version.
    writeFile("fw.bin", std::string(32, 'x'));
    window->openImage(folder.file("fw.bin"));
    ASSERT_EQ(panel(6), "fw.bin");
    EXPECT_EQ(panel(4), Q(EnglishTexts().at("String").at("StatusBar1Str3")));
    ASSERT_TRUE(window->chooseLanguage("Chinese"));
    // This text belongs to the language and changes with it, while the file name in panel 6 stays.
    // Falling back to the placeholders of a window without an image would fail both checks.
    EXPECT_EQ(panel(4), Q(ChineseTexts().at("String").at("StatusBar1Str3")));
    EXPECT_EQ(panel(6), "fw.bin");
}

TEST_F(LanguageTest, StoredLanguageWhoseFileIsGoneGivesWayToEnglishAndCreatesNoFile) {
    if (!vantrix::testing::kCaseSensitiveNames)
        GTEST_SKIP() << "names that differ in case only are one file here";
    // A name with no file, a name that differs from a listed file in case only, and a path that
    // leads out of the language folder to a file that does exist, the settings file itself.
    for (const char* stored : {"Klingon.ini", "english.ini", "../vantrix.ini"}) {
        SCOPED_TRACE(stored);
        // Written anew in each round, because closing the window stores English.ini over it.
        writeFile("vantrix.ini", std::string("[Language]\r\nLanguage=") + stored + "\r\n");
        start();
        // In the first test an unchanged start ticks Chinese, so the tick on English shows that a
        // lost choice is not replaced through the system's locale.
        EXPECT_EQ(checks(), (std::vector<bool>{false, true}));
        expectCaptions(EnglishTexts());
        EXPECT_EQ(QDir(folder.file("language")).entryList(QDir::Files),
                  QStringList({"Chinese.ini", "English.ini"}))
            << "no file of the missing name";
        closeForGood();
        EXPECT_EQ(setting("Language", "Language"), "English.ini");
        // Applying a file adds the keys it lacks. Had vantrix.ini been applied as a language, it
        // would now hold an empty menufile.
        EXPECT_EQ(setting("Menu", "menufile"), std::nullopt) << "no language read elsewhere";
    }
}

TEST_F(LanguageTest, WithoutEnglishTheFirstListedFileStandsIn) {
    // Thai.ini now holds the English texts and sorts after Chinese.ini, so the captions tell which
    // of the two was applied.
    QFile::rename(folder.file("language/English.ini"), folder.file("language/Thai.ini"));
    writeFile("vantrix.ini", "[Language]\r\nLanguage=Klingon.ini\r\n");
    start();
    EXPECT_EQ(checks(), (std::vector<bool>{true, false}));
    expectCaptions(ChineseTexts());
}

// A file that exists is applied as it stands, its missing keys added empty; only the menu
// titles keep their built-in captions, or the menus would vanish and the Language menu with
// them.
TEST_F(LanguageTest, AFileLackingTheMenuTitlesStillLeavesTheMenusReachable) {
    writeFile("language/Blank.ini", "");
    writeFile("vantrix.ini", "[Language]\r\nLanguage=Blank.ini\r\n");
    start();
    // Blank sorts before Chinese and English, which makes it the first of three entries.
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
    for (const char* menu : {kFileMenu, kLanguageMenu, kHelpMenu})
        EXPECT_FALSE(widget<QMenu>(menu)->title().isEmpty()) << menu;
    // Entries and tab titles do go empty; keeping the built-in caption is for the menu titles
    // alone.
    EXPECT_EQ(action(kOpenEntry)->text(), QString());
    EXPECT_EQ(tabs()->tabText(0), QString());
    // The file gets the empty key all the same, although the title on screen is not empty.
    EXPECT_EQ(iniValue("language/Blank.ini", "Menu", "menufile"), "");
    ASSERT_TRUE(window->chooseLanguage("English"));
    expectCaptions(EnglishTexts());
}

TEST_F(LanguageTest, WithoutLanguageFilesTheBuiltInCaptionsStay) {
    QDir(folder.file("language")).removeRecursively();
    // The folder is there but empty, so this is about a list without files, not about a missing
    // folder.
    QDir().mkpath(folder.file("language"));
    start();
    // A single disabled entry fills the menu when there is nothing to choose.
    ASSERT_EQ(entries().size(), 1);
    EXPECT_FALSE(entries()[0]->isEnabled());
    EXPECT_FALSE(tabs()->tabText(0).isEmpty());
    EXPECT_FALSE(action(kOpenEntry)->text().isEmpty());
    EXPECT_FALSE(widget<QGroupBox>(kToneTableFrame)->title().isEmpty());
}

} // namespace
} // namespace vantrix::test

/*
 * Covers the language files from the table of their keys to the choice of the file to apply. A
 * list of keys written by hand is compared with LanguageKeys(), and that table then drives the
 * checks of applied and shipped files. ApplyLanguage may write to the file it reads, whereas
 * ListLanguageFiles, FindLanguageFile and LanguageToApply only look, and the tests check this
 * difference on disk. The shipped files are loaded without being applied and compared with the key
 * table and with the English words of the failure reasons.
 */
#include "settings/language_texts.h"

#include "common/platform_files.h"
#include "common/temp_folder.h"
#include "files/failure.h"
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace vantrix {
namespace {

using testing::ReadText;
using testing::TempFolderTest;
using testing::WriteText;

// "Section/key" for every key, written out from the table of captions, texts and filters.
std::vector<std::string> expectedKeys() {
    // The order of the calls below is part of the expectation: the result is compared with the
    // table element by element, and the shipped files must follow the same order. A key added to
    // the table needs the same place here.
    std::vector<std::string> out;
    const auto add = [&](const std::string& section, std::initializer_list<std::string> keys) {
        for (const std::string& k : keys)
            out.push_back(section + "/" + k);
    };
    // Both ends are included: first 1 and last 3 with the prefix "StatusBar" give StatusBar1,
    // StatusBar2 and StatusBar3.
    const auto range = [&](const std::string& section, const std::string& prefix, int first,
                           int last) {
        for (int i = first; i <= last; ++i)
            out.push_back(section + "/" + prefix + std::to_string(i));
    };
    add("Menu",
        {"menufile", "menuopen", "menulanguage", "menuexit", "menuhelp", "help", "homepage"});
    add("Menu", {"menuchanges", "showchanges", "writechanges", "savechangeset", "applychangeset"});
    add("Menu", {"menurecent", "menuclearrecent"});
    add("Popup Menu",
        {"outputselect", "outputall", "addaddress", "addmmf", "moveone", "moveall", "movemmf",
         "moveallmmf", "moveaddress", "movealladdress", "outputs3", "outputaxf", "Removeone",
         "Removeall", "outputStrS3", "outputStraxf", "outputpic", "outputpicall", "outputpics3"});
    add("Popup Menu", {"zoomfit", "zoom1", "zoom2", "zoom4", "zoom8"});
    add("Popup Menu", {"replacepic", "replacepicframes", "undoreplacepic", "outputreplacedS3",
                       "outputreplacedaxf"});
    add("Popup Menu", {"removechanges"});
    range("StatusBar", "StatusBar", 1, 3);
    add("SSTab1", {"Tab1Name", "Frame5Name", "Frame7Name", "Frame8Name", "GetTone", "SaveToneTable",
                   "OpenToneTable"});
    range("SSTab1", "Listview1Header", 1, 2);
    range("SSTab1", "Listview3Header", 1, 3);
    range("SSTab1", "Listview4Header", 1, 5);
    add("SSTab2", {"Tab2Name", "Frame10Name", "Frame11Name", "Frame13Name"});
    range("SSTab2", "Listview2Header", 1, 5);
    add("SSTab2", {"SeachString", "Add2List"});
    range("SSTab2", "Option", 1, 4);
    add("SSTab2", {"SearchBegin", "Label4"});
    range("SSTab2", "Label", 8, 14);
    add("SSTab3", {"Tab3Name", "Frame16Name", "OpenPicTable", "SavePicTable", "RepeatPlay"});
    range("SSTab3", "Listview5Header", 1, 7);
    add("SSTab3", {"Label28", "Label30", "Check1", "Label25"});
    add("SSTab3", {"PreviousPictureTip", "PlayPictureTip", "PausePlayTip", "StopPlayTip",
                   "nextpictureTip", "Slider1Tip"});
    // Listview5Header8 is not part of the range 1 to 7 above because the table has it only here,
    // after Slider1Tip.
    add("SSTab3",
        {"Listview5Header8", "FrameReplaceName", "ReplacePicture", "ReplaceFrames", "UndoReplace",
         "FitPicture", "BackgroundLabel", "BackgroundColour", "DitherPicture"});
    add("SSTab4", {"Tab4Name", "Frame18Name", "Frame19Name", "OpenS3File", "ComS3ToBin",
                   "OpenBinFile", "AllAdd", "PartAdd", "Label2", "Label35", "Label36", "Label37",
                   "AllAddressOption", "FillDataOption", "PartAddressOption"});
    add("SSTab5", {"Tab5Name", "Label15"});
    add("Changes", {"ChangesViewName"});
    range("Changes", "Listview6Header", 1, 5);
    add("String", {"StatusBar1Str1", "StatusBar1Str2", "StatusBar1Str3", "HelpStr"});
    range("String", "MsgTitle", 1, 7);
    range("String", "MsgStr", 1, 39); // MsgStr38 included, right after MsgStr37
    add("String",
        {"SaveFailedStr", "LeaveUnsavedStr", "ConvertReadFailedStr", "ConvertBadRecordStr",
         "ConvertAddressLimitStr", "ConvertFileLimitStr", "ConvertAddressBoxStr",
         "ConvertEmptyInputStr", "ConvertWriteFailedStr", "Locale"});
    add("String", {"BmpFormatStr", "BmpFormatTitle"});
    add("String", {"ScanStopStr", "TableSaveFailedStr"});
    add("String", {"FailureFileStr", "FailureLineStr", "FailureReasonStr", "NoHandlerStr",
                   "ReplaceFileStr", "ConvertStoppedStr"});
    add("String", {"NewTextRoomStr", "NewTextOverStr"});
    add("String", {"TonePastImageStr"});
    add("String", {"FileSizeUnitStr", "ChooseFolderStr"});
    add("String", {"ReplacedMarkStr", "BackgroundTitleStr"});
    add("String", {"ApplyMatchingStr", "MoreLinesStr"});
    range("Filter", "Filter", 1, 9);
    // Reason keys are taken from AllReasonWords() instead of being spelled out, so a new reason
    // needs no change here. None is passed over because it has no entry in the language table.
    for (const ReasonWords& words : AllReasonWords())
        if (words.reason != Reason::None)
            out.push_back(std::string("Reason/") + words.key);
    return out;
}

// Brings the table into the "Section/key" form of expectedKeys(), so that a failed comparison
// shows readable names.
std::vector<std::string> tableKeys() {
    std::vector<std::string> out;
    for (const LanguageKey& k : LanguageKeys())
        out.push_back(std::string(k.section) + "/" + k.key);
    return out;
}

TEST(LanguageKeys, HoldEveryKeyOnceInReadingOrder) {
    EXPECT_EQ(tableKeys(), expectedKeys());
    // The fixed numbers add up to the 230 keys spelled out above; the reasons come on top, less
    // one for None. The count catches a key added to or dropped from both lists by mistake.
    EXPECT_EQ(LanguageKeys().size(), 159u + 24u + 17u + 15u + 15u + AllReasonWords().size() - 1);
    std::set<std::string> names;
    for (const LanguageKey& k : LanguageKeys())
        EXPECT_TRUE(names.insert(k.key).second) << "texts are looked up by key alone: " << k.key;
}

class LanguageFileTest : public TempFolderTest {};

// Applying a language both reads its texts and completes its file, so the test looks at the
// returned texts first and then at the file.
TEST_F(LanguageFileTest, ApplyingReadsTextsAndAddsMissingKeysEmpty) {
    const std::string file = path("English.ini");
    WriteText(file, "[Menu]\r\nmenufile=File\r\n[SSTab5]\r\nTab5Name=About\r\n"
                    "[String]\r\nMsgStr38=\xD6\xD0\r\n");
    const LanguageTexts texts = ApplyLanguage(file, CodePage());
    EXPECT_EQ(texts.text("menufile"), "File");
    EXPECT_EQ(texts.text("Tab5Name"), "About");
    EXPECT_EQ(texts.text("MsgStr38"), "中");
    // Label15 is in the table but not in the file, and NoSuchKey is in neither. Both give an empty
    // text, so a caller cannot tell them apart.
    EXPECT_EQ(texts.text("Label15"), "");
    EXPECT_EQ(texts.text("NoSuchKey"), "");

    IniDocument doc;
    ASSERT_EQ(LoadIni(file, CodePage(), doc), IniLoad::Loaded);
    const std::string bytes = ReadText(file);
    // Tab5Name and Label15 are the only keys of SSTab5, so finding the two lines next to each
    // other shows that the new one did not go to the end of the file.
    EXPECT_NE(bytes.find("Tab5Name=About\r\nLabel15=\r\n"), std::string::npos)
        << "Label15 added at the end of its own section";
    // get returns an optional, which is true for a key with an empty value too. The check is for
    // presence, not for a text.
    for (const LanguageKey& k : LanguageKeys())
        EXPECT_TRUE(doc.get(k.section, k.key)) << k.key;
}

TEST_F(LanguageFileTest, MissingFileIsCreatedWithEveryKeyEmpty) {
    const std::string file = path("Gone.ini");
    const LanguageTexts texts = ApplyLanguage(file, CodePage());
    EXPECT_EQ(texts.text("menufile"), "");
    IniDocument doc;
    ASSERT_EQ(LoadIni(file, CodePage(), doc), IniLoad::Loaded);
    // Comparing with "" is stricter than it looks: a missing key would give nullopt, which is not
    // equal to an empty string.
    for (const LanguageKey& k : LanguageKeys())
        EXPECT_EQ(doc.get(k.section, k.key), "") << k.key;
}

// The ending counts in any letter case, but "ini" has no dot, "x.ini.bak" ends differently and
// folder.ini is a folder. Byte order would put "English.ini" before "chinese.ini", because
// capitals sort first.
TEST_F(LanguageFileTest, ListingIsAscendingWithoutRegardToCase) {
    for (const char* name :
         {"English.ini", "chinese.ini", "Beta.INI", "readme.txt", "ini", "x.ini.bak"})
        WriteText(path(name), "");
    std::filesystem::create_directory(path("folder.ini"));
    EXPECT_EQ(ListLanguageFiles({folder()}),
              (std::vector<std::string>{"Beta.INI", "chinese.ini", "English.ini"}));
    // A folder that does not exist gives an empty list and no error.
    EXPECT_TRUE(ListLanguageFiles({path("missing")}).empty());
}

TEST_F(LanguageFileTest, AStoredLanguageWithoutItsFileGivesWayToEnglishOrTheFirst) {
    if (!vantrix::testing::kCaseSensitiveNames)
        GTEST_SKIP() << "English.ini and english.ini are one file here";
    for (const char* name : {"Chinese.ini", "English.ini", "Thai.ini"})
        WriteText(path(name), "");
    // Both of these exist on disk, so a mere test for existence would accept them. Folder.ini must
    // be turned down for being a folder, and outside.ini for lying one level above the language
    // folder.
    std::filesystem::create_directory(path("Folder.ini"));
    WriteText(path("../outside.ini"), "");
    const std::vector<std::string> all = {"Chinese.ini", "English.ini", "Thai.ini"};
    const std::vector<std::string> noEnglish = {"Chinese.ini", "Thai.ini"};
    const struct {
        const char* stored;
        // The list is passed separately from the folders. With noEnglish the fallback is
        // Chinese.ini although English.ini is on disk, so the fallback goes by the list.
        const std::vector<std::string>& listed;
        const char* applied;
    } cases[] = {
        {"", all, "English.ini"},      // nothing stored, no file names a locale: English
        {"Thai.ini", all, "Thai.ini"}, // a file of the folder stays
        {"Klingon.ini", all, "English.ini"},
        {"english.ini", all, "English.ini"}, // another letter case names no file here
        {"Klingon.ini", noEnglish, "Chinese.ini"},
        {"Folder.ini", all, "English.ini"},
        {"../outside.ini", all, "English.ini"}, // never a file outside the folder
        {".", all, "English.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageToApply(c.stored, c.listed, {folder()}, "zh_CN", CodePage()), c.applied)
            << c.stored;
    // This file lies outside folder(), so the test removes it itself.
    std::filesystem::remove(path("../outside.ini"));
}

// An installed program lists the user's folder before the shipped one.
TEST_F(LanguageFileTest, AUsersOwnFileAddsAnEntryOrReplacesTheShippedOneOfThatName) {
    if (!vantrix::testing::kCaseSensitiveNames)
        GTEST_SKIP() << "English.ini and english.ini are one file here";
    namespace fs = std::filesystem;
    fs::create_directories(path("user"));
    fs::create_directories(path("shipped"));
    for (const char* name : {"shipped/English.ini", "shipped/Chinese.ini", "user/English.ini",
                             "user/Thai.ini", "user/english.ini"})
        WriteText(path(name), "");
    // The order is the priority: a name found in an earlier folder hides the same name in a later
    // one. The missing folder in the middle must not end the search.
    const std::vector<std::string> folders = {path("user"), path("missing"), path("shipped")};

    // English.ini is in two folders but appears once. english.ini differs in letter case, so it is
    // a file of its own and keeps its own entry.
    EXPECT_EQ(ListLanguageFiles(folders),
              (std::vector<std::string>{"Chinese.ini", "English.ini", "english.ini", "Thai.ini"}));
    EXPECT_EQ(FindLanguageFile("English.ini", folders), path("user/English.ini"));
    EXPECT_EQ(FindLanguageFile("Chinese.ini", folders), path("shipped/Chinese.ini"));
    // From the user's folder, "../shipped/English.ini" leads to a file that exists. It is still
    // refused, because only a plain file name is accepted.
    for (const char* notFound : {"Klingon.ini", "", "../shipped/English.ini", "..", "."})
        EXPECT_FALSE(FindLanguageFile(notFound, folders)) << notFound;

    const std::vector<std::string> listed = ListLanguageFiles(folders);
    EXPECT_EQ(LanguageToApply("Chinese.ini", listed, folders, "en_US", CodePage()), "Chinese.ini")
        << "a shipped file is found behind the user's folder";
    // A language was stored, so its missing file leads to English and not to the Chinese file that
    // the locale would suggest. The locale is used only when nothing is stored.
    EXPECT_EQ(LanguageToApply("Klingon.ini", listed, folders, "zh_CN", CodePage()), "English.ini");
}

// The fit is 2 for the same language and country, 1 for the language alone and 0 for neither.
// Letter case, '-' or '_', and what follows '.' or '@' make no difference, so "zh-cn" fits
// "zh_CN@euro" with 2. Whole parts are compared, not beginnings: "e" does not fit "en".
TEST(LocaleFit, SameLanguageAndCountryBeatSameLanguage) {
    const struct {
        const char* file;
        const char* system;
        int fit;
    } cases[] = {
        {"zh_CN", "zh_CN", 2},
        {"zh_CN", "zh_CN.UTF-8", 2},
        {"zh-cn", "zh_CN@euro", 2},
        {"zh_CN", "zh_TW", 1},
        {"en", "en_US", 1},
        {"en_GB", "en", 1},
        {"en", "C", 0},
        {"en", "", 0},
        {"", "en_US", 0},
        {"zh_CN", "en_US.UTF-8", 0},
        {"e", "en", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocaleFit(c.file, c.system), c.fit) << c.file << " / " << c.system;
}

// A first start takes the language of the system's locale; the files are only read.
TEST_F(LanguageFileTest, AFirstStartTakesTheLanguageOfTheSystemLocale) {
    // The two Chinese files differ only in the country, and Taiwan.ini uses a hyphen where the
    // system's names have an underscore.
    const std::pair<const char*, const char*> files[] = {{"Chinese.ini", "zh_CN"},
                                                         {"English.ini", "en"},
                                                         {"Taiwan.ini", "zh-TW"},
                                                         {"Thai.ini", "th_TH"}};
    for (const auto& [name, locale] : files)
        WriteText(path(name), std::string("[String]\r\nLocale=") + locale + "\r\n");
    // This file sorts first and holds a NUL and stray bytes. It must neither stop the search for a
    // locale nor be chosen, except as the first of a list without English. The length 7 keeps the
    // bytes after the NUL.
    WriteText(path("Broken.ini"), std::string("\xFF[\0=\r\n\x81", 7));
    const std::vector<std::string> all = ListLanguageFiles({folder()});
    const std::vector<std::string> noEnglish = {"Broken.ini", "Chinese.ini", "Thai.ini"};
    const struct {
        const char* stored;
        const char* system;
        const std::vector<std::string>& listed;
        const char* applied;
    } cases[] = {
        {"", "en_US", all, "English.ini"},
        {"", "zh_CN", all, "Chinese.ini"},
        {"", "zh_CN.UTF-8", all, "Chinese.ini"},
        {"", "zh_TW", all, "Taiwan.ini"},  // the country decides between two Chinese files
        {"", "zh_HK", all, "Chinese.ini"}, // the language alone: the first of the two
        {"", "th_TH", all, "Thai.ini"},
        {"", "C", all, "English.ini"},
        {"", "de_DE", all, "English.ini"},
        {"", "de_DE", noEnglish, "Broken.ini"}, // no English either: the first listed
        {"Thai.ini", "zh_CN", all, "Thai.ini"}, // a stored choice wins
        {"Gone.ini", "zh_CN", all, "English.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageToApply(c.stored, c.listed, {folder()}, c.system, CodePage()), c.applied)
            << c.stored << " under " << c.system;
    // Looking for a locale opens several files, and none of them may gain missing keys the way
    // ApplyLanguage adds them. The stored but missing Gone.ini must not be created either.
    EXPECT_EQ(ReadText(path("English.ini")), "[String]\r\nLocale=en\r\n");
    EXPECT_EQ(ReadText(path("Broken.ini")), std::string("\xFF[\0=\r\n\x81", 7));
    EXPECT_FALSE(std::filesystem::exists(path("Gone.ini")));
}

// Four characters are cut whatever their letter case, so ".INI" goes like ".ini", and a name that
// is nothing but the ending leaves an empty caption.
TEST(LanguageMenuCaption, DropsTheLastFourCharacters) {
    EXPECT_EQ(LanguageMenuCaption("Chinese.ini"), "Chinese");
    EXPECT_EQ(LanguageMenuCaption("Beta.INI"), "Beta");
    EXPECT_EQ(LanguageMenuCaption(".ini"), "");
    EXPECT_EQ(LanguageFolder("/opt/v"), "/opt/v/language");
}

// The shipped files, read without writing (applying would add missing keys to the repository).
struct ShippedLanguage {
    const char* file;
    // The value expected under HelpStr in the section String.
    const char* help;
    // The value expected under Locale, which LanguageToApply compares with the system's locale on
    // a first start.
    const char* locale;
};

class ShippedLanguageTest : public ::testing::TestWithParam<ShippedLanguage> {};

// First each key of the table is looked up by name, then the lines of the file are compared with
// the table. The lookup finds a key wherever it stands in its section, so only the second part
// sees the order.
TEST_P(ShippedLanguageTest, HoldsEveryKeyInOrderWithAText) {
    const std::string file =
        std::string(VANTRIX_TEST_DATA) + "/../../data/language/" + GetParam().file;
    IniDocument doc;
    ASSERT_EQ(LoadIni(file, CodePage(), doc), IniLoad::Loaded) << file;
    for (const LanguageKey& k : LanguageKeys()) {
        const auto value = doc.get(k.section, k.key);
        // It has to be an ASSERT, since the lines below dereference the optional.
        ASSERT_TRUE(value) << k.section << "/" << k.key;
        EXPECT_FALSE(value->empty()) << k.key;
        // These three bytes are U+FFFD in UTF-8, which replaces bytes that the code page cannot
        // decode.
        EXPECT_EQ(value->find("\xEF\xBF\xBD"), std::string::npos) << k.key << " decodes badly";
        if (std::string_view(k.section) == "Filter") {
            // The classic form, which a language file written by others for the same layout
            // uses too.
            EXPECT_NE(value->find("|*"), std::string::npos) << k.key;
            EXPECT_EQ(value->find(";;"), std::string::npos) << k.key;
        }
    }
    EXPECT_EQ(doc.get("String", "HelpStr"), GetParam().help);
    EXPECT_EQ(doc.get("String", "Locale"), GetParam().locale);

    // Key lines appear in the table's order, one section after the other.
    const IniDocument lines = IniDocument::parse(ReadText(file));
    std::vector<std::string> inFile;
    std::string section;
    // Serializing the parsed text ends each line with CRLF whatever the file uses, and the loop
    // below relies on that to find every line end.
    std::string text = lines.serialize();
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = text.find("\r\n", pos);
        const std::string line = text.substr(pos, end - pos);
        pos = end + 2;
        // In "[Menu]" the ']' is at position 5, so 5 - 1 = 4 characters from position 1 give
        // "Menu". A following line "menufile=File" then becomes "Menu/menufile", the form
        // tableKeys() uses. Comments and lines without '=' are passed over.
        if (!line.empty() && line.front() == '[')
            section = line.substr(1, line.find(']') - 1);
        else if (const std::size_t eq = line.find('='); eq != std::string::npos && line[0] != ';')
            inFile.push_back(section + "/" + line.substr(0, eq));
    }
    // Equality also rules out what the lookups above cannot notice: keys the table does not know
    // and lines that appear twice.
    EXPECT_EQ(inFile, tableKeys());
}

TEST(ShippedLanguages, ReasonsAreWordedInEachLanguageWithTheirValues) {
    // EXPECT is used because ASSERT returns from the function without a value, which does not
    // compile in a lambda that returns a document.
    const auto load = [](const char* name) {
        IniDocument doc;
        EXPECT_EQ(LoadIni(std::string(VANTRIX_TEST_DATA) + "/../../data/language/" + name,
                          CodePage(), doc),
                  IniLoad::Loaded);
        return doc;
    };
    const IniDocument english = load("English.ini");
    const IniDocument chinese = load("Chinese.ini");
    for (const ReasonWords& words : AllReasonWords()) {
        if (words.reason == Reason::None)
            continue;
        // vantrix-cli words failures from the table, the window from the file: one text.
        EXPECT_EQ(english.get("Reason", words.key), words.english) << words.key;
        const std::string text = chinese.get("Reason", words.key).value_or("");
        // Markers have one digit, %1 to %9. The order may differ between the languages, so only
        // the presence of each marker is compared.
        for (int n = 1; n <= 9; ++n) {
            const std::string marker = "%" + std::to_string(n);
            // Every value the English words show the Chinese ones show too, except the
            // system's English words of an unknown error.
            if (std::string(words.english).find(marker) != std::string::npos &&
                words.reason != Reason::SystemError) {
                EXPECT_NE(text.find(marker), std::string::npos) << words.key << " " << marker;
            }
        }
        // Names the user knows as they are (numbers, file and record types) may stay Latin.
        std::string rest = text;
        // Each permitted word is erased as often as it occurs, and whatever Latin letters remain
        // afterwards count as untranslated. A new technical name in a Chinese reason has to be
        // added to this list.
        for (const char* allowed :
             {"7FFFFFFF", "FIFO", "VersionString", "Rev S", "S7", "S8", "“S”", "“S%1”", "S9",
              ".bin", ".axf", "ARM", " n ", " f ", "UTF-8", "SHA-256", "“open=”", "“language=”"})
            for (std::size_t at; (at = rest.find(allowed)) != std::string::npos;)
                rest.erase(at, std::string(allowed).size());
        // The cast is needed because isalpha is undefined for negative char values, which the
        // bytes of Chinese text can be. In the default C locale those bytes are not letters, so
        // only ASCII letters are collected. A letter directly after '%' is left out.
        std::string letters;
        for (std::size_t i = 0; i < rest.size(); ++i)
            if (std::isalpha(static_cast<unsigned char>(rest[i])) && (i == 0 || rest[i - 1] != '%'))
                letters += rest[i];
        EXPECT_EQ(letters, "") << words.key << ": " << text;
    }
}

// The last argument names each run after its language, such as English. Test names may not contain
// a dot, so the file name itself could not be used.
INSTANTIATE_TEST_SUITE_P(
    Files, ShippedLanguageTest,
    ::testing::Values(ShippedLanguage{"English.ini", "help/English.html", "en"},
                      ShippedLanguage{"Chinese.ini", "help/Chinese.html", "zh_CN"}),
    [](const auto& info) { return LanguageMenuCaption(info.param.file); });

} // namespace
} // namespace vantrix

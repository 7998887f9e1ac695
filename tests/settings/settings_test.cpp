/*
 * Tests how settings travel between WorkbenchSettings and the ini file. Reading the language and
 * folder settings fills the struct, applies fallbacks and adds absent keys to the file;
 * WriteSettings stores the struct together with one folder passed separately. The code page and
 * homepage options are only read and leave the file alone. The exact file text is compared, since
 * the order of keys and lines is part of the contract.
 */
#include "settings/settings.h"

#include "common/temp_folder.h"
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vantrix {
namespace {

using testing::ReadText;
using testing::TempFolderTest;
using testing::WriteText;

class SettingsTest : public TempFolderTest {
protected:
    void SetUp() override {
        // The base class has to run first, because folder() has no temporary folder to return
        // before that.
        TempFolderTest::SetUp();
        settings.IniPath = SettingsPath(folder());
    }
    WorkbenchSettings settings;
};

TEST_F(SettingsTest, FirstStartFallsBackToTheProgramFolderAndLaysOutTheFile) {
    EXPECT_EQ(ReadLanguageSetting(settings, CodePage()), "");
    EXPECT_EQ(ReadFolderSettings(settings, folder(), CodePage()), folder());
    for (const std::string* f :
         {&settings.MobileFilePath, &settings.RingSavePath, &settings.PictureSavePath,
          &settings.S3SavePath, &settings.TableSavePath})
        EXPECT_EQ(*f, folder());
    // The keys are laid out with empty values: the fallback folder reaches the struct and the
    // return value, but is not stored until WriteSettings runs.
    EXPECT_EQ(ReadText(settings.IniPath), "[Language]\r\nLanguage=\r\n"
                                          "[File Path]\r\nmmf File Path=\r\nMobile File Path=\r\n"
                                          "Ring Save Path=\r\nPicture Save Path=\r\n"
                                          "S3 Save Path=\r\nTable Save Path=\r\n");

    settings.LanguageFile = "Chinese.ini";
    settings.PictureSavePath = "/pics/";
    // "/tones" becomes the mmf File Path, which is handed over as an argument and returned by
    // ReadFolderSettings rather than kept in the struct.
    EXPECT_TRUE(WriteSettings(settings, "/tones", CodePage()));
    const std::string f = folder();
    EXPECT_EQ(ReadText(settings.IniPath),
              "[Language]\r\nLanguage=Chinese.ini\r\n"
              "[File Path]\r\nmmf File Path=/tones\r\nMobile File Path=" +
                  f + "\r\nRing Save Path=" + f + "\r\nPicture Save Path=/pics/\r\nS3 Save Path=" +
                  f + "\r\nTable Save Path=" + f + "\r\n");
}

TEST_F(SettingsTest, StoredValuesAreReadBackAndEmptyOnesFallBack) {
    // Section and key names differ in case from those the program writes and must still match. The
    // bytes D6 D0 are 中 in GBK and come back as UTF-8.
    WriteText(settings.IniPath,
              "[file path]\r\nMOBILE FILE PATH=/img\r\nRing Save Path=\r\n"
              "S3 Save Path=/s3 \xD6\xD0\r\n[LANGUAGE]\r\nlanguage=English.ini\r\n");
    EXPECT_EQ(ReadLanguageSetting(settings, CodePage()), "English.ini");
    EXPECT_EQ(settings.LanguageFile, "English.ini");
    // The file has no mmf key, and an absent key falls back just like the empty Ring Save Path.
    EXPECT_EQ(ReadFolderSettings(settings, "/prog", CodePage()), "/prog");
    EXPECT_EQ(settings.MobileFilePath, "/img");
    EXPECT_EQ(settings.RingSavePath, "/prog");
    EXPECT_EQ(settings.S3SavePath, "/s3 中");
    EXPECT_EQ(settings.TableSavePath, "/prog");
}

TEST_F(SettingsTest, WritingKeepsThePlacesOfExistingKeysAndOtherLines) {
    WriteText(settings.IniPath, "[Options]\r\nCode Page=GBK\r\n[File Path]\r\n"
                                "Table Save Path=/old\r\n");
    settings.TableSavePath = "/t";
    settings.LanguageFile = "English.ini";
    EXPECT_TRUE(WriteSettings(settings, "/m", CodePage()));
    // Table Save Path keeps its place at the top of its section, and new keys follow it in the
    // order they are written, so Mobile File Path ends up last. The absent Language section is
    // added at the end. Folders never read or set are written as empty values.
    EXPECT_EQ(ReadText(settings.IniPath),
              "[Options]\r\nCode Page=GBK\r\n[File Path]\r\nTable Save Path=/t\r\n"
              "mmf File Path=/m\r\nRing Save Path=\r\nPicture Save Path=\r\nS3 Save Path=\r\n"
              "Mobile File Path=\r\n[Language]\r\nLanguage=English.ini\r\n");
}

TEST_F(SettingsTest, OptionsAreReadWithDefaultsAndNeverWritten) {
    EXPECT_EQ(ReadCodePageSetting(settings.IniPath), "GBK");
    EXPECT_EQ(ReadHomepageSetting(settings.IniPath, CodePage()), kDefaultHomepage);
    // Unlike the language and folder reads, these two must not create the file.
    EXPECT_FALSE(std::filesystem::exists(settings.IniPath));

    const struct {
        const char* stored;
        // An empty or unknown code page name gives the default, while a known name is returned as
        // stored.
        const char* expected;
    } cases[] = {{"windows-1252", "windows-1252"}, {"", "GBK"}, {"no-such-page", "GBK"}};
    for (const auto& c : cases) {
        WriteText(settings.IniPath, std::string("[Options]\r\nCode Page=") + c.stored +
                                        "\r\nHomepage=https://example.org/x\r\n");
        EXPECT_EQ(ReadCodePageSetting(settings.IniPath), c.expected) << c.stored;
    }
    EXPECT_EQ(ReadHomepageSetting(settings.IniPath, CodePage()), "https://example.org/x");
}

TEST(SettingsPaths, JoinAddsOneSeparator) {
    EXPECT_EQ(SettingsPath("/opt/vantrix"), "/opt/vantrix/vantrix.ini");
    // The root already ends in a separator, so none is added; a second one would give
    // "//vantrix.ini".
    EXPECT_EQ(SettingsPath("/"), "/vantrix.ini");
    EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
}

} // namespace
} // namespace vantrix

// The help pages list the pictures' failure texts as each language file words them.

#include "common/temp_folder.h"
#include "files/failure.h"
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vantrix {
namespace {

const std::string kData = std::string(VANTRIX_TEST_DATA) + "/../../data/";

bool IsPicturesReason(const ReasonWords& words) {
    const std::string_view key = words.key;
    return key.starts_with("ReasonPicture") || words.reason == Reason::NotAFolder;
}

TEST(PicturesHelp, EveryLanguageListsEachFailureTextAsItReads) {
    for (const char* language : {"English", "Chinese"}) {
        IniDocument texts;
        ASSERT_EQ(LoadIni(kData + "language/" + language + ".ini", CodePage(), texts),
                  IniLoad::Loaded);
        const std::string page = testing::ReadText(kData + "help/" + language + ".html");
        int listed = 0;
        for (const ReasonWords& words : AllReasonWords()) {
            if (!IsPicturesReason(words))
                continue;
            const std::string text = texts.get("Reason", words.key).value_or("");
            ASSERT_FALSE(text.empty()) << language << " " << words.key;
            EXPECT_NE(page.find("<td>" + text + "</td>"), std::string::npos)
                << language << " " << words.key << ": " << text;
            ++listed;
        }
        EXPECT_EQ(listed, 33);
    }
}

} // namespace
} // namespace vantrix

#pragma once
// The help pages list the failure texts of a subsystem as each shipped language file words
// them, every one as a cell of a table.

#include "common/temp_folder.h"
#include "files/failure.h"
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vantrix::testing {

// For each language, every reason that belongs is in the page as "<td>" its text "</td>", and
// `listed` of them belong.
inline void ExpectHelpListsReasons(const std::string& dataFolder,
                                   const std::function<bool(const ReasonWords&)>& belongs,
                                   int listed) {
    for (const char* language : {"English", "Chinese"}) {
        IniDocument texts;
        ASSERT_EQ(LoadIni(dataFolder + "language/" + language + ".ini", CodePage(), texts),
                  IniLoad::Loaded);
        const std::string page = ReadText(dataFolder + "help/" + language + ".html");
        int found = 0;
        for (const ReasonWords& words : AllReasonWords()) {
            if (!belongs(words))
                continue;
            const std::string text = texts.get("Reason", words.key).value_or("");
            ASSERT_FALSE(text.empty()) << language << " " << words.key;
            EXPECT_NE(page.find("<td>" + text + "</td>"), std::string::npos)
                << language << " " << words.key << ": " << text;
            ++found;
        }
        EXPECT_EQ(found, listed) << language;
    }
}

} // namespace vantrix::testing

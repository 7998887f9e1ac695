/*
 * Checks that a help page name resolves to a path only when it leads to an existing regular file
 * inside the given folder.
 */
#include "settings/help_file.h"

#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vantrix {
namespace {

using testing::TempFolderTest;
using testing::WriteText;

class HelpFileTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        std::filesystem::create_directories(path("help"));
        std::filesystem::create_directories(path("program"));
        WriteText(path("help/English.html"), "<html></html>");
        WriteText(path("outside.html"), "<html></html>");
    }
};

TEST_F(HelpFileTest, NamesOnlyRegularFilesInsideTheProgramFolder) {
    struct Case {
        const char* name;
        const char* expected; // relative to the folder, nullptr: refused
    };
    // Accepted names come back normalized, without "." or ".." steps and doubled slashes. A ".."
    // is allowed as long as the path ends up inside the folder.
    const Case cases[] = {
        {"help/English.html", "help/English.html"},
        {"./help//English.html", "help/English.html"},
        {"help/../help/English.html", "help/English.html"},
        {"help/Missing.html", nullptr},
        {"help", nullptr}, // a folder, not a page
        {"", nullptr},
        {"../outside.html", nullptr},
        {"help/../../outside.html", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = HelpFilePath(folder(), c.name);
        if (c.expected)
            EXPECT_EQ(found, path(c.expected));
        else
            EXPECT_FALSE(found);
    }
}

TEST_F(HelpFileTest, RefusesAnAbsoluteNameEvenWhenTheFileExists) {
    // Joining a folder with an absolute path yields the absolute path alone, so a plain join would
    // leave the folder. The page exists beside "program", so neither refusal can come from a
    // missing file.
    EXPECT_FALSE(HelpFilePath(path("program"), path("outside.html")));
    EXPECT_FALSE(HelpFilePath(path("program"), "../outside.html"));
}

} // namespace
} // namespace vantrix

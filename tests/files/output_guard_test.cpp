// What an output refuses before it writes a byte: one of its job's inputs under any name, and
// a file the user may not change.

#include "files/output_file.h"

#include "common/ordinary_user.h"
#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h> // chmod: on Windows it sets and clears the read-only attribute

namespace vantrix {
namespace {

using testing::ReadText;
using testing::TempFolder;

TEST(OutputGuard, AnInputUnderAnyNameIsRefusedAndKept) {
    TempFolder folder;
    const std::string image = folder.Write("fw.bin", "image bytes");
    const std::string table = folder.Write("tones.txt", "table");
    std::filesystem::create_hard_link(image, folder.File("second-name.bin"));
    std::filesystem::create_directory(folder.File("sub"));
    const struct {
        const char* name;
        std::string target;
        ProtectedFiles inputs;
        std::string refused; // the input the refusal names; empty: the output may be written
    } cases[] = {
        {"the image itself", image, {image}, image},
        {"a second name of it", folder.File("second-name.bin"), {image}, image},
        {"through a longer path", folder.path() + "/sub/../fw.bin", {image}, image},
        {"the second input", table, {image, table}, table},
        {"a new file", folder.File("out.s3"), {image, table}, ""},
        {"nothing protected", folder.File("other.txt"), {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OutputFile out;
        const bool opened = out.open(c.target, c.inputs);
        EXPECT_EQ(opened, c.refused.empty());
        if (!opened && c.refused == c.target) {
            // Named alike: the message names the file once.
            EXPECT_EQ(out.failure().reason, Reason::OutputIsItsOwnInput);
            EXPECT_EQ(out.failure().file, c.target);
        } else if (!opened) {
            EXPECT_EQ(out.failure().reason, Reason::OutputIsInput);
            EXPECT_EQ(out.failure().file, c.target);
            EXPECT_EQ(out.failure().values.at(0), c.refused);
        }
        EXPECT_EQ(ReadText(image), "image bytes");
        EXPECT_EQ(ReadText(table), "table");
    }
    EXPECT_EQ(folder.Listing(), "fw.bin second-name.bin sub tones.txt");
}

TEST(OutputGuard, AWriteProtectedFileIsKeptAsAShellWouldKeepIt) {
    TempFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0); // an ordinary user may add files
    const std::string golden = folder.Write("golden.s3", "keep");
    ASSERT_EQ(::chmod(golden.c_str(), 0444), 0);
    const std::string free = folder.File("new.s3");
    const int code = testing::RunAsOrdinaryUser([&] {
        OutputFile out;
        if (out.open(golden) || out.failure().reason != Reason::OutputWriteProtected)
            return 1;
        return WriteWholeFile(free, std::string_view("x")) ? 0 : 2;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadText(golden), "keep");
    EXPECT_EQ(ReadText(free), "x");
}

} // namespace
} // namespace vantrix

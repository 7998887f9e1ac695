// What an output refuses before it writes a byte: one of its job's inputs under any name, and
// a file the user may not change.

#include "files/output_file.h"

#include "common/ordinary_user.h"
#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace vantrix {
namespace {

using testing::ReadText;
using testing::TempFolder;

TEST(OutputGuard, AnInputUnderAnyNameIsRefusedAndKept) {
    TempFolder folder;
    const std::string image = folder.Write("fw.bin", "image bytes");
    const std::string table = folder.Write("tones.txt", "table");
    std::filesystem::create_symlink(image, folder.File("link.bin"));
    std::filesystem::create_hard_link(image, folder.File("second-name.bin"));
    std::filesystem::create_directory(folder.File("sub"));
    const std::string link = folder.File("link.bin");
    const struct {
        const char* name;
        std::string target;
        ProtectedFiles inputs;
        std::string refused; // the input the refusal names; empty: the output may be written
    } cases[] = {
        {"the image itself", image, {image}, image},
        {"a symbolic link to it", link, {image}, image},
        {"a second name of it", folder.File("second-name.bin"), {image}, image},
        {"through a longer path", folder.path() + "/sub/../fw.bin", {image}, image},
        {"the second input", table, {image, table}, table},
        {"an input given by its link", image, {link}, link},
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
    EXPECT_EQ(folder.Listing(), "fw.bin link.bin second-name.bin sub tones.txt");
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

TEST(OutputGuard, AFolderThatRefusesNewFilesIsNamed) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File("locked"));
    const std::string mine = folder.Write("locked/mine.s3", "old");
    ASSERT_EQ(::chmod(mine.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(folder.File("locked").c_str(), 0555), 0);
    const int code = testing::RunAsOrdinaryUser([&] {
        Failure failure;
        if (WriteWholeFile(mine, std::string_view("new"), {}, &failure))
            return 1;
        return failure.reason == Reason::FolderNotWritable &&
                       failure.values.at(0) == folder.File("locked")
                   ? 0
                   : 2;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadText(mine), "old");
}

} // namespace
} // namespace vantrix

// What an output refuses on POSIX systems beyond what every system shares: an input through
// a symbolic link, and a folder whose permissions refuse new files.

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

TEST(OutputGuard, AnInputThroughASymbolicLinkIsRefused) {
    TempFolder folder;
    const std::string image = folder.Write("fw.bin", "image bytes");
    const std::string link = folder.File("link.bin");
    std::filesystem::create_symlink(image, link);
    // Both directions are tried: writing through the link onto the protected image, then writing
    // onto the image while the link is the protected input.
    for (const auto& [target, input] : {std::pair{link, image}, {image, link}}) {
        OutputFile out;
        EXPECT_FALSE(out.open(target, {input})) << target;
        EXPECT_EQ(out.failure().reason, Reason::OutputIsInput);
        // The failure gives the input as the caller spelled it, so in the second round it holds
        // the link's path and not the image's.
        EXPECT_EQ(out.failure().values.at(0), input);
    }
    EXPECT_EQ(ReadText(image), "image bytes");
}

TEST(OutputGuard, AFolderThatRefusesNewFilesIsNamed) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File("locked"));
    const std::string mine = folder.Write("locked/mine.s3", "old");
    // The file itself is writable by everyone, so the refusal can come from nothing but its
    // folder.
    ASSERT_EQ(::chmod(mine.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(folder.File("locked").c_str(), 0555), 0);
    // Permission bits do not hold back root, hence the ordinary user. The code tells the outcomes
    // apart: 1 when the write went through, 2 when it failed for another reason or named another
    // folder.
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

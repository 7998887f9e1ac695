// What an output does with the POSIX system's own kinds of files: symbolic links and
// permission bits.

#include "files/output_file.h"

#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace vantrix {
namespace {

using testing::ReadText;
using testing::TempFolder;

TEST(OutputFile, WritesThroughASymbolicLinkAndKeepsTheLink) {
    TempFolder folder;
    const std::string real = folder.Write("real.ini", "a");
    const std::string link = folder.File("link.ini");
    std::filesystem::create_symlink(real, link);
    ASSERT_TRUE(WriteWholeFile(link, std::string_view("b")));
    // A new file put in place under the link's own name would make link.ini a regular file and
    // leave "a" in real.ini; the two checks together rule that out.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadText(real), "b");
}

TEST(OutputFile, AnExistingFileKeepsItsPermissions) {
    TempFolder folder;
    const std::string target = folder.Write("image.axf", "x");
    // 0751 has execute bits, which a file newly made with mode 0666 lacks, so a mode lost in the
    // replacement shows.
    ASSERT_EQ(::chmod(target.c_str(), 0751), 0);
    ASSERT_TRUE(WriteWholeFile(target, std::string_view("y")));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 07777, 0751u);
}

} // namespace
} // namespace vantrix

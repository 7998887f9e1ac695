#include "files/output_file.h"
#include "files/regular_file.h"

#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace vantrix {
namespace {

using testing::FileSizeLimit;
using testing::ReadText;
using testing::TempFolder;

TEST(OutputFile, CommitReplacesTheOlderFileAndLeavesNothingElse) {
    TempFolder folder;
    const std::string target = folder.Write("out.s3", "old");
    OutputFile out;
    ASSERT_TRUE(out.open(target));
    EXPECT_EQ(ReadText(target), "old"); // untouched until the commit
    ASSERT_TRUE(out.write("new", 3));
    ASSERT_TRUE(out.commit());
    EXPECT_EQ(ReadText(target), "new");
    EXPECT_EQ(folder.Listing(), "out.s3");
}

TEST(OutputFile, FailuresKeepTheOlderFileAndLeaveNoTemporaryFile) {
    TempFolder folder;
    const std::string target = folder.Write("fw.bin", "keep");
    {
        OutputFile abandoned; // destroyed without a commit, as after a refused record
        ASSERT_TRUE(abandoned.open(target));
        ASSERT_TRUE(abandoned.write("partial", 7));
    }
    EXPECT_EQ(ReadText(target), "keep");
    EXPECT_EQ(folder.Listing(), "fw.bin");

    OutputFile full;
    ASSERT_TRUE(full.open(target));
    {
        const FileSizeLimit diskFull(4096);
        const std::string block(8192, 'x');
        EXPECT_FALSE(full.write(block.data(), block.size()));
    }
    EXPECT_FALSE(full.commit());
    EXPECT_EQ(full.failure().reason, Reason::FileTooLargeForDisk) << full.error();
    EXPECT_EQ(full.failure().file, target);
    EXPECT_EQ(ReadText(target), "keep");
    EXPECT_EQ(folder.Listing(), "fw.bin");
}

TEST(OutputFile, WritesThroughASymbolicLinkAndKeepsTheLink) {
    TempFolder folder;
    const std::string real = folder.Write("real.ini", "a");
    const std::string link = folder.File("link.ini");
    std::filesystem::create_symlink(real, link);
    ASSERT_TRUE(WriteWholeFile(link, std::string_view("b")));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadText(real), "b");
}

TEST(OutputFile, AnExistingFileKeepsItsPermissions) {
    TempFolder folder;
    const std::string target = folder.Write("image.axf", "x");
    ASSERT_EQ(::chmod(target.c_str(), 0751), 0);
    ASSERT_TRUE(WriteWholeFile(target, std::string_view("y")));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0751u);
}

TEST(OutputFile, RefusesTargetsThatAreNoRegularFile) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File("adir"));
    Failure failure;
    EXPECT_FALSE(WriteWholeFile(folder.File("adir"), std::string_view("x"), {}, &failure));
    EXPECT_EQ(failure.reason, Reason::IsFolder);
    EXPECT_FALSE(WriteWholeFile("/dev/null", std::string_view("x"), {}, &failure));
    EXPECT_EQ(failure.reason, Reason::NotRegularFile);
    EXPECT_FALSE(
        WriteWholeFile(folder.File("missing/out.bin"), std::string_view("x"), {}, &failure));
    EXPECT_EQ(failure.reason, Reason::NotFound);
    EXPECT_EQ(failure.file, folder.File("missing/out.bin"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(RegularFile, RefusesEveryOtherKindAtOnceNamingIt) {
    TempFolder folder;
    const std::string fifo = folder.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.File("adir"));
    const struct {
        std::string path;
        Reason reason;
    } cases[] = {
        {fifo, Reason::IsPipe},                  // would block a reader forever
        {folder.File("adir"), Reason::IsFolder}, // reads fail with EISDIR
        {"/dev/zero", Reason::IsDevice},         // never ends
        {folder.File("none"), Reason::NotFound},
    };
    for (const auto& c : cases) {
        const OpenedFile opened = OpenRegularFile(c.path);
        EXPECT_FALSE(opened) << c.path;
        EXPECT_EQ(opened.failure.reason, c.reason) << c.path << ": " << EnglishText(opened.failure);
        EXPECT_EQ(opened.failure.file, c.path);
    }
    const OpenedFile file = OpenRegularFile(folder.Write("f", "abc"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file.size, 3);
}

TEST(RegularFile, SmallFilesAreBounded) {
    TempFolder folder;
    const std::string path = folder.Write("table.txt", "0123456789");
    std::string bytes;
    Failure failure;
    EXPECT_TRUE(ReadSmallFile(path, 10, bytes, failure));
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_FALSE(ReadSmallFile(path, 9, bytes, failure));
    EXPECT_EQ(EnglishText(failure), path + ": the file is longer than 9 bytes");
}

} // namespace
} // namespace vantrix

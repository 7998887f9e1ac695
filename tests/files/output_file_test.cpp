/*
 * Checks that a target is replaced whole or left as it was, and which paths are refused. An
 * OutputFile is opened on a target, written and then committed; until the commit the older content
 * stays readable, and an object destroyed before it leaves the folder unchanged. WriteWholeFile
 * writes in one call and hands a refusal out through a Failure. OpenRegularFile and ReadSmallFile
 * are the reading side, checked for the kind of file and for its size.
 */
#include "files/output_file.h"
#include "files/regular_file.h"

#include "common/platform_files.h"
#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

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
    // Listing includes hidden names, so a temporary file left in the folder would show here.
    EXPECT_EQ(folder.Listing(), "out.s3");
}

TEST(OutputFile, FailuresKeepTheOlderFileAndLeaveNoTemporaryFile) {
    TempFolder folder;
    const std::string target = folder.Write("fw.bin", "keep");
    {
        // The inner block ends the object's life before the folder is looked at, since the cleanup
        // under test happens in its destructor.
        OutputFile abandoned; // destroyed without a commit, as after a refused record
        ASSERT_TRUE(abandoned.open(target));
        ASSERT_TRUE(abandoned.write("partial", 7));
    }
    EXPECT_EQ(ReadText(target), "keep");
    EXPECT_EQ(folder.Listing(), "fw.bin");

    OutputFile full;
    // The skip returns from the test at this point, so the checks of the abandoned file above have
    // run on every platform.
    if (!testing::kFullDiskOnDemand)
        GTEST_SKIP() << "no full disk on demand here";
    ASSERT_TRUE(full.open(target));
    {
        const FileSizeLimit diskFull(4096);
        // Twice the limit, 8192 bytes against 4096, so the block cannot fit.
        const std::string block(8192, 'x');
        EXPECT_FALSE(full.write(block.data(), block.size()));
    }
    // The limit object is gone by now, yet the commit must still refuse: a failed write is
    // remembered, so a cut-off file cannot replace the older one, and failure() still gives the
    // reason of that write.
    EXPECT_FALSE(full.commit());
    EXPECT_EQ(full.failure().reason, Reason::FileTooLargeForDisk) << full.error();
    EXPECT_EQ(full.failure().file, target);
    EXPECT_EQ(ReadText(target), "keep");
    EXPECT_EQ(folder.Listing(), "fw.bin");
}

TEST(OutputFile, RefusesTargetsThatAreNoRegularFile) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File("adir"));
    Failure failure;
    EXPECT_FALSE(WriteWholeFile(folder.File("adir"), std::string_view("x"), {}, &failure));
    EXPECT_EQ(failure.reason, Reason::IsFolder);
    // The writing side has one reason for a device, NotRegularFile, where OpenRegularFile answers
    // IsDevice for the same name.
    EXPECT_FALSE(WriteWholeFile(testing::kDeviceName, std::string_view("x"), {}, &failure));
    EXPECT_EQ(failure.reason, Reason::NotRegularFile);
    EXPECT_FALSE(
        WriteWholeFile(folder.File("missing/out.bin"), std::string_view("x"), {}, &failure));
    EXPECT_EQ(failure.reason, Reason::NotFound);
    EXPECT_EQ(failure.file, folder.File("missing/out.bin"));
}

TEST(OutputFile, NamesInChineseWithSpacesAndLongerThanTheClassicLimitWork) {
    TempFolder folder;
    // Windows' classic calls stop at 260 characters; the names below go past that.
    std::string deep = folder.File("固件 文件夹");
    // size() counts UTF-8 bytes, three for each Chinese character. The five in the folder's name
    // make ten bytes more than characters, so 300 bytes are still about 290 characters, past the
    // limit.
    while (deep.size() < 300)
        deep += "/" + std::string(40, 'd');
    std::filesystem::create_directories(NativePath(deep));
    for (const std::string& target :
         {folder.File("演示 图片.bin"), deep + "/演示.bin", deep + "/" + std::string(200, 'n')}) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(WriteWholeFile(target, std::string_view("older")));
        // This write goes over an existing file, and its list names a file that does not exist,
        // which must not hinder it.
        ASSERT_TRUE(WriteWholeFile(target, std::string_view("newer"), {folder.File("x")}));
        EXPECT_EQ(ReadText(target), "newer");
        const OpenedFile opened = OpenRegularFile(target);
        ASSERT_TRUE(opened) << EnglishText(opened.failure);
        EXPECT_EQ(opened.size, 5);
        OutputFile onto;
        // The list holds the files being read; the target is among them in the very same spelling,
        // so the open is refused before anything is written.
        EXPECT_FALSE(onto.open(target, {target}));
        EXPECT_EQ(onto.failure().reason, Reason::OutputIsItsOwnInput);
        EXPECT_TRUE(UserMayWrite(target));
    }
    EXPECT_FALSE(UserMayWrite(folder.File("无.bin")));
}

TEST(RegularFile, RefusesEveryOtherKindAtOnceNamingIt) {
    TempFolder folder;
    const std::string fifo = testing::MakePipe(folder.File("pipe"));
    ASSERT_FALSE(fifo.empty());
    std::filesystem::create_directory(folder.File("adir"));
    const struct {
        std::string path;
        Reason reason;
    } cases[] = {
        {fifo, Reason::IsPipe},                  // would block a reader forever
        {folder.File("adir"), Reason::IsFolder}, // reads fail with EISDIR
        {testing::kDeviceName, Reason::IsDevice},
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
    // The bound is inclusive: ten bytes pass with a limit of 10 and are refused with 9.
    EXPECT_TRUE(ReadSmallFile(path, 10, bytes, failure));
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_FALSE(ReadSmallFile(path, 9, bytes, failure));
    EXPECT_EQ(EnglishText(failure), path + ": the file is longer than 9 bytes");
}

} // namespace
} // namespace vantrix

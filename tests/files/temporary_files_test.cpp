// Temporary files of outputs never outlive their program: names that fit beside any target and
// the removal of what a killed run left (the removal on the events that end a program is
// platform's own: temporary_files_posix_test.cpp, temporary_files_windows_test.cpp).

#include "files/output_file.h"
#include "files/temporary_files.h"

#include "common/processes.h"
#include "common/temp_folder.h"

#include <gtest/gtest.h>

namespace vantrix {
namespace {

using testing::ReadText;
using testing::TempFolder;

TEST(TemporaryFiles, NamesAreShortHiddenAndTellWhoseTheyAre) {
    const std::string name = TemporaryFileName();
    EXPECT_EQ(name.front(), '.');
    EXPECT_LE(name.size(), 32u);
    EXPECT_EQ(TemporaryFileOwner(name), CurrentProcessId());
    for (const char* other :
         {".vantrix-12-abc.tmp", "vantrix-12-abcdefgh.tmp", ".vantrix--abcdefgh.tmp",
          ".fw.bin.abcdefgh.tmp", ".vantrix-x1-abcdefgh.tmp"})
        EXPECT_EQ(TemporaryFileOwner(other), 0) << other;
}

TEST(TemporaryFiles, ATargetOfTheLongestLegalNameCanBeWritten) {
    TempFolder folder;
    const std::string target = folder.File(std::string(255, 'n'));
    ASSERT_TRUE(WriteWholeFile(target, std::string_view("x")));
    EXPECT_EQ(ReadText(target), "x");
}

TEST(TemporaryFiles, WhatAnEndedRunLeftIsRemovedByTheNextOutputThere) {
    TempFolder folder;
    const testing::RunningProcess other;
    const std::string abandoned = folder.Write(
        ".vantrix-" + std::to_string(testing::EndedProcess()) + "-abcdefgh.tmp", "4 GB");
    const std::string running =
        folder.Write(".vantrix-" + std::to_string(other.id()) + "-abcdefgh.tmp", "busy");
    const std::string lookalike = folder.Write(".vantrix-notes.tmp", "mine");
    ASSERT_TRUE(WriteWholeFile(folder.File("out.s3"), std::string_view("x")));
    EXPECT_EQ(folder.Listing(),
              ".vantrix-" + std::to_string(other.id()) + "-abcdefgh.tmp .vantrix-notes.tmp out.s3");
}

} // namespace
} // namespace vantrix

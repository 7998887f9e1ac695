// Temporary files of outputs never outlive their program: names that fit beside any target, the
// removal of what a killed run left, and the removal on the signals that end a program.

#include "files/output_file.h"
#include "files/temporary_files.h"

#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrix {
namespace {

using testing::ReadText;
using testing::TempFolder;

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(TemporaryFiles, NamesAreShortHiddenAndTellWhoseTheyAre) {
    const std::string name = TemporaryFileName();
    EXPECT_EQ(name.front(), '.');
    EXPECT_LE(name.size(), 32u);
    EXPECT_EQ(TemporaryFileOwner(name), ::getpid());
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
    const std::string abandoned =
        folder.Write(".vantrix-" + std::to_string(EndedProcess()) + "-abcdefgh.tmp", "4 GB");
    const std::string running =
        folder.Write(".vantrix-" + std::to_string(::getppid()) + "-abcdefgh.tmp", "busy");
    const std::string lookalike = folder.Write(".vantrix-notes.tmp", "mine");
    ASSERT_TRUE(WriteWholeFile(folder.File("out.s3"), std::string_view("x")));
    EXPECT_EQ(folder.Listing(), std::filesystem::path(running).filename().string() + " " +
                                    ".vantrix-notes.tmp out.s3");
}

TEST(TemporaryFiles, TheSignalsThatEndAProgramRemoveItsTemporaryFiles) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        TempFolder folder;
        const std::string target = folder.Write("big.s3", "older");
        const pid_t child = ::fork();
        if (child == 0) {
            RemoveTemporaryFilesOnSignals();
            OutputFile out;
            if (!out.open(target) || !out.write("partial", 7))
                ::_exit(3);
            ::raise(signal);
            ::_exit(4); // not reached: the signal ends the program
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << signal;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(folder.Listing(), "big.s3") << signal;
        EXPECT_EQ(ReadText(target), "older");
    }
}

} // namespace
} // namespace vantrix

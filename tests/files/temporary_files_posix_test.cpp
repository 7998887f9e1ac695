// The signals that end a program on POSIX systems remove its temporary files first.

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

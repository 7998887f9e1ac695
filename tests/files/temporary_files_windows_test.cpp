// The console's events that end a program on Windows (Ctrl+C, Ctrl+Break, a closed console
// window) remove its temporary files first. The program under test is this one, started again
// to run the child's half alone.

#include "files/output_file.h"
#include "files/temporary_files.h"

#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <windows.h>

namespace vantrix {
namespace {

using testing::ReadText;
using testing::TempFolder;

constexpr const char* kChildTarget = "VANTRIX_CONSOLE_EVENT_TARGET";
constexpr int kNoConsole = 5;

// The child's half: an output under way when Ctrl+Break arrives.
TEST(TemporaryFilesConsoleChild, WritesUntilTheBreak) {
    const char* target = std::getenv(kChildTarget);
    if (target == nullptr)
        GTEST_SKIP() << "run by ConsoleEventsRemoveTheTemporaryFiles";
    RemoveTemporaryFilesOnSignals();
    OutputFile out;
    if (!out.open(target) || !out.write("partial", 7))
        std::_Exit(3);
    if (!::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, ::GetCurrentProcessId()))
        std::_Exit(kNoConsole);
    ::Sleep(20000);
    std::_Exit(4); // not reached: the event ends the program
}

TEST(TemporaryFiles, ConsoleEventsRemoveTheTemporaryFiles) {
    TempFolder folder;
    const std::string target = folder.Write("big.s3", "older");
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring line = L"\"" + std::wstring(self) +
                        L"\" --gtest_filter=TemporaryFilesConsoleChild.WritesUntilTheBreak";
    ::SetEnvironmentVariableW(L"VANTRIX_CONSOLE_EVENT_TARGET", NativePath(target).c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    const bool started =
        ::CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_PROCESS_GROUP,
                         nullptr, nullptr, &startup, &child);
    ::SetEnvironmentVariableW(L"VANTRIX_CONSOLE_EVENT_TARGET", nullptr);
    ASSERT_TRUE(started);
    ASSERT_EQ(::WaitForSingleObject(child.hProcess, 60000), WAIT_OBJECT_0);
    DWORD code = 0;
    ::GetExitCodeProcess(child.hProcess, &code);
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
    if (code == kNoConsole)
        GTEST_SKIP() << "no console to send Ctrl+Break in";
    EXPECT_NE(code, 3u) << "the output did not open";
    EXPECT_NE(code, 4u) << "the event did not end the program";
    EXPECT_EQ(folder.Listing(), "big.s3");
    EXPECT_EQ(ReadText(target), "older");
}

} // namespace
} // namespace vantrix

#pragma once
// vantrix-cli run as a program in a private folder: its exit code, stdout and stderr.

#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace vantrix::testing {

namespace fs = std::filesystem;

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file of the test folder as the engine names files: UTF-8, '/'-separated.
struct TestFile : std::string {
    explicit TestFile(std::string name) : std::string(std::move(name)) {}
    const std::string& string() const { return *this; }
    const std::string& generic_string() const { return *this; }
    operator fs::path() const { return NativePath(*this); }
};

class CliTest : public ::testing::Test {
protected:
    TestFile Path(const std::string& name) const { return TestFile(folder_.File(name)); }

#if defined(_WIN32)
    // Runs vantrix-cli in the test folder; stdout goes to stdoutPath when given.
    CliRun Run(const std::vector<std::string>& args, const std::string& stdoutPath = {}) const {
        const std::string outPath = stdoutPath.empty() ? Path("stdout.txt") : stdoutPath;
        const std::string errPath = Path("stderr.txt");
        // The command line as the C runtime splits it: each argument quoted, its quotes and
        // the backslashes before them escaped.
        std::wstring line = Quoted(Wide(VANTRIX_CLI));
        for (const std::string& arg : args)
            line += L" " + Quoted(Wide(arg));
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        // Shared for writing too: the handles a child inherited may close a moment after the
        // child is seen to end (so under wine), and one still open must not keep the next run
        // from its files, which would leave the run before's output to be read.
        const auto create = [&](const std::string& file) {
            return ::CreateFileW(NativePath(file).c_str(), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                                 CREATE_ALWAYS, 0, nullptr);
        };
        CliRun run;
        HANDLE out = create(outPath);
        HANDLE err = create(errPath);
        if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
            run.err =
                "the test cannot make its output files: error " + std::to_string(::GetLastError());
            ::CloseHandle(out);
            ::CloseHandle(err);
            return run;
        }
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = out;
        startup.hStdError = err;
        PROCESS_INFORMATION process{};
        const bool started = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0,
                                              nullptr, dir_.wstring().c_str(), &startup, &process);
        const DWORD startError = ::GetLastError();
        if (started) {
            ::WaitForSingleObject(process.hProcess, INFINITE);
            DWORD code = 0;
            ::GetExitCodeProcess(process.hProcess, &code);
            run.exitCode = static_cast<int>(code);
            ::CloseHandle(process.hThread);
            ::CloseHandle(process.hProcess);
        }
        ::CloseHandle(out);
        ::CloseHandle(err);
        if (!started) {
            run.err = "vantrix-cli did not start: error " + std::to_string(startError);
            return run;
        }
        if (stdoutPath.empty())
            run.out = ReadText(outPath);
        run.err = ReadText(errPath);
        return run;
    }

    static std::wstring Wide(const std::string& text) {
        return NativePath(text).wstring();
    }

    static std::wstring Quoted(const std::wstring& arg) {
        std::wstring quoted = L"\"";
        std::size_t backslashes = 0;
        for (const wchar_t c : arg) {
            if (c == L'\\') {
                ++backslashes;
                continue;
            }
            quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
            backslashes = 0;
            quoted += c;
        }
        quoted.append(2 * backslashes, L'\\');
        return quoted + L"\"";
    }

#else
    // Runs vantrix-cli in the test folder; stdout goes to stdoutPath when given.
    CliRun Run(const std::vector<std::string>& args, const std::string& stdoutPath = {}) const {
        const std::string outPath = stdoutPath.empty() ? Path("stdout.txt") : stdoutPath;
        const std::string errPath = Path("stderr.txt");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::vector<char*> argv{const_cast<char*>(VANTRIX_CLI)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        CliRun run;
        if (posix_spawn(&pid, VANTRIX_CLI, &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        posix_spawn_file_actions_destroy(&actions);
        if (stdoutPath.empty())
            run.out = ReadText(outPath);
        run.err = ReadText(errPath);
        return run;
    }

#endif

    TempFolder folder_;
    const fs::path dir_ = folder_.path();
};

} // namespace vantrix::testing

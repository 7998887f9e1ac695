#pragma once
// Process ids for the tests of what an ended run left: one of a process that has ended, one of
// a process that still runs.

#if defined(_WIN32)

#include <string>
#include <windows.h>

namespace vantrix::testing {

// Starts the system's command interpreter with arguments; its process (or none).
inline PROCESS_INFORMATION StartCommandInterpreter(const wchar_t* arguments, DWORD flags) {
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring program = std::wstring(system) + L"\\cmd.exe";
    std::wstring line = L"cmd.exe " + std::wstring(arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                     &startup, &process);
    return process;
}

// The id of a process that has ended.
inline long EndedProcess() {
    const PROCESS_INFORMATION process = StartCommandInterpreter(L"/c exit 0", 0);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return static_cast<long>(process.dwProcessId);
}

// A process that runs (suspended) for the object's life.
class RunningProcess {
public:
    RunningProcess() : process_(StartCommandInterpreter(L"/c exit 0", CREATE_SUSPENDED)) {}
    ~RunningProcess() {
        ::TerminateProcess(process_.hProcess, 0);
        ::WaitForSingleObject(process_.hProcess, INFINITE);
        ::CloseHandle(process_.hThread);
        ::CloseHandle(process_.hProcess);
    }
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    long id() const { return static_cast<long>(process_.dwProcessId); }

private:
    PROCESS_INFORMATION process_;
};

} // namespace vantrix::testing

#else

#include <sys/wait.h>
#include <unistd.h>

namespace vantrix::testing {

// The id of a process that has ended.
inline long EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A process that runs for the object's life: the one that started this test program.
class RunningProcess {
public:
    long id() const { return ::getppid(); }
};

} // namespace vantrix::testing

#endif

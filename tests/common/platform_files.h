#pragma once
// What the tests need of the platform by name: a pipe, a device, environment variables.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#include <winioctl.h>
#else
#include <cstdlib>
#include <sys/stat.h>
#endif

namespace vantrix::testing {

#if defined(_WIN32)

// A device that reads as no file (a character device).
inline const std::string kDeviceName = "NUL";

// Windows keeps no POSIX permission bits (only a read-only attribute for files), and makes no
// symbolic links without rights that an ordinary user lacks: tests of those skip.
inline constexpr bool kPermissionBits = false;
inline constexpr bool kSymbolicLinks = false;
// Names that differ in letter case only name one file.
inline constexpr bool kCaseSensitiveNames = false;
// The command line is UTF-16 text, so an argument is never invalid UTF-8.
inline constexpr bool kByteArguments = false;

// Whether the tests run under wine, whose virtual display has wine's substitutes for the
// system fonts and window frames drawn without a window manager: sizes measured there are not
// those of a Windows desktop.
inline bool UnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// A second name of target (relative to the folder of name, as a link's target is): a hard
// link, since symbolic links need rights an ordinary user lacks.
inline void MakeSecondName(const std::filesystem::path& target, const std::filesystem::path& name) {
    std::filesystem::create_hard_link(name.parent_path() / target, name);
}

// A pipe ready to be opened, a named pipe whose instances stay open for the test program's
// life (Windows keeps pipes apart from folders, so path only lends its file name); its name.
inline std::string MakePipe(const std::string& path) {
    static int made = 0;
    const std::wstring name = L"\\\\.\\pipe\\vantrix-test-" +
                              std::to_wstring(::GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++made) + L"-" +
                              std::wstring(path.begin() + path.rfind('/') + 1, path.end());
    for (int instance = 0; instance < 16; ++instance) {
        if (::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE,
                               PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0,
                               nullptr) == INVALID_HANDLE_VALUE) {
            return {};
        }
    }
    std::string narrow(name.begin(), name.end());
    for (char& c : narrow) {
        c = c == '\\' ? '/' : c;
    }
    return narrow;
}

// Grows the file at path to length bytes without writing them (a file of gigabytes, to be
// refused unread): the C runtime would write every zero of a file grown with resize_file, and
// a machine with less room on its disk than that fails the test.
inline void GrowSparse(const std::string& path, std::uint64_t length) {
    const std::wstring name = std::filesystem::path(std::u8string(path.begin(), path.end()));
    const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + path);
    DWORD returned = 0;
    ::DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(length);
    const bool grown = ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
    ::CloseHandle(file);
    if (!grown)
        throw std::runtime_error("cannot grow " + path);
}

inline void SetEnvironment(const char* name, const std::string& value) {
    ::_putenv_s(name, value.c_str());
}
inline void UnsetEnvironment(const char* name) {
    ::_putenv_s(name, "");
}

#else

inline const std::string kDeviceName = "/dev/zero"; // never ends

inline constexpr bool kPermissionBits = true;
inline constexpr bool kSymbolicLinks = true;
inline constexpr bool kCaseSensitiveNames = true;
inline constexpr bool kByteArguments = true;

inline bool UnderWine() {
    return false;
}

// A second name of target: a symbolic link (target relative to the folder of name).
inline void MakeSecondName(const std::filesystem::path& target, const std::filesystem::path& name) {
    std::filesystem::create_symlink(target, name);
}

// A FIFO at path (a reader would wait for a writer forever); path, or empty when none was made.
inline std::string MakePipe(const std::string& path) {
    return ::mkfifo(path.c_str(), 0600) == 0 ? path : std::string();
}

// Grows the file at path to length bytes without writing them (sparse).
inline void GrowSparse(const std::string& path, std::uint64_t length) {
    std::filesystem::resize_file(path, length);
}

inline void SetEnvironment(const char* name, const std::string& value) {
    ::setenv(name, value.c_str(), 1);
}
inline void UnsetEnvironment(const char* name) {
    ::unsetenv(name);
}

#endif

} // namespace vantrix::testing

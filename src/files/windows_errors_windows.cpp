/*
 * Turns a Windows error code into a Failure that names the file. Codes with a counterpart among
 * the engine's reasons are mapped and carry no further details. The rest become SystemError, with
 * the code and the system's message attached.
 */
#include "files/windows_errors.h"

#include "files/wide_names.h"

#include <windows.h>

namespace vantrix {

namespace {

// The system's words for error, in English where the system has them, without the line end.
std::string SystemWords(DWORD error) {
    // The call allocates the buffer and stores its address here, hence the cast, and LocalFree
    // must release it. When there is no message, text stays null and n is 0, which leaves words
    // empty.
    wchar_t* text = nullptr;
    const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                         FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                     reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words(text != nullptr ? text : L"", n);
    ::LocalFree(text);
    // System messages end in a full stop and a line end: "Access is denied.\r\n" becomes "Access
    // is denied".
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' ||
                              words.back() == L' ' || words.back() == L'.')) {
        words.pop_back();
    }
    return words.empty() ? std::string("unknown error") : Utf8Of(words);
}

Reason ReasonOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return Reason::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return Reason::AccessDenied;
    case ERROR_WRITE_PROTECT:
        return Reason::ReadOnlyFileSystem;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return Reason::DiskFull;
    case ERROR_FILE_TOO_LARGE:
        return Reason::FileTooLargeForDisk;
    case ERROR_FILENAME_EXCED_RANGE:
    // The system's own text for this code is that the file name is too long.
    case ERROR_BUFFER_OVERFLOW:
        return Reason::NameTooLong;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_IO_DEVICE:
        return Reason::InputOutputError;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return Reason::OutOfMemory;
    default:
        return Reason::SystemError;
    }
}

} // namespace

Failure WindowsFailure(unsigned long error, std::string file) {
    const Reason reason = ReasonOf(error);
    if (reason != Reason::SystemError) {
        return {reason, std::move(file)};
    }
    // Code 32, a sharing violation, has no case above, so its details are "32" and the system's
    // words.
    return {reason, std::move(file), 0, {std::to_string(error), SystemWords(error)}};
}

// Call this right after the call that failed, since another Windows call may overwrite the
// thread's error code.
Failure LastWindowsFailure(std::string file) {
    return WindowsFailure(::GetLastError(), std::move(file));
}

} // namespace vantrix

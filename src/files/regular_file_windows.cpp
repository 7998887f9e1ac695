#include "files/regular_file.h"

#include "files/file_kind.h"
#include "files/wide_names.h"
#include "files/windows_errors.h"

#include <algorithm>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace vantrix {

OpenedFile OpenRegularFile(const std::string& path) {
    OpenedFile opened;
    const std::wstring name = WideName(path);
    if (name.empty()) {
        opened.failure = {Reason::NotFound, path};
        return opened;
    }
    // Shared for everything, deleting and renaming included, as a POSIX reader would be: an
    // output may replace the file while it is read (the saved image keeps its tail that way).
    // Backup semantics let a folder open, so that it is named as a folder.
    HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        opened.failure = LastWindowsFailure(path);
        return opened;
    }
    if (const Reason kind = KindOfOpenFile(handle); kind != Reason::None) {
        ::CloseHandle(handle);
        opened.failure = {kind, path};
        return opened;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle, &size)) {
        opened.failure = LastWindowsFailure(path);
        ::CloseHandle(handle);
        return opened;
    }
    // A C runtime descriptor, so that the readers read as they do elsewhere; it owns the
    // handle from here on.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
        opened.failure = SystemFailure(errno, path);
        return opened;
    }
    opened.fd = UniqueFd(fd);
    opened.size = size.QuadPart;
    return opened;
}

std::int64_t ReadAt(int fd, void* to, std::size_t n, std::int64_t offset, const std::string& path,
                    Failure& failure) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    // The offset rides in the OVERLAPPED record; a synchronous handle still reads synchronously.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset));
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    DWORD got = 0;
    const auto want = static_cast<DWORD>(std::min(n, kLargestRead));
    if (::ReadFile(handle, to, want, &got, &at))
        return got;
    if (::GetLastError() == ERROR_HANDLE_EOF)
        return 0;
    failure = LastWindowsFailure(path);
    return -1;
}

std::int64_t OpenFileLength(int fd) {
    LARGE_INTEGER size{};
    return ::GetFileSizeEx(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), &size) ? size.QuadPart
                                                                                  : -1;
}

// The system reads ahead by itself: a handle takes its hint (FILE_FLAG_SEQUENTIAL_SCAN) only
// when it is opened.
void AdviseSequentialRead(int) {}

} // namespace vantrix

#include "files/output_file.h"

#include "files/file_kind.h"
#include "files/temporary_files.h"
#include "files/wide_names.h"
#include "files/windows_errors.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <io.h>
#include <utility>
#include <windows.h>

namespace vantrix {

namespace {

// The most one WriteFile call is given.
constexpr std::size_t kLargestWrite = std::size_t{1} << 30;

// The attributes an existing target hands on to the file that replaces it.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

std::filesystem::path FileSystemPath(const std::wstring& name) {
    return std::filesystem::path(name);
}

// Where writing path really lands: a symbolic link is followed (even when it dangles), so
// that the rename replaces the file it points to instead of the link.
std::string ResolveTarget(const std::string& path) {
    std::error_code error;
    const std::filesystem::path name = FileSystemPath(WideName(path));
    if (!std::filesystem::is_symlink(name, error)) {
        return path;
    }
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(name, error);
    return error ? path : Utf8Name(resolved.wstring());
}

// The folder a target lies in, "." for a bare name; a drive's root keeps its '/' ("C:/").
std::string FolderOf(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    if (slash == std::string::npos) {
        return target.size() >= 2 && target[1] == ':' ? target.substr(0, 2) : std::string(".");
    }
    return slash == 0 || (slash == 2 && target[1] == ':') ? target.substr(0, slash + 1)
                                                          : target.substr(0, slash);
}

HANDLE HandleOf(const UniqueFd& fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd.get()));
}

// Opening name for writing is denied (ACLs) or it is read-only.
bool WriteDenied(const std::wstring& name, DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return true;
    }
    HANDLE handle = ::CreateFileW(name.c_str(), FILE_WRITE_DATA,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    }
    ::CloseHandle(handle);
    return false;
}

} // namespace

bool UserMayWrite(const std::string& path) {
    const std::wstring name = WideName(path);
    const DWORD attributes =
        name.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !WriteDenied(name, attributes);
}

bool OutputFile::failSystem(int error) {
    return fail(WindowsFailure(error == 0 ? ERROR_WRITE_FAULT : static_cast<DWORD>(error), path_));
}

bool OutputFile::createTemporary() {
    target_ = ResolveTarget(path_);
    const std::wstring target = WideName(target_);
    if (target.empty()) {
        return fail({Reason::NotFound, path_});
    }
    if (const Reason kind = KindOfNamedFile(target); kind != Reason::None) {
        return fail({kind == Reason::IsFolder ? Reason::IsFolder : Reason::NotRegularFile, path_});
    }
    DWORD kept = FILE_ATTRIBUTE_NORMAL;
    if (const DWORD attributes = ::GetFileAttributesW(target.c_str());
        attributes != INVALID_FILE_ATTRIBUTES) {
        // The rename would replace a file that the user may not change: refuse it.
        if (WriteDenied(target, attributes)) {
            return fail({Reason::OutputWriteProtected, path_});
        }
        kept = (attributes & kKeptAttributes) != 0 ? attributes & kKeptAttributes : kept;
    }

    // A name beside the target, so that the rename stays within one volume, made with the
    // target's attributes. Others may read and delete it while it is written, so that Ctrl+C
    // and the next run can remove it.
    const std::string folder = FolderOf(target_);
    RemoveAbandonedTemporaryFiles(folder);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string candidate =
            (folder.ends_with('/') ? folder : folder + "/") + TemporaryFileName();
        HANDLE handle =
            ::CreateFileW(WideName(candidate).c_str(), GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW, kept, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
                continue;
            }
            if (error == ERROR_ACCESS_DENIED) {
                return fail({Reason::FolderNotWritable, path_, 0, {folder}});
            }
            return failSystem(static_cast<int>(error));
        }
        const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
        if (fd < 0) {
            ::CloseHandle(handle);
            ::DeleteFileW(WideName(candidate).c_str());
            return fail(SystemFailure(errno, path_));
        }
        slot_ = RegisterTemporaryFile(candidate);
        fd_ = UniqueFd(fd);
        temporary_ = std::move(candidate);
        return true;
    }
    return fail({Reason::NoTemporaryName, path_});
}

void OutputFile::expectSize(std::uint64_t bytes) {
    if (fd_ && bytes > 0) {
        FILE_ALLOCATION_INFO allocation{};
        allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(bytes);
        ::SetFileInformationByHandle(HandleOf(fd_), FileAllocationInfo, &allocation,
                                     sizeof allocation);
    }
}

bool OutputFile::write(const void* data, std::size_t n) {
    if (failure_) {
        return false;
    }
    if (!fd_) {
        return fail(SystemFailure(EBADF, path_)); // never opened, or already committed
    }
    const auto* at = static_cast<const char*>(data);
    while (n > 0) {
        DWORD put = 0;
        const auto part = static_cast<DWORD>(std::min(n, kLargestWrite));
        if (!::WriteFile(HandleOf(fd_), at, part, &put, nullptr)) {
            return failSystem(static_cast<int>(::GetLastError()));
        }
        if (put == 0) {
            return failSystem(ERROR_DISK_FULL);
        }
        at += put;
        n -= put;
        written_ += put;
    }
    return true;
}

bool OutputFile::commit() {
    if (!fd_) {
        return fail(SystemFailure(EBADF, path_));
    }
    // Flushed before the rename: after a power loss the name holds either the old file or the
    // whole new one, never a file of holes.
    if (!failure_ && !::FlushFileBuffers(HandleOf(fd_))) {
        failSystem(static_cast<int>(::GetLastError()));
    }
    if (!fd_.reset()) {
        fail(SystemFailure(errno, path_)); // a delayed write error shows at close
    }
    if (!failure_ && !::MoveFileExW(WideName(temporary_).c_str(), WideName(target_).c_str(),
                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        failSystem(static_cast<int>(::GetLastError()));
    }
    if (failure_) {
        removeTemporary();
        return false;
    }
    temporary_.clear();
    UnregisterTemporaryFile(std::exchange(slot_, -1));
    return true;
}

} // namespace vantrix

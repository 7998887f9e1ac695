/*
 * Sorts a handle by GetFileType and then, for disk files, by the directory attribute, since
 * folders and regular files share the disk type. The lookup by name opens a handle, puts the same
 * question to it and closes it again.
 */
#include "files/file_kind.h"

namespace vantrix {

Reason KindOfOpenFile(HANDLE handle) {
    switch (::GetFileType(handle)) {
    case FILE_TYPE_DISK: {
        BY_HANDLE_FILE_INFORMATION info{};
        // A failed query falls through to None, just as a regular file does.
        if (::GetFileInformationByHandle(handle, &info) &&
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return Reason::IsFolder;
        }
        return Reason::None;
    }
    case FILE_TYPE_CHAR:
        return Reason::IsDevice;
    case FILE_TYPE_PIPE:
        return Reason::IsPipe;
    // FILE_TYPE_UNKNOWN lands here, which GetFileType also returns when it fails.
    default:
        return Reason::NotRegularFile;
    }
}

HANDLE OpenToLookAt(const std::wstring& name) {
    return ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

Reason KindOfNamedFile(const std::wstring& name) {
    HANDLE handle = OpenToLookAt(name);
    if (handle == INVALID_HANDLE_VALUE) {
        return Reason::None;
    }
    const Reason kind = KindOfOpenFile(handle);
    ::CloseHandle(handle);
    return kind;
}

} // namespace vantrix

/*
 * Reads a file's volume serial number and index through a handle opened only to look; an unusable
 * name, a failed open and a failed query all end in nullopt.
 */
#include "files/file_identity.h"

#include "files/file_kind.h"
#include "files/wide_names.h"

namespace vantrix {

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    const std::wstring name = WideName(path);
    if (name.empty()) {
        return std::nullopt;
    }
    HANDLE handle = OpenToLookAt(name);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
    ::CloseHandle(handle);
    if (!known) {
        return std::nullopt;
    }
    // The high half is widened to 64 bits before the shift, which would be undefined on 32 bits:
    // high 1 and low 2 give 0x100000002.
    return FileIdentity{info.dwVolumeSerialNumber,
                        std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow};
}

} // namespace vantrix

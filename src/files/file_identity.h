#pragma once
// Which file a name stands for, so that two names of one file (a link, a second name, another
// spelling) are known as one: the device and inode on POSIX systems, the volume serial number
// and file index on Windows.

#include <cstdint>
#include <optional>
#include <string>

namespace vantrix {

struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file path names, links followed; none when there is no such file or it
// cannot be looked at.
std::optional<FileIdentity> IdentityOf(const std::string& path);

} // namespace vantrix

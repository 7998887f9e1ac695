/*
 * Reads a known number of bytes from an open file. ReadSmallFile compares the length taken at
 * opening with the caller's limit before it allocates, then ReadFully loops until that many bytes
 * are in.
 */
#include "files/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace vantrix {

bool ReadFully(int fd, void* to, std::size_t n, const std::string& path, Failure& failure) {
    auto* at = static_cast<char*>(to);
    while (n > 0) {
        // A read may return less than asked: with n = 100 and 60 bytes got, the next asks for 40.
        const auto got = ::read(fd, at, static_cast<unsigned>(std::min(n, kLargestRead)));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            failure = SystemFailure(errno, path);
            return false;
        }
        if (got == 0) {
            failure = {Reason::FileShrank, path};
            return false;
        }
        at += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                   Failure& failure) {
    OpenedFile opened = OpenRegularFile(path);
    if (!opened) {
        failure = opened.failure;
        return false;
    }
    if (opened.size < 0 || static_cast<std::uint64_t>(opened.size) > maxBytes) {
        failure = {Reason::FileLongerThan, path, 0, {std::to_string(maxBytes)}};
        return false;
    }
    // Growth after opening is ignored; on a failed read bytes keeps this size, partly filled.
    bytes.resize(static_cast<std::size_t>(opened.size));
    return ReadFully(opened.fd.get(), bytes.data(), bytes.size(), path, failure);
}

} // namespace vantrix

#include "files/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace vantrix {

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "is a folder, not a file";
    }
    if (S_ISFIFO(mode)) {
        return "is a pipe (FIFO), not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "is a device, not a file";
    }
    if (S_ISSOCK(mode)) {
        return "is a socket, not a file";
    }
    return "is not a regular file";
}

} // namespace

OpenedFile OpenRegularFile(const std::string& path) {
    OpenedFile opened;
    // O_NONBLOCK: opening a FIFO for reading must not wait for a writer; regular files
    // ignore the flag, and it is cleared again below.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd) {
        opened.error = std::string("cannot open: ") + std::strerror(errno);
        return opened;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        opened.error = std::string("cannot stat: ") + std::strerror(errno);
        return opened;
    }
    if (!S_ISREG(info.st_mode)) {
        opened.error = KindOf(info.st_mode);
        return opened;
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        opened.error = std::string("cannot open: ") + std::strerror(errno);
        return opened;
    }
    opened.fd = std::move(fd);
    opened.size = info.st_size;
    return opened;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

bool ReadFully(int fd, void* to, std::size_t n, std::string& error) {
    auto* at = static_cast<char*>(to);
    while (n > 0) {
        const ssize_t got = ::read(fd, at, n);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = std::string("cannot read: ") + std::strerror(errno);
            return false;
        }
        if (got == 0) {
            error = "the file shrank while it was read";
            return false;
        }
        at += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                   std::string& error) {
    OpenedFile opened = OpenRegularFile(path);
    if (!opened) {
        error = opened.error;
        return false;
    }
    if (opened.size < 0 || static_cast<std::uint64_t>(opened.size) > maxBytes) {
        error = "the file is longer than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(opened.size));
    return ReadFully(opened.fd.get(), bytes.data(), bytes.size(), error);
}

} // namespace vantrix

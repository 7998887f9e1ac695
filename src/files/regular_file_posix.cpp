#include "files/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace vantrix {

namespace {

Reason KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return Reason::IsFolder;
    }
    if (S_ISFIFO(mode)) {
        return Reason::IsPipe;
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return Reason::IsDevice;
    }
    if (S_ISSOCK(mode)) {
        return Reason::IsSocket;
    }
    return Reason::NotRegularFile;
}

} // namespace

OpenedFile OpenRegularFile(const std::string& path) {
    OpenedFile opened;
    // O_NONBLOCK: opening a FIFO for reading must not wait for a writer; regular files
    // ignore the flag, and it is cleared again below.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd) {
        opened.failure = SystemFailure(errno, path);
        return opened;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        opened.failure = SystemFailure(errno, path);
        return opened;
    }
    if (!S_ISREG(info.st_mode)) {
        opened.failure = {KindOf(info.st_mode), path};
        return opened;
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        opened.failure = SystemFailure(errno, path);
        return opened;
    }
    opened.fd = std::move(fd);
    opened.size = info.st_size;
    return opened;
}

} // namespace vantrix

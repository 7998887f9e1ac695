/*
 * Opens and reads regular files through POSIX calls. OpenRegularFile checks the type on the open
 * descriptor rather than on the path, so the file checked is the file read. The other functions
 * work on a bare descriptor and keep no state between calls.
 */
#include "files/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrix {

namespace {

// Called once S_ISREG has failed, so the last return covers types that no test here names.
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
    // F_SETFL replaces the status flags as a set, so the current ones are fetched and only
    // O_NONBLOCK is taken out.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        opened.failure = SystemFailure(errno, path);
        return opened;
    }
    // Handed over last: until here opened.fd is empty, so each early return tests false.
    opened.fd = std::move(fd);
    opened.size = info.st_size;
    return opened;
}

// Only an interrupted call is repeated. A short count is returned as it is, so a caller that needs
// all n bytes must loop.
std::int64_t ReadAt(int fd, void* to, std::size_t n, std::int64_t offset, const std::string& path,
                    Failure& failure) {
    for (;;) {
        const ssize_t got = ::pread(fd, to, n, offset);
        if (got >= 0)
            return got;
        if (errno != EINTR) {
            failure = SystemFailure(errno, path);
            return -1;
        }
    }
}

std::int64_t OpenFileLength(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? info.st_size : -1;
}

void AdviseSequentialRead(int fd) {
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

} // namespace vantrix

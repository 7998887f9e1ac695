#include "files/output_file.h"

#include "files/temporary_files.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vantrix {

namespace {

// How much is written before its write-back to the drive is started.
constexpr std::uint64_t kWriteBackStep = std::uint64_t{8} << 20;

// Where writing path really lands: a symbolic link is followed (even when it dangles), so
// that the rename replaces the file it points to instead of the link.
std::string ResolveTarget(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) {
        return path;
    }
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    return error ? path : resolved.string();
}

// The folder a target lies in, "." for a bare name.
std::string FolderOf(const std::string& target) {
    const std::filesystem::path path(target);
    return path.has_parent_path() ? path.parent_path().string() : std::string(".");
}

// Makes the folder's entries (the rename) durable; a folder that cannot be opened or flushed
// (some network drives) leaves the rename as the drive keeps it.
void FlushFolder(const std::string& folder) {
    const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) {
        ::fsync(fd.get());
    }
}

} // namespace

bool UserMayWrite(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

bool OutputFile::failSystem(int error) {
    return fail(SystemFailure(error == 0 ? EIO : error, path_));
}

bool OutputFile::createTemporary() {
    target_ = ResolveTarget(path_);
    mode_t mode = 0666; // less the umask, as open() applies it
    bool keepMode = false;
    struct stat info {};
    if (::stat(target_.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            return fail({S_ISDIR(info.st_mode) ? Reason::IsFolder : Reason::NotRegularFile, path_});
        }
        // The rename would replace a file that the user may not change: as a shell's
        // redirection would, refuse it.
        if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
            return errno == EACCES ? fail({Reason::OutputWriteProtected, path_})
                                   : failSystem(errno);
        }
        mode = info.st_mode & 07777;
        keepMode = true;
    }

    // A hidden name beside the target: the rename stays within one file system.
    const std::string folder = FolderOf(target_);
    RemoveAbandonedTemporaryFiles(folder);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string candidate = (std::filesystem::path(folder) / TemporaryFileName()).string();
        UniqueFd fd(
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (!fd) {
            if (errno == EEXIST) {
                continue;
            }
            if (errno == EACCES) {
                return fail({Reason::FolderNotWritable, path_, 0, {folder}});
            }
            return failSystem(errno);
        }
        slot_ = RegisterTemporaryFile(candidate);
        if (keepMode && ::fchmod(fd.get(), mode) != 0) {
            const int error = errno;
            temporary_ = std::move(candidate);
            removeTemporary();
            return failSystem(error);
        }
        fd_ = std::move(fd);
        temporary_ = std::move(candidate);
        return true;
    }
    return fail({Reason::NoTemporaryName, path_});
}

void OutputFile::expectSize(std::uint64_t bytes) {
    // fallocate itself, not posix_fallocate: where the file system cannot, the latter would
    // write zeros over the whole length first.
    if (fd_ && bytes > 0) {
        [[maybe_unused]] const int ignored =
            ::fallocate(fd_.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes));
    }
}

bool OutputFile::write(const void* data, std::size_t n) {
    if (failure_) {
        return false;
    }
    if (!fd_) {
        return failSystem(EBADF); // never opened, or already committed
    }
    const auto* at = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t put = ::write(fd_.get(), at, n);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return failSystem(put < 0 ? errno : ENOSPC);
        }
        at += put;
        n -= static_cast<std::size_t>(put);
        written_ += static_cast<std::uint64_t>(put);
    }
    // Write-back of what is written starts now, while the rest is still being made, so that
    // the flush at the commit waits only for the tail instead of the whole file.
    if (written_ - flushing_ >= kWriteBackStep) {
        ::sync_file_range(fd_.get(), static_cast<off_t>(flushing_),
                          static_cast<off_t>(written_ - flushing_), SYNC_FILE_RANGE_WRITE);
        flushing_ = written_;
    }
    return true;
}

bool OutputFile::commit() {
    if (!fd_) {
        return failSystem(EBADF);
    }
    // Flushed before the rename: after a power loss the name holds either the old file or the
    // whole new one, never a file of holes.
    if (!failure_ && ::fsync(fd_.get()) != 0 && errno != EINVAL) {
        failSystem(errno);
    }
    if (!fd_.reset()) {
        failSystem(errno); // a delayed write error (NFS, a full disk) shows at close
    }
    if (!failure_ && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        failSystem(errno);
    }
    if (failure_) {
        removeTemporary();
        return false;
    }
    temporary_.clear();
    UnregisterTemporaryFile(std::exchange(slot_, -1));
    FlushFolder(FolderOf(target_));
    return true;
}

} // namespace vantrix

#include "files/output_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <utility>

namespace vantrix {

namespace {

std::string ErrorText(int error) {
    return std::strerror(error);
}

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

std::string RandomSuffix() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static thread_local std::minstd_rand generator{std::random_device{}()};
    std::string suffix(8, 'x');
    for (char& c : suffix) {
        c = kLetters[generator() % (sizeof kLetters - 1)];
    }
    return suffix;
}

} // namespace

OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::move(other.fd_)), target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})), error_(std::move(other.error_)),
      failed_(other.failed_) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        discard();
        fd_ = std::move(other.fd_);
        target_ = std::move(other.target_);
        temporary_ = std::exchange(other.temporary_, {});
        error_ = std::move(other.error_);
        failed_ = other.failed_;
    }
    return *this;
}

bool OutputFile::fail(const std::string& what, int error) {
    if (!failed_) {
        error_ = "cannot write: " + what + (error != 0 ? ErrorText(error) : "");
    }
    failed_ = true;
    return false;
}

bool OutputFile::open(const std::string& path) {
    discard();
    error_.clear();
    failed_ = false;
    target_ = ResolveTarget(path);

    mode_t mode = 0666; // less the umask, as open() applies it
    bool keepMode = false;
    struct stat info {};
    if (::stat(target_.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            return fail("it is not a regular file", 0);
        }
        mode = info.st_mode & 07777;
        keepMode = true;
    }

    // A hidden name beside the target: the rename stays within one file system.
    const std::filesystem::path target(target_);
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const std::string stem = (folder / ("." + target.filename().string() + ".")).string();
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string candidate = stem + RandomSuffix() + ".tmp";
        UniqueFd fd(
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (!fd) {
            if (errno == EEXIST) {
                continue;
            }
            return fail("", errno);
        }
        if (keepMode && ::fchmod(fd.get(), mode) != 0) {
            const int error = errno;
            ::unlink(candidate.c_str());
            return fail("", error);
        }
        fd_ = std::move(fd);
        temporary_ = std::move(candidate);
        return true;
    }
    return fail("no free temporary name in its folder", 0);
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
    if (!fd_) {
        return fail("the output is not open", 0);
    }
    if (failed_) {
        return false;
    }
    const auto* at = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t put = ::write(fd_.get(), at, n);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return fail("", put < 0 ? errno : ENOSPC);
        }
        at += put;
        n -= static_cast<std::size_t>(put);
    }
    return true;
}

bool OutputFile::commit() {
    if (!fd_) {
        return fail("the output is not open", 0);
    }
    if (!fd_.reset()) {
        fail("", errno); // a delayed write error (NFS, a full disk) shows at close
    }
    if (!failed_ && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail("", errno);
    }
    if (failed_) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    temporary_.clear();
    return true;
}

void OutputFile::discard() {
    fd_.reset();
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                    std::string* error) {
    OutputFile out;
    const bool ok = out.open(path) && out.write(bytes) && out.commit();
    if (!ok && error != nullptr) {
        *error = out.error();
    }
    return ok;
}

bool WriteWholeFile(const std::string& path, std::string_view text, std::string* error) {
    return WriteWholeFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                          error);
}

} // namespace vantrix

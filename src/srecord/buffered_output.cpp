#include "srecord/buffered_output.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vantrix {

BufferedOutput::BufferedOutput() : buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

bool BufferedOutput::open(const std::string& path) {
    close();
    file_.reset(std::fopen(path.c_str(), "wb"));
    if (file_) {
        // Our own buffer already batches the writes; a second copy in stdio gains nothing.
        std::setvbuf(file_.get(), nullptr, _IONBF, 0);
    }
    used_ = 0;
    failed_ = false;
    return isOpen();
}

bool BufferedOutput::flush() {
    if (failed_ || !file_) {
        return false;
    }
    if (used_ > 0 && std::fwrite(buffer_.get(), 1, used_, file_.get()) != used_) {
        failed_ = true;
    }
    used_ = 0;
    return !failed_;
}

char* BufferedOutput::reserve(std::size_t n) {
    if (kBufferSize - used_ < n && !flush()) {
        return nullptr;
    }
    return failed_ || !file_ ? nullptr : buffer_.get() + used_;
}

bool BufferedOutput::append(const void* data, std::size_t n) {
    const char* bytes = static_cast<const char*>(data);
    while (n > 0) {
        if (used_ == kBufferSize && !flush()) {
            return false;
        }
        const std::size_t part = std::min(n, kBufferSize - used_);
        std::memcpy(buffer_.get() + used_, bytes, part);
        used_ += part;
        bytes += part;
        n -= part;
    }
    return !failed_ && file_;
}

bool BufferedOutput::appendFill(std::uint8_t value, std::uint64_t n) {
    while (n > 0) {
        if (used_ == kBufferSize && !flush()) {
            return false;
        }
        const std::size_t part =
            static_cast<std::size_t>(std::min<std::uint64_t>(n, kBufferSize - used_));
        std::memset(buffer_.get() + used_, value, part);
        used_ += part;
        n -= part;
    }
    return !failed_ && file_;
}

bool BufferedOutput::close() {
    if (!file_) {
        return false;
    }
    const bool flushed = flush();
    const bool closed = std::fclose(file_.release()) == 0;
    return flushed && closed;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

} // namespace vantrix

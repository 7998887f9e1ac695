#include "srecord/buffered_output.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vantrix {

BufferedOutput::BufferedOutput()
    : buffers_{std::make_unique_for_overwrite<char[]>(kBufferSize),
               std::make_unique_for_overwrite<char[]>(kBufferSize)} {}

void BufferedOutput::writeLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ != nullptr || stopping_; });
        if (pending_ == nullptr)
            return;
        const char* data = pending_;
        const std::size_t size = pendingSize_;
        const bool skip = failed_;
        lock.unlock();
        const bool written = skip || file_.write(data, size);
        lock.lock();
        failed_ = failed_ || !written;
        pending_ = nullptr;
        changed_.notify_all();
    }
}

bool BufferedOutput::drain() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return pending_ == nullptr; });
    return !failed_;
}

void BufferedOutput::stopWriter() {
    if (writer_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        writer_.join();
        stopping_ = false;
    }
}

bool BufferedOutput::open(const std::string& path) {
    discard();
    failed_ = false;
    return file_.open(path);
}

bool BufferedOutput::flush(bool all) {
    if (!file_.isOpen() || !drain())
        return false;
    // Whole pages only, but at the end: a write that stops inside a page makes the next one
    // start there, and the kernel copies such writes several times slower.
    const std::size_t part = all ? used_ : used_ / kPageSize * kPageSize;
    if (part == 0)
        return true;
    char* const full = buffers_[current_].get();
    current_ ^= 1;
    std::memcpy(buffers_[current_].get(), full + part, used_ - part);
    used_ -= part;
    if (!writer_.joinable())
        writer_ = std::thread(&BufferedOutput::writeLoop, this);
    {
        const std::lock_guard lock(mutex_);
        pending_ = full;
        pendingSize_ = part;
    }
    changed_.notify_all();
    return true;
}

char* BufferedOutput::reserve(std::size_t n) {
    if (kBufferSize - used_ < n && !flush()) {
        return nullptr;
    }
    return file_.isOpen() ? buffers_[current_].get() + used_ : nullptr;
}

bool BufferedOutput::append(const void* data, std::size_t n) {
    const char* bytes = static_cast<const char*>(data);
    while (n > 0) {
        if (used_ == kBufferSize && !flush()) {
            return false;
        }
        const std::size_t part = std::min(n, kBufferSize - used_);
        std::memcpy(buffers_[current_].get() + used_, bytes, part);
        used_ += part;
        bytes += part;
        n -= part;
    }
    return file_.isOpen();
}

bool BufferedOutput::appendFill(std::uint8_t value, std::uint64_t n) {
    while (n > 0) {
        if (used_ == kBufferSize && !flush()) {
            return false;
        }
        const std::size_t part =
            static_cast<std::size_t>(std::min<std::uint64_t>(n, kBufferSize - used_));
        std::memset(buffers_[current_].get() + used_, value, part);
        used_ += part;
        n -= part;
    }
    return file_.isOpen();
}

bool BufferedOutput::commit() {
    const bool written = flush(true) && drain();
    stopWriter();
    used_ = 0;
    if (!written) {
        file_.discard();
        return false;
    }
    return file_.commit();
}

void BufferedOutput::discard() {
    stopWriter();
    used_ = 0;
    file_.discard();
}

bool IsSameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

} // namespace vantrix

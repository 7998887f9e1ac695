/*
 * Gathers output in a fixed buffer and hands it to the file in large writes. The append functions
 * and reserveAfterFlush call flush when room runs out, and commit writes the tail before
 * completing the file. They share used_, the number of bytes waiting at the front of the buffer.
 */
#include "srecord/buffered_output.h"

#include <algorithm>
#include <cstring>

namespace vantrix {

// The memory starts uninitialised; only its first used_ bytes ever mean anything.
BufferedOutput::BufferedOutput() : buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

bool BufferedOutput::open(const std::string& path, const ProtectedFiles& inputs) {
    used_ = 0;
    return file_.open(path, inputs);
}

bool BufferedOutput::flush(bool all) {
    if (!file_.isOpen()) {
        return false;
    }
    // Whole pages only, but at the end: a write that stops inside a page makes the next one
    // start there, and the kernel copies such writes several times slower.
    const std::size_t part = all ? used_ : used_ / kPageSize * kPageSize;
    const bool written = part == 0 || file_.write(buffer_.get(), part);
    // With pages of 4096 bytes and 10000 waiting, 8192 are written and 1808 move to the front.
    // After a failed write the bytes are dropped all the same.
    std::memmove(buffer_.get(), buffer_.get() + part, used_ - part);
    used_ -= part;
    return written;
}

char* BufferedOutput::reserveAfterFlush(std::size_t n) {
    // A flush can leave almost a page behind, so n must fit beside that remainder. The pointer
    // returned is where the next bytes go; used_ is not advanced here.
    if (kBufferSize - used_ < n && !flush()) {
        return nullptr;
    }
    return file_.isOpen() ? buffer_.get() + used_ : nullptr;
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
    // Appending nothing still tells whether the file is open.
    return file_.isOpen();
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
    return file_.isOpen();
}

bool BufferedOutput::commit() {
    // The result is kept so that the file's own commit runs even after a failed flush.
    const bool flushed = flush(true);
    const bool committed = file_.commit(); // refuses an output whose write failed
    return flushed && committed;
}

void BufferedOutput::discard() {
    used_ = 0;
    file_.discard();
}

} // namespace vantrix

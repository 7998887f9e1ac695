#include "srecord/line_reader.h"

#include <algorithm>
#include <cstring>

namespace vantrix {

LineReader::LineReader() : buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

bool LineReader::open(const std::string& path) {
    file_.reset(std::fopen(path.c_str(), "rb"));
    pos_ = len_ = 0;
    base_ = 0;
    eof_ = false;
    skipLf_ = false;
    lineNumber_ = 0;
    return file_ != nullptr;
}

// Moves the unread tail (at most one line) to the front and reads a block behind it.
bool LineReader::refill() {
    const std::size_t tail = len_ - pos_;
    std::memmove(buffer_.get(), buffer_.get() + pos_, tail);
    base_ += static_cast<std::int64_t>(pos_);
    pos_ = 0;
    len_ = tail;
    const std::size_t got = std::fread(buffer_.get() + len_, 1, kBufferSize - len_, file_.get());
    len_ += got;
    if (got == 0) {
        if (std::ferror(file_.get())) {
            return false;
        }
        eof_ = true;
    }
    return true;
}

LineReader::Next LineReader::next() {
    if (!file_) {
        return Next::ReadError;
    }
    for (;;) {
        if (skipLf_ && pos_ < len_) {
            skipLf_ = false;
            pos_ += buffer_[pos_] == '\n' ? 1 : 0;
        }
        const char* begin = buffer_.get() + pos_;
        const std::size_t available = len_ - pos_;
        const std::size_t window = std::min(available, kMaxLineLength + 1);
        // The line ends at the first LF or CR; memchr scans for each far faster than a loop.
        const void* lf = std::memchr(begin, '\n', window);
        const std::size_t lfAt =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : window;
        const void* cr = std::memchr(begin, '\r', lfAt);
        const std::size_t i =
            cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - begin) : lfAt;
        if (i < window) {
            ++lineNumber_;
            skipLf_ = begin[i] == '\r';
            line_ = std::string_view(begin, i);
            pos_ += i + 1;
            return Next::Line;
        }
        if (available > kMaxLineLength) {
            ++lineNumber_;
            return Next::TooLong;
        }
        if (eof_) {
            if (available == 0) {
                return Next::End;
            }
            ++lineNumber_;
            line_ = std::string_view(begin, available);
            pos_ = len_;
            return Next::Line;
        }
        if (!refill()) {
            return Next::ReadError;
        }
    }
}

} // namespace vantrix

#include "srecord/line_reader.h"

#include "files/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace vantrix {

LineReader::LineReader() : buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

bool LineReader::open(const std::string& path) {
    OpenedFile opened = OpenRegularFile(path);
    path_ = path;
    failure_ = opened.failure;
    file_ = std::move(opened.fd);
    pos_ = len_ = 0;
    base_ = 0;
    eof_ = false;
    skipLf_ = false;
    lineNumber_ = 0;
    return static_cast<bool>(file_);
}

// Moves the unread tail (at most one line) to the front and reads a block behind it.
bool LineReader::refill() {
    const std::size_t tail = len_ - pos_;
    std::memmove(buffer_.get(), buffer_.get() + pos_, tail);
    base_ += static_cast<std::int64_t>(pos_);
    pos_ = 0;
    len_ = tail;
    ssize_t got = 0;
    do {
        got = ::read(file_.get(), buffer_.get() + len_, kBufferSize - len_);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        failure_ = SystemFailure(errno, path_);
        return false;
    }
    len_ += static_cast<std::size_t>(got);
    eof_ = got == 0;
    return true;
}

bool LineReader::atEnd() {
    for (;;) {
        if (skipLf_ && pos_ < len_) {
            skipLf_ = false;
            pos_ += buffer_[pos_] == '\n' ? 1 : 0;
        }
        if (pos_ < len_) {
            return false;
        }
        if (eof_) {
            return true;
        }
        if (!refill()) {
            return false;
        }
    }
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

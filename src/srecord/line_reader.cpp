#include "srecord/line_reader.h"

#include "files/regular_file.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantrix {

namespace {

std::size_t LineEndPlain(const char* text, std::size_t n) {
    std::size_t i = 0;
    while (i < n && text[i] != '\n' && text[i] != '\r') {
        ++i;
    }
    return i;
}

#if defined(__SSE2__)

unsigned LineEndsAt(const char* text) {
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_cmpeq_epi8(chars, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(chars, _mm_set1_epi8('\r')))));
}

// Inline into next(), which runs once per line: a call would cost a good part of the scan.
[[gnu::always_inline]] inline std::size_t LineEndSse2(const char* text, std::size_t n) {
    if (n < 16) {
        return LineEndPlain(text, n);
    }
    std::size_t at = 0;
    // 64 characters a step: one branch for a whole line of up to 64 characters.
    for (; at + 64 <= n; at += 64) {
        const std::uint64_t found = LineEndsAt(text + at) | LineEndsAt(text + at + 16) << 16 |
                                    std::uint64_t{LineEndsAt(text + at + 32)} << 32 |
                                    std::uint64_t{LineEndsAt(text + at + 48)} << 48;
        if (found != 0) {
            return at + static_cast<std::size_t>(std::countr_zero(found));
        }
    }
    for (; at + 16 <= n; at += 16) {
        if (const unsigned found = LineEndsAt(text + at)) {
            return at + static_cast<std::size_t>(std::countr_zero(found));
        }
    }
    // The last 16 characters: those already looked at hold no line end.
    if (const unsigned found = at < n ? LineEndsAt(text + n - 16) : 0) {
        return n - 16 + static_cast<std::size_t>(std::countr_zero(found));
    }
    return n;
}

#endif

std::size_t LineEnd(const char* text, std::size_t n) {
#if defined(__SSE2__)
    return LineEndSse2(text, n);
#else
    return LineEndPlain(text, n);
#endif
}

#if defined(__SSE2__)
// True when text starts with a line of length characters ended by LF (ends 1) or CR LF (ends
// 2); text holds at least 64 characters and length + ends is below 64.
bool HasShape(const char* text, std::size_t length, std::size_t ends) {
    const std::uint64_t found = LineEndsAt(text) | LineEndsAt(text + 16) << 16 |
                                std::uint64_t{LineEndsAt(text + 32)} << 32 |
                                std::uint64_t{LineEndsAt(text + 48)} << 48;
    const std::uint64_t expected = (ends == 2 ? std::uint64_t{3} : std::uint64_t{1}) << length;
    return (found & ((std::uint64_t{1} << (length + ends)) - 1)) == expected &&
           text[length + ends - 1] == '\n' && (ends == 1 || text[length] == '\r');
}
#endif

} // namespace

std::size_t FindLineEndPlain(const char* text, std::size_t n) {
    return LineEndPlain(text, n);
}

#if defined(__SSE2__)
std::size_t FindLineEndSse2(const char* text, std::size_t n) {
    return LineEndSse2(text, n);
}
#endif

LineReader::LineReader()
    : buffers_{std::make_unique_for_overwrite<char[]>(kBufferSize),
               std::make_unique_for_overwrite<char[]>(kBufferSize)},
      buffer_(buffers_[0].get()) {}

bool LineReader::open(const std::string& path) {
    reader_.wait(); // a read still running uses the file and the buffer about to be replaced
    aheadStarted_ = false;
    OpenedFile opened = OpenRegularFile(path);
    path_ = path;
    failure_ = opened.failure;
    file_ = std::move(opened.fd);
    current_ = 0;
    buffer_ = buffers_[0].get();
    pos_ = len_ = 0;
    base_ = 0;
    eof_ = false;
    skipLf_ = false;
    lineNumber_ = 0;
    shapeLength_ = 0;
    shapeEnds_ = 1;
    if (!file_) {
        return false;
    }
    readAhead();
    return true;
}

void LineReader::readAhead() {
    aheadStarted_ = true;
    reader_.run([this, fd = file_.get(), into = buffers_[1 - current_].get() + kMaxLineLength] {
        BlockRead block;
        do {
            block.got = ::read(fd, into, kBlockSize);
        } while (block.got < 0 && errno == EINTR);
        block.error = block.got < 0 ? errno : 0;
        ahead_ = block;
    });
}

bool LineReader::refill() {
    if (!aheadStarted_) {
        return false; // a read failed before: failure_ says why
    }
    reader_.wait();
    aheadStarted_ = false;
    if (ahead_.got < 0) {
        failure_ = SystemFailure(ahead_.error, path_);
        return false;
    }
    char* const next = buffers_[1 - current_].get();
    const std::size_t tail = len_ - pos_;
    const std::size_t start = kMaxLineLength - tail;
    std::memcpy(next + start, buffer_ + pos_, tail);
    base_ += static_cast<std::int64_t>(pos_) - static_cast<std::int64_t>(start);
    current_ = 1 - current_;
    buffer_ = next;
    pos_ = start;
    len_ = kMaxLineLength + static_cast<std::size_t>(ahead_.got);
    eof_ = ahead_.got == 0;
    if (!eof_) {
        readAhead();
    }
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

void LineReader::learnShape(const char* begin, std::size_t available, std::size_t length) {
    const bool crLf = begin[length] == '\r' && length + 1 < available && begin[length + 1] == '\n';
    const std::size_t ends = begin[length] == '\n' ? 1 : crLf ? 2 : 0;
    if (ends != 0 && length + ends < 64) {
        shapeLength_ = length;
        shapeEnds_ = ends;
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
        const char* begin = buffer_ + pos_;
        const std::size_t available = len_ - pos_;
#if defined(__SSE2__)
        // The lines of a file mostly have one length and one line end. When this line has the
        // shape of the one before, where it ends does not wait for its characters, and the
        // processor goes on with the next line before the check is done.
        if (available >= 64 && !skipLf_ && HasShape(begin, shapeLength_, shapeEnds_)) [[likely]] {
            ++lineNumber_;
            line_ = std::string_view(begin, shapeLength_);
            pos_ += shapeLength_ + shapeEnds_;
            return Next::Line;
        }
#endif
        const std::size_t window = std::min(available, kMaxLineLength + 1);
        const std::size_t i = LineEnd(begin, window);
        if (i < window) {
            ++lineNumber_;
            skipLf_ = begin[i] == '\r';
            line_ = std::string_view(begin, i);
            pos_ += i + 1;
            learnShape(begin, available, i);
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

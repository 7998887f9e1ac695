#pragma once
// Lines of a text file read through two fixed block buffers: memory stays the same whatever
// the file's size. Lines are found in one buffer while the next block is read into the other on
// a thread of its own, so that the file system's copy overlaps the work on the lines. Lines end
// in CR LF, LF or CR; the last line may lack its end.

#include "files/failure.h"
#include "files/unique_fd.h"
#include "srecord/job_thread.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace vantrix {

// Index of the first CR or LF among the n characters at text; n when there is none. LineReader
// uses the SSE2 form, 16 characters a step, where the processor has it; both are callable so
// that tests compare them.
std::size_t FindLineEndPlain(const char* text, std::size_t n);
#if defined(__SSE2__)
std::size_t FindLineEndSse2(const char* text, std::size_t n);
#endif

class LineReader {
public:
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
    static constexpr std::size_t kMaxLineLength = 1024;

    enum class Next {
        Line,      // line() holds the next line, without its end
        End,       // no more lines
        TooLong,   // the next line is longer than kMaxLineLength
        ReadError, // the file could not be read on
    };

    LineReader();

    // Opens a regular file; false with failure() set for anything else (a FIFO, a folder).
    bool open(const std::string& path);
    Next next();
    // True when no byte follows the line last returned (a read error counts as more to come,
    // so that next() reports it).
    bool atEnd();
    const Failure& failure() const { return failure_; }

    std::string_view line() const { return line_; }
    // 1-based number of the line last returned (or of the one that failed).
    std::int64_t lineNumber() const { return lineNumber_; }
    // Bytes of the file consumed so far, line ends included.
    std::int64_t consumed() const { return base_ + static_cast<std::int64_t>(pos_); }

private:
    struct BlockRead {
        ssize_t got = 0;
        int error = 0;
    };
    // Takes the block read ahead, with the unread tail of the current one moved in front of it.
    bool refill();
    // Starts reading the next block into the buffer not in use.
    void readAhead();
    // Keeps the length and line end of the line just found as the guess for the next one.
    void learnShape(const char* begin, std::size_t available, std::size_t length);

    UniqueFd file_;
    std::string path_;
    Failure failure_;
    // Each buffer: room for the unread tail of the other (at most one line), then a block.
    static constexpr std::size_t kBufferSize = kMaxLineLength + kBlockSize;
    std::unique_ptr<char[]> buffers_[2]; // not zeroed: only bytes read are looked at
    int current_ = 0;                    // the buffer lines are found in
    BlockRead ahead_;                    // what the read into the other one got
    bool aheadStarted_ = false;          // ... once started and not yet taken
    const char* buffer_ = nullptr;       // buffers_[current_]
    std::size_t pos_ = 0;                // next unread byte in buffer_
    std::size_t len_ = 0;                // bytes held in buffer_
    std::int64_t base_ = 0;              // file offset of buffer_[0] (negative before any read)
    bool eof_ = false;
    bool skipLf_ = false; // the last line ended in CR: an LF next belongs to it
    std::string_view line_;
    std::int64_t lineNumber_ = 0;
    // The guess: a line of shapeLength_ characters, then LF (1) or CR LF (2).
    std::size_t shapeLength_ = 0;
    std::size_t shapeEnds_ = 1;
    JobThread reader_; // last: it ends before the file and buffers it reads into
};

} // namespace vantrix

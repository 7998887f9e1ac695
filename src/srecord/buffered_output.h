#pragma once
// An output file written through one fixed buffer, so that converting hundreds of megabytes
// costs a few hundred write calls and memory does not grow with the data. The file is an
// OutputFile: it replaces the target only at commit(), and a discarded or failed output
// leaves the target as it was.

#include "files/output_file.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vantrix {

class BufferedOutput {
public:
    // Small enough to stay in the processor's cache between formatting and writing.
    static constexpr std::size_t kBufferSize = std::size_t{1} << 18;
    static constexpr std::size_t kPageSize = 4096;

    BufferedOutput();
    ~BufferedOutput() { discard(); }
    BufferedOutput(const BufferedOutput&) = delete;
    BufferedOutput& operator=(const BufferedOutput&) = delete;

    // Starts a new output for path (an output still open is discarded). False when it cannot
    // be created or would replace one of inputs; failure() says why.
    bool open(const std::string& path, const ProtectedFiles& inputs = {});
    bool isOpen() const { return file_.isOpen(); }
    void expectSize(std::uint64_t bytes) { file_.expectSize(bytes); }

    // Room for n bytes (n <= kBufferSize - kPageSize) at the end of the buffer, flushing first
    // when it is short; the caller fills them and calls advance(n). nullptr when the flush failed.
    // Inline, as the reader reserves room for every record's data.
    char* reserve(std::size_t n) {
        if (n <= kBufferSize - used_ && file_.isOpen()) {
            return buffer_.get() + used_;
        }
        return reserveAfterFlush(n);
    }
    void advance(std::size_t n) { used_ += n; }

    bool append(const void* data, std::size_t n);
    bool appendFill(std::uint8_t value, std::uint64_t n);

    // Writes what is buffered and puts the file in place of the target; false when a write,
    // the close or the rename failed, and then nothing of this output remains.
    bool commit();
    // Drops the output; the target stays as it was.
    void discard();

    const Failure& failure() const { return file_.failure(); }

private:
    char* reserveAfterFlush(std::size_t n);
    // Writes the buffer's whole pages (all: every byte) and keeps the rest at its front.
    bool flush(bool all = false);

    OutputFile file_;
    std::unique_ptr<char[]> buffer_; // not zeroed: only the used part is ever read
    std::size_t used_ = 0;
};

} // namespace vantrix

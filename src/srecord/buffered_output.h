#pragma once
// An output file written through one fixed buffer, so that converting hundreds of megabytes
// costs a few hundred write calls and memory does not grow with the data.

#include "srecord/unique_file.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vantrix {

class BufferedOutput {
public:
    static constexpr std::size_t kBufferSize = std::size_t{1} << 20;

    BufferedOutput();
    ~BufferedOutput() { close(); }
    BufferedOutput(const BufferedOutput&) = delete;
    BufferedOutput& operator=(const BufferedOutput&) = delete;

    // Creates the file anew (an existing one is truncated). False when it cannot be created.
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }

    // Room for n bytes (n <= kBufferSize) at the end of the buffer, flushing first when it is
    // short; the caller fills them and calls commit(n). nullptr when the flush failed.
    char* reserve(std::size_t n);
    void commit(std::size_t n) { used_ += n; }

    bool append(const void* data, std::size_t n);
    bool appendFill(std::uint8_t value, std::uint64_t n);

    // Writes what is buffered and closes; false when a write or the close failed. The file
    // keeps everything written before a failure.
    bool close();

private:
    bool flush();

    UniqueFile file_;
    std::unique_ptr<char[]> buffer_; // not zeroed: only the used part is ever read
    std::size_t used_ = 0;
    bool failed_ = false;
};

// True when both paths name one existing file: writing the output would destroy the input.
bool IsSameFile(const std::string& a, const std::string& b);

} // namespace vantrix

#pragma once
// Standard output gathered in one large block, so that printing thousands of rows costs a
// handful of writes instead of one per line.

#include "files/failure.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix::cli {

class OutputBuffer {
public:
    explicit OutputBuffer(std::FILE* sink = stdout, std::size_t capacity = 1 << 20);
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void append(std::string_view text);

    // Writes what is gathered and flushes the sink; false when any write so far failed
    // (a full disk, a closed pipe): the command must not report success then.
    bool finish();

private:
    void drain();

    std::FILE* sink_;
    std::size_t capacity_;
    std::string pending_;
    bool failed_ = false;
};

// out.finish() as an exit code: a failure to write standard output is reported and fails the
// command.
int FinishOutput(OutputBuffer& out);

// The files an export wrote, a line each, then its failure if it stopped on one: the files
// written before a failure are listed all the same, so a script knows what is there.
int ListWrittenFiles(const std::vector<std::string>& written, const Failure& failure);

} // namespace vantrix::cli

/*
 * Gathers text in memory and writes it to a C stream in blocks, remembering any failed write until
 * finish() tells the command.
 */
#include "cli/output_buffer.h"

#include "cli/cli_error.h"

namespace vantrix::cli {

OutputBuffer::OutputBuffer(std::FILE* sink, std::size_t capacity)
    : sink_(sink), capacity_(capacity) {
    pending_.reserve(capacity_);
}

// A text that would pass the capacity drains what is pending first: with capacity 10 and 8 held,
// adding 3 writes the 8 and keeps the 3. A text longer than the capacity is still held whole until
// the next drain.
void OutputBuffer::append(std::string_view text) {
    if (pending_.size() + text.size() > capacity_)
        drain();
    pending_.append(text);
}

bool OutputBuffer::finish() {
    drain();
    if (std::fflush(sink_) != 0)
        failed_ = true;
    return !failed_;
}

// After a failure nothing more is written, but pending text is still dropped, so memory does not
// grow.
void OutputBuffer::drain() {
    if (!failed_ && !pending_.empty() &&
        std::fwrite(pending_.data(), 1, pending_.size(), sink_) != pending_.size())
        failed_ = true;
    pending_.clear();
}

int FinishOutput(OutputBuffer& out) {
    return out.finish() ? kExitOk : Fail("cannot write to standard output");
}

int ListWrittenFiles(const std::vector<std::string>& written, const Failure& failure) {
    OutputBuffer out;
    for (const std::string& path : written) {
        out.append(path);
        out.append("\n");
    }
    const bool printed = out.finish();
    if (failure)
        return Fail(failure);
    return printed ? kExitOk : Fail("cannot write to standard output");
}

} // namespace vantrix::cli

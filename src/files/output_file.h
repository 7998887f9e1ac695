#pragma once
// The one way the workbench writes a file. Bytes go to a temporary file in the target's
// folder, which is renamed over the target only once everything was written and closed;
// every failure removes the temporary file. So an older file of that name survives any
// failure (disk full, a refused record, a crash), and no half-written file is ever left.
//
// A target that is a symbolic link is written where the link points, and the link stays.
// An existing target keeps its permission bits; a new one gets 0666 less the umask.

#include "files/unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantrix {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile() { discard(); }
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Starts a new output for path; an output still open is discarded first. False when the
    // target is no regular file (a folder, a device) or no temporary file can be created
    // beside it; error() says why.
    bool open(const std::string& path);
    bool isOpen() const { return static_cast<bool>(fd_); }

    // Tells the file system how long the file will be, so that it can place the blocks once
    // instead of page by page. Only a hint: nothing changes when it cannot.
    void expectSize(std::uint64_t bytes);

    // Writes all n bytes. False when a write fails (error() says why); the output stays open
    // until commit() or discard(), but commit() will refuse it.
    bool write(const void* data, std::size_t n);
    bool write(std::span<const std::uint8_t> bytes) { return write(bytes.data(), bytes.size()); }

    // Closes the temporary file and renames it over the target. False, with the temporary
    // file removed and the target untouched, when any write, the close or the rename failed.
    bool commit();
    // Removes the temporary file; the target stays as it was. Nothing when none is open.
    void discard();

    // English words on the first failure ("cannot write: No space left on device"); callers
    // name the file.
    const std::string& error() const { return error_; }

private:
    bool fail(const std::string& what, int error);

    UniqueFd fd_;
    std::string target_;
    std::string temporary_;
    std::string error_;
    bool failed_ = false;
};

// Writes bytes as the whole new content of path through an OutputFile. False with error set
// (when given, as OutputFile::error) on any failure; the older file is then untouched.
bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                    std::string* error = nullptr);
bool WriteWholeFile(const std::string& path, std::string_view text, std::string* error = nullptr);

} // namespace vantrix

#pragma once
// The one way the workbench writes a file. Bytes go to a temporary file in the target's
// folder, which is flushed to the drive and renamed over the target only once everything was
// written (the folder is flushed after the rename too); every failure removes the temporary
// file. So an older file of that name survives any failure (disk full, a refused record, a
// crash, a power loss), and no half-written file is ever left.
//
// Before anything is written, a target is refused that is one of the job's own inputs (the
// image, a table, the S-record file being read: compared as files, so a link or a second name
// of one is refused too), or an existing file the user could not write in place.
//
// A target that is a symbolic link is written where the link points, and the link stays.
// An existing target keeps its permission bits; a new one gets 0666 less the umask.
//
// On Windows the rename is MoveFileExW (replacing, written through), and an existing target
// keeps its attributes (hidden, system, archive); names are handed to Windows in UTF-16, with
// the \\?\ prefix where they are too long for the classic calls (files/wide_names.h).

#include "files/failure.h"
#include "files/unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix {

// The files an output must never replace: every file its job reads, and the open image.
using ProtectedFiles = std::vector<std::string>;

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile() { discard(); }
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Starts a new output for path; an output still open is discarded first. False, with
    // nothing written, when the target is no regular file (a folder, a device), is one of
    // inputs, is write-protected, or no temporary file can be created beside it; failure()
    // says why.
    bool open(const std::string& path, const ProtectedFiles& inputs = {});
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

    // The first failure, naming the target.
    const Failure& failure() const { return failure_; }
    // Its reason in English words ("there is no space left on the drive"); callers name the file.
    std::string error() const { return failure_ ? EnglishReason(failure_) : std::string(); }

private:
    bool fail(Failure failure);
    bool failSystem(int error); // errno on POSIX systems, GetLastError() on Windows
    // The platform's part of open(): where the target lands, whether it may be replaced, and
    // the temporary file beside it.
    bool createTemporary();
    void removeTemporary();

    UniqueFd fd_;
    std::string path_;   // as the caller named it, for messages
    std::string target_; // where it lands: a symbolic link followed
    std::string temporary_;
    int slot_ = -1; // registration of the temporary file for removal on signals
    Failure failure_;
    std::uint64_t written_ = 0;  // bytes written so far
    std::uint64_t flushing_ = 0; // bytes handed to the drive's write-back so far
};

// Writes bytes as the whole new content of path through an OutputFile. False with failure set
// (when given) on any failure; the older file is then untouched.
bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                    const ProtectedFiles& inputs = {}, Failure* failure = nullptr);
bool WriteWholeFile(const std::string& path, std::string_view text,
                    const ProtectedFiles& inputs = {}, Failure* failure = nullptr);

// True when the user may change the existing file path in place (POSIX: access for writing;
// Windows: not read-only, and opening it for writing is not denied).
bool UserMayWrite(const std::string& path);

// Why target must not be written: it is one of inputs under some name (the same file, through
// links or a second name). OutputIsInput names the input, OutputIsItsOwnInput stands when both
// are named alike, so that a message names the file once. None when target may be written
// (a new file replaces nothing). Every output checks this when it opens; jobs of many files
// check all of them with it before the first is written.
Failure GuardOutput(const std::string& target, const ProtectedFiles& inputs);

} // namespace vantrix

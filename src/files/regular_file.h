#pragma once
// Opening a file the workbench reads: regular files only. A FIFO would block the reader
// forever, a folder or device reads as nonsense or as empty, so each is refused at once with
// words that name what it is.

#include "files/failure.h"
#include "files/unique_fd.h"

#include <cstdint>
#include <string>

namespace vantrix {

struct OpenedFile {
    UniqueFd fd;           // open for reading, blocking; empty after a failure
    std::int64_t size = 0; // the file's length when it was opened
    Failure failure;       // why it was refused, naming the path; none when opened
    explicit operator bool() const { return static_cast<bool>(fd); }
};

// Opens path for reading when it is a regular file (a symbolic link to one is fine).
OpenedFile OpenRegularFile(const std::string& path);

// Reads exactly n bytes at the file's current position into to. False on a read error or an
// early end of the file (it shrank); failure then says which, naming path.
bool ReadFully(int fd, void* to, std::size_t n, const std::string& path, Failure& failure);

// A whole small file (a table, a palette, an ini file) of at most maxBytes bytes. False with
// failure set when it cannot be opened, is no regular file, is longer, or cannot be read.
bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                   Failure& failure);

} // namespace vantrix

#pragma once
// Opening a file the workbench reads: regular files only. A FIFO would block the reader
// forever, a folder or device reads as nonsense or as empty, so each is refused at once with
// words that name what it is.

#include "files/unique_fd.h"

#include <cstdint>
#include <string>

namespace vantrix {

struct OpenedFile {
    UniqueFd fd;           // open for reading, blocking; empty after a failure
    std::int64_t size = 0; // the file's length when it was opened
    std::string error;     // English words on why it was refused, empty when opened
    explicit operator bool() const { return static_cast<bool>(fd); }
};

// Opens path for reading when it is a regular file (a symbolic link to one is fine).
OpenedFile OpenRegularFile(const std::string& path);

// True when both paths name one existing file: writing an output there would replace the input.
bool IsSameFile(const std::string& a, const std::string& b);

// Reads exactly n bytes at the file's current position into to. False on a read error or an
// early end of the file (it shrank); error then says which.
bool ReadFully(int fd, void* to, std::size_t n, std::string& error);

// A whole small file (a table, a palette, an ini file) of at most maxBytes bytes. False with
// error set when it cannot be opened, is no regular file, is longer, or cannot be read.
bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                   std::string& error);

} // namespace vantrix

#pragma once
// Opening a file the workbench reads: regular files only. A FIFO would block the reader
// forever, a folder or device reads as nonsense or as empty, so each is refused at once with
// words that name what it is.

#include "files/failure.h"
#include "files/unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vantrix {

struct OpenedFile {
    UniqueFd fd;           // open for reading, blocking; empty after a failure
    std::int64_t size = 0; // the file's length when it was opened
    Failure failure;       // why it was refused, naming the path; none when opened
    explicit operator bool() const { return static_cast<bool>(fd); }
};

// The most one read asks for: Windows reads at most INT_MAX bytes a call.
inline constexpr std::size_t kLargestRead = std::size_t{1} << 30;

// Opens path for reading when it is a regular file (a symbolic link to one is fine).
OpenedFile OpenRegularFile(const std::string& path);

// Reads exactly n bytes at the file's current position into to. False on a read error or an
// early end of the file (it shrank); failure then says which, naming path.
bool ReadFully(int fd, void* to, std::size_t n, const std::string& path, Failure& failure);

// Reads up to n bytes at offset into to without moving the file's position, so that readers on
// several threads share one descriptor. The bytes read, 0 at the end of the file; -1 on a read
// error, failure then naming path.
std::int64_t ReadAt(int fd, void* to, std::size_t n, std::int64_t offset, const std::string& path,
                    Failure& failure);

// The open file's length now, or -1 when the system cannot tell.
std::int64_t OpenFileLength(int fd);

// Only a hint, for a file not yet in the cache: fd is read from start to end, so read far ahead.
void AdviseSequentialRead(int fd);

// A whole small file (a table, a palette, an ini file) of at most maxBytes bytes. False with
// failure set when it cannot be opened, is no regular file, is longer, or cannot be read.
bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                   Failure& failure);

} // namespace vantrix

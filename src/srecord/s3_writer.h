#pragma once
// The one writer of S-record files. An output holds a header record, the S3 data records of
// one or more ranges (16 bytes per record from each range's start) and a termination record;
// every line ends in CR LF. The file stays open from open() to finish(), and appears under its
// name only at finish(): an output that fails or is never finished leaves no file, and an
// older file of that name stays as it was.

#include "srecord/buffered_output.h"
#include "srecord/progress.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vantrix {

inline constexpr std::string_view S3Header = "S00600004844521B\r\n";
inline constexpr std::string_view S3Terminator = "S705A002000058\r\n";

enum class S3WriteStatus {
    Ok,
    CannotWrite, // the file cannot be created, or a write failed (disk full)
    ShortBuffer, // fewer bytes than the range holds; nothing of the range was written
    BadRange,    // end below start - 1
    NotOpen,     // no output is open (never opened, finished, or closed by a failure)
};

class S3Writer {
public:
    // Starts the file and writes the header. An output still open is dropped first. A path
    // that would replace one of inputs is refused before anything is written.
    S3WriteStatus open(const std::string& path, const ProtectedFiles& inputs = {});
    // Tells the file system that one range of rangeBytes data bytes will follow, so that it
    // can place the file's blocks at once (only a hint).
    void expectData(std::uint64_t rangeBytes);

    // The records of the range start..end (inclusive; end = start - 1 is empty), byte i of
    // bytes at address start + i. Bytes beyond the range are ignored.
    S3WriteStatus writeRange(std::span<const std::uint8_t> bytes, std::uint32_t start,
                             std::uint32_t end);

    // Writes the terminator and puts the file in place.
    S3WriteStatus finish();

    bool isOpen() const { return out_.isOpen(); }
    // The last failure to write; none when there was none.
    const Failure& failure() const { return out_.failure(); }

    // Every failure drops the output; so does destroying a writer that was never finished.

private:
    S3WriteStatus fail(S3WriteStatus status);

    BufferedOutput out_;
};

// One range of an S-record file: bytes[i] at address + i.
struct S3Range {
    std::uint32_t address = 0;
    std::span<const std::uint8_t> bytes;
};

// One S-record file at path holding the ranges in ascending order of their addresses, so that
// every reader takes it (many demand ascending records); it appears only when all of it was
// written. False with failure set on a failure, on an empty list, on a path that would
// replace one of inputs, or when progress (ranges done of all) asks to stop; there is then no
// new file.
bool WriteS3Ranges(std::span<const S3Range> ranges, const std::string& path,
                   const ProtectedFiles& inputs, Failure& failure, const ProgressFn& progress = {});

// Where one range of an S-record file goes, before its bytes are made.
struct S3Extent {
    std::uint32_t address = 0;
    std::size_t length = 0;
};

// The bytes of the range at index, made when its turn comes and valid until the next call;
// empty, with failure set, when they cannot be had.
using S3BytesFn = std::function<std::span<const std::uint8_t>(std::size_t index, Failure& failure)>;

// WriteS3Ranges for ranges whose bytes are made one at a time, in ascending order of address,
// so that one range's bytes are held at a time however many there are. A failure of bytesOf,
// or bytes fewer than the range's length, fails the file as any other failure does.
bool WriteS3Ranges(std::span<const S3Extent> extents, const S3BytesFn& bytesOf,
                   const std::string& path, const ProtectedFiles& inputs, Failure& failure,
                   const ProgressFn& progress = {});

// The calling protocol of the outputs that write one range per list row: first opens path
// (refusing one of inputs) and writes the header, last writes the terminator and closes.
S3WriteStatus WriteS3File(S3Writer& writer, std::span<const std::uint8_t> bytes,
                          std::uint32_t start, std::uint32_t end, const std::string& path,
                          bool first, bool last, const ProtectedFiles& inputs = {});

} // namespace vantrix

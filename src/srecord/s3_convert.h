#pragma once
// The two conversions of the S-record tab and of vantrix-cli: S-record file to binary file,
// and binary file (or a fill range) to S-record file.

#include "files/failure.h"
#include "files/output_file.h"
#include "srecord/progress.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vantrix {

// The highest address either conversion reads or writes.
inline constexpr std::uint32_t kMaxS3Address = 0x7FFFFFFF;

enum class S3ToBinMode {
    WithFill, // memory image from address 0, holes filled with the fill byte
    DataOnly, // the data of the records one after the other, addresses ignored
};

struct S3ToBinOptions {
    S3ToBinMode mode = S3ToBinMode::WithFill;
    std::uint8_t fill = 0x00;
    // Every record must be well formed with a matching checksum. Off: a record's data are
    // taken as they stand (for writers known to get checksums wrong).
    bool verifyChecksums = true;
    // Also demand that the file is whole: a termination record or a matching record count
    // (S5, S6), and at least one data record. A file cut at a line end, or one holding no
    // data, is then refused instead of converted.
    bool requireComplete = false;
};

enum class ConvertStatus {
    Done,
    Stopped,       // the progress callback asked to stop; no output is left, an older file
                   // of that name stays as it was
    CannotRead,    // input missing or unreadable
    CannotWrite,   // output cannot be created or written, or would replace the input
    BadRecord,     // a malformed line (or, demanded complete, a missing one); see line, detail
    EmptyInput,    // binary input of zero bytes
    AddressTooBig, // an address above 7FFFFFFF
    BadRange,      // partial and fill modes: end not above start
};

struct ConvertResult {
    ConvertStatus status = ConvertStatus::Done;
    Failure failure; // the file (input or output), its line for a record, and the reason
    bool ok() const { return status == ConvertStatus::Done; }
};

// S3ToBin's progress: input bytes consumed of the input file's size, and the address of the
// data record converted last (none before the first). Returning false stops the conversion.
using S3ToBinProgressFn = std::function<bool(std::int64_t done, std::int64_t total,
                                             std::optional<std::uint32_t> lastAddress)>;

// The output never replaces the input nor any of protect (the window's open image).
ConvertResult S3ToBin(const std::string& inPath, const std::string& outPath,
                      const S3ToBinOptions& options, const S3ToBinProgressFn& progress = {},
                      const ProtectedFiles& protect = {});

enum class BinToS3Mode {
    AllAddresses,     // the whole file, its first byte at address 0
    PartialAddresses, // start..end filled from the file's start, fill byte past its end
    FillData,         // start..end, every byte the fill byte; no input file
};

struct BinToS3Options {
    BinToS3Mode mode = BinToS3Mode::AllAddresses;
    std::uint32_t start = 0; // partial and fill modes; inclusive
    std::uint32_t end = 0;   // partial and fill modes; inclusive, end > start
    std::uint8_t fill = 0x00;
};

// inPath is ignored in FillData mode. Progress is reported in bytes written of the range.
ConvertResult BinToS3(const std::string& inPath, const std::string& outPath,
                      const BinToS3Options& options, const ProgressFn& progress = {},
                      const ProtectedFiles& protect = {});

} // namespace vantrix

#pragma once
// One line of an S-record file read as a record: S1, S2 and S3 are data records with 2-, 3-
// and 4-byte addresses; S0 (header), S5, S6 (record counts) and S7, S8, S9 (start address)
// are skipped.

#include "files/failure.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantrix {

enum class S3RecordKind { Data, Skipped };

struct S3Record {
    S3RecordKind kind = S3RecordKind::Skipped;
    std::uint32_t address = 0;
    // The bytes the count covers: count, address, data, checksum; then room for reading the
    // data in whole pieces of kPiece bytes, whatever their length.
    static constexpr std::size_t kPiece = 16;
    std::array<std::uint8_t, 256 + kPiece> fields{};
    std::uint8_t addressBytes = 0;

    std::uint8_t count() const { return fields[0]; }
    std::span<const std::uint8_t> data() const {
        return {fields.data() + 1 + addressBytes,
                static_cast<std::size_t>(count() - addressBytes - 1)};
    }
};

// Reads line (without its line end) into record. Returns what is wrong with the line (a reason
// and its values; the caller names the file and line), or no failure when it is a record. Lenient
// reading (strict false) takes a character that is not a hex digit as 0, ignores checksums and
// whatever follows the checksum, and does not look into skipped records. Strict reading demands hex
// digits, a matching checksum and nothing after it, in skipped records too.
Failure ParseS3Record(std::string_view line, bool strict, S3Record& record);

} // namespace vantrix

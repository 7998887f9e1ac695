#include "srecord/s3_record.h"

#include "srecord/hex_pairs.h"
#include "srecord/hex_text.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace vantrix {

namespace {

// Address bytes of each record type S0..S9; 0 marks a type that does not exist.
constexpr std::array<std::uint8_t, 10> kAddressBytes = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};

std::string Hex2(unsigned value) {
    return HexPad(value & 0xFF, 2);
}

std::string Column(std::size_t index) {
    return std::to_string(index + 1);
}

std::string NonHexDetail(std::string_view line, std::size_t end) {
    for (std::size_t i = 2; i < end; ++i) {
        if (kHexDigitTable[static_cast<unsigned char>(line[i])] == kNotHexDigit) {
            return "column " + Column(i) + " is not a hex digit";
        }
    }
    return "not a hex digit";
}

} // namespace

std::optional<std::string> ParseS3Record(std::string_view line, bool strict, S3Record& record) {
    if (line.empty() || line[0] != 'S') {
        return "line does not start with 'S'";
    }
    if (line.size() < 2) {
        return "line too short for a record type";
    }
    const char type = line[1];
    const std::uint8_t addressBytes = type >= '0' && type <= '9' ? kAddressBytes[type - '0'] : 0;
    if (addressBytes == 0) {
        return "unknown record type 'S" + std::string(1, type) + "'";
    }
    const bool data = type >= '1' && type <= '3';
    record.kind = data ? S3RecordKind::Data : S3RecordKind::Skipped;
    if (!data && !strict) {
        return std::nullopt;
    }
    if (line.size() < 4) {
        return "line too short for a record count";
    }

    const unsigned count = HexCharValue(line[2]) * 16u + HexCharValue(line[3]);
    const std::size_t end = 4 + 2 * std::size_t{count};
    if (line.size() < end) {
        return "count " + Hex2(count) + " needs " + std::to_string(end) +
               " characters, the line has " + std::to_string(line.size());
    }
    if (count < addressBytes + 1u) {
        return "count " + Hex2(count) + " too small for a " + std::to_string(addressBytes) +
               "-byte address and checksum";
    }

    // Every byte the count covers, from the count itself to the checksum.
    const DecodedHexPairs decoded =
        DecodeHexPairs(line.substr(2, end - 2), std::span(record.fields).first(count + 1));
    record.addressBytes = addressBytes;
    // The four bytes after the count, big-endian, less those past a shorter address.
    std::uint32_t firstFour;
    std::memcpy(&firstFour, record.fields.data() + 1, 4);
    if constexpr (std::endian::native == std::endian::little) {
        firstFour = __builtin_bswap32(firstFour);
    }
    record.address = firstFour >> (8 * (4 - addressBytes));

    if (strict) {
        if (!decoded.allHex) {
            return NonHexDetail(line, end);
        }
        const unsigned found = record.fields[count];
        if ((decoded.sum & 0xFF) != 0xFF) {
            return "checksum " + Hex2(found) + " found, " +
                   Hex2(0xFF - ((decoded.sum - found) & 0xFF)) + " expected";
        }
        if (line.size() > end) {
            return std::to_string(line.size() - end) + " characters after the checksum";
        }
    }
    return std::nullopt;
}

} // namespace vantrix

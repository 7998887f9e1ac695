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

// The texts of the failures, each built in a function of its own: the parsing of a good record,
// once per line, then keeps no room for them.
[[gnu::noinline]] std::string UnknownTypeDetail(char type) {
    return "unknown record type 'S" + std::string(1, type) + "'";
}

[[gnu::noinline]] std::string ShortLineDetail(unsigned count, std::size_t end, std::size_t size) {
    return "count " + Hex2(count) + " needs " + std::to_string(end) + " characters, the line has " +
           std::to_string(size);
}

[[gnu::noinline]] std::string SmallCountDetail(unsigned count, unsigned addressBytes) {
    return "count " + Hex2(count) + " too small for a " + std::to_string(addressBytes) +
           "-byte address and checksum";
}

[[gnu::noinline]] std::string ChecksumDetail(unsigned found, unsigned sum) {
    return "checksum " + Hex2(found) + " found, " + Hex2(0xFF - ((sum - found) & 0xFF)) +
           " expected";
}

[[gnu::noinline]] std::string TrailingDetail(std::size_t extra) {
    return std::to_string(extra) + " characters after the checksum";
}

[[gnu::noinline]] std::string NonHexDetail(std::string_view line, std::size_t end) {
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
        return UnknownTypeDetail(type);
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
        return ShortLineDetail(count, end, line.size());
    }
    if (count < addressBytes + 1u) {
        return SmallCountDetail(count, addressBytes);
    }

    // Every byte the count covers, from the count itself to the checksum.
    const DecodedHexPairs decoded = DecodeHexPairs(std::string_view(line.data() + 2, end - 2),
                                                   std::span(record.fields).first(count + 1));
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
        if ((decoded.sum & 0xFF) != 0xFF) {
            return ChecksumDetail(record.fields[count], decoded.sum);
        }
        if (line.size() > end) {
            return TrailingDetail(line.size() - end);
        }
    }
    return std::nullopt;
}

} // namespace vantrix

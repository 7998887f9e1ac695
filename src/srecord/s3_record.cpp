/*
 * Parses one S-record line and reports the first problem found; an empty Failure means success.
 * The type digit fixes the address width, the count fixes where the record ends, and one decoding
 * pass yields the fields, their sum and whether all were hex. Strict reading judges those results,
 * lenient reading does not.
 */
#include "srecord/s3_record.h"

#include "srecord/hex_pairs.h"
#include "text/hex_text.h"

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

// The failures, each built in a function of its own: the parsing of a good record, once per
// line, then keeps no room for them.
[[gnu::noinline]] Failure Problem(Reason reason, std::vector<std::string> values = {}) {
    return {reason, {}, 0, std::move(values)};
}

[[gnu::noinline]] Failure UnknownType(char type) {
    return Problem(Reason::S3UnknownType, {std::string(1, type)});
}

[[gnu::noinline]] Failure ShortLine(unsigned count, std::size_t end, std::size_t size) {
    return Problem(Reason::S3ShortLine, {Hex2(count), std::to_string(end), std::to_string(size)});
}

[[gnu::noinline]] Failure SmallCount(unsigned count, unsigned addressBytes) {
    return Problem(Reason::S3CountTooSmall, {Hex2(count), std::to_string(addressBytes)});
}

[[gnu::noinline]] Failure ChecksumMismatch(unsigned found, unsigned sum) {
    // The sum includes the checksum found, so that is taken out first: for S1030000FB the sum is
    // FE, less FB leaves 03, and the expected checksum is FC.
    return Problem(Reason::S3ChecksumMismatch, {Hex2(found), Hex2(0xFF - ((sum - found) & 0xFF))});
}

[[gnu::noinline]] Failure Trailing(std::size_t extra) {
    return Problem(Reason::S3AfterChecksum, {std::to_string(extra)});
}

// Searches for the column only once decoding has reported a bad character.
[[gnu::noinline]] Failure NonHex(std::string_view line, std::size_t end) {
    for (std::size_t i = 2; i < end; ++i) {
        if (kHexDigitTable[static_cast<unsigned char>(line[i])] == kNotHexDigit) {
            return Problem(Reason::S3NotHexDigit, {Column(i)});
        }
    }
    return Problem(Reason::S3NotHexDigit, {"?"});
}

} // namespace

Failure ParseS3Record(std::string_view line, bool strict, S3Record& record) {
    if (line.empty() || line[0] != 'S') {
        return Problem(Reason::S3NotARecord);
    }
    if (line.size() < 2) {
        return Problem(Reason::S3NoRecordType);
    }
    const char type = line[1];
    const std::uint8_t addressBytes = type >= '0' && type <= '9' ? kAddressBytes[type - '0'] : 0;
    if (addressBytes == 0) {
        return UnknownType(type);
    }
    const bool data = type >= '1' && type <= '3';
    record.kind = data ? S3RecordKind::Data : S3RecordKind::Skipped;
    // Lenient reading leaves here with only kind set; address and fields keep what they held.
    if (!data && !strict) {
        return {};
    }
    if (line.size() < 4) {
        return Problem(Reason::S3NoCount);
    }

    const unsigned count = HexCharValue(line[2]) * 16u + HexCharValue(line[3]);
    // The count is in bytes of two characters: 03 ends S1030000FC at 10.
    const std::size_t end = 4 + 2 * std::size_t{count};
    if (line.size() < end) {
        return ShortLine(count, end, line.size());
    }
    // Address and checksum must fit, so S1 needs a count of at least 3; the address shift below
    // relies on it.
    if (count < addressBytes + 1u) {
        return SmallCount(count, addressBytes);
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
    // With a two-byte address, 12 34 56 78 becomes 1234. At a count of 3 the last of these bytes
    // was not decoded from this line, and the shift drops it.
    record.address = firstFour >> (8 * (4 - addressBytes));

    if (strict) {
        // Tested before the sum, as a bad character read as 0 could otherwise show up as a
        // checksum mismatch.
        if (!decoded.allHex) {
            return NonHex(line, end);
        }
        // The checksum is the complement of the other bytes' sum, so adding it gives FF in the low
        // byte.
        if ((decoded.sum & 0xFF) != 0xFF) {
            return ChecksumMismatch(record.fields[count], decoded.sum);
        }
        if (line.size() > end) {
            return Trailing(line.size() - end);
        }
    }
    return {};
}

} // namespace vantrix

/*
 * Turns ranges of bytes into S-record text and puts the file in place only when it is complete.
 * WriteS3Ranges sorts the ranges by address, then takes one S3Writer through open, a writeRange
 * per range, and finish; WriteS3File spreads the same sequence over separate calls. writeRange
 * formats its lines directly in memory reserved from the output buffer. A failed write, a bad
 * range or a short buffer discards the whole output, earlier ranges included.
 */
#include "srecord/s3_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantrix {

namespace {

// PutSixteenBytes loads exactly 16 bytes in its vector form, so this value cannot change without
// rewriting that form.
constexpr std::size_t kBytesPerRecord = 16;
// "S3" + count + 8 address digits + 32 data digits + checksum + CR LF.
constexpr std::size_t kMaxRecordLength = 4 + 8 + 2 * kBytesPerRecord + 2 + 2;
constexpr std::size_t kRecordsPerBatch = 1024;

// Built at compile time; entry 0x3A holds '3' and 'A', so a byte costs one look-up.
constexpr std::array<std::array<char, 2>, 256> kHexPairs = [] {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<std::array<char, 2>, 256> pairs{};
    for (int i = 0; i < 256; ++i) {
        pairs[i] = {digits[i >> 4], digits[i & 0x0F]};
    }
    return pairs;
}();

char* PutByte(char* p, unsigned value) {
    std::memcpy(p, kHexPairs[value & 0xFF].data(), 2);
    return p + 2;
}

#if defined(__SSE2__)
// The 32 upper-case hex digits of 16 bytes, and the sum of the bytes: a full record's data in
// a few vector steps instead of sixteen table look-ups.
[[gnu::always_inline]] inline unsigned PutSixteenBytes(char* p, const std::uint8_t* data) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    const __m128i low = _mm_set1_epi8(0x0F);
    // SSE2 has no shift of single bytes, so 16-bit lanes are shifted and the mask clears the bits
    // that came in from the neighbouring byte.
    const __m128i high = _mm_and_si128(_mm_srli_epi16(bytes, 4), low);
    const __m128i nibbles = _mm_and_si128(bytes, low);
    const auto digits = [](__m128i n) {
        // The comparison gives all ones for 10 to 15, which lets the extra 7 through only for
        // letters: 11 becomes 11 + 48 + 7 = 66, 'B'.
        const __m128i letter = _mm_cmpgt_epi8(n, _mm_set1_epi8(9));
        return _mm_add_epi8(_mm_add_epi8(n, _mm_set1_epi8('0')),
                            _mm_and_si128(letter, _mm_set1_epi8('A' - '0' - 10)));
    };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), digits(_mm_unpacklo_epi8(high, nibbles)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), digits(_mm_unpackhi_epi8(high, nibbles)));
    // Against zero this adds each group of eight bytes into its own 64-bit half, so the total is
    // the sum of words 0 and 4, at most 16 * 255 = 4080.
    const __m128i sums = _mm_sad_epu8(bytes, _mm_setzero_si128());
    return static_cast<unsigned>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
}
#else
inline unsigned PutSixteenBytes(char* p, const std::uint8_t* data) {
    unsigned sum = 0;
    for (std::size_t j = 0; j < kBytesPerRecord; ++j) {
        p = PutByte(p, data[j]);
        sum += data[j];
    }
    return sum;
}
#endif

// One data record of k (1 to 16) bytes at address; returns the end of the text written.
[[gnu::always_inline]] inline char* FormatRecord(char* p, std::uint32_t address,
                                                 const std::uint8_t* data, std::size_t k) {
    // The count covers four address bytes, the data and the checksum: 16 data bytes give 21,
    // written as 15.
    const unsigned count = static_cast<unsigned>(k + 5);
    *p++ = 'S';
    *p++ = '3';
    p = PutByte(p, count);
    unsigned sum = count;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned b = (address >> shift) & 0xFF;
        p = PutByte(p, b);
        sum += b;
    }
    if (k == kBytesPerRecord) {
        sum += PutSixteenBytes(p, data);
        p += 2 * kBytesPerRecord;
    } else {
        for (std::size_t j = 0; j < k; ++j) {
            const unsigned b = data[j];
            p = PutByte(p, b);
            sum += b;
        }
    }
    // Complement of the sum's low byte: one data byte FF at address 00000010 sums to 06 + 10 + FF
    // = 115, so the checksum is FF - 15 = EA.
    p = PutByte(p, 0xFF - (sum & 0xFF));
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

} // namespace

S3WriteStatus S3Writer::fail(S3WriteStatus status) {
    out_.discard();
    return status;
}

S3WriteStatus S3Writer::open(const std::string& path, const ProtectedFiles& inputs) {
    if (!out_.open(path, inputs)) {
        return S3WriteStatus::CannotWrite;
    }
    if (!out_.append(S3Header.data(), S3Header.size())) {
        return fail(S3WriteStatus::CannotWrite);
    }
    return S3WriteStatus::Ok;
}

void S3Writer::expectData(std::uint64_t rangeBytes) {
    const std::uint64_t full = rangeBytes / kBytesPerRecord;
    const std::uint64_t rest = rangeBytes % kBytesPerRecord;
    // For 20 bytes: 18 for the header, 48 for the full record, 48 - 2 * 12 = 24 for the four bytes
    // left over and 16 for the terminator, 106 in all.
    out_.expectSize(S3Header.size() + full * kMaxRecordLength +
                    (rest > 0 ? kMaxRecordLength - 2 * (kBytesPerRecord - rest) : 0) +
                    S3Terminator.size());
}

S3WriteStatus S3Writer::writeRange(std::span<const std::uint8_t> bytes, std::uint32_t start,
                                   std::uint32_t end) {
    if (!isOpen()) {
        return S3WriteStatus::NotOpen;
    }
    // Computed in 64 bits so that a reversed range turns negative instead of wrapping: start 100
    // with end FF gives 0, an empty range, and end FE gives -1.
    const std::int64_t total = std::int64_t{end} - std::int64_t{start} + 1;
    if (total < 0) {
        return fail(S3WriteStatus::BadRange);
    }
    const std::size_t length = static_cast<std::size_t>(total);
    if (bytes.size() < length) {
        return fail(S3WriteStatus::ShortBuffer);
    }
    // Records are formatted straight into the output buffer, a batch per reservation.
    for (std::size_t rel = 0; rel < length;) {
        // Rounded up so that a short tail gets its own record: 20 bytes left give 35 / 16 = 2.
        const std::size_t records =
            std::min(kRecordsPerBatch, (length - rel + kBytesPerRecord - 1) / kBytesPerRecord);
        char* const first = out_.reserve(records * kMaxRecordLength);
        if (first == nullptr) {
            return fail(S3WriteStatus::CannotWrite);
        }
        char* p = first;
        // After a short last record rel stands past length, at 32 for a length of 20, which ends
        // the outer loop.
        for (std::size_t r = 0; r < records; ++r, rel += kBytesPerRecord) {
            const auto address = start + static_cast<std::uint32_t>(rel);
            p = FormatRecord(p, address, &bytes[rel], std::min(length - rel, kBytesPerRecord));
        }
        out_.advance(static_cast<std::size_t>(p - first));
    }
    return S3WriteStatus::Ok;
}

S3WriteStatus S3Writer::finish() {
    if (!isOpen()) {
        return S3WriteStatus::NotOpen;
    }
    if (!out_.append(S3Terminator.data(), S3Terminator.size()) || !out_.commit()) {
        return fail(S3WriteStatus::CannotWrite);
    }
    return S3WriteStatus::Ok;
}

bool WriteS3Ranges(std::span<const S3Range> ranges, const std::string& path,
                   const ProtectedFiles& inputs, Failure& failure, const ProgressFn& progress) {
    std::vector<S3Extent> extents;
    extents.reserve(ranges.size());
    for (const S3Range& range : ranges) {
        extents.push_back({range.address, range.bytes.size()});
    }
    return WriteS3Ranges(
        extents, [&](std::size_t index, Failure&) { return ranges[index].bytes; }, path, inputs,
        failure, progress);
}

bool WriteS3Ranges(std::span<const S3Extent> extents, const S3BytesFn& bytesOf,
                   const std::string& path, const ProtectedFiles& inputs, Failure& failure,
                   const ProgressFn& progress) {
    if (extents.empty()) {
        failure = {Reason::NothingToWrite, path};
        return false;
    }
    // Indexes are sorted rather than extents because bytesOf must get the caller's index:
    // addresses 300, 100, 200 give the order 1, 2, 0. Equal addresses keep the caller's order.
    std::vector<std::size_t> ascending(extents.size());
    std::iota(ascending.begin(), ascending.end(), std::size_t{0});
    std::stable_sort(ascending.begin(), ascending.end(), [&](std::size_t a, std::size_t b) {
        return extents[a].address < extents[b].address;
    });

    // Opened first, so that a refused output costs no bytes made.
    S3Writer writer;
    const auto writeFailed = [&] {
        // BadRange and ShortBuffer arise without a failed write, so the writer may hold no failure
        // to pass on.
        failure = writer.failure() ? writer.failure() : Failure{Reason::InputOutputError, path};
        return false; // the unfinished writer leaves no file behind
    };
    if (writer.open(path, inputs) != S3WriteStatus::Ok) {
        return writeFailed();
    }
    const auto total = static_cast<std::int64_t>(ascending.size());
    for (std::int64_t i = 0; i < total; ++i) {
        const std::size_t index = ascending[static_cast<std::size_t>(i)];
        const S3Extent& extent = extents[index];
        Failure made;
        const std::span<const std::uint8_t> bytes = bytesOf(index, made);
        if (made) {
            failure = std::move(made);
            return false;
        }
        const auto end = static_cast<std::uint32_t>(extent.address + extent.length - 1);
        if (writer.writeRange(bytes, extent.address, end) != S3WriteStatus::Ok) {
            return writeFailed();
        }
        // A stop asked for after the last range is ignored, since only finish remains.
        if (!reportProgress(progress, i + 1, total) && i + 1 < total) {
            failure = {Reason::Stopped, path};
            return false;
        }
    }
    return writer.finish() == S3WriteStatus::Ok || writeFailed();
}

S3WriteStatus WriteS3File(S3Writer& writer, std::span<const std::uint8_t> bytes,
                          std::uint32_t start, std::uint32_t end, const std::string& path,
                          bool first, bool last, const ProtectedFiles& inputs) {
    if (first) {
        if (const S3WriteStatus status = writer.open(path, inputs); status != S3WriteStatus::Ok) {
            return status;
        }
    }
    // Without an earlier successful open this returns NotOpen, which is also what the rows after a
    // failed one get.
    if (const S3WriteStatus status = writer.writeRange(bytes, start, end);
        status != S3WriteStatus::Ok) {
        return status;
    }
    return last ? writer.finish() : S3WriteStatus::Ok;
}

} // namespace vantrix

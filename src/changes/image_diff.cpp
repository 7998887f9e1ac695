#include "changes/image_diff.h"

#include "image/image_file.h"
#include "image/image_state.h"

#include <bit>
#include <cstring>
#include <future>

namespace vantrix {

namespace {

// Bytes compared at once while the two agree: the library's comparison runs at memory speed,
// and a block is short enough that the word loop finds a difference in it quickly.
constexpr std::size_t kBlockBytes = 1024;

std::uint64_t Word(const std::uint8_t* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Index of the lowest byte of a word that is set, by its place in memory.
std::size_t LowestByte(std::uint64_t word) {
    return static_cast<std::size_t>(std::countr_zero(word)) / 8;
}

// The first index from `from` on where a and b differ, or n.
std::size_t FirstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t from,
                            std::size_t n) {
    while (from + kBlockBytes <= n && std::memcmp(a + from, b + from, kBlockBytes) == 0)
        from += kBlockBytes;
    if constexpr (std::endian::native == std::endian::little) {
        for (; from + 8 <= n; from += 8)
            if (const std::uint64_t differ = Word(a + from) ^ Word(b + from))
                return from + LowestByte(differ);
    }
    while (from < n && a[from] == b[from])
        ++from;
    return from;
}

// The first index from `from` on where a and b agree, or n.
std::size_t FirstAgreement(const std::uint8_t* a, const std::uint8_t* b, std::size_t from,
                           std::size_t n) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kLow = 0x0101010101010101ULL;
        constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
        for (; from + 8 <= n; from += 8) {
            const std::uint64_t differ = Word(a + from) ^ Word(b + from);
            // The lowest zero byte of differ is the lowest set byte of this; higher ones may
            // be set wrongly, which does not matter.
            if (const std::uint64_t agree = (differ - kLow) & ~differ & kHigh)
                return from + LowestByte(agree);
        }
    }
    while (from < n && a[from] != b[from])
        ++from;
    return from;
}

} // namespace

std::vector<ByteRange> DifferingRanges(std::span<const std::uint8_t> a,
                                       std::span<const std::uint8_t> b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::vector<ByteRange> ranges;
    std::size_t at = FirstDifference(a.data(), b.data(), 0, n);
    while (at < n) {
        const std::size_t start = at;
        std::size_t end = FirstAgreement(a.data(), b.data(), at, n); // one past a differing byte
        for (;;) {
            const std::size_t reach = std::min(n, end + static_cast<std::size_t>(kDiffJoinGap));
            const std::size_t next = FirstDifference(a.data(), b.data(), end, reach);
            if (next >= reach)
                break;
            end = FirstAgreement(a.data(), b.data(), next, n);
        }
        ranges.push_back(
            {static_cast<std::int64_t>(start), static_cast<std::int64_t>(end - start)});
        at = FirstDifference(a.data(), b.data(), end, n);
    }
    return ranges;
}

namespace {

// The diff once both images are read; digest and scan (when sources give no tone table) are
// under way beside it.
ImageDiff Diff(std::span<const std::uint8_t> original, std::span<const std::uint8_t> changed,
               const LabelSources& sources, const std::string& originalPath,
               const std::string& changedPath, std::future<Sha256Digest>& digest,
               std::future<std::vector<ToneRow>>& scan) {
    ImageDiff diff;
    if (original.size() != changed.size()) {
        diff.failure = {
            Reason::ImagesDifferInLength,
            changedPath,
            0,
            {std::to_string(changed.size()), originalPath, std::to_string(original.size())}};
        return diff;
    }
    diff.set.imageLength = static_cast<std::int64_t>(original.size());
    const std::vector<ByteRange> ranges = DifferingRanges(original, changed);
    const std::vector<ToneRow> scanned = sources.tones ? std::vector<ToneRow>() : scan.get();
    const ChangeLabeller labeller(sources.tones ? *sources.tones : scanned, sources.pictures,
                                  sources.codePage, original, changed);
    diff.set.changes.reserve(ranges.size());
    for (const ByteRange& range : ranges)
        diff.set.changes.push_back(ChangeOf(original, range.start,
                                            changed.subspan(static_cast<std::size_t>(range.start),
                                                            static_cast<std::size_t>(range.length)),
                                            labeller.labelOf(range.start, range.length)));
    diff.set.imageSha256 = digest.get();
    return diff;
}

// The digest and, unless sources give a tone table, the ringtone scan of original, each on a
// thread of its own. original must outlive both.
std::future<Sha256Digest> DigestOf(std::span<const std::uint8_t> original) {
    return std::async(std::launch::async, [original] { return Sha256Of(original); });
}

std::future<std::vector<ToneRow>> ScanOf(std::span<const std::uint8_t> original,
                                         const LabelSources& sources) {
    if (sources.tones)
        return {};
    return std::async(std::launch::async, [original] {
        SearchState search;
        return ScanTones(original, search);
    });
}

} // namespace

ImageDiff DiffImages(std::span<const std::uint8_t> original, std::span<const std::uint8_t> changed,
                     const LabelSources& sources, const std::string& originalPath,
                     const std::string& changedPath) {
    std::future<Sha256Digest> digest = DigestOf(original);
    std::future<std::vector<ToneRow>> scan = ScanOf(original, sources);
    return Diff(original, changed, sources, originalPath, changedPath, digest, scan);
}

ImageDiff DiffImageFiles(const std::string& originalPath, const std::string& changedPath,
                         const LabelSources& sources) {
    const ImageFile original = ReadImageFile(originalPath);
    if (original.failure)
        return {original.failure, {}};
    std::future<Sha256Digest> digest = DigestOf(original.bytes);
    std::future<std::vector<ToneRow>> scan = ScanOf(original.bytes, sources);
    const ImageFile changed = ReadImageFile(changedPath);
    if (changed.failure)
        return {changed.failure, {}};
    return Diff(original.bytes, changed.bytes, sources, originalPath, changedPath, digest, scan);
}

} // namespace vantrix

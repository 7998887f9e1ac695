/*
 * Compares changes with an image, then writes them into it or out as S-records. ExpectedBytes and
 * WrittenBytes swap the two byte lists by direction, so applying and reverting share the same
 * code. MismatchedChanges only reads, and collects every misfit instead of stopping at the first.
 * ApplyChanges checks nothing itself, so it may run only after that list came back empty.
 */
#include "changes/change_apply.h"

#include "srecord/s3_writer.h"
#include "text/hex_text.h"

#include <algorithm>
#include <cstring>

namespace vantrix {

std::span<const std::uint8_t> ExpectedBytes(const Change& change, ChangeDirection direction) {
    return direction == ChangeDirection::Apply ? change.originalBytes : change.newBytes;
}

std::span<const std::uint8_t> WrittenBytes(const Change& change, ChangeDirection direction) {
    return direction == ChangeDirection::Apply ? change.newBytes : change.originalBytes;
}

std::vector<Failure> MismatchedChanges(const ChangeSet& set, std::span<const std::uint8_t> image,
                                       ChangeDirection direction, const std::string& imagePath) {
    std::vector<Failure> mismatches;
    const auto imageLength = static_cast<std::int64_t>(image.size());
    for (const Change& change : set.changes) {
        const std::string first = OffsetText(change.address);
        // end() is one past the last byte: a change of 4 bytes at 0x10 ends at 0x14 and is
        // reported as 0x10 to 0x13.
        const std::string last = OffsetText(change.end() - 1);
        // Must come before the comparison, which reads as many image bytes as the change expects
        // and has no end check of its own.
        if (change.address < 0 || change.end() > imageLength) {
            mismatches.push_back({Reason::ReplacementOutsideImage,
                                  imagePath,
                                  0,
                                  {change.label, first, last, OffsetText(imageLength)}});
            continue;
        }
        const std::span<const std::uint8_t> expected = ExpectedBytes(change, direction);
        const auto there = image.begin() + change.address;
        const auto differs = std::mismatch(expected.begin(), expected.end(), there).first;
        if (differs == expected.end())
            continue;
        // The last argument is the first differing offset: expecting 01 02 03 at 0x100 and finding
        // 01 02 FF gives 0x102.
        mismatches.push_back({direction == ChangeDirection::Apply ? Reason::ChangeOriginalDiffers
                                                                  : Reason::ChangeNewDiffers,
                              imagePath,
                              0,
                              {change.label, first, last,
                               OffsetText(change.address + (differs - expected.begin()))}});
    }
    return mismatches;
}

Failure ChangesRefusedFailure(std::size_t refused, std::size_t all, const std::string& imagePath) {
    return {Reason::ChangesRefused, imagePath, 0, {std::to_string(refused), std::to_string(all)}};
}

void ApplyChanges(std::span<const Change> changes, std::span<std::uint8_t> image,
                  ChangeDirection direction) {
    for (const Change& change : changes) {
        const std::span<const std::uint8_t> bytes = WrittenBytes(change, direction);
        std::memcpy(image.data() + change.address, bytes.data(), bytes.size());
    }
}

bool WriteChangesS3(std::span<const Change> changes, ChangeDirection direction,
                    const std::string& path, const ProtectedFiles& inputs, Failure& failure,
                    const ProgressFn& progress) {
    // Addresses must fit 32 bits, as the cast below drops anything higher.
    std::vector<S3Range> ranges;
    ranges.reserve(changes.size());
    for (const Change& change : changes)
        ranges.push_back(
            {static_cast<std::uint32_t>(change.address), WrittenBytes(change, direction)});
    return WriteS3Ranges(ranges, path, inputs, failure, progress);
}

bool IsImageOfChangeSet(const ChangeSet& set, std::span<const std::uint8_t> image) {
    // The length is compared first, so an image of another size is turned down without being
    // hashed.
    return static_cast<std::int64_t>(image.size()) == set.imageLength &&
           Sha256Of(image) == set.imageSha256;
}

} // namespace vantrix

#include "changes/change_apply.h"

#include "srecord/s3_writer.h"
#include "text/hex_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vantrix {

std::span<const std::uint8_t> ExpectedBytes(const Change& change, ChangeDirection direction) {
    return direction == ChangeDirection::Apply ? change.originalBytes : change.newBytes;
}

std::span<const std::uint8_t> WrittenBytes(const Change& change, ChangeDirection direction) {
    return direction == ChangeDirection::Apply ? change.newBytes : change.originalBytes;
}

namespace {

// Why image does not let change through (outside it, or other bytes there than expected); none
// when it fits.
Failure MismatchOf(const Change& change, std::span<const std::uint8_t> image,
                   ChangeDirection direction, const std::string& imagePath) {
    const auto imageLength = static_cast<std::int64_t>(image.size());
    const std::string first = OffsetText(change.address);
    const std::string last = OffsetText(change.end() - 1);
    if (change.address < 0 || change.end() > imageLength)
        return {Reason::ReplacementOutsideImage,
                imagePath,
                0,
                {change.label, first, last, OffsetText(imageLength)}};
    const std::span<const std::uint8_t> expected = ExpectedBytes(change, direction);
    const auto there = image.begin() + change.address;
    const auto differs = std::mismatch(expected.begin(), expected.end(), there).first;
    if (differs == expected.end())
        return {};
    return {direction == ChangeDirection::Apply ? Reason::ChangeOriginalDiffers
                                                : Reason::ChangeNewDiffers,
            imagePath,
            0,
            {change.label, first, last, OffsetText(change.address + (differs - expected.begin()))}};
}

} // namespace

std::vector<Failure> MismatchedChanges(const ChangeSet& set, std::span<const std::uint8_t> image,
                                       ChangeDirection direction, const std::string& imagePath) {
    std::vector<Failure> mismatches;
    for (const Change& change : set.changes)
        if (Failure mismatch = MismatchOf(change, image, direction, imagePath))
            mismatches.push_back(std::move(mismatch));
    return mismatches;
}

std::vector<Change> MatchingChanges(const ChangeSet& set, std::span<const std::uint8_t> image,
                                    ChangeDirection direction) {
    std::vector<Change> matching;
    for (const Change& change : set.changes)
        if (!MismatchOf(change, image, direction, {}))
            matching.push_back(change);
    return matching;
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
    std::vector<S3Range> ranges;
    ranges.reserve(changes.size());
    for (const Change& change : changes)
        ranges.push_back(
            {static_cast<std::uint32_t>(change.address), WrittenBytes(change, direction)});
    return WriteS3Ranges(ranges, path, inputs, failure, progress);
}

bool IsImageOfChangeSet(const ChangeSet& set, std::span<const std::uint8_t> image) {
    return static_cast<std::int64_t>(image.size()) == set.imageLength &&
           Sha256Of(image) == set.imageSha256;
}

} // namespace vantrix

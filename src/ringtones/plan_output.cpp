#include "ringtones/plan_output.h"

#include "files/regular_file.h"
#include "image/path_text.h"
#include "srecord/hex_text.h"
#include "srecord/number_text.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace vantrix {

namespace {

std::vector<std::string_view> SplitAtSpaces(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t space = text.find(' ');
        fields.push_back(text.substr(0, space));
        if (space == std::string_view::npos)
            return fields;
        text.remove_prefix(space + 1);
    }
}

// A decimal cell as an integer, rounded half to even; nullopt when it does not fit.
std::optional<std::int64_t> DecimalCell(std::string_view text) {
    const double value = RoundHalfEven(LeadingDecimal(text));
    if (!std::isfinite(value) || std::fabs(value) > 1e15)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

struct RowPrepared {
    PlanFailure failure = PlanFailure::None;
    std::string error;
    Replacement replacement;
};

RowPrepared Fail(PlanFailure failure, std::string error) {
    RowPrepared prepared;
    prepared.failure = failure;
    prepared.error = std::move(error);
    return prepared;
}

RowPrepared PrepareRow(const PlanRow& row, PlanTarget target, std::int64_t imageLength) {
    const std::string what = "plan row " + row.number;
    const std::vector<std::string_view> fields = SplitAtSpaces(row.slot);
    if (fields.size() < 5)
        return Fail(PlanFailure::Other, what + ": the slot entry lacks its start, end or size");
    const std::optional<HexCellRange> cells = ReadHexCells(fields[1], fields[3]);
    if (!cells)
        return Fail(PlanFailure::Other, what + ": the slot's start or end is above 7FFFFFFF");
    const auto [start, end] = *cells;
    const std::optional<std::int64_t> slotSize = DecimalCell(fields[4]);
    const std::optional<std::int64_t> entrySize = DecimalCell(PlanEntrySizeText(row.file));
    if (!slotSize || !entrySize || *slotSize < 0)
        return Fail(PlanFailure::Other, what + ": the slot or file size does not read");
    if (*slotSize < *entrySize)
        return Fail(PlanFailure::FileTooLarge, what + ": the file is larger than its slot");
    if (*slotSize == 0)
        return Fail(PlanFailure::EmptySlot, what + ": the slot is empty");
    // A slot larger than the whole image is no slot of it (and would cost its size in memory).
    if (*slotSize > imageLength)
        return Fail(PlanFailure::Other, what + ": the slot is larger than the image");

    std::int64_t length = *slotSize;
    if (target == PlanTarget::S3File) {
        length = end - start + 1;
        if (length < 1 || length > *slotSize)
            return Fail(PlanFailure::Other, what + ": the slot's start, end and size disagree");
    } else if (start + length > imageLength) {
        return Fail(PlanFailure::Other, what + ": the slot does not lie inside the image");
    }

    const std::string path = JoinPath(row.folder, PlanEntryFileName(row.file));
    OpenedFile file = OpenRegularFile(path);
    if (!file)
        return Fail(PlanFailure::Other, EnglishText(file.failure));
    // The file may have grown since it was added: never cut it into a slot.
    if (file.size > length)
        return Fail(PlanFailure::FileTooLarge, path + ": " + std::to_string(file.size) +
                                                   " bytes do not fit the slot of " + what + " (" +
                                                   std::to_string(length) + " bytes)");
    RowPrepared prepared;
    prepared.replacement.start = static_cast<std::int32_t>(start);
    prepared.replacement.bytes.assign(static_cast<std::size_t>(length), 0);
    Failure failure;
    if (!ReadFully(file.fd.get(), prepared.replacement.bytes.data(),
                   static_cast<std::size_t>(file.size), path, failure))
        return Fail(PlanFailure::Other, EnglishText(failure));
    return prepared;
}

} // namespace

PreparedPlan PreparePlan(const Plan& plan, PlanTarget target, std::int64_t imageLength,
                         const ProgressFn& progress) {
    PreparedPlan prepared;
    const auto total = static_cast<std::int64_t>(CountPlanRowsToWrite(plan));
    std::int64_t done = 0;
    for (const PlanRow& row : plan) {
        if (!IsPlanRowToWrite(row))
            continue;
        RowPrepared one = PrepareRow(row, target, imageLength);
        if (one.failure != PlanFailure::None) {
            prepared.failure = one.failure;
            prepared.error = std::move(one.error);
            prepared.replacements.clear();
            return prepared;
        }
        prepared.replacements.push_back(std::move(one.replacement));
        // Preparing only reads, and is short: the progress is shown, never a reason to stop.
        static_cast<void>(reportProgress(progress, ++done, total));
    }
    return prepared;
}

} // namespace vantrix

#include "ringtones/plan_output.h"

#include "files/regular_file.h"
#include "text/hex_text.h"
#include "text/number_text.h"
#include "text/path_text.h"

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

// A row to write as the checks without files found it: where its bytes go, and its file.
struct CheckedRow {
    ReplacementExtent extent;
    std::string path;
    std::string slotNumber;
};

// The tone number a slot entry begins with.
std::string SlotNumberOf(const PlanRow& row) {
    return row.slot.substr(0, row.slot.find(' '));
}

// The file, named by its path, holds more than its slot.
Failure LargerThanSlot(const std::string& path, std::int64_t fileBytes,
                       const std::string& slotNumber, std::int64_t slotBytes) {
    return {Reason::ReplacementLargerThanSlot,
            path,
            0,
            {std::to_string(fileBytes), slotNumber, std::to_string(slotBytes)}};
}

// The checks of one row that need neither a file nor the other rows.
Failure CheckRow(const PlanRow& row, CheckedRow& checked) {
    const std::string label = PlanRowLabel(row);
    const std::string path = JoinPath(row.folder, PlanEntryFileName(row.file));
    const std::vector<std::string_view> fields = SplitAtSpaces(row.slot);
    if (fields.size() < 5)
        return {Reason::SlotEntryCut, {}, 0, {label}};
    const std::optional<std::int32_t> start = ParseHexNumber(fields[1]);
    const std::optional<std::int32_t> end = ParseHexNumber(fields[3]);
    const std::optional<std::int32_t> size = ParseDecimalNumber(fields[4]);
    const std::vector<std::string> cells = {label, std::string(fields[1]), std::string(fields[3]),
                                            std::string(fields[4])};
    if (!start || !end || !size)
        return {Reason::SlotCellsUnreadable, {}, 0, cells};
    // The entry's size is the browser's when the file was added; the file's present size is
    // checked again when it is read.
    const std::int32_t entrySize =
        ParseDecimalNumber(Del_TAb(PlanEntrySizeText(row.file))).value_or(0);
    if (entrySize > *size)
        return LargerThanSlot(path, entrySize, SlotNumberOf(row), *size);
    if (*size == 0)
        return {Reason::SlotEmpty, {}, 0, {label}};
    if (std::int64_t{*end} - *start + 1 != *size)
        return {Reason::SlotCellsDisagree, {}, 0, cells};
    checked = {{*start, *size, label}, path, SlotNumberOf(row)};
    return {};
}

} // namespace

std::string PlanRowLabel(const PlanRow& row) {
    return "slot " + SlotNumberOf(row) + " ← " + PlanEntryFileName(row.file);
}

PreparedPlan PreparePlan(const Plan& plan, std::int64_t imageLength, const std::string& imagePath) {
    PreparedPlan prepared;
    std::vector<CheckedRow> rows;
    for (const PlanRow& row : plan) {
        if (!IsPlanRowToWrite(row))
            continue;
        CheckedRow checked;
        if ((prepared.failure = CheckRow(row, checked)))
            return prepared;
        rows.push_back(std::move(checked));
    }
    std::vector<ReplacementExtent> extents;
    extents.reserve(rows.size());
    for (const CheckedRow& row : rows)
        extents.push_back(row.extent);
    // Inside the image and apart: what is read below stays within the image's length.
    if ((prepared.failure = CheckReplacementList(extents, imageLength, imagePath)))
        return prepared;

    for (const CheckedRow& row : rows) {
        const ReplacementExtent& slot = row.extent;
        OpenedFile file = OpenRegularFile(row.path);
        if (!file) {
            prepared.failure = std::move(file.failure);
            break;
        }
        // The file may have grown since it was added: never cut it into a slot.
        if (file.size > slot.length) {
            prepared.failure = LargerThanSlot(row.path, file.size, row.slotNumber, slot.length);
            break;
        }
        Replacement replacement{static_cast<std::int32_t>(slot.start),
                                std::vector<std::uint8_t>(static_cast<std::size_t>(slot.length)),
                                slot.label};
        if (!ReadFully(file.fd.get(), replacement.bytes.data(), static_cast<std::size_t>(file.size),
                       row.path, prepared.failure))
            break;
        prepared.replacements.push_back(std::move(replacement));
        prepared.filesRead.push_back(row.path);
    }
    if (prepared.failure) {
        prepared.replacements.clear();
        prepared.filesRead.clear();
    }
    return prepared;
}

} // namespace vantrix

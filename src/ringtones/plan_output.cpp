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

// The file of the plan's row at index, opened; refused when it holds more than its slot (it
// may have grown since it was added): never cut it into a slot.
OpenedFile OpenWithinSlot(const CheckedPlan& plan, std::size_t index) {
    OpenedFile file = OpenRegularFile(plan.files[index]);
    const std::int64_t slotBytes = plan.extents[index].length;
    if (file && file.size > slotBytes)
        return {{},
                0,
                LargerThanSlot(plan.files[index], file.size, plan.slotNumbers[index], slotBytes)};
    return file;
}

// The checks of one row that need neither a file nor the other rows; its extent, file and
// slot number appended to the plan when it passes.
Failure CheckRow(const PlanRow& row, CheckedPlan& checked) {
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
    checked.extents.push_back({*start, *size, label});
    checked.files.push_back(path);
    checked.slotNumbers.push_back(SlotNumberOf(row));
    return {};
}

} // namespace

std::string PlanRowLabel(const PlanRow& row) {
    return "slot " + SlotNumberOf(row) + " ← " + PlanEntryFileName(row.file);
}

CheckedPlan CheckPlan(const Plan& plan, std::int64_t imageLength, const std::string& imagePath) {
    CheckedPlan checked;
    for (const PlanRow& row : plan) {
        if (IsPlanRowToWrite(row) && (checked.failure = CheckRow(row, checked)))
            return checked;
    }
    // Inside the image and apart: what is read below stays within the image's length.
    if ((checked.failure = CheckReplacementList(checked.extents, imageLength, imagePath)))
        return checked;
    for (std::size_t i = 0; i < checked.files.size() && !checked.failure; ++i)
        checked.failure = OpenWithinSlot(checked, i).failure;
    return checked;
}

Failure ReadPlanRow(const CheckedPlan& plan, std::size_t index, std::vector<std::uint8_t>& bytes) {
    // Opened again: the file may have grown since it was checked.
    const OpenedFile file = OpenWithinSlot(plan, index);
    if (!file)
        return file.failure;
    bytes.assign(static_cast<std::size_t>(plan.extents[index].length), 0);
    Failure failure;
    ReadFully(file.fd.get(), bytes.data(), static_cast<std::size_t>(file.size), plan.files[index],
              failure);
    return failure;
}

PreparedPlan PreparePlan(const Plan& plan, std::int64_t imageLength, const std::string& imagePath) {
    PreparedPlan prepared;
    const CheckedPlan checked = CheckPlan(plan, imageLength, imagePath);
    if ((prepared.failure = checked.failure))
        return prepared;
    for (std::size_t i = 0; i < checked.extents.size(); ++i) {
        Replacement replacement{
            static_cast<std::int32_t>(checked.extents[i].start), {}, checked.extents[i].label};
        if ((prepared.failure = ReadPlanRow(checked, i, replacement.bytes))) {
            prepared.replacements.clear();
            return prepared;
        }
        prepared.replacements.push_back(std::move(replacement));
    }
    prepared.filesRead = checked.files;
    return prepared;
}

} // namespace vantrix

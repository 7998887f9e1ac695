/*
 * Keeps the plan's rows filled, ordered and numbered while files and slots arrive separately.
 * Additions of both kinds go through AddEntries, which fills free rows and then sorts, so an index
 * held from before an addition may point at another row afterwards. Numbers follow from positions,
 * which is why the removals end in RenumberPlan. A file's name and size live only in its entry
 * text, so PlanEntryFileName and PlanEntrySizeText depend on the exact layout that FileEntryText
 * writes.
 */
#include "ringtones/tone_plan.h"

#include "image/row_number.h"
#include "text/number_text.h"

#include <algorithm>
#include <tuple>

namespace vantrix {

namespace {

// Number of bytes of the last n UTF-8 characters of text (all of it when it has fewer).
std::size_t LastCharactersBytes(std::string_view text, int n) {
    std::size_t at = text.size();
    while (n > 0 && at > 0) {
        --at;
        // UTF-8 continuation bytes have the form 10xxxxxx, so n drops only at a character's first
        // byte. Two characters of three bytes each give 6.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            --n;
    }
    return text.size() - at;
}

// The entry without the two characters of the suffix that follow its space: "ring.mmf 1234 ".
std::string_view WithoutSuffixWord(std::string_view entry) {
    entry.remove_suffix(LastCharactersBytes(entry, 2));
    return entry;
}

// Where the name ends: the nearest space before the one that begins the suffix.
std::size_t NameEnd(std::string_view head) {
    // Without this test the subtraction below would wrap around for a head of fewer than two
    // bytes.
    if (head.size() < 2)
        return std::string_view::npos;
    // The search starts one byte before the suffix's space. "ring.mmf 1234 " has 14 bytes, so it
    // starts at 12 and finds the space at 8. Spaces in the name do no harm, since the nearest one
    // from the end is taken.
    return head.rfind(' ', head.size() - 2);
}

// Returns a reference, so the same code can test, fill or clear either column.
std::string& EntryOf(PlanRow& row, PlanColumn column) {
    return column == PlanColumn::File ? row.file : row.slot;
}

// FindFreePlanRow from index from on: rows above it are known to be filled.
std::optional<std::size_t> FindFreePlanRowFrom(Plan& plan, PlanColumn column, std::size_t from) {
    for (std::size_t i = from; i < plan.size(); ++i) {
        if (EntryOf(plan[i], column).empty())
            return i;
    }
    // The limit is tested only after the search for a gap, so a plan at its limit still takes
    // entries into half-filled rows.
    if (plan.size() >= static_cast<std::size_t>(kMaxListRows))
        return std::nullopt;
    PlanRow row;
    row.number = FormatRowNumber(static_cast<int>(plan.size()) + 1);
    plan.push_back(std::move(row));
    return plan.size() - 1;
}

bool AddEntries(Plan& plan, PlanColumn column, std::span<const std::string> entries,
                std::span<const std::string> folders) {
    bool all = true;
    std::size_t from = 0; // each addition fills the first free row, so the next lies below it
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::optional<std::size_t> free = FindFreePlanRowFrom(plan, column, from);
        if (!free) {
            all = false;
            // Leaves the loop rather than the function, so the entries already added are still
            // sorted and numbered.
            break;
        }
        from = *free + 1;
        EntryOf(plan[*free], column) = entries[i];
        // The folders are either absent, as for slots, or parallel to entries with one for each.
        if (!folders.empty())
            plan[*free].folder = folders[i];
    }
    // Sorting waits until the loop is over, because moving rows would break the assumption that
    // all rows above from are filled. Numbers are set last, since they depend on the final order.
    SortPlanBySlot(plan);
    RenumberPlan(plan);
    return all;
}

} // namespace

std::optional<std::size_t> FindFreePlanRow(Plan& plan, PlanColumn column) {
    return FindFreePlanRowFrom(plan, column, 0);
}

void SortPlanBySlot(Plan& plan) {
    // Slot texts begin with the tone number; comparing it as a number keeps tone 1000 after
    // tone 999, which a plain text order would not.
    const auto key = [](const PlanRow& row) {
        // False orders before true, so rows without a slot come first. The text decides only
        // between equal tone numbers. The view borrows from the row, which outlives the
        // comparison.
        return std::make_tuple(!row.slot.empty(), LeadingDecimal(row.slot),
                               std::string_view(row.slot));
    };
    std::stable_sort(plan.begin(), plan.end(),
                     [&](const PlanRow& a, const PlanRow& b) { return key(a) < key(b); });
}

void RenumberPlan(Plan& plan) {
    for (std::size_t i = 0; i < plan.size(); ++i)
        plan[i].number = FormatRowNumber(static_cast<int>(i) + 1);
}

std::string FileEntryText(std::string_view fileName, std::string_view sizeText) {
    std::string entry(fileName);
    entry += ' ';
    entry += sizeText;
    entry += kFileEntrySuffix;
    return entry;
}

std::string SlotEntryText(const ToneRow& row) {
    // The number must come first, as SortPlanBySlot reads it from the front. An empty note leaves
    // a trailing space: "002 0x00000100 - 0x000001FF 256 ".
    return row.number + " " + row.start + " - " + row.end + " " + row.size + " " + row.note;
}

std::string PlanEntryFileName(std::string_view entry) {
    if (entry.empty())
        return "0";
    const std::string_view head = WithoutSuffixWord(entry);
    // An entry with no separating space gives an empty name here, while PlanEntrySizeText returns
    // everything before the suffix word as the size.
    const std::size_t end = NameEnd(head);
    return std::string(end == std::string_view::npos ? std::string_view() : head.substr(0, end));
}

std::string PlanEntrySizeText(std::string_view entry) {
    if (entry.empty())
        return "0";
    const std::string_view head = WithoutSuffixWord(entry);
    const std::size_t end = NameEnd(head);
    return std::string(end == std::string_view::npos ? head : head.substr(end + 1));
}

bool AddSlotsToPlan(Plan& plan, std::span<const ToneRow> rows,
                    std::span<const std::size_t> indices) {
    std::vector<std::string> entries;
    entries.reserve(indices.size());
    for (const std::size_t index : indices)
        entries.push_back(SlotEntryText(rows[index]));
    // Without folders AddEntries leaves the row's folder alone. This matters when the slot lands
    // beside a file entry, whose folder must survive.
    return AddEntries(plan, PlanColumn::Slot, entries, {});
}

bool AddFilesToPlan(Plan& plan, std::span<const PlanFile> files) {
    std::vector<std::string> entries;
    std::vector<std::string> folders;
    for (const PlanFile& file : files) {
        entries.push_back(FileEntryText(file.name, file.sizeText));
        folders.push_back(file.folder);
    }
    return AddEntries(plan, PlanColumn::File, entries, folders);
}

void RemovePlanRow(Plan& plan, std::size_t index) {
    if (index >= plan.size())
        return;
    plan.erase(plan.begin() + static_cast<std::ptrdiff_t>(index));
    RenumberPlan(plan);
}

void RemovePlanEntry(Plan& plan, std::size_t index, PlanColumn column) {
    if (index >= plan.size())
        return;
    PlanRow& row = plan[index];
    // Looks at the opposite column: if that is empty, clearing this one would leave a row with
    // nothing in it.
    if (EntryOf(row, column == PlanColumn::File ? PlanColumn::Slot : PlanColumn::File).empty()) {
        RemovePlanRow(plan, index);
        return;
    }
    // The row stays where it is even when it loses its slot; the next addition sorts it to the
    // front.
    EntryOf(row, column).clear();
    if (column == PlanColumn::File)
        row.folder.clear();
    RenumberPlan(plan);
}

void ClearPlanEntries(Plan& plan, PlanColumn column) {
    for (PlanRow& row : plan) {
        EntryOf(row, column).clear();
        if (column == PlanColumn::File)
            row.folder.clear();
    }
    RenumberPlan(plan);
}

bool CanTickPlanRow(const PlanRow& row) {
    return !row.file.empty() && !row.slot.empty();
}

bool IsPlanRowToWrite(const PlanRow& row) {
    // The tick alone is not enough, because removing or clearing an entry leaves ticked as it was.
    return row.ticked && CanTickPlanRow(row);
}

std::size_t CountPlanRowsToWrite(const Plan& plan) {
    return static_cast<std::size_t>(std::count_if(plan.begin(), plan.end(), IsPlanRowToWrite));
}

} // namespace vantrix

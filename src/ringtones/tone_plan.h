#pragma once
// The replacement plan: rows that pair a ringtone file with a tone-table slot. Files and slots
// are added independently, each into the first row still lacking one, so the user builds the
// pairs in any order; only ticked rows with both entries are written.

#include "ringtones/tone_scan.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix {

// Ends every file entry after its size: a space and the word "bytes" in the handset's language.
inline constexpr std::string_view kFileEntrySuffix = " 字节";

struct PlanRow {
    std::string number; // "001", ...
    std::string file;   // empty, or name + " " + size text + kFileEntrySuffix
    std::string slot;   // empty, or number + " " + start + " - " + end + " " + size + " " + note
    bool ticked = false;
    // The folder the file was added from ('/'-separated): writing reads the file from there,
    // whatever folder the browser shows by then. Empty with an empty file entry.
    std::string folder;
};
using Plan = std::vector<PlanRow>;

enum class PlanColumn { File = 1, Slot = 2 };

// Index of the first row whose entry in column is empty; when there is none, a new empty row
// numbered by the new row count is appended and its index returned. nullopt when the plan is
// full (kMaxListRows rows) and has no free entry.
std::optional<std::size_t> FindFreePlanRow(Plan& plan, PlanColumn column);

// Rows with an empty slot first, then by the tone number the slot begins with, then by the
// slot text; stable, so rows with equal slots keep their order. Rows move whole.
void SortPlanBySlot(Plan& plan);

// Sets every row's number to its position: "001", "002", ...
void RenumberPlan(Plan& plan);

// The entry texts.
std::string FileEntryText(std::string_view fileName, std::string_view sizeText);
std::string SlotEntryText(const ToneRow& row);

// The name and the size text of a file entry, read from its end: the nearest space before the
// suffix separates them; the size text keeps the space that begins the suffix ("1234 "). An
// empty entry gives "0" for both; a name holding spaces is returned whole.
std::string PlanEntryFileName(std::string_view entry);
std::string PlanEntrySizeText(std::string_view entry);

// A file of the browser as the plan takes it.
struct PlanFile {
    std::string folder; // '/'-separated, no trailing '/' (but "/" for the root)
    std::string name;
    std::string sizeText; // as the browser shows it
};

// Adds each tone row of indices as a slot entry, or each file as a file entry, then sorts and
// renumbers. False when the plan became full before all were added (those added stay).
bool AddSlotsToPlan(Plan& plan, std::span<const ToneRow> rows,
                    std::span<const std::size_t> indices);
bool AddFilesToPlan(Plan& plan, std::span<const PlanFile> files);

// The removals of the plan's popup menu; an index outside the plan does nothing. Each renumbers.
void RemovePlanRow(Plan& plan, std::size_t index);
// Empties the entry in column of the row, or removes the row when its other entry is empty
// too. An emptied file entry forgets its folder.
void RemovePlanEntry(Plan& plan, std::size_t index, PlanColumn column);
// Empties the entry in column of every row; rows stay, even those left with no entry.
void ClearPlanEntries(Plan& plan, PlanColumn column);

// A row may be ticked only while it has both entries.
bool CanTickPlanRow(const PlanRow& row);
// Ticked and both entries present: the row is written.
bool IsPlanRowToWrite(const PlanRow& row);
std::size_t CountPlanRowsToWrite(const Plan& plan);

} // namespace vantrix

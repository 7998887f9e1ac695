/*
 * Checks how tone files and slots are paired row by row in a plan, from the text of an entry to
 * the count of rows to write. Slots and files are added separately, each going to the first row
 * whose own column is free. The plan then puts rows without a slot on top, orders the others by
 * tone number and renumbers from 001. A row's index can therefore change with an add, and the
 * expected rows are those after sorting.
 */
#include "ringtones/tone_plan.h"

#include "image/row_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrix {
namespace {

// The end address is inclusive: 0x18FF - 0x1000 + 1 = 0x900 = 2304, the size given.
ToneRow Tone(const std::string& number, const std::string& note = "") {
    return {number, "0x00001000", "0x000018FF", "2304", note};
}

// "number|file|slot" of every row, the file and slot shortened to their first word.
std::vector<std::string> Rows(const Plan& plan) {
    std::vector<std::string> out;
    // For an empty entry find returns npos and substr keeps the whole, empty text, so a row with
    // only slot 001 gives "001||001". A file name with a space would be cut short here.
    for (const PlanRow& row : plan)
        out.push_back(row.number + "|" + row.file.substr(0, row.file.find(' ')) + "|" +
                      row.slot.substr(0, row.slot.find(' ')));
    return out;
}

std::vector<PlanFile> Files(std::initializer_list<const char*> names) {
    std::vector<PlanFile> files;
    for (const char* name : names)
        files.push_back({"/tones", name, "1234"});
    return files;
}

TEST(TonePlan, EntryTexts) {
    EXPECT_EQ(FileEntryText("ring.mmf", "1234"), "ring.mmf 1234 字节");
    EXPECT_EQ(SlotEntryText({"003", "0x0012AB00", "0x0012B3FF", "2304", ""}),
              "003 0x0012AB00 - 0x0012B3FF 2304 ");
    EXPECT_EQ(SlotEntryText({"003", "0x1", "0x2", "2", "soft bell"}), "003 0x1 - 0x2 2 soft bell");

    // The second name holds spaces itself, so the size has to be found from the end of the entry.
    // The size text keeps the space after its digits.
    const std::tuple<const char*, const char*, const char*> entries[] = {
        {"ring.mmf 1234 字节", "ring.mmf", "1234 "},
        {"my ring tone.mmf 99 字节", "my ring tone.mmf", "99 "},
        {"", "0", "0"},
    };
    for (const auto& [entry, name, size] : entries) {
        EXPECT_EQ(PlanEntryFileName(entry), name) << entry;
        EXPECT_EQ(PlanEntrySizeText(entry), size) << entry;
    }
}

TEST(TonePlan, SlotsAndFilesFillTheFirstFreeRows) {
    Plan plan;
    const std::vector<ToneRow> tones = {Tone("001"), Tone("002"), Tone("003")};
    const std::vector<std::size_t> all = {0, 1, 2};
    ASSERT_TRUE(AddSlotsToPlan(plan, tones, all));
    EXPECT_EQ(Rows(plan), (std::vector<std::string>{"001||001", "002||002", "003||003"}));
    ASSERT_TRUE(AddFilesToPlan(plan, Files({"a.mmf", "b.mmf"})));
    EXPECT_EQ(Rows(plan), (std::vector<std::string>{"001|a.mmf|001", "002|b.mmf|002", "003||003"}));
    EXPECT_EQ(plan[0].folder, "/tones");
    EXPECT_EQ(plan[2].folder, "");
    // The same file again fills the next row.
    ASSERT_TRUE(AddFilesToPlan(plan, Files({"a.mmf"})));
    EXPECT_EQ(Rows(plan)[2], "003|a.mmf|003");
}

TEST(TonePlan, EmptySlotsSortFirstAndTonesByNumber) {
    Plan plan;
    ASSERT_TRUE(AddFilesToPlan(plan, Files({"A", "B"})));
    const std::vector<ToneRow> tones = {Tone("001")};
    const std::vector<std::size_t> first = {0};
    // The slot goes to A, the first row without one. Sorting then lifts B, still without a slot,
    // above it, so A ends as row 002.
    ASSERT_TRUE(AddSlotsToPlan(plan, tones, first));
    EXPECT_EQ(Rows(plan), (std::vector<std::string>{"001|B|", "002|A|001"}));

    // Tone 1000 comes after tone 999; equal slots keep their order.
    Plan numbers;
    // Plain text order would put 1000 before 999. 0999 is added after 999 yet expected before it,
    // so the two spellings do not count as equal slots.
    const std::vector<ToneRow> many = {Tone("1000"), Tone("999"), Tone("0999"), Tone("02")};
    const std::vector<std::size_t> each = {0, 1, 2, 3};
    ASSERT_TRUE(AddSlotsToPlan(numbers, many, each));
    EXPECT_EQ(Rows(numbers),
              (std::vector<std::string>{"001||02", "002||0999", "003||999", "004||1000"}));
}

TEST(TonePlan, FindFreePlanRowAppendsNumberedRowsUpToTheLimit) {
    Plan plan(3);
    plan[0].file = plan[1].file = plan[2].file = "x 1 字节";
    plan[1].slot = "s";
    EXPECT_EQ(FindFreePlanRow(plan, PlanColumn::Slot), 0u);
    // The new row's number comes from its position, since the three rows before it carry no
    // number.
    EXPECT_EQ(FindFreePlanRow(plan, PlanColumn::File), 3u);
    EXPECT_EQ(plan[3].number, "004");
    EXPECT_TRUE(plan[3].file.empty() && plan[3].slot.empty() && !plan[3].ticked);

    Plan full(kMaxListRows);
    for (PlanRow& row : full)
        row.file = "x 1 字节";
    EXPECT_EQ(FindFreePlanRow(full, PlanColumn::File), std::nullopt);
    EXPECT_FALSE(AddFilesToPlan(full, Files({"y"})));
    EXPECT_EQ(full.size(), static_cast<std::size_t>(kMaxListRows));
}

TEST(TonePlan, Removals) {
    const auto make = [] {
        Plan plan;
        const std::vector<ToneRow> tones = {Tone("001"), Tone("002")};
        const std::vector<std::size_t> all = {0, 1};
        AddSlotsToPlan(plan, tones, all);
        AddFilesToPlan(plan, Files({"a", "b", "c"})); // c alone in row 003
        for (PlanRow& row : plan)
            row.ticked = true;
        return plan;
    };
    // A row disappears once both its entries are empty: c has no slot and goes with its file,
    // while the row of a stays as "002||001". Taking an entry out does not sort again, so b
    // without its slot stays last.
    struct Case {
        const char* name;
        void (*apply)(Plan&);
        std::vector<std::string> rows;
    };
    // Sorting put c, whose slot is empty, first.
    const Case cases[] = {
        {"row", [](Plan& p) { RemovePlanRow(p, 0); }, {"001|a|001", "002|b|002"}},
        {"file of a row with a slot",
         [](Plan& p) { RemovePlanEntry(p, 1, PlanColumn::File); },
         {"001|c|", "002||001", "003|b|002"}},
        {"file of a row without slot",
         [](Plan& p) { RemovePlanEntry(p, 0, PlanColumn::File); },
         {"001|a|001", "002|b|002"}},
        {"slot of a row with a file",
         [](Plan& p) { RemovePlanEntry(p, 2, PlanColumn::Slot); },
         {"001|c|", "002|a|001", "003|b|"}},
        {"all files",
         [](Plan& p) { ClearPlanEntries(p, PlanColumn::File); },
         {"001||", "002||001", "003||002"}},
        {"all slots",
         [](Plan& p) { ClearPlanEntries(p, PlanColumn::Slot); },
         {"001|c|", "002|a|", "003|b|"}},
        {"outside", [](Plan& p) { RemovePlanRow(p, 3); }, {"001|c|", "002|a|001", "003|b|002"}},
    };
    for (const Case& c : cases) {
        Plan plan = make();
        c.apply(plan);
        EXPECT_EQ(Rows(plan), c.rows) << c.name;
        for (const PlanRow& row : plan) {
            EXPECT_TRUE(row.ticked) << c.name; // removals leave the ticks alone
            EXPECT_EQ(row.folder.empty(), row.file.empty()) << c.name;
        }
    }
}

TEST(TonePlan, OnlyTickedRowsWithBothEntriesAreWritten) {
    Plan plan(4);
    plan[0] = {"001", "a 1 字节", "001 0x1 - 0x2 2 ", true, "/"};
    plan[1] = {"002", "a 1 字节", "001 0x1 - 0x2 2 ", false, "/"};
    plan[2] = {"003", "", "001 0x1 - 0x2 2 ", true, ""};
    plan[3] = {"004", "a 1 字节", "", true, "/"};
    // Whether a row can be ticked depends on its two entries, not on its present tick. Three rows
    // are ticked here, but only the first has both entries, so the count is 1.
    EXPECT_TRUE(CanTickPlanRow(plan[1]));
    EXPECT_FALSE(CanTickPlanRow(plan[2]));
    EXPECT_FALSE(CanTickPlanRow(plan[3]));
    EXPECT_EQ(CountPlanRowsToWrite(plan), 1u);
}

} // namespace
} // namespace vantrix

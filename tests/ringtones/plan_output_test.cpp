/*
 * Checks how a plan that assigns ringtone files to slots of a firmware image becomes a list of
 * byte replacements. The fixture writes real files and builds matching plan rows; tests then alter
 * the row or the file so that the two disagree. PreparePlan checks the plan and reads the files in
 * one call, while CheckPlan followed by ReadPlanRow does the same work in two steps. A failure
 * anywhere leaves the prepared plan empty, and its text has to name the row or file at fault.
 */
#include "ringtones/plan_output.h"

#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrix {
namespace {

using testing::TempFolder;
using Bytes = std::vector<std::uint8_t>;

// Valid offsets run from 0 to 0x1FFFFF. PreparePlan gets this length and a name for its messages,
// so these tests need no image file.
constexpr std::int64_t kImageLength = 0x200000;

// Calling row already writes the file, so a test that wants different content on disk has to write
// it afterwards. The file entry keeps the size n from that moment.
class PreparePlanTest : public ::testing::Test {
protected:
    // A file of n counting bytes in folder, and a ticked plan row for it and the slot.
    PlanRow row(const std::string& slot, const std::string& name, std::size_t n,
                const TempFolder& in) {
        std::string bytes(n, '\0');
        // The count starts at 1 and wraps at 256, so a short file holds no zero byte that could be
        // mistaken for padding.
        for (std::size_t i = 0; i < n; ++i)
            bytes[i] = static_cast<char>(i + 1);
        in.Write(name, bytes);
        // The row number is fixed at 001, yet the labels expected below follow the number at the
        // front of the slot entry.
        return {"001", FileEntryText(name, std::to_string(n)), slot, true, in.path()};
    }
    TempFolder folder;
};

// The slot from 0x12AB00 to 0x12B3FF holds 0x900 = 2304 bytes; after the 1234 bytes of the file,
// 1070 zeros remain. The last file byte is 1234 mod 256 = 210, so it is clearly not padding.
TEST_F(PreparePlanTest, ASmallerFileIsPaddedWithZerosToTheSlot) {
    const Plan plan = {row("003 0x0012AB00 - 0x0012B3FF 2304 ", "ring.mmf", 1234, folder)};
    const PreparedPlan prepared = PreparePlan(plan, kImageLength, "fw.bin");
    ASSERT_FALSE(prepared.failure) << EnglishText(prepared.failure);
    ASSERT_EQ(prepared.replacements.size(), 1u);
    const Replacement& r = prepared.replacements[0];
    EXPECT_EQ(r.start, 0x12AB00);
    EXPECT_EQ(r.label, "slot 003 ← ring.mmf");
    ASSERT_EQ(r.bytes.size(), 2304u);
    EXPECT_EQ(r.bytes[0], 1);
    EXPECT_EQ(r.bytes[1233], static_cast<std::uint8_t>(1234));
    EXPECT_EQ(Bytes(r.bytes.begin() + 1234, r.bytes.end()), Bytes(1070, 0));
    EXPECT_EQ(prepared.filesRead, std::vector<std::string>{folder.File("ring.mmf")});
}

// The third row lies lowest in the image but stays behind the first: replacements follow the plan,
// not the address. A ticked row without a file is passed over and is no failure.
TEST_F(PreparePlanTest, OnlyTickedRowsWithBothEntriesInPlanOrder) {
    Plan plan = {row("001 0x00001000 - 0x000010FF 256 a", "a.mmf", 10, folder),
                 row("002 0x00002000 - 0x000020FF 256 b", "b.mmf", 20, folder),
                 row("003 0x00000100 - 0x000001FF 256 c", "c.mmf", 30, folder),
                 row("004 0x00003000 - 0x000030FF 256 d", "d.mmf", 40, folder)};
    plan[1].ticked = false;
    plan[3].file.clear(); // cleared after ticking
    const PreparedPlan prepared = PreparePlan(plan, kImageLength, "fw.bin");
    ASSERT_FALSE(prepared.failure) << EnglishText(prepared.failure);
    ASSERT_EQ(prepared.replacements.size(), 2u);
    EXPECT_EQ(prepared.replacements[0].start, 0x1000);
    EXPECT_EQ(prepared.replacements[1].start, 0x100);
}

// Row 002 is faulty in each case; the good rows around it are not prepared either.
TEST_F(PreparePlanTest, AFaultyRowStopsTheWholePlanNamingIt) {
    // The faulty row's file lives in a folder of its own, so that pointing the row at the
    // fixture's folder makes the file go missing.
    TempFolder other;
    struct Case {
        const char* name;
        // A null slot stands for the sound default 0x2000 to 0x28FF with 2304 bytes, used when the
        // fault lies in the file.
        const char* slot; // of row 002; its file bad.mmf holds 100 bytes
        Reason reason;
    };
    // The end has to be start + size - 1: 0x2000 + 2304 - 1 is 0x28FF, so 0x29FF and 0x203F both
    // disagree. The slots outside the image and the overlapping ones have cells that agree, so
    // nothing but the later check can refuse them. 0x7FFFFF00 + 256 is 0x80000000, which no longer
    // fits a signed 32-bit number and must not wrap into the image. The 4352 bytes from 0x2000 end
    // at 0x30FF, inside row 003.
    const Case cases[] = {
        {"entry larger than slot", nullptr, Reason::ReplacementLargerThanSlot},
        {"file grew past its slot", nullptr, Reason::ReplacementLargerThanSlot},
        {"slot size 0", "002 0x00002000 - 0x00001FFF 0 ", Reason::SlotEmpty},
        {"missing file", nullptr, Reason::NotFound},
        {"slot entry cut", "002 0x00002000 - 0x000028FF", Reason::SlotEntryCut},
        {"end past the size", "002 0x00002000 - 0x000029FF 2304 ", Reason::SlotCellsDisagree},
        {"end short of the size", "002 0x00002000 - 0x0000203F 2304 ", Reason::SlotCellsDisagree},
        {"size beyond the end", "002 0x00100000 - 0x001008FF 20000 ", Reason::SlotCellsDisagree},
        {"slot past the image", "002 0x00200000 - 0x002008FF 2304 ",
         Reason::ReplacementOutsideImage},
        {"slot across the image end", "002 0x001FFF00 - 0x002007FF 2304 ",
         Reason::ReplacementOutsideImage},
        {"slot at the top of the address range", "002 0x7FFFFF00 - 0x7FFFFFFF 256 ",
         Reason::ReplacementOutsideImage},
        {"slot larger than the image", "002 0x00000000 - 0x7FFFFFFE 2147483647 ",
         Reason::ReplacementOutsideImage},
        {"start above 7FFFFFFF", "002 0x80000000 - 0x800008FF 2304 ", Reason::SlotCellsUnreadable},
        {"letter l in the start", "002 0x00l00000 - 0x001008FF 2304 ", Reason::SlotCellsUnreadable},
        {"size not decimal", "002 0x00002000 - 0x000028FF 23O4 ", Reason::SlotCellsUnreadable},
        {"same slot as row 001", "002 0x00001000 - 0x000010FF 256 ", Reason::ReplacementsOverlap},
        {"reaching into row 003", "002 0x00002000 - 0x000030FF 4352 ", Reason::ReplacementsOverlap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        Plan plan = {row("001 0x00001000 - 0x000010FF 256 ", "good.mmf", 256, folder)};
        PlanRow bad =
            row(c.slot ? c.slot : "002 0x00002000 - 0x000028FF 2304 ", "bad.mmf", 100, other);
        // The entry alone is too large here; the file on disk still has its 100 bytes.
        if (name == "entry larger than slot")
            bad.file = FileEntryText("bad.mmf", "3000");
        // The reverse: the entry still says 100, but the file now has one byte more than the slot.
        if (name == "file grew past its slot")
            other.Write("bad.mmf", std::string(2305, 'x'));
        // With an entry of 0 bytes the file entry fits the slot, so the refusal comes from the
        // slot being empty.
        if (name == "slot size 0")
            bad.file = FileEntryText("bad.mmf", "0");
        if (name == "missing file")
            bad.folder = folder.path(); // the same name in another folder does not count
        plan.push_back(bad);
        plan.push_back(row("003 0x00003000 - 0x000030FF 256 ", "late.mmf", 256, folder));

        const PreparedPlan prepared = PreparePlan(plan, kImageLength, "fw.bin");
        EXPECT_EQ(prepared.failure.reason, c.reason) << EnglishText(prepared.failure);
        EXPECT_TRUE(prepared.replacements.empty());
        EXPECT_TRUE(prepared.filesRead.empty());
        const std::string text = EnglishText(prepared.failure);
        // These two reasons concern a file and carry its full path; the others are recognised by
        // the slot label in the text.
        if (c.reason == Reason::NotFound || c.reason == Reason::ReplacementLargerThanSlot) {
            EXPECT_EQ(prepared.failure.file, bad.folder + "/bad.mmf");
        } else {
            EXPECT_NE(text.find("slot 002 ← bad.mmf"), std::string::npos) << text;
        }
        // An overlap involves two rows, so the message has to name the sound partner as well.
        if (c.reason == Reason::ReplacementsOverlap) {
            const char* partner =
                name == "same slot as row 001" ? "slot 001 ← good.mmf" : "slot 003 ← late.mmf";
            EXPECT_NE(text.find(partner), std::string::npos) << text;
        }
        other.Write("bad.mmf", std::string(100, 'x'));
    }
}

// The output of a raw image checks the whole plan, then reads one row at a time as it writes
// it: a file that grew past its slot in between is refused when it is read.
TEST_F(PreparePlanTest, CheckedRowsAreReadOneAtATimeAndCheckedAgain) {
    const Plan plan = {row("001 0x00001000 - 0x000010FF 256 ", "a.mmf", 10, folder),
                       row("002 0x00000100 - 0x000001FF 256 ", "b.mmf", 256, folder)};
    // CheckPlan yields extents and file paths but no contents. Both lists have the order of the
    // plan, and ReadPlanRow takes an index into it.
    const CheckedPlan checked = CheckPlan(plan, kImageLength, "fw.bin");
    ASSERT_FALSE(checked.failure) << EnglishText(checked.failure);
    ASSERT_EQ(checked.extents.size(), 2u);
    EXPECT_EQ(checked.extents[1].start, 0x100);
    EXPECT_EQ(checked.extents[1].label, "slot 002 ← b.mmf");
    EXPECT_EQ(checked.files,
              (std::vector<std::string>{folder.File("a.mmf"), folder.File("b.mmf")}));

    std::vector<std::uint8_t> bytes;
    ASSERT_FALSE(ReadPlanRow(checked, 0, bytes));
    EXPECT_EQ(bytes.size(), 256u);
    // The file has 10 bytes: index 9 is its last one, and index 10 is the first zero of the
    // padding.
    EXPECT_EQ(bytes[9], 10);
    EXPECT_EQ(bytes[10], 0);
    // One byte more than the slot holds. The earlier result in checked knows nothing of this
    // change, so ReadPlanRow has to compare the size again.
    folder.Write("b.mmf", std::string(257, 'x'));
    EXPECT_EQ(ReadPlanRow(checked, 1, bytes).reason, Reason::ReplacementLargerThanSlot);
    EXPECT_EQ(CheckPlan(plan, kImageLength, "fw.bin").failure.file, folder.File("b.mmf"))
        << "the present size is checked before any file is read";
}

// Whole messages are compared, so a change of wording has to be made here too. In the first,
// 0x00100000 + 20000 - 1 would be 0x00104E1F, not the end given.
TEST_F(PreparePlanTest, FailuresSayWhatDisagreesAndWhereTheImageEnds) {
    const Plan disagree = {row("001 0x00100000 - 0x001008FF 20000 ", "small.mmf", 100, folder)};
    EXPECT_EQ(EnglishText(PreparePlan(disagree, kImageLength, "fw.axf").failure),
              "slot 001 ← small.mmf: the slot's start 0x00100000, end 0x001008FF and size 20000 "
              "do not agree (the end must be the start plus the size minus 1), so the slot is "
              "not written");
    const Plan outside = {row("009 0x7FFFFF00 - 0x7FFFFFFF 256 ", "small.mmf", 100, folder)};
    EXPECT_EQ(EnglishText(PreparePlan(outside, 0x400000, "demo.bin").failure),
              "demo.bin: slot 009 ← small.mmf lies outside the image (0x7FFFFF00 to 0x7FFFFFFF; "
              "the image ends before 0x00400000)");
    Plan large = {row("002 0x00002000 - 0x000028FF 2304 ", "big.mmf", 100, folder)};
    folder.Write("big.mmf", std::string(3000, 'x'));
    EXPECT_EQ(EnglishText(PreparePlan(large, kImageLength, "fw.bin").failure),
              folder.File("big.mmf") +
                  ": the file holds 3000 bytes, more than the 2304 bytes of slot 002");
}

// Both folders hold a file of the same name and size. The first byte decides: 1 comes from the
// counting file, while the other one starts with 'W'.
TEST_F(PreparePlanTest, TheFileComesFromTheFolderItWasAddedFrom) {
    TempFolder other;
    Plan plan = {row("001 0x00001000 - 0x000010FF 256 ", "same.mmf", 16, folder)};
    other.Write("same.mmf", std::string(16, 'W'));
    const PreparedPlan prepared = PreparePlan(plan, kImageLength, "fw.bin");
    ASSERT_FALSE(prepared.failure) << EnglishText(prepared.failure);
    EXPECT_EQ(prepared.replacements[0].bytes[0], 1);
}

} // namespace
} // namespace vantrix

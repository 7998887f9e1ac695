#include "ringtones/plan_output.h"

#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrix {
namespace {

using testing::TempFolder;
using Bytes = std::vector<std::uint8_t>;

constexpr std::int64_t kImageLength = 0x200000;

class PreparePlanTest : public ::testing::Test {
protected:
    // A file of n counting bytes in folder, and a ticked plan row for it and the slot.
    PlanRow row(const std::string& slot, const std::string& name, std::size_t n,
                const TempFolder& in) {
        std::string bytes(n, '\0');
        for (std::size_t i = 0; i < n; ++i)
            bytes[i] = static_cast<char>(i + 1);
        in.Write(name, bytes);
        return {"001", FileEntryText(name, std::to_string(n)), slot, true, in.path()};
    }
    TempFolder folder;
};

TEST_F(PreparePlanTest, ASmallerFileIsPaddedWithZerosToTheSlot) {
    const Plan plan = {row("003 0x0012AB00 - 0x0012B3FF 2304 ", "ring.mmf", 1234, folder)};
    for (const PlanTarget target : {PlanTarget::S3File, PlanTarget::ArmImage}) {
        const PreparedPlan prepared = PreparePlan(plan, target, kImageLength);
        ASSERT_EQ(prepared.failure, PlanFailure::None) << prepared.error;
        ASSERT_EQ(prepared.replacements.size(), 1u);
        const Replacement& r = prepared.replacements[0];
        EXPECT_EQ(r.start, 0x12AB00);
        ASSERT_EQ(r.bytes.size(), 2304u);
        EXPECT_EQ(r.bytes[0], 1);
        EXPECT_EQ(r.bytes[1233], static_cast<std::uint8_t>(1234));
        EXPECT_EQ(Bytes(r.bytes.begin() + 1234, r.bytes.end()), Bytes(1070, 0));
    }
}

TEST_F(PreparePlanTest, OnlyTickedRowsWithBothEntriesInPlanOrder) {
    Plan plan = {row("001 0x00001000 - 0x000010FF 256 a", "a.mmf", 10, folder),
                 row("002 0x00002000 - 0x000020FF 256 b", "b.mmf", 20, folder),
                 row("003 0x00000100 - 0x000001FF 256 c", "c.mmf", 30, folder),
                 row("004 0x00003000 - 0x000030FF 256 d", "d.mmf", 40, folder)};
    plan[1].ticked = false;
    plan[3].file.clear(); // cleared after ticking
    const PreparedPlan prepared = PreparePlan(plan, PlanTarget::S3File, kImageLength);
    ASSERT_EQ(prepared.failure, PlanFailure::None) << prepared.error;
    ASSERT_EQ(prepared.replacements.size(), 2u);
    EXPECT_EQ(prepared.replacements[0].start, 0x1000);
    EXPECT_EQ(prepared.replacements[1].start, 0x100);
}

TEST_F(PreparePlanTest, AFaultyRowStopsTheWholePlan) {
    TempFolder other;
    struct Case {
        const char* name;
        PlanTarget target;
        PlanFailure failure;
    };
    const Case cases[] = {
        {"entry larger than slot", PlanTarget::S3File, PlanFailure::FileTooLarge},
        {"file grew past its slot", PlanTarget::ArmImage, PlanFailure::FileTooLarge},
        {"slot size 0", PlanTarget::S3File, PlanFailure::EmptySlot},
        {"missing file", PlanTarget::S3File, PlanFailure::Other},
        {"slot entry cut", PlanTarget::S3File, PlanFailure::Other},
        {"range larger than the size", PlanTarget::S3File, PlanFailure::Other},
        {"file larger than the range", PlanTarget::S3File, PlanFailure::FileTooLarge},
        {"slot past the image", PlanTarget::ArmImage, PlanFailure::Other},
        {"slot larger than the image", PlanTarget::S3File, PlanFailure::Other},
        {"start above 7FFFFFFF", PlanTarget::S3File, PlanFailure::Other},
    };
    for (const Case& c : cases) {
        const std::string name = c.name;
        Plan plan = {row("001 0x00001000 - 0x000010FF 256 ", "good.mmf", 256, folder)};
        PlanRow bad = row("002 0x00002000 - 0x000028FF 2304 ", "bad.mmf", 100, other);
        if (name == "entry larger than slot")
            bad.file = FileEntryText("bad.mmf", "3000");
        if (name == "file grew past its slot")
            other.Write("bad.mmf", std::string(2305, 'x'));
        if (name == "slot size 0") {
            bad.slot = "002 0x00002000 - 0x000028FF 0 ";
            bad.file = FileEntryText("bad.mmf", "0");
        }
        if (name == "missing file")
            bad.folder = folder.path(); // the same name in another folder does not count
        if (name == "slot entry cut")
            bad.slot = "002 0x00002000 - 0x000028FF";
        if (name == "range larger than the size")
            bad.slot = "002 0x00002000 - 0x000029FF 2304 ";
        if (name == "file larger than the range")
            bad.slot = "002 0x00002000 - 0x0000203F 2304 ";
        if (name == "slot past the image")
            bad.slot = "002 0x001FFF00 - 0x002007FF 2304 ";
        if (name == "slot larger than the image")
            bad.slot = "002 0x00000000 - 0x7FFFFFFF 2147483647 ";
        if (name == "start above 7FFFFFFF")
            bad.slot = "002 0x80000000 - 0x800008FF 2304 ";
        plan.push_back(bad);
        plan.push_back(row("003 0x00003000 - 0x000030FF 256 ", "late.mmf", 256, folder));
        const PreparedPlan prepared = PreparePlan(plan, c.target, kImageLength);
        EXPECT_EQ(prepared.failure, c.failure) << name << ": " << prepared.error;
        EXPECT_TRUE(prepared.replacements.empty()) << name;
        EXPECT_FALSE(prepared.error.empty()) << name;
        other.Write("bad.mmf", std::string(100, 'x'));
    }
}

TEST_F(PreparePlanTest, TheFileComesFromTheFolderItWasAddedFrom) {
    TempFolder other;
    Plan plan = {row("001 0x00001000 - 0x000010FF 256 ", "same.mmf", 16, folder)};
    other.Write("same.mmf", std::string(16, 'W'));
    const PreparedPlan prepared = PreparePlan(plan, PlanTarget::S3File, kImageLength);
    ASSERT_EQ(prepared.failure, PlanFailure::None) << prepared.error;
    EXPECT_EQ(prepared.replacements[0].bytes[0], 1);
}

} // namespace
} // namespace vantrix

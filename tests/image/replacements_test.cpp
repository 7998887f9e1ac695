#include "image/replacements.h"

#include "common/temp_folder.h"

#include <gtest/gtest.h>

namespace vantrix {
namespace {

using testing::FileSizeLimit;
using testing::ReadText;
using testing::TempFolder;

TEST(Replacements, OneS3FileHoldsEveryRangeInTheOrderGiven) {
    TempFolder folder;
    const std::vector<Replacement> list = {{0x200, {0xA1, 0x41, 0xA1, 0x42}}, {0x10, {0xFF}}};
    std::string error;
    ASSERT_TRUE(WriteReplacementsS3(list, folder.File("out.s3"), error)) << error;
    EXPECT_EQ(ReadText(folder.File("out.s3")), "S00600004844521B\r\n"
                                               "S30900000200A141A1422F\r\n"
                                               "S30600000010FFEA\r\n"
                                               "S705A002000058\r\n");
}

TEST(Replacements, AFailedOrStoppedListLeavesTheOlderFile) {
    TempFolder folder;
    const std::string path = folder.Write("out.s3", "older");
    const std::vector<Replacement> list = {{0, std::vector<std::uint8_t>(1 << 20, 1)},
                                           {1 << 20, std::vector<std::uint8_t>(1 << 20, 2)}};
    std::string error;
    EXPECT_FALSE(
        WriteReplacementsS3(list, path, error, [](std::int64_t, std::int64_t) { return false; }));
    EXPECT_NE(error.find("stopped"), std::string::npos);
    {
        const FileSizeLimit diskFull(1 << 20);
        EXPECT_FALSE(WriteReplacementsS3(list, path, error));
        EXPECT_NE(error.find(path + ": cannot write"), std::string::npos) << error;
    }
    EXPECT_FALSE(WriteReplacementsS3({}, path, error));
    EXPECT_EQ(ReadText(path), "older");
    EXPECT_EQ(folder.Listing(), "out.s3");
}

TEST(Replacements, PatchingIsAllOrNothing) {
    ImageState state;
    state.ImageBytes.assign(8, 0);
    const std::vector<Replacement> inside = {{0, {1, 2}}, {6, {7, 8}}};
    const std::vector<Replacement> oneOutside = {{0, {9}}, {7, {9, 9}}};
    const std::vector<Replacement> negative = {{-1, {9}}};
    EXPECT_FALSE(PatchReplacements(state, oneOutside));
    EXPECT_FALSE(PatchReplacements(state, negative));
    EXPECT_EQ(state.ImageBytes, ImageBuffer(8, 0));
    EXPECT_TRUE(PatchReplacements(state, inside));
    EXPECT_EQ(state.ImageBytes, (ImageBuffer{1, 2, 0, 0, 0, 0, 7, 8}));
}

} // namespace
} // namespace vantrix

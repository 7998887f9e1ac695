/*
 * Checks the two steps that change an image: copying bytes into the one held in memory, and saving
 * that one over its file. Patching goes byte by byte and keeps what it copied before an invalid
 * index, so a false result can still mean a changed image. Saving needs the file to exist already,
 * and a failed save must leave the older contents alone. The save tests share a fixture that sets
 * the path but creates no file, so each test lays down the one it needs.
 */
#include "image/image_patch.h"

#include "common/platform_files.h"
#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace vantrix {
namespace {

using Bytes = ImageBuffer;

struct PatchCase {
    const char* what;
    Bytes bytes;
    std::int32_t start;
    std::int32_t count;
    bool result;
    Bytes image; // after the patch, from 00 01 .. 07
};

TEST(PatchImage, CopiesUpToTheFirstInvalidIndex) {
    const Bytes eight = {0, 1, 2, 3, 4, 5, 6, 7};
    const Bytes ones(8, 0xA1);
    // Start 4 with count 5 fills indexes 4 to 7 and fails at 8. Start -1 fails at its first index,
    // so index 0 is not reached either. In the last case start plus count is 4294967294, which
    // does not fit in 32 signed bits, so a range check made with that sum would go wrong.
    const PatchCase cases[] = {
        {"the whole image", ones, 0, 8, true, ones},
        {"a range inside", ones, 2, 3, true, {0, 1, 0xA1, 0xA1, 0xA1, 5, 6, 7}},
        {"one byte past the end: all but the last copied",
         ones,
         4,
         5,
         false,
         {0, 1, 2, 3, 0xA1, 0xA1, 0xA1, 0xA1}},
        {"count beyond the source bytes",
         {0xB1, 0xB2},
         1,
         4,
         false,
         {0, 0xB1, 0xB2, 3, 4, 5, 6, 7}},
        {"count 0 changes nothing", ones, 0, 0, true, eight},
        {"negative count changes nothing", ones, 0, -3, true, eight},
        {"negative start", ones, -1, 2, false, eight},
        {"start at the length", ones, 8, 1, false, eight},
        {"start and count near the 32-bit limit", ones, INT32_MAX, INT32_MAX, false, eight},
    };
    for (const auto& c : cases) {
        ImageState state;
        state.ImageBytes = eight;
        EXPECT_EQ(PatchImage(state, c.bytes, c.start, c.count), c.result) << c.what;
        EXPECT_EQ(state.ImageBytes, c.image) << c.what;
    }
}

class SaveImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.ImageBytes = {0x10, 0x20, 0x30, 0x40};
        state.ImagePath = folder.File("image.axf");
    }
    testing::TempFolder folder;
    ImageState state;
};

TEST_F(SaveImageTest, WritesTheWholeImageOverTheFile) {
    folder.Write("image.axf", {0, 0, 0, 0});
    ASSERT_TRUE(SaveImage(state));
    EXPECT_EQ(testing::TempFolder::Read(state.ImagePath), state.ImageBytes);
}

// Four image bytes go over a file of six, so the file is neither cut to the image's length nor
// refused for its own.
TEST_F(SaveImageTest, AFileThatGrewKeepsItsExtraBytes) {
    folder.Write("image.axf", {0, 0, 0, 0, 0xEE, 0xFF});
    ASSERT_TRUE(SaveImage(state));
    EXPECT_EQ(testing::TempFolder::Read(state.ImagePath),
              (Bytes{0x10, 0x20, 0x30, 0x40, 0xEE, 0xFF}));
}

TEST_F(SaveImageTest, ARemovedFileFailsAndIsNotCreated) {
    EXPECT_FALSE(SaveImage(state));
    EXPECT_FALSE(std::filesystem::exists(state.ImagePath));
}

TEST_F(SaveImageTest, AReadOnlyFileFailsAndStaysAsItWas) {
    folder.Write("image.axf", {1, 2});
    std::filesystem::permissions(state.ImagePath, std::filesystem::perms::owner_read);
    // Some users, such as root, may write in spite of the permission bits, and then the refusal
    // cannot be provoked.
    if (::access(state.ImagePath.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "this user may write read-only files";
    }
    EXPECT_FALSE(SaveImage(state));
    EXPECT_EQ(testing::TempFolder::Read(state.ImagePath), (Bytes{1, 2}));
}

TEST_F(SaveImageTest, AFailingWriteIsReportedAndLeavesTheFileAsItWas) {
    folder.Write("image.axf", {1, 2});
    state.ImageBytes.assign(1 << 20, 0x55);
    if (!vantrix::testing::kFullDiskOnDemand)
        GTEST_SKIP() << "no full disk on demand here";
    {
        // The image is 1048576 bytes against a limit of 4096, so the write cannot complete. The
        // block ends the limit before the checks below run.
        const testing::FileSizeLimit diskFull(4096);
        EXPECT_FALSE(SaveImage(state));
    }
    EXPECT_EQ(testing::TempFolder::Read(state.ImagePath), (Bytes{1, 2}));
    // Exactly one entry means that the failed save left no extra file beside the image.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("")), {}), 1);
    state.ImagePath = "/dev/full"; // no regular file: never written
    EXPECT_FALSE(SaveImage(state));
}

TEST_F(SaveImageTest, TheFileKeepsItsPermissions) {
    if (!vantrix::testing::kPermissionBits)
        GTEST_SKIP() << "no permission bits here";
    folder.Write("image.axf", {0, 0, 0, 0});
    // 0640 differs from the 0644 that a new file gets under the common umask of 022, so a mode
    // that was not carried over would show.
    std::filesystem::permissions(state.ImagePath, std::filesystem::perms(0640));
    ASSERT_TRUE(SaveImage(state));
    EXPECT_EQ(std::filesystem::status(state.ImagePath).permissions(), std::filesystem::perms(0640));
}

} // namespace
} // namespace vantrix

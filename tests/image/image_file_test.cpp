/*
 * Checks how opening an image file fills an ImageState with its bytes, path, type and search
 * position, and what version text comes out of it. The fixture first opens a small image and
 * leaves a search midway in it, so the tests built on it start from a state that already holds
 * something. A successful opening replaces that state and puts the search back to 0, while a
 * refused one must leave it as it was. A separate table checks that the type follows from the path
 * alone.
 */
#include "image/image_file.h"

#include "common/platform_files.h"
#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vantrix {
namespace {

using Bytes = ImageBuffer;

// length bytes of 0xEE with each text laid at its offset.
Bytes ImageWith(std::size_t length,
                std::initializer_list<std::pair<std::size_t, std::string>> texts) {
    Bytes image(length, 0xEE);
    for (const auto& [offset, text] : texts) {
        // Nothing here checks the length, so offset plus text size must not pass it. The tightest
        // use lays 25 characters at offset 100 in an image of 125 bytes.
        std::copy(text.begin(), text.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    return image;
}

class OpenImageTest : public ::testing::Test {
protected:
    // The image held before each opening: an ARM image, with a search that stopped midway.
    void SetUp() override {
        previousPath = folder.Write("previous.axf", {1, 2, 3});
        ASSERT_EQ(OpenImage(state, previousPath).status, OpenStatus::Opened);
        // Since a successful opening sets the position to 0, the 2 left here tells a kept search
        // from a reset one.
        state.search = {2, 2};
    }

    // Leaves out the search position, so tests that expect a refusal compare SearchPos with 2
    // themselves.
    void ExpectPreviousImageKept() const {
        EXPECT_EQ(state.ImageBytes, (Bytes{1, 2, 3}));
        EXPECT_EQ(state.ImagePath, previousPath);
        EXPECT_EQ(state.ImageType, "asf");
        EXPECT_TRUE(state.ImageLoaded);
    }

    testing::TempFolder folder;
    ImageState state;
    std::string previousPath;
};

TEST_F(OpenImageTest, VersionTextIsFoundByEitherMarker) {
    struct Case {
        const char* what;
        Bytes image;
        std::string version;
    };
    // The version is 8 bytes long. After "VersionString:" at 100 come 14 marker bytes and 3
    // skipped ones, so it fills 117 to 124 and just fits an image of 125 bytes. With "Rev S" at 40
    // it fills 28 to 35. The text with zero bytes is built with an explicit length of 25, because
    // a plain literal would end at the first zero.
    const Case cases[] = {
        {"after VersionString:, three bytes on",
         ImageWith(200, {{100, "VersionString:abcV1.23.45"}}), "V1.23.45"},
        {"VersionString: wins over an earlier Rev S",
         ImageWith(200, {{28, "REVTEXT1"}, {40, "Rev S"}, {100, "VersionString:abcV1.23.45"}}),
         "V1.23.45"},
        {"Rev S alone: the 8 bytes 12 to 5 before it",
         ImageWith(100, {{28, "REVTEXT1wxyz"}, {40, "Rev S"}}), "REVTEXT1"},
        {"Rev S at 12 reaches offset 0 exactly", ImageWith(30, {{0, "ABCDEFGH"}, {12, "Rev S"}}),
         "ABCDEFGH"},
        {"text ending at the last byte", ImageWith(125, {{100, "VersionString:abcV1.23.45"}}),
         "V1.23.45"},
        {"zero bytes stay inside the text",
         ImageWith(200, {{100, std::string("VersionString:abcV1\0\0\0\0\0Z", 25)}}),
         std::string("V1\0\0\0\0\0Z", 8)},
    };
    for (const auto& c : cases) {
        const OpenResult result = OpenImage(state, folder.Write("image.bin", c.image));
        EXPECT_EQ(result.status, OpenStatus::Opened) << c.what;
        EXPECT_TRUE(result.versionFound) << c.what;
        EXPECT_EQ(result.version, c.version) << c.what;
        EXPECT_EQ(state.search.SearchPos, 0) << c.what;
    }
}

// A missing marker is no failure: the image still opens, with versionFound false and an empty
// version.
TEST_F(OpenImageTest, ImageWithoutMarkerOpensWithoutVersion) {
    const Bytes image =
        ImageWith(64, {{0, "VersionString:abcV1.23.45"}}); // offset 0 is not searched
    const std::string path = folder.Write("dump.BIN", image);
    const OpenResult result = OpenImage(state, path);
    EXPECT_EQ(result.status, OpenStatus::Opened);
    EXPECT_FALSE(result.versionFound);
    EXPECT_EQ(result.version, "");
    EXPECT_EQ(result.type, "bin");
    EXPECT_EQ(state.ImageBytes, image);
    EXPECT_EQ(state.ImageLength(), 64);
    EXPECT_EQ(state.ImagePath, path);
    EXPECT_EQ(state.ImageType, "bin");
    EXPECT_TRUE(state.ImageLoaded);
    EXPECT_EQ(state.search.SearchPos, 0);
}

TEST_F(OpenImageTest, VersionReachingOutsideTheImageIsRefusedAndKeepsThePreviousImage) {
    struct Case {
        const char* what;
        Bytes image;
    };
    // The first case would start at 5 - 12 = -7. The second would need bytes 117 to 124 of an
    // image that ends at 119. Both are refused although the path ends in .txt, so the version
    // check does not depend on the type.
    const Case cases[] = {
        {"Rev S at 5", ImageWith(64, {{5, "Rev S"}})},
        // Rev S would give a valid text, but probe 2 is not tried once probe 1 has matched.
        {"VersionString: 20 bytes before the end",
         ImageWith(120, {{28, "REVTEXT1"}, {40, "Rev S"}, {100, "VersionString:abcV1"}})},
    };
    for (const auto& c : cases) {
        const std::string path = folder.Write("notes.txt", c.image);
        const OpenResult result = OpenImage(state, path);
        EXPECT_EQ(result.status, OpenStatus::VersionOutOfImage) << c.what;
        EXPECT_FALSE(result.versionFound) << c.what;
        EXPECT_EQ(result.failure.file, path) << c.what;
        ExpectPreviousImageKept();
        EXPECT_EQ(state.search.SearchPos, 2) << c.what;
    }
}

// The fixture's image had set ImageLoaded, so the false seen here comes from this opening, which
// still replaces the bytes and the type.
TEST_F(OpenImageTest, OtherTypeIsHeldButNotLoaded) {
    const OpenResult result = OpenImage(state, folder.Write("notes.txt", {9, 9}));
    EXPECT_EQ(result.status, OpenStatus::Opened);
    EXPECT_EQ(result.type, "other");
    EXPECT_EQ(state.ImageType, "other");
    EXPECT_FALSE(state.ImageLoaded);
    EXPECT_EQ(state.ImageBytes, (Bytes{9, 9}));
}

TEST_F(OpenImageTest, UnreadableFilesKeepThePreviousImage) {
    std::filesystem::create_directory(folder.File("folder.bin"));
    const std::string fifo = testing::MakePipe(folder.File("pipe.bin"));
    ASSERT_FALSE(fifo.empty());
    const std::string tooLarge = folder.File("huge.bin");
    folder.Write("huge.bin", ImageBuffer{});
    // 0x80000000 is one more than a signed 32-bit length can hold. The file has to exist before it
    // can be grown, hence the empty write above.
    testing::GrowSparse(tooLarge, 0x80000000); // nothing is read

    struct Case {
        std::string path;
        OpenStatus status;
    };
    const Case cases[] = {
        {folder.Write("empty.bin", ImageBuffer{}), OpenStatus::Empty},
        {folder.File("missing.bin"), OpenStatus::CannotRead},
        {folder.File("folder.bin"), OpenStatus::CannotRead},
        {fifo, OpenStatus::CannotRead}, // refused at once instead of waiting for a writer
        {testing::kDeviceName, OpenStatus::CannotRead},
        {tooLarge, OpenStatus::TooLarge},
    };
    for (const auto& c : cases) {
        const OpenResult result = OpenImage(state, c.path);
        EXPECT_EQ(result.status, c.status) << c.path;
        EXPECT_TRUE(result.failure) << c.path;
        EXPECT_EQ(result.failure.file, c.path);
        ExpectPreviousImageKept();
        EXPECT_EQ(state.search.SearchPos, 2) << c.path; // nothing was searched
    }
}

// Upper and lower case count alike: n gives "bin" and f gives "asf", whatever stands before them.
// A trailing space or an empty path falls through to "other".
TEST(TypeOfPath, OnlyTheLastCharacterCounts) {
    const std::pair<const char*, const char*> cases[] = {
        {"/fw/firmware.bin", "bin"}, {"/fw/dump.xyn", "bin"},     {"/fw/dump.BIN", "bin"},
        {"/fw/image.axf", "asf"},    {"/fw/kernel.elf", "asf"},   {"/fw/IMAGE.AXF", "asf"},
        {"/fw/notes.txt", "other"},  {"/fw/image.bin ", "other"}, {"", "other"},
    };
    for (const auto& [path, type] : cases) {
        EXPECT_EQ(TypeOfPath(path), type) << path;
    }
}

} // namespace
} // namespace vantrix

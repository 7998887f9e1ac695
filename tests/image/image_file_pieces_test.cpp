#include "image/image_file_pieces.h"

#include "common/image_pieces.h"
#include "common/temp_folder.h"
#include "image/find_hex_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace vantrix {
namespace {

using testing::OpenPieces;
using testing::TempFolder;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kPieceSizes[] = {1, 2, 3, 5, 16, 64, 1000};

Bytes RandomBytes(std::mt19937& random, std::size_t size, int alphabet = 256) {
    Bytes bytes(size);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(0x41 + random() % alphabet);
    return bytes;
}

// Steps forward by little and by much, back, far ahead, asking for few bytes and for many:
// every answer is the file's own bytes from the offset asked, at least as many as asked for.
TEST(ImageFilePieces, BytesAtAnyOffsetAreTheFileBytes) {
    const TempFolder folder;
    std::mt19937 random(7);
    const Bytes file = RandomBytes(random, 300);
    for (const std::size_t pieceBytes : kPieceSizes) {
        const auto image = OpenPieces(folder, file, pieceBytes);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->length(), 300);
        std::int64_t offset = 0;
        for (int call = 0; call < 3000; ++call) {
            const int move = static_cast<int>(random() % 10);
            offset = move < 6   ? offset + static_cast<std::int64_t>(random() % 4)
                     : move < 8 ? offset - static_cast<std::int64_t>(random() % 20)
                                : static_cast<std::int64_t>(random() % 300);
            offset = std::clamp<std::int64_t>(offset, 0, 299);
            const std::size_t want = 1 + random() % (move == 9 ? 200 : 9);
            const std::span<const std::uint8_t> bytes = image->bytesAt(offset, want);
            ASSERT_GE(bytes.size(), std::min<std::size_t>(want, 300 - offset))
                << "piece " << pieceBytes << ", call " << call;
            ASSERT_LE(offset + std::ssize(bytes), 300);
            ASSERT_TRUE(std::equal(bytes.begin(), bytes.end(), file.begin() + offset))
                << "piece " << pieceBytes << ", call " << call << ", offset " << offset;
        }
        EXPECT_FALSE(image->failure());
        EXPECT_TRUE(image->bytesAt(300, 1).empty());
        EXPECT_TRUE(image->bytesAt(-1, 1).empty());
    }
}

// Every occurrence, as repeated calls walk through them.
std::vector<std::int32_t> AllMatches(ImageSource& image, const std::string& pattern) {
    std::vector<std::int32_t> found;
    SearchState search;
    while (FindHexPattern(image, pattern, search))
        found.push_back(search.FoundPos);
    return found;
}

TEST(ImageFilePieces, APatternAcrossEveryBoundaryIsFoundOnce) {
    const TempFolder folder;
    for (const std::size_t pieceBytes : {4, 7, 16}) {
        for (std::int32_t at = 1; at + 4 <= 40; ++at) {
            Bytes file(40, 0x4D); // runs of the first byte on both sides of the match
            file[static_cast<std::size_t>(at) + 3] = 0x44;
            const auto image = OpenPieces(folder, file, pieceBytes);
            EXPECT_EQ(AllMatches(*image, "4D4D4D44"), std::vector<std::int32_t>{at})
                << "piece " << pieceBytes << ", match at " << at;
        }
    }
}

std::string HexOf(const Bytes& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const std::uint8_t b : bytes)
        hex += {digits[b >> 4], digits[b & 0x0F]};
    return hex;
}

// Random images of few distinct bytes (so that matches overlap and pile up), patterns from one
// byte to longer than a piece and the margin: the pieces give what the whole image gives.
TEST(ImageFilePieces, SearchesFindWhatTheWholeImageGives) {
    const TempFolder folder;
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        const Bytes file = RandomBytes(random, 1 + random() % 400, 1 + static_cast<int>(round % 3));
        const Bytes needle =
            RandomBytes(random, 1 + random() % 24, 1 + static_cast<int>(round % 3));
        const std::size_t pieceBytes = kPieceSizes[random() % std::size(kPieceSizes)];
        ImageInMemory whole(file);
        const auto pieces = OpenPieces(folder, file, pieceBytes);
        ASSERT_EQ(AllMatches(*pieces, HexOf(needle)), AllMatches(whole, HexOf(needle)))
            << "round " << round << ", piece " << pieceBytes;
        EXPECT_FALSE(pieces->failure());
    }
}

struct LengthChange {
    const char* what;
    std::uintmax_t newLength;
};

// The file is opened at 1000 bytes, then cut or lengthened before the search reads it all.
TEST(ImageFilePieces, AFileThatShrinksOrGrowsMeanwhileStopsTheBytes) {
    const TempFolder folder;
    const LengthChange changes[] = {
        {"shrinks", 500}, {"shrinks by a byte", 999}, {"grows", 1010}, {"grows by a byte", 1001}};
    for (const LengthChange& change : changes) {
        const Bytes file(1000, 0x11);
        const auto image = OpenPieces(folder, file, 64);
        ASSERT_TRUE(image->bytesAt(0, 1).size() >= 1); // the first piece is read
        std::filesystem::resize_file(folder.File("image.bin"), change.newLength);
        SearchState search{5, 5};
        EXPECT_FALSE(FindHexPattern(*image, "4D", search)) << change.what;
        EXPECT_EQ(search.SearchPos, 5) << change.what; // a failure, not the end of a pass
        EXPECT_EQ(image->failure().reason, Reason::FileLengthChanged) << change.what;
        EXPECT_EQ(image->failure().file, folder.File("image.bin"));
        EXPECT_EQ(image->failure().values,
                  (std::vector<std::string>{"1000", std::to_string(change.newLength)}));
        EXPECT_TRUE(image->bytesAt(0, 1).empty()) << "no bytes after a failure";
    }
}

TEST(ImageFilePieces, OpensWhatReadImageFileOpens) {
    const TempFolder folder;
    EXPECT_EQ(ImageFilePieces::Open(folder.Write("empty.bin", "")).failure.reason,
              Reason::FileEmpty);
    EXPECT_EQ(ImageFilePieces::Open(folder.path()).failure.reason, Reason::IsFolder);
    EXPECT_EQ(ImageFilePieces::Open(folder.File("none.bin")).failure.reason, Reason::NotFound);
    const ImageFilePieces::Opened opened = ImageFilePieces::Open(folder.Write("one.bin", "A"));
    ASSERT_TRUE(opened.image);
    EXPECT_FALSE(opened.failure);
    EXPECT_EQ(opened.image->length(), 1);
}

} // namespace
} // namespace vantrix

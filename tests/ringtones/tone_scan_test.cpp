#include "ringtones/tone_scan.h"

#include "common/image_pieces.h"
#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Lays the magic MMMD and the big-endian length field at offset, clipped to the image.
void PutTone(Bytes& image, std::size_t offset, std::uint32_t field) {
    const std::uint8_t header[8] = {0x4D,
                                    0x4D,
                                    0x4D,
                                    0x44,
                                    static_cast<std::uint8_t>(field >> 24),
                                    static_cast<std::uint8_t>(field >> 16),
                                    static_cast<std::uint8_t>(field >> 8),
                                    static_cast<std::uint8_t>(field)};
    for (std::size_t i = 0; i < 8 && offset + i < image.size(); ++i) {
        image[offset + i] = header[i];
    }
}

struct Listed {
    std::string start;
    std::string end;
    std::string size;
};

// The rows, numbered 001 upward, with empty notes.
void ExpectRows(const std::vector<ToneRow>& rows, const std::vector<Listed>& expected) {
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        char number[24];
        std::snprintf(number, sizeof number, "%03zu", i + 1);
        EXPECT_EQ(rows[i].number, number);
        EXPECT_EQ(rows[i].start, expected[i].start) << "row " << number;
        EXPECT_EQ(rows[i].end, expected[i].end) << "row " << number;
        EXPECT_EQ(rows[i].size, expected[i].size) << "row " << number;
        EXPECT_EQ(rows[i].note, "") << "row " << number;
    }
}

std::vector<ToneRow> Scan(const Bytes& image) {
    SearchState search;
    return ScanTones(image, search);
}

TEST(ScanTones, ListsOnlySizesFrom101To99999) {
    Bytes image(0x600, 0x00);
    PutTone(image, 0x100, 92);    // size 100
    PutTone(image, 0x200, 93);    // size 101
    PutTone(image, 0x300, 99991); // size 99999, ends far past the image
    PutTone(image, 0x400, 99992); // size 100000
    PutTone(image, 0x480, 0x80000000);
    PutTone(image, 0x500, 0xFFFFFFFF); // 8 + field does not wrap to a small size
    ExpectRows(Scan(image),
               {{"0x00000200", "0x00000264", "101"}, {"0x00000300", "0x0001899E", "99999"}});
}

TEST(ScanTones, RowCellsOfAToneAt0x1234) {
    Bytes image(0x2000, 0xFF);
    PutTone(image, 0x1234, 2304 - 8);
    ExpectRows(Scan(image), {{"0x00001234", "0x00001B33", "2304"}});
}

TEST(ScanTones, BackToBackAndNestedMagicsAreEachExamined) {
    Bytes image(0x1000, 0x00);
    PutTone(image, 0x10, 200 - 8);
    PutTone(image, 0x10 + 200, 1000 - 8);
    PutTone(image, 0x10 + 200 + 0x40, 300 - 8); // inside the second tone
    ExpectRows(Scan(image), {{"0x00000010", "0x000000D7", "200"},
                             {"0x000000D8", "0x000004BF", "1000"},
                             {"0x00000118", "0x00000243", "300"}});
}

TEST(ScanTones, MagicsAtTheEdgesOfTheImage) {
    const std::pair<std::size_t, bool> cases[] = {
        {0, false},         // offset 0 is never searched
        {0x100 - 8, true},  // field just inside: listed, its end past the image
        {0x100 - 7, false}, // field cut short by the end
        {0x100 - 4, false}, // magic alone
    };
    for (const auto& [offset, listed] : cases) {
        Bytes image(0x100, 0x00);
        PutTone(image, offset, 500);
        const auto rows = Scan(image);
        EXPECT_EQ(rows.size(), listed ? 1u : 0u) << offset;
        if (listed && !rows.empty()) {
            EXPECT_EQ(rows[0].end, "0x000002F3");
        }
    }
}

TEST(ScanTones, AnImageWithoutMagicGivesNoRows) {
    EXPECT_TRUE(Scan(Bytes(4096, 0x4D)).empty());
    EXPECT_TRUE(Scan(Bytes{}).empty());
}

TEST(ScanTones, StartsFromTheImageStartWhateverSearchRanBefore) {
    Bytes image(0x400, 0x00);
    PutTone(image, 0x100, 200);
    SearchState search{0x300, 0x300}; // a text search that stopped midway
    EXPECT_EQ(ScanTones(image, search).size(), 1u);
    EXPECT_EQ(search.SearchPos, 0);
}

TEST(ScanTones, StopsAtTheListLimit) {
    Bytes image(8 * 33000 + 8, 0x00);
    for (std::size_t offset = 8; offset + 8 <= image.size(); offset += 8) {
        PutTone(image, offset, 93);
    }
    const auto rows = Scan(image);
    ASSERT_EQ(rows.size(), 32767u);
    EXPECT_EQ(rows.back().number, "32767");
    EXPECT_EQ(rows.back().start, "0x0003FFF8");
}

TEST(ScanTones, ReportsEachMagicAndStopsWhenAsked) {
    Bytes image(0x400, 0x00);
    PutTone(image, 0x100, 200);
    PutTone(image, 0x200, 50); // too small, still reported
    PutTone(image, 0x300, 200);
    std::vector<std::int64_t> seen;
    SearchState search;
    const auto rows = ScanTones(image, search, [&](std::int64_t done, std::int64_t total) {
        EXPECT_EQ(total, 0x400);
        seen.push_back(done);
        return seen.size() < 2;
    });
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0x100, 0x200}));
    EXPECT_EQ(rows.size(), 1u);
}

TEST(ToneSize, ReadsTheBigEndianFieldInsideTheImageOnly) {
    Bytes image(16, 0x00);
    PutTone(image, 4, 0x01020304);
    EXPECT_EQ(ToneSize(image, 4), 8 + 0x01020304);
    EXPECT_EQ(ToneSize(image, 8), 8); // the last offset whose field is inside
    EXPECT_EQ(ToneSize(image, 9), std::nullopt);
    EXPECT_EQ(ToneSize(image, -1), std::nullopt);
    PutTone(image, 0, 0xFFFFFFFF);
    EXPECT_EQ(ToneSize(image, 0), std::int64_t{8} + 0xFFFFFFFF);
}

// The header's eight bytes (magic, then length field) across every boundary of small pieces:
// the pieces list the tone as the whole image does.
TEST(ScanTones, AHeaderAcrossEveryPieceBoundaryIsListed) {
    const testing::TempFolder folder;
    for (const std::size_t pieceBytes : {3, 8, 16}) {
        for (std::size_t at = 1; at + 8 <= 48; ++at) {
            Bytes image(48, 0x4D);
            PutTone(image, at, 200 - 8);
            const auto pieces = testing::OpenPieces(folder, image, pieceBytes);
            SearchState search;
            const std::vector<ToneRow> rows = ScanTones(*pieces, search);
            EXPECT_EQ(rows, Scan(image)) << "piece " << pieceBytes << ", header at " << at;
            EXPECT_EQ(rows.size(), 1u) << "piece " << pieceBytes << ", header at " << at;
        }
    }
}

// Random images thick with magics (whole, cut short, nested, at the end) and length fields
// of every kind: the pieces give the rows the whole image gives.
TEST(ScanTones, PiecesListWhatTheWholeImageLists) {
    const testing::TempFolder folder;
    std::mt19937 random(3);
    for (int round = 0; round < 200; ++round) {
        Bytes image(1 + random() % 2000);
        for (std::uint8_t& b : image)
            b = static_cast<std::uint8_t>(random() % 4 == 0 ? 0x4D : random() % 3);
        for (int tone = static_cast<int>(random() % 12); tone > 0; --tone)
            PutTone(image, random() % image.size(),
                    static_cast<std::uint32_t>(random() % 3 == 0 ? random() : random() % 400));
        const std::size_t pieceBytes = 1 + random() % 64;
        const auto pieces = testing::OpenPieces(folder, image, pieceBytes);
        SearchState search;
        EXPECT_EQ(ScanTones(*pieces, search), Scan(image))
            << "round " << round << ", piece " << pieceBytes;
        EXPECT_FALSE(pieces->failure());
    }
}

} // namespace
} // namespace vantrix

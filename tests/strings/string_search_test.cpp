/*
 * Searches an image for a text given as hex digits and reports each hit with the length of its
 * string, counted from the hit up to the next zero byte. The position lives in a search state and
 * the number of hits in a counter, both owned by the caller and carried from one call to the next.
 * A call that finds nothing further sets the position back to 0, so the call after it begins a new
 * pass. The later tests read the image in small pieces and demand the same results as from the
 * whole image.
 */
#include "strings/string_search.h"

#include "common/image_pieces.h"
#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An image of fill bytes (never zero) with bytes placed at offset.
Bytes ImageWith(std::size_t size, std::size_t offset, const Bytes& bytes) {
    // The copy does not check for room, so offset plus the number of bytes must not exceed the
    // size.
    Bytes image(size, 0x55);
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
    return image;
}

// One hit as a user would see it: start and end are offsets with the end inclusive, and the size
// is text because it can carry a half.
struct FoundCase {
    const char* what;
    Bytes image;
    const char* text;
    TextEncoding encoding;
    std::int32_t start;
    std::int32_t end;
    const char* size;
};

// The size describes the string, not the text searched for. Looking for "AB" in the six bytes A1
// 41 A1 42 A1 43 gives the end 0x205 and size 3. With the extra byte 4E behind "AB" there are 5
// bytes, hence 2.5. In the handset form Chinese characters are two bytes each, 4E 2D for "中", so
// the four bytes from 0x10 to 0x13 make size 2.
TEST(StringFinder, ReportsStartEndAndSize) {
    const CodePage gbk;
    const FoundCase cases[] = {
        {"single-byte ABC", ImageWith(0x400, 0x100, {0x41, 0x42, 0x43, 0x00}), "ABC",
         TextEncoding::SingleByte, 0x100, 0x102, "3"},
        {"handset AB", ImageWith(0x400, 0x200, {0xA1, 0x41, 0xA1, 0x42, 0x00}), "AB",
         TextEncoding::Handset, 0x200, 0x203, "2"},
        {"the size runs to the zero byte, past the text",
         ImageWith(0x400, 0x200, {0xA1, 0x41, 0xA1, 0x42, 0xA1, 0x43, 0x00}), "AB",
         TextEncoding::Handset, 0x200, 0x205, "3"},
        {"an odd byte count shows a half",
         ImageWith(0x400, 0x80, {0xA1, 0x41, 0xA1, 0x42, 0x4E, 0x00}), "AB", TextEncoding::Handset,
         0x80, 0x84, "2.5"},
        {"an odd count rounds half to even upward too",
         ImageWith(0x400, 0x80, {0xA1, 0x41, 0xA1, 0x42, 0xA1, 0x43, 0x4E, 0x00}), "AB",
         TextEncoding::Handset, 0x80, 0x86, "3.5"},
        {"Chinese in GBK", ImageWith(0x400, 0x300, {0xD6, 0xD0, 0xCE, 0xC4, 0x00}), "中文",
         TextEncoding::SingleByte, 0x300, 0x303, "4"},
        {"Chinese in the handset form",
         ImageWith(0x400, 0x10, {0x4E, 0x2D, 0x65, 0x87, 0x00, 0x00}), "中", TextEncoding::Handset,
         0x10, 0x13, "2"},
    };
    for (const FoundCase& c : cases) {
        // The pattern must be in the same encoding as the bytes of the case: the finder compares
        // bytes only and knows nothing of encodings.
        const std::string pattern = c.encoding == TextEncoding::Handset
                                        ? TextToHandsetHex(c.text, gbk)
                                        : TextToAnsiHex(c.text, gbk);
        StringFinder finder(c.image, pattern);
        // Fresh for every case, which is why the first hit is expected to be counted as 1.
        SearchState search;
        int count = 0;
        const std::optional<FoundString> found = finder.next(search, count);
        ASSERT_TRUE(found) << c.what;
        EXPECT_EQ(found->start, c.start) << c.what;
        EXPECT_EQ(found->end(), c.end) << c.what;
        EXPECT_EQ(SizeText(*found, c.encoding), c.size) << c.what;
        EXPECT_EQ(count, 1) << c.what;
    }
}

// Four calls on one state: two hits, a miss that ends the pass with the count still at 2, then the
// first hit again with the count back at 1.
TEST(StringFinder, PressesWalkThroughAPassThenStartOver) {
    Bytes image = ImageWith(0x400, 0x100, {'H', 'i', 0x00});
    // Copies the zero byte as well. The string here is "Hi!", longer than the pattern, and it is
    // reported only because a zero ends it.
    std::copy_n("Hi!\0", 4, image.begin() + 0x300);
    // 48 and 69 are the codes of 'H' and 'i'.
    StringFinder finder(image, "4869");
    SearchState search;
    int count = 0;
    const struct {
        std::int32_t start; // -1: no further occurrence
        int count;
    } presses[] = {{0x100, 1}, {0x300, 2}, {-1, 2}, {0x100, 1}};
    for (const auto& press : presses) {
        const std::optional<FoundString> found = finder.next(search, count);
        if (press.start < 0) {
            EXPECT_FALSE(found);
            // Position 0 is what makes the next call start a new pass.
            EXPECT_EQ(search.SearchPos, 0);
        } else {
            ASSERT_TRUE(found);
            EXPECT_EQ(found->start, press.start);
        }
        EXPECT_EQ(count, press.count);
    }
}

TEST(StringFinder, PassesOverOccurrencesThatNoZeroByteEnds) {
    // Two hits without a zero after them: the search ends, but both were counted.
    Bytes image = ImageWith(0x100, 0x40, {'a', 'b', 0x00});
    // Gives hits at 0xF0 and 0xF2, followed by nonzero fill up to the end of the image.
    std::copy_n("abab", 4, image.begin() + 0xF0);
    StringFinder finder(image, "6162");
    SearchState search;
    int count = 0;
    ASSERT_TRUE(finder.next(search, count));
    EXPECT_FALSE(finder.next(search, count));
    // One hit at 0x40 was reported and two more were counted without being reported, so the count
    // can exceed the number of strings handed out.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(search.SearchPos, 0);

    // The hit at the very end of the image.
    const Bytes tail = ImageWith(0x10, 0x0E, {'a', 'b'});
    SearchState fresh;
    EXPECT_FALSE(StringFinder(tail, "6162").next(fresh, count));
    // The counter still held 3 from the search above. A fresh state starts a new pass, which sets
    // the count anew before the hit at 0x0E is counted.
    EXPECT_EQ(count, 1);
}

TEST(StringFinder, HitsInsideOneStringAllEndAtItsZeroByte) {
    // Overlapping hits share one string; the next string has its own zero.
    const Bytes image = {0x55, 'a', 'a', 'a', 'a', 0x00, 'x', 'a', 'a', 0x00, 'a', 'a'};
    StringFinder finder(image, "6161");
    SearchState search;
    int count = 0;
    // Start and length. The search moves on by one byte after a hit, not by the pattern length, so
    // "aaaa" at 1 to 4 gives hits at 1, 2 and 3. All end at the zero at 5, which leaves lengths 4,
    // 3 and 2. The hit at 7 ends at the zero at 9.
    const std::pair<std::int32_t, std::int32_t> expected[] = {{1, 4}, {2, 3}, {3, 2}, {7, 2}};
    for (const auto& [start, length] : expected) {
        const std::optional<FoundString> found = finder.next(search, count);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->start, start);
        EXPECT_EQ(found->length, length);
    }
    // The last "aa", at 10, runs to the end of the image without a zero, so it ends the pass.
    EXPECT_FALSE(finder.next(search, count));
    // Starting over after a reset must not trust what the previous pass learnt.
    ASSERT_TRUE(finder.next(search, count));
    // The second hit of the new pass is at 2, and its zero is at 5 again: 5 - 2 = 3.
    EXPECT_EQ(finder.next(search, count)->length, 3);
}

TEST(StringFinder, NoImageOrNoPatternFindsNothing) {
    // Starts as if in the middle of a pass, so that the reset to 0 can be seen.
    SearchState search{5, 5};
    int count = 7;
    EXPECT_FALSE(StringFinder({}, "41").next(search, count));
    EXPECT_EQ(search.SearchPos, 0) << "the next search starts a new pass";
    const Bytes image(16, 0x41);
    // An empty pattern matches nowhere rather than at every offset.
    EXPECT_FALSE(StringFinder(image, "").next(search, count));
}

TEST(SearchPass, ANewTextOrEncodingStartsOverFromTheImageStart) {
    // "Hi" in the handset form at 0x20, single-byte at 0x40 and 0x60, "Yo" in the handset form
    // at 0x10: before all the others, so only a new pass finds it.
    Bytes image(0x80, 0x55);
    // Places a block without checking for room. The last one, at 0x60, ends well before 0x80.
    const auto put = [&image](std::size_t at, const Bytes& bytes) {
        std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    };
    put(0x10, {0xA1, 'Y', 0xA1, 'o', 0x00, 0x00});
    put(0x20, {0xA1, 'H', 0xA1, 'i', 0x00, 0x00});
    put(0x40, {'H', 'i', 0x00});
    put(0x60, {'H', 'i', 0x00});
    const CodePage gbk;
    SearchState search;
    // Remembers what was searched for last and holds the count. It has to be passed in together
    // with the same search state each time.
    SearchPass pass;
    // Each press builds on the one before. Changing only the encoding restarts the count at 1 and
    // finds 0x40; the handset "Hi" at 0x20 does not match there, because 0xA1 stands between its
    // letters. "Yo" at 0x10 lies before the position reached by then. Once it has no further hit,
    // the count stays at 1 and the same text begins again.
    const struct {
        const char* text;
        TextEncoding encoding;
        std::int32_t start; // -1: none further
        int count;
    } presses[] = {
        {"Hi", TextEncoding::Handset, 0x20, 1},    {"Hi", TextEncoding::SingleByte, 0x40, 1},
        {"Hi", TextEncoding::SingleByte, 0x60, 2}, {"Yo", TextEncoding::Handset, 0x10, 1},
        {"Yo", TextEncoding::Handset, -1, 1},      {"Yo", TextEncoding::Handset, 0x10, 1},
    };
    for (const auto& press : presses) {
        const std::optional<FoundString> found =
            NextInPass(image, TextPattern(press.text, press.encoding, gbk), search, pass);
        // A miss is turned into -1, which cannot be a real offset, so hits and misses share one
        // comparison.
        EXPECT_EQ(found ? found->start : -1, press.start) << press.text;
        EXPECT_EQ(pass.count, press.count) << press.text;
    }
}

// Trailing spaces are taken off first, then the encoded length is subtracted from that of the
// string. "Options" is 7 * 2 = 14 bytes of 16, which leaves 2, and "ab   " counts as 2 bytes of 3,
// which leaves 1.
TEST(BytesLeft, TheStringLessTheNewTextTrailingSpacesBeingPadding) {
    const CodePage gbk;
    const struct {
        const char* text;
        std::int32_t length;
        TextEncoding encoding;
        // Signed, since a text that is too long gives the missing bytes as a negative number: 4 -
        // 8 = -4.
        std::int64_t left;
    } cases[] = {
        {"Options", 16, TextEncoding::Handset, 2}, {"Settings", 16, TextEncoding::Handset, 0},
        {"选项", 4, TextEncoding::Handset, 0},     {"选项设置", 4, TextEncoding::SingleByte, -4},
        {"Op", 8, TextEncoding::SingleByte, 6},    {"ab   ", 3, TextEncoding::SingleByte, 1},
        {"", 5, TextEncoding::SingleByte, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BytesLeft({0x100, c.length}, c.encoding, c.text, gbk), c.left) << c.text;
}

TEST(StringAt, TheStringRunsToTheFirstZeroByteOrSaysWhyThereIsNone) {
    const Bytes image = {'a', 'b', 0x00, 0x00, 'c'};
    // The start may lie anywhere in a string. From 0 the length is 2, and from 1 only "b" is left,
    // with its inclusive end at 1.
    EXPECT_EQ(StringAt(image, 0, "fw.bin").found.length, 2);
    EXPECT_EQ(StringAt(image, 1, "fw.bin").found.end(), 1);
    // Offset 2 is itself a zero byte, 4 has no zero after it, and 5 equals the image size. For the
    // last one the values hold the offset and then the size, both 5 here.
    const struct {
        std::int32_t start;
        Reason reason;
        std::vector<std::string> values;
    } refused[] = {
        {2, Reason::StringAtZeroByte, {"0x00000002"}},
        {4, Reason::StringNotEnded, {"0x00000004"}},
        {5, Reason::StringOffsetOutsideImage, {"0x00000005", "0x00000005"}},
    };
    for (const auto& c : refused) {
        const Failure failure = StringAt(image, c.start, "fw.bin").failure;
        EXPECT_EQ(failure.reason, c.reason) << c.start;
        EXPECT_EQ(failure.file, "fw.bin");
        EXPECT_EQ(failure.values, c.values) << c.start;
    }
}

// A whole pass: start and length of each string found, then the count of the pass.
std::vector<std::pair<std::int32_t, std::int32_t>> Pass(StringFinder& finder, int& count) {
    std::vector<std::pair<std::int32_t, std::int32_t>> found;
    // A new state per call, so every pass starts at the front of the image whatever the finder was
    // used for before.
    SearchState search;
    // Ends at the first miss. Hits without a zero byte appear only in the count, so callers
    // compare the count as well as the list.
    while (const std::optional<FoundString> string = finder.next(search, count))
        found.emplace_back(string->start, string->length);
    return found;
}

// The text and the rest of its string up to the zero byte across every boundary of small
// pieces: found as in the whole image.
TEST(StringFinder, AStringAcrossEveryPieceBoundaryIsFound) {
    // Declared before the pieces so that it is destroyed after them.
    const testing::TempFolder folder;
    // 2 and 5 are shorter than the six bytes placed, so the string and its zero must spread over
    // several pieces; 16 can hold them whole or cut them once.
    for (const std::size_t pieceBytes : {2, 5, 16}) {
        // The last position is 34, where the zero byte is the final byte of the image.
        for (std::size_t at = 1; at + 6 <= 40; ++at) {
            const Bytes image = ImageWith(40, at, {'a', 'b', 'c', 'd', 'e', 0x00});
            const auto pieces = testing::OpenPieces(folder, image, pieceBytes);
            StringFinder finder(*pieces, "6162");
            int count = 0;
            EXPECT_EQ(Pass(finder, count), (std::vector<std::pair<std::int32_t, std::int32_t>>{
                                               {static_cast<std::int32_t>(at), 5}}))
                << "piece " << pieceBytes << ", string at " << at;
            EXPECT_EQ(count, 1);
        }
    }
}

// Random images of zero bytes and two letters, patterns of those: every pass and every
// string at an offset read in pieces is what the whole image gives, strings long and short,
// hits inside one string and hits that no zero byte ends included.
TEST(StringFinder, PiecesFindWhatTheWholeImageFinds) {
    const testing::TempFolder folder;
    // A fixed seed gives the same images on every run, so the round named in a failure can be
    // repeated.
    std::mt19937 random(5);
    const std::uint8_t letters[] = {0x00, 'a', 'b', 'a', 'b', 'b'};
    for (int round = 0; round < 200; ++round) {
        Bytes image(1 + random() % 300);
        // Even rounds draw from the first three entries, one of them zero, and give short strings.
        // Odd rounds draw from all six, again with one zero, and give longer ones.
        for (std::uint8_t& b : image)
            b = letters[random() % (round % 2 == 0 ? 3 : 6)]; // long strings in every other
        std::string pattern;
        // One to four bytes of the same two letters, so hits are frequent and often overlap.
        for (std::size_t n = 1 + random() % 4; n > 0; --n)
            pattern += random() % 2 == 0 ? "61" : "62";
        // From 1 to 64 bytes, so a piece can be shorter than the pattern and also larger than the
        // whole image.
        const std::size_t pieceBytes = 1 + random() % 64;
        const auto pieces = testing::OpenPieces(folder, image, pieceBytes);
        StringFinder inPieces(*pieces, pattern);
        StringFinder whole(image, pattern);
        int countInPieces = 0;
        int countWhole = 0;
        ASSERT_EQ(Pass(inPieces, countInPieces), Pass(whole, countWhole))
            << "round " << round << ", piece " << pieceBytes;
        EXPECT_EQ(countInPieces, countWhole);
        // Runs from one before the image to one past its last byte, so both outer edges are
        // compared too. The signed size keeps the comparison with -1 correct.
        for (std::int32_t start = -1; start <= std::ssize(image); ++start) {
            const StringAtOffset a = StringAt(*pieces, start, "fw.bin");
            const StringAtOffset b = StringAt(image, start, "fw.bin");
            ASSERT_EQ(a.failure.reason, b.failure.reason) << "round " << round << ", " << start;
            ASSERT_EQ(a.failure.values, b.failure.values);
            ASSERT_EQ(a.found.length, b.found.length) << "round " << round << ", " << start;
        }
        // Asked last, so that it covers the reads of the search and of every offset tried above.
        EXPECT_FALSE(pieces->failure());
    }
}

} // namespace
} // namespace vantrix

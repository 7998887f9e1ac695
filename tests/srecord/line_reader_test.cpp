#include "srecord/line_reader.h"

#include "common/temp_folder.h"
#include "kernel_forms.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace vantrix {
namespace {

const test::KernelForm<decltype(FindLineEndPlain)> kFinders[] = {
#if defined(__SSE2__)
    {"sse2", FindLineEndSse2},
#endif
    {"plain", FindLineEndPlain}};

TEST(LineEnd, TheFirstCrOrLfWithinTheCountedCharacters) {
    for (const auto& f : kFinders) {
        for (const char end : {'\r', '\n'}) {
            // A line end at every place of a text longer than one 64-character step, the
            // characters after it holding line ends too; none within the first n characters.
            for (std::size_t at = 0; at < 150; ++at) {
                std::string text(150, 'S');
                text[at] = end;
                if (at + 1 < text.size()) {
                    text[at + 1] = '\n';
                }
                EXPECT_EQ(f.run(text.data(), text.size()), at) << f.name << " at " << at;
                EXPECT_EQ(f.run(text.data(), at), at) << f.name << " before " << at;
            }
        }
        EXPECT_EQ(f.run("", 0), 0u) << f.name;
        const std::string none(1100, '0');
        EXPECT_EQ(f.run(none.data(), none.size()), none.size()) << f.name;
        const std::string nulls(40, '\0');
        EXPECT_EQ(f.run(nulls.data(), nulls.size()), nulls.size()) << f.name;
    }
}

#if defined(__SSE2__)
TEST(LineEnd, BothFormsAgreeOnRandomTexts) {
    std::mt19937 random(20261218);
    for (int round = 0; round < 20000; ++round) {
        std::string text(random() % 300, 'x');
        for (char& c : text) {
            const unsigned pick = random() % 200;
            c = pick == 0 ? '\r' : pick == 1 ? '\n' : static_cast<char>(random());
            if (c == '\r' || c == '\n') {
                c = random() % 4 == 0 ? c : 'x'; // sparse line ends
            }
        }
        const std::size_t n = text.empty() ? 0 : random() % (text.size() + 1);
        ASSERT_EQ(FindLineEndPlain(text.data(), n), FindLineEndSse2(text.data(), n)) << text;
    }
}
#endif

class LineReaderTest : public testing::TempFolderTest {};

TEST_F(LineReaderTest, LinesAcrossManyBlocksComeWholeWithTheirNumbersAndOffsets) {
    // Runs of lines of one length and line end, as files mostly hold them, now and then a line
    // of another shape among them; lengths up to the longest allowed, all three line ends,
    // over several blocks, so that lines and CR LF pairs fall across the blocks' edges.
    std::mt19937 random(7);
    const char* const ends[] = {"\r\n", "\n", "\r"};
    std::vector<std::string> lines;
    std::string file;
    std::string lastEnd;
    auto add = [&](std::size_t length, std::string end) {
        std::string line(length, 'a');
        for (char& c : line) {
            c = static_cast<char>('a' + random() % 26);
        }
        if (lastEnd == "\r" && line.empty()) {
            end = "\r"; // an LF here would make the CR before it a CR LF
        }
        file += line + end;
        lines.push_back(line);
        lastEnd = end;
    };
    while (file.size() < 3 * LineReader::kBlockSize + 12345) {
        const std::size_t length = random() % 2 == 0 ? random() % 70 : random() % 1025;
        const char* end = ends[random() % 3];
        for (std::size_t n = random() % 300; n > 0; --n) {
            if (random() % 20 == 0) {
                add(random() % 2 == 0 ? length + 1 : length, ends[random() % 3]);
            } else {
                add(length, end);
            }
        }
    }
    lines.push_back("last line without an end");
    file += lines.back();

    LineReader reader;
    ASSERT_TRUE(reader.open(write("lines.txt", file)));
    for (std::size_t k = 0; k < lines.size(); ++k) {
        ASSERT_EQ(reader.next(), LineReader::Next::Line) << k;
        ASSERT_EQ(reader.line(), lines[k]) << k;
        ASSERT_EQ(reader.lineNumber(), static_cast<std::int64_t>(k + 1));
    }
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.next(), LineReader::Next::End);
    EXPECT_EQ(reader.consumed(), static_cast<std::int64_t>(file.size()));

    // Opened anew halfway through a file, the reader starts on the new one from its start.
    ASSERT_TRUE(reader.open(path("lines.txt")));
    for (int k = 0; k < 5000; ++k) {
        ASSERT_EQ(reader.next(), LineReader::Next::Line);
    }
    ASSERT_TRUE(reader.open(write("short.txt", "one\ntwo")));
    ASSERT_EQ(reader.next(), LineReader::Next::Line);
    EXPECT_EQ(reader.line(), "one");
    EXPECT_EQ(reader.consumed(), 4);
    ASSERT_EQ(reader.next(), LineReader::Next::Line);
    EXPECT_EQ(reader.line(), "two");
    EXPECT_EQ(reader.next(), LineReader::Next::End);
}

TEST_F(LineReaderTest, ALineLongerThanAllowedIsReportedWithItsNumber) {
    LineReader reader;
    ASSERT_TRUE(reader.open(
        write("long.txt", "short\n" + std::string(LineReader::kMaxLineLength, 'x') + "\n" +
                              std::string(LineReader::kMaxLineLength + 1, 'y') + "\n")));
    EXPECT_EQ(reader.next(), LineReader::Next::Line);
    EXPECT_EQ(reader.next(), LineReader::Next::Line);
    EXPECT_EQ(reader.line().size(), LineReader::kMaxLineLength);
    EXPECT_EQ(reader.next(), LineReader::Next::TooLong);
    EXPECT_EQ(reader.lineNumber(), 3);
}

} // namespace
} // namespace vantrix

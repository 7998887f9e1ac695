/*
 * Checks how one S-record line is parsed when its hex digits vary in case or are not hex digits at
 * all. Known good lines are rewritten by the two helpers, parsed both strictly and leniently into
 * a fresh record, and compared by kind, address and data. A second test spoils one character at a
 * time and looks at the reason and column in the returned problem, which is false when the line
 * was accepted.
 */
#include "srecord/s3_record.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Field of a record line: first character (0-based) and length.
struct Field {
    std::size_t at;
    std::size_t length;
};

// The field must lie inside the line, since the indexing is unchecked. Digits pass through tolower
// unchanged, so a field without letters comes back as it was.
std::string Lower(std::string line, Field field) {
    for (std::size_t i = field.at; i < field.at + field.length; ++i) {
        line[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
    }
    return line;
}

// Every other letter lower case, so that the case changes within each field.
std::string Alternating(std::string line) {
    // Digits do not flip the flag, so the case alternates from letter to letter and not from
    // column to column: S105BEEFABCDD5 becomes S105BeEfAbCdD5.
    bool lower = false;
    for (std::size_t i = 2; i < line.size(); ++i) {
        if (std::isalpha(static_cast<unsigned char>(line[i]))) {
            line[i] = static_cast<char>(lower ? std::tolower(line[i]) : line[i]);
            lower = !lower;
        }
    }
    return line;
}

TEST(S3Record, HexDigitsOfEitherCaseReadAlikeInEveryField) {
    const struct {
        std::string line; // upper case, a letter in each field
        Field count, address, data, checksum;
        std::uint32_t wantAddress;
        Bytes wantData;
    } records[] = {
        // Short enough to be decoded a character pair at a time (no letter fits the count).
        {"S105BEEFABCDD5", {2, 2}, {4, 4}, {8, 4}, {12, 2}, 0xBEEF, {0xAB, 0xCD}},
        {"S20BABCDEFABCDEFFACEBADCC8",
         {2, 2},
         {4, 6},
         {10, 14},
         {24, 2},
         0xABCDEF,
         {0xAB, 0xCD, 0xEF, 0xFA, 0xCE, 0xBA, 0xDC}},
        {"S31A0ABCDEF0A0A1A2A3A4A5A6A7A8A9AAABACADAEAFB0B1B2B3B45F",
         {2, 2},
         {4, 8},
         {12, 42},
         {54, 2},
         0x0ABCDEF0,
         {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA,
          0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4}},
    };
    for (const auto& r : records) {
        const std::string all = std::string(r.line.begin(), r.line.begin() + 2) +
                                Lower(r.line, {2, r.line.size() - 2}).substr(2);
        const struct {
            const char* name;
            std::string line;
        } variants[] = {
            {"upper", r.line},
            {"lower", all},
            {"lower count", Lower(r.line, r.count)},
            {"lower address", Lower(r.line, r.address)},
            {"lower data", Lower(r.line, r.data)},
            {"lower checksum", Lower(r.line, r.checksum)},
            {"alternating", Alternating(r.line)},
        };
        for (const auto& v : variants) {
            for (const bool strict : {true, false}) {
                S3Record record;
                const auto problem = ParseS3Record(v.line, strict, record);
                ASSERT_FALSE(problem) << v.name << " " << v.line << ": " << EnglishText(problem);
                EXPECT_EQ(record.kind, S3RecordKind::Data) << v.name << " " << v.line;
                EXPECT_EQ(record.address, r.wantAddress) << v.name << " " << v.line;
                EXPECT_EQ(Bytes(record.data().begin(), record.data().end()), r.wantData)
                    << v.name << " " << v.line;
            }
        }
    }
}

TEST(S3Record, ANonHexCharacterIsNamedByItsColumnInEveryFieldAndCase) {
    const std::string good = "S31A0ABCDEF0A0A1A2A3A4A5A6A7A8A9AAABACADAEAFB0B1B2B3B45F";
    // Neighbours of the digit and letter ranges in both cases, at both ends and the middle.
    for (const char bad : {'/', ':', '@', 'G', '`', 'g', ' ', '\x10', '\x80'}) {
        // Indexes 3, 7, 30 and 55 fall in the count, address, data and checksum.
        for (const std::size_t at :
             {std::size_t{3}, std::size_t{7}, std::size_t{30}, good.size() - 1}) {
            std::string line = good;
            line[at] = bad;
            S3Record record;
            const auto problem = ParseS3Record(line, true, record);
            ASSERT_TRUE(problem) << line;
            EXPECT_EQ(problem.reason, Reason::S3NotHexDigit);
            // Columns are counted from 1, so the character at index 3 is reported as column 4.
            EXPECT_EQ(problem.values, std::vector<std::string>{std::to_string(at + 1)});
            // Leniently the character is the digit 0.
            EXPECT_FALSE(ParseS3Record(line, false, record)) << line;
        }
    }
}

} // namespace
} // namespace vantrix

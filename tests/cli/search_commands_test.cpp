// scan, find and find-text on an image longer than the pieces it is read in (2 MiB): what lies
// across the boundaries between pieces is found once, as in an image held whole.

#include "cli_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace vantrix::testing;

constexpr std::size_t kMiB = 1 << 20;

std::string Hex8(std::size_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%08zX", value);
    return text;
}

class SearchCommandsTest : public CliTest {
protected:
    // 5 MiB of 0x55 with SMAF headers (size 101) every 9 bytes around 2 and 4 MiB, and one
    // string of 1 MiB ("Long", then x) between them.
    void SetUp() override {
        CliTest::SetUp();
        std::vector<std::uint8_t> image(5 * kMiB, 0x55);
        for (const std::size_t around : {2 * kMiB, 4 * kMiB}) {
            for (int k = -4; k <= 4; ++k) {
                const std::size_t at = around + static_cast<std::size_t>(9 * k);
                const std::uint8_t header[8] = {'M', 'M', 'M', 'D', 0, 0, 0, 93};
                std::copy(std::begin(header), std::end(header), image.begin() + at);
                headers_.push_back(at);
            }
        }
        const std::size_t string = 2 * kMiB + kMiB / 2;
        std::fill(image.begin() + string, image.begin() + string + kMiB, 'x');
        std::copy_n("Long", 4, image.begin() + string);
        image[string + kMiB] = 0x00;
        longString_ = string;
        WriteBytes(Path("fw.bin"), image);
    }

    std::vector<std::size_t> headers_;
    std::size_t longString_ = 0;
};

TEST_F(SearchCommandsTest, WhatLiesAcrossPiecesIsFoundOnce) {
    std::string rows;
    std::string matches;
    std::string strings;
    for (std::size_t i = 0; i < headers_.size(); ++i) {
        char number[24];
        std::snprintf(number, sizeof number, "%03zu", i + 1);
        const std::size_t at = headers_[i];
        rows += std::string(number) + "\t0x" + Hex8(at) + "\t0x" + Hex8(at + 100) + "\t101\n";
        matches += Hex8(at) + "\n";
        strings += Hex8(at) + "\t" + Hex8(at + 3) + "\t4\n"; // up to the length field's zero
    }
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"scan", "fw.bin"}, rows},
        {{"find", "fw.bin", "4D4D4D44"}, matches},
        {{"find-text", "fw.bin", "MMMD", "--single-byte"}, strings},
        {{"find-text", "fw.bin", "Long", "--single-byte"},
         Hex8(longString_) + "\t" + Hex8(longString_ + kMiB - 1) + "\t" + std::to_string(kMiB) +
             "\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 0) << c.args[0] << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << c.args[0] << " " << c.args[2];
        EXPECT_EQ(run.err, "");
    }
}

} // namespace

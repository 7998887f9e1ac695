#pragma once
// S-record text written and read here independently of the program's own reader and writer,
// for the tests of what reads and writes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vantrix::testing {

// The header and the termination record the program writes, without and with their line end.
inline const std::string kS3Header = "S00600004844521B";
inline const std::string kS3Terminator = "S705A002000058";
inline const std::string kS3HeaderLine = kS3Header + "\r\n";
inline const std::string kS3TerminatorLine = kS3Terminator + "\r\n";

// One record line of type '0' to '9' with a correct checksum and no line end; the address
// takes addressBytes bytes.
inline std::string SRecordLine(char type, int addressBytes, std::uint32_t address,
                               const std::vector<std::uint8_t>& data) {
    const unsigned count = static_cast<unsigned>(addressBytes + data.size() + 1);
    std::string line = {'S', type};
    unsigned sum = 0;
    const auto put = [&](unsigned byte) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", byte & 0xFF);
        line += pair;
        sum += byte & 0xFF;
    };
    put(count);
    for (int i = addressBytes - 1; i >= 0; --i) {
        put(address >> (8 * i));
    }
    for (const std::uint8_t byte : data) {
        put(byte);
    }
    put(0xFF - (sum & 0xFF));
    return line;
}

// An S3 data record: its line alone, and as a file holds it, with CR LF.
inline std::string S3Line(std::uint32_t address, const std::vector<std::uint8_t>& data) {
    return SRecordLine('3', 4, address, data);
}
inline std::string S3Record(std::uint32_t address, const std::vector<std::uint8_t>& data) {
    return S3Line(address, data) + "\r\n";
}

// A whole file as the program writes it: header, records of 16 bytes from start, terminator.
inline std::string S3File(std::uint32_t start, const std::vector<std::uint8_t>& data) {
    std::string text = kS3HeaderLine;
    for (std::size_t at = 0; at < data.size(); at += 16) {
        const auto from = data.begin() + static_cast<std::ptrdiff_t>(at);
        const std::size_t length = std::min<std::size_t>(16, data.size() - at);
        text += S3Record(start + static_cast<std::uint32_t>(at),
                         {from, from + static_cast<std::ptrdiff_t>(length)});
    }
    return text + kS3TerminatorLine;
}

// The data bytes of an S-record file by address. Every record is checked here: the header
// comes first and the terminator last, each once, every line ends in CR LF, and each record
// between them is an S3 record whose count and checksum are right.
inline std::map<std::uint32_t, std::uint8_t> S3DataOf(const std::string& file) {
    std::map<std::uint32_t, std::uint8_t> data;
    std::vector<std::string> lines;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);) {
        EXPECT_TRUE(!line.empty() && line.back() == '\r') << line;
        lines.push_back(line.substr(0, line.size() - 1));
    }
    EXPECT_TRUE(!file.empty() && file.back() == '\n');
    EXPECT_GE(lines.size(), 2u);
    if (lines.size() < 2) {
        return data;
    }
    EXPECT_EQ(lines.front(), kS3Header);
    EXPECT_EQ(lines.back(), kS3Terminator);
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        EXPECT_EQ(line.substr(0, 2), "S3") << line;
        const auto byteAt = [&](std::size_t k) {
            return static_cast<std::uint8_t>(std::stoul(line.substr(2 + 2 * k, 2), nullptr, 16));
        };
        const std::size_t count = byteAt(0);
        EXPECT_EQ(line.size(), 4 + 2 * count) << line;
        if (count < 5 || line.size() != 4 + 2 * count) {
            continue;
        }
        unsigned sum = 0;
        for (std::size_t k = 0; k < count; ++k) {
            sum += byteAt(k);
        }
        EXPECT_EQ(static_cast<std::uint8_t>(~sum), byteAt(count)) << line;
        const std::uint32_t address = (std::uint32_t{byteAt(1)} << 24) |
                                      (std::uint32_t{byteAt(2)} << 16) |
                                      (std::uint32_t{byteAt(3)} << 8) | byteAt(4);
        for (std::size_t k = 5; k < count; ++k) {
            data[address + static_cast<std::uint32_t>(k - 5)] = byteAt(k);
        }
    }
    return data;
}

// Whether srec_cat reads the S-record file at path without a complaint; true when srec_cat
// is not installed, so that a peer check is skipped there.
inline bool SrecCatReads(const std::string& path) {
    if (std::system("command -v srec_cat >/dev/null") != 0)
        return true;
    return std::system(("srec_cat '" + path + "' -o /dev/null").c_str()) == 0;
}

} // namespace vantrix::testing

/*
 * Gives tests a base class that makes a randomly named folder under the system's temporary path
 * before the test body and deletes it afterwards. The helpers take names relative to that folder,
 * and files are handled as raw bytes so that line ends stay as written.
 */
#pragma once
// A private folder per test, removed afterwards, with small helpers to write and read files.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace vantrix::test {

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        dir_ = std::filesystem::temp_directory_path() /
               ("vantrix-srecord-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // Taking the error code keeps a failed removal from throwing; the folder then stays behind
        // and the test's result stands.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::string write(const std::string& name, const std::string& content) const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the path is handed out.
        std::ofstream(path(name), std::ios::binary) << content;
        return path(name);
    }
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        return write(name, std::string(bytes.begin(), bytes.end()));
    }

    std::string read(const std::string& name) const {
        // A file that cannot be opened reads as empty, so a test that cares must check for
        // existence separately.
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::uint8_t> readBytes(const std::string& name) const {
        const std::string text = read(name);
        return {text.begin(), text.end()};
    }

private:
    std::filesystem::path dir_;
};

// Bytes 0, 1, 2, ... wrapping at 256.
inline std::vector<std::uint8_t> Counting(std::size_t n, std::uint8_t first = 0) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The cast wraps the sum: starting at 0xFE, four bytes are FE, FF, 00, 01.
        bytes[i] = static_cast<std::uint8_t>(first + i);
    }
    return bytes;
}

} // namespace vantrix::test

#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it; the
// whole-file helpers of the tests; and a test fixture that gives each test a folder of its own.

#include "common/file_size_limit.h"
#include "files/native_path.h"
#include "image/image_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix::testing {

using ByteVector = std::vector<std::uint8_t>;

// Files are named as the engine names them: UTF-8, '/'-separated.

// The bytes of file; empty when it cannot be read.
inline std::string ReadText(const std::string& file) {
    std::ifstream in(NativePath(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same as bytes, in a vector of any allocator.
template <typename Bytes = ByteVector> Bytes ReadBytes(const std::string& file) {
    const std::string text = ReadText(file);
    return {text.begin(), text.end()};
}

// Writes bytes as file, in place of what it held.
inline void WriteText(const std::string& file, std::string_view bytes) {
    std::ofstream(NativePath(file), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteBytes(const std::string& file, std::span<const std::uint8_t> bytes) {
    WriteText(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
inline void WriteBytes(const std::string& file, std::initializer_list<std::uint8_t> bytes) {
    WriteBytes(file, std::span<const std::uint8_t>(bytes.begin(), bytes.size()));
}

class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path candidate =
                std::filesystem::temp_directory_path() / ("vantrix-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate)) {
                std::filesystem::permissions(candidate, std::filesystem::perms::owner_all);
                path_ = candidate;
            }
        }
        if (path_.empty()) {
            std::abort();
        }
    }
    ~TempFolder() {
        // A test may have taken the write permission away to see a refusal.
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, without a trailing '/'.
    std::string path() const { return EnginePath(path_); }
    std::string File(const std::string& name) const { return EnginePath(path_ / NativePath(name)); }
    // Writes bytes as the file name in the folder; returns its path.
    std::string Write(const std::string& name, std::string_view bytes) const {
        const std::string file = File(name);
        WriteText(file, bytes);
        return file;
    }
    std::string Write(const std::string& name, std::span<const std::uint8_t> bytes) const {
        const std::string file = File(name);
        WriteBytes(file, bytes);
        return file;
    }
    // An image's bytes, as a braced list too.
    std::string Write(const std::string& name, const ImageBuffer& bytes) const {
        return Write(name, std::span<const std::uint8_t>(bytes));
    }
    static ImageBuffer Read(const std::string& file) { return ReadBytes<ImageBuffer>(file); }

    // The names of the folder's entries, sorted, hidden ones included.
    std::string Listing() const {
        std::string names;
        std::vector<std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            all.push_back(EnginePath(entry.path().filename()));
        }
        std::sort(all.begin(), all.end());
        for (const std::string& name : all) {
            names += (names.empty() ? "" : " ") + name;
        }
        return names;
    }

private:
    std::filesystem::path path_;
};

// A test with a fresh folder of its own, its files named relative to it.
class TempFolderTest : public ::testing::Test {
protected:
    std::string folder() const { return temp_.path(); }
    std::string path(const std::string& name) const { return temp_.File(name); }
    std::string write(const std::string& name, std::string_view bytes) const {
        return temp_.Write(name, bytes);
    }
    std::string write(const std::string& name, std::span<const std::uint8_t> bytes) const {
        return temp_.Write(name, bytes);
    }
    std::string read(const std::string& name) const { return ReadText(path(name)); }
    ByteVector readBytes(const std::string& name) const { return ReadBytes(path(name)); }

private:
    TempFolder temp_;
};

} // namespace vantrix::testing

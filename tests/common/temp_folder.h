#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it, and
// whole-file helpers for the tests that use it.

#include "common/file_size_limit.h"
#include "image/image_state.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix::testing {

inline std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::string& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrix-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path() const { return path_.string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // Writes bytes as the file name in the folder; returns its path.
    std::string Write(const std::string& name, std::string_view bytes) const {
        const std::string file = File(name);
        WriteText(file, bytes);
        return file;
    }
    std::string Write(const std::string& name, const ImageBuffer& bytes) const {
        return Write(name,
                     std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    static ImageBuffer Read(const std::string& file) {
        const std::string text = ReadText(file);
        return {text.begin(), text.end()};
    }

    // The names of the folder's entries, sorted, hidden ones included.
    std::string Listing() const {
        std::string names;
        std::vector<std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            all.push_back(entry.path().filename().string());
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

} // namespace vantrix::testing

/*
 * Gives a test its own folder, with helpers that build paths in it and write or read whole files
 * as bytes.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.

#include "image/image_state.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vantrix::testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrix-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the string itself, so the path is taken
        // from pattern only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~TempFolder() {
        // A test may have taken rights from the folder, so they are restored first. Errors are
        // swallowed because a destructor must not throw.
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }

    std::string Write(const std::string& name, const ImageBuffer& bytes) const {
        const std::string file = File(name);
        // The temporary stream closes at the end of this statement, so the file is complete when
        // its path is returned.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    static ImageBuffer Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
};

} // namespace vantrix::testing

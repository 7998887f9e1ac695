#pragma once
// The engine's file names (UTF-8, '/'-separated) as std::filesystem paths and back. A plain
// std::string would be read in the system's 8-bit code page on Windows, where a Chinese name
// does not survive; UTF-8 text (char8_t) is read as UTF-8 everywhere.

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrix {

inline std::filesystem::path NativePath(std::string_view name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

// '/'-separated on every platform.
inline std::string EnginePath(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

} // namespace vantrix

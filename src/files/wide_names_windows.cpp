/*
 * Converts names and text between the engine's UTF-8 and the UTF-16 of Windows calls. Each
 * conversion asks the system twice, first for the length and then for the text. On the way to wide
 * text, separators are turned before the prefix is added, because Windows no longer reads '/' as a
 * separator behind that prefix.
 */
#include "files/wide_names.h"

#include <algorithm>
#include <windows.h>

namespace vantrix {

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

std::wstring Widen(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int n =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    // Malformed UTF-8 makes the call return 0, so it ends as an empty name and not as one with
    // replacement characters.
    if (n <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), n);
    return wide;
}

// The absolute form of name with the prefix that lifts the length limit.
std::wstring LongForm(const std::wstring& name) {
    const DWORD n = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (n == 0) {
        return name;
    }
    std::wstring full(n, L'\0');
    const DWORD got = ::GetFullPathNameW(name.c_str(), n, full.data(), nullptr);
    // The first call counts the terminating NUL, the second does not, so success means got < n. A
    // larger value means the full path grew in between, as when the current folder changed.
    if (got == 0 || got >= n) {
        return name;
    }
    full.resize(got);
    // \\server\share\a becomes \\?\UNC\server\share\a, and C:\a becomes \\?\C:\a.
    if (full.starts_with(L"\\\\")) {
        return std::wstring(kLongUncPrefix) + full.substr(2);
    }
    return std::wstring(kLongPrefix) + full;
}

} // namespace

std::wstring WideName(std::string_view name) {
    // Windows calls stop at the first NUL and would act on a different, shorter name.
    if (name.find('\0') != std::string_view::npos) {
        return {};
    }
    std::wstring wide = Widen(name);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    // MAX_PATH counts the terminating NUL, so 259 characters still fit.
    if (wide.size() >= MAX_PATH && !wide.starts_with(kLongPrefix)) {
        return LongForm(wide);
    }
    return wide;
}

std::string Utf8Of(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(std::max(n, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), n, nullptr, nullptr);
    return narrow;
}

std::string Utf8Name(std::wstring_view name) {
    std::wstring plain;
    if (name.starts_with(kLongUncPrefix)) {
        plain = L"\\" + std::wstring(name.substr(kLongUncPrefix.size()));
    } else if (name.starts_with(kLongPrefix)) {
        plain = name.substr(kLongPrefix.size());
    } else {
        plain = name;
    }
    std::string text = Utf8Of(plain);
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

} // namespace vantrix

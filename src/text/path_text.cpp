/*
 * Splits, joins and checks path text without touching the file system.
 */
#include "text/path_text.h"

#include <algorithm>

namespace vantrix {

std::string FileNameOf(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return {};
    }
    return std::string(path.substr(slash + 1));
}

std::string FolderOf(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return {};
    }
    return std::string(path.substr(0, slash));
}

// Spaces go first, so a space behind a leading tab survives: tab, space, "x" becomes space, "x".
std::string Del_TAb(std::string_view value) {
    const auto first = value.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = value.find_last_not_of(' ');
    std::string trimmed(value.substr(first, last - first + 1));
    trimmed.erase(std::remove(trimmed.begin(), trimmed.end(), '\t'), trimmed.end());
    return trimmed;
}

std::string BaseNameOf(std::string_view name) {
    // Without a dot rfind gives npos and substr takes the whole name; "a.b.c" gives "a.b".
    return std::string(name.substr(0, name.rfind('.')));
}

std::string SiblingWithExtension(std::string_view path, std::string_view ext) {
    const std::string name = FileNameOf(path);
    if (name.empty()) {
        return {};
    }
    // For "/x.bin" the folder is empty, and the added slash still gives "/x" plus ext.
    return FolderOf(path) + "/" + BaseNameOf(name) + std::string(ext);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    return path;
}

bool CouldLeaveFolder(std::string_view namePart) {
    // The explicit length 3 keeps the NUL in the set, where a plain literal would end before it. A
    // name such as "a..b" is refused too.
    return namePart.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos ||
           namePart.find("..") != std::string_view::npos;
}

} // namespace vantrix

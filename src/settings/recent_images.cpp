#include "settings/recent_images.h"

#include "settings/ini_file.h"

#include <algorithm>

namespace vantrix {

namespace {

constexpr const char* kSection = "Recent Images";

std::string KeyOf(std::size_t index) {
    return "Image" + std::to_string(index + 1);
}

} // namespace

std::vector<std::string> ReadRecentImages(const std::string& iniPath, const CodePage& codePage) {
    IniDocument doc(codePage);
    LoadIni(iniPath, codePage, doc);
    std::vector<std::string> images;
    for (std::size_t i = 0; i < kMaxRecentImages; ++i) {
        const std::string path = doc.get(kSection, KeyOf(i)).value_or("");
        if (!path.empty() && std::find(images.begin(), images.end(), path) == images.end())
            images.push_back(path);
    }
    return images;
}

bool WriteRecentImages(const std::string& iniPath, const CodePage& codePage,
                       std::span<const std::string> images) {
    IniDocument doc(codePage);
    if (LoadIni(iniPath, codePage, doc) == IniLoad::Unreadable)
        return false;
    // Each image takes the next key when it reads back as it is: the value limit, the code
    // page and the rules for spaces and quotes around values all leave it whole.
    std::size_t kept = 0;
    for (const std::string& path : images)
        if (kept < kMaxRecentImages && doc.set(kSection, KeyOf(kept), path) &&
            doc.get(kSection, KeyOf(kept)) == path)
            ++kept;
    // The keys past the list are emptied, so no older entry stays behind.
    for (std::size_t i = kept; i < kMaxRecentImages; ++i)
        doc.set(kSection, KeyOf(i), "");
    return SaveIni(iniPath, doc);
}

void RememberRecentImage(std::vector<std::string>& images, const std::string& path) {
    std::erase(images, path);
    images.insert(images.begin(), path);
    if (images.size() > kMaxRecentImages)
        images.resize(kMaxRecentImages);
}

} // namespace vantrix

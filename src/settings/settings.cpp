/*
 * Carries the program's settings between the ini file and memory. Folders and language are read by
 * calls that add missing keys to the file, while the optional values go through optionValue, which
 * loads a document and discards it unsaved. WriteSettings loads the file afresh, sets its own keys
 * in it and saves once. IniPath has to be filled in before any function taking WorkbenchSettings
 * is called.
 */
#include "settings/settings.h"

#include "settings/ini_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace vantrix {
namespace {

constexpr const char* kFilePath = "File Path";
constexpr const char* kLanguage = "Language";
constexpr const char* kOptions = "Options";
constexpr const char* kSplitterKey = "Ringtone Splitter";

// Reads an optional "Options" value without adding it to the file, so the file written at
// first start holds only what the program itself remembers.
std::string optionValue(const std::string& iniPath, const CodePage& codePage,
                        std::string_view key) {
    IniDocument doc(codePage);
    LoadIni(iniPath, codePage, doc);
    // An absent key and an empty value come out the same, so each caller needs just one test for
    // its default.
    return doc.get(kOptions, key).value_or("");
}

} // namespace

std::string SettingsPath(const std::string& settingsFolder) {
    return JoinPath(settingsFolder, kSettingsFileName);
}

std::string ReadLanguageSetting(WorkbenchSettings& settings, const CodePage& codePage) {
    settings.LanguageFile = ReadIni(settings.IniPath, codePage, kLanguage, kLanguage);
    return settings.LanguageFile;
}

std::string ReadFolderSettings(WorkbenchSettings& settings, const std::string& startFolder,
                               const CodePage& codePage) {
    // The positions matter: values[0] to values[5] below are picked by the order of this table,
    // and the first is returned instead of stored.
    constexpr std::array<IniKey, 6> keys = {{
        {kFilePath, "mmf File Path"},
        {kFilePath, "Mobile File Path"},
        {kFilePath, "Ring Save Path"},
        {kFilePath, "Picture Save Path"},
        {kFilePath, "S3 Save Path"},
        {kFilePath, "Table Save Path"},
    }};
    std::vector<std::string> values = ReadIniKeys(settings.IniPath, codePage, keys);
    // The start folder is put in only in memory; the file keeps its empty values until
    // WriteSettings stores the folders.
    for (std::string& value : values)
        if (value.empty())
            value = startFolder;
    settings.MobileFilePath = values[1];
    settings.RingSavePath = values[2];
    settings.PictureSavePath = values[3];
    settings.S3SavePath = values[4];
    settings.TableSavePath = values[5];
    return values[0];
}

bool WriteSettings(const WorkbenchSettings& settings, const std::string& mmfFolder,
                   const CodePage& codePage) {
    IniDocument doc(codePage);
    // Giving up here keeps a file that could not be read from being replaced by one built from
    // these keys alone.
    if (LoadIni(settings.IniPath, codePage, doc) == IniLoad::Unreadable)
        return false;
    // Each set is tried even when one fails, as each write at exit is independent.
    bool all = doc.set(kFilePath, "mmf File Path", mmfFolder);
    // The set stands left of && so that it runs even when all is already false; the other way
    // round, one failure would skip the rest.
    all = doc.set(kFilePath, "Ring Save Path", settings.RingSavePath) && all;
    all = doc.set(kFilePath, "Picture Save Path", settings.PictureSavePath) && all;
    all = doc.set(kFilePath, "S3 Save Path", settings.S3SavePath) && all;
    all = doc.set(kFilePath, "Table Save Path", settings.TableSavePath) && all;
    all = doc.set(kFilePath, "Mobile File Path", settings.MobileFilePath) && all;
    all = doc.set(kLanguage, kLanguage, settings.LanguageFile) && all;
    // The save likewise comes first: the values that were accepted reach the file even when
    // another was refused, though the result is then false.
    return SaveIni(settings.IniPath, doc) && all;
}

std::string ReadCodePageSetting(const std::string& iniPath) {
    // Converter names are ASCII, so the default code page reads them whatever the setting.
    const std::string name = optionValue(iniPath, CodePage(), "Code Page");
    if (name.empty() || !CodePage(name).valid())
        return kDefaultCodePage;
    return name;
}

std::vector<int> ReadSplitterSetting(const std::string& iniPath, const CodePage& codePage) {
    const std::string value = optionValue(iniPath, codePage, kSplitterKey);
    std::vector<int> sizes;
    // "120, 340" gives "120" from position 0 and " 340" from 4, then ends at 9, past the size of
    // 8. The <= lets a trailing comma yield one last empty part, so "120," is refused as a whole.
    for (std::size_t from = 0; !value.empty() && from <= value.size();) {
        const std::size_t comma = std::min(value.find(',', from), value.size());
        std::string_view part(value.data() + from, comma - from);
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        int size = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), size);
        // The error covers a part without digits and a number too large for int, and the end test
        // catches leftovers as in "12px". One bad part discards the sizes already read.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || size < 0)
            return {};
        sizes.push_back(size);
        from = comma + 1;
    }
    return sizes;
}

bool WriteSplitterSetting(const std::string& iniPath, const CodePage& codePage,
                          std::span<const int> sizes) {
    std::string value;
    // Only the first size finds value empty and goes without a comma: 120 and 340 give "120,340".
    // No sizes give an empty value, which reads back as an empty list.
    for (const int size : sizes)
        value += (value.empty() ? "" : ",") + std::to_string(size);
    return WriteIni(iniPath, codePage, kOptions, kSplitterKey, value);
}

std::string ReadHomepageSetting(const std::string& iniPath, const CodePage& codePage) {
    const std::string address = optionValue(iniPath, codePage, "Homepage");
    return address.empty() ? std::string(kDefaultHomepage) : address;
}

} // namespace vantrix

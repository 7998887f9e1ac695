#pragma once
// The settings file (beside the program, or in ~/.config/vantrix/ when installed; see
// program_folders.h): the folders the dialogs last used and the language choice (sections
// "Language" and "File Path"), plus the optional "Options" section (code page and homepage
// address, only ever read; the ringtones tab's splitter, kept there too).

#include "text/code_page.h"
#include "text/path_text.h"

#include <span>
#include <string>
#include <vector>

namespace vantrix {

inline constexpr const char* kSettingsFileName = "vantrix.ini";

// What the settings file keeps from one run to the next, held once by the main window and
// passed by reference to the tabs whose dialogs start in a remembered folder.
struct WorkbenchSettings {
    // Remembered folders (section "File Path"); '/'-separated, UTF-8.
    std::string MobileFilePath;
    std::string RingSavePath;
    // The folder of the last export (with the chooser's trailing '/'), or of the picture file
    // last chosen to replace a picture.
    std::string PictureSavePath;
    std::string S3SavePath;
    std::string TableSavePath;

    std::string LanguageFile; // file name of the current language file, extension included
    std::string IniPath;      // the settings file ReadIni/WriteIni act on
};
inline constexpr const char* kDefaultHomepage = "https://vantrix.example/";

// settingsFolder + "/vantrix.ini".
std::string SettingsPath(const std::string& settingsFolder);

// "Language"/"Language" of settings.IniPath into settings.LanguageFile (empty when unset; the
// missing key is added to the file). Returns the value.
std::string ReadLanguageSetting(WorkbenchSettings& settings, const CodePage& codePage);

// Reads the folders in start-up order: "mmf File Path", "Mobile File Path", "Ring Save Path",
// "Picture Save Path", "S3 Save Path", "Table Save Path" (section "File Path" of
// settings.IniPath). Missing keys are added with empty values; each empty value becomes
// startFolder. Fills the five folders of settings and returns the ringtone browser's folder.
std::string ReadFolderSettings(WorkbenchSettings& settings, const std::string& startFolder,
                               const CodePage& codePage);

// Writes in exit order: "File Path": "mmf File Path" := mmfFolder, "Ring Save Path",
// "Picture Save Path", "S3 Save Path", "Table Save Path", "Mobile File Path"; then
// "Language": "Language". One write of the file; false (quietly) when it failed.
bool WriteSettings(const WorkbenchSettings& settings, const std::string& mmfFolder,
                   const CodePage& codePage);

// "Options"/"Code Page": an ICU converter name; GBK when absent, empty or unknown to ICU.
std::string ReadCodePageSetting(const std::string& iniPath);
// "Options"/"Homepage": the homepage address; kDefaultHomepage when absent or empty.
std::string ReadHomepageSetting(const std::string& iniPath, const CodePage& codePage);

// "Options"/"Ringtone Splitter": the sizes of the ringtones tab's splitter, comma-separated.
// Empty when absent, or when a part is no size (a hand-edited value keeps the built-in split).
std::vector<int> ReadSplitterSetting(const std::string& iniPath, const CodePage& codePage);
// Writes those sizes; false (quietly) when the file could not be written.
bool WriteSplitterSetting(const std::string& iniPath, const CodePage& codePage,
                          std::span<const int> sizes);

} // namespace vantrix

#pragma once
// The texts of the user interface, read from a language file (an ini file in a language
// folder). Keys are named after what they caption; every key name is
// unique across sections, so a text is looked up by its key alone.

#include "text/code_page.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix {

struct LanguageKey {
    const char* section;
    const char* key;
};

// Every key of a language file, in the order applying reads them (and the order the shipped
// files hold them). MsgStr38 follows MsgStr37, so a failed picture-table load has a text;
// SaveFailedStr and LeaveUnsavedStr follow MsgStr39, so a failed save of an ARM image has its
// texts too; then the texts of the conversions' failures, and Locale, which names the locale
// of Qt's own texts; then BmpFormatStr and BmpFormatTitle, the refusal of a picture's colour
// depth; then ScanStopStr and TableSaveFailedStr of the ringtones tab.
std::span<const LanguageKey> LanguageKeys();

class LanguageTexts {
public:
    // The text of key, or an empty text when no language supplied it.
    const std::string& text(std::string_view key) const;
    void set(std::string_view key, std::string value);
    bool empty() const { return texts_.empty(); }

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

// The language folder of a folder: folder + "/language".
std::string LanguageFolder(const std::string& folder);

// Reads every key of LanguageKeys() in order with ReadIni's rule, so keys missing from the file
// are added to it with empty values (and a missing file is created with every key empty).
LanguageTexts ApplyLanguage(const std::string& languageFilePath, const CodePage& codePage);

// The names of the regular files matching "*.ini" (extension in any letter case) in the
// folders, each name once, in ascending order without regard to ASCII letter case. Missing
// folders list nothing.
std::vector<std::string> ListLanguageFiles(const std::vector<std::string>& languageFolders);

// The file of that name in the first of the folders holding one (a user's own file thus
// replaces a shipped one of the same name); nothing when none does, or when name is no plain
// file name.
std::optional<std::string> FindLanguageFile(const std::string& name,
                                            const std::vector<std::string>& languageFolders);

// The locale a language file names for Qt's own texts ("String"/"Locale", e.g. zh_CN), read
// without adding anything to the file; empty when it names none or cannot be read.
std::string LanguageLocale(const std::string& languageFilePath, const CodePage& codePage);

// How well a language file's locale suits the system's: 2 for the same language and country
// ("zh_CN" and "zh_CN.UTF-8"), 1 for the same language ("en" and "en_US"), 0 otherwise. Letter
// case, '-' for '_' and an encoding or modifier after '.' or '@' do not count.
int LocaleFit(std::string_view fileLocale, std::string_view systemLocale);

// The language file to apply at start-up, from the stored choice and the listed files. With
// nothing stored (a first start): the listed file whose locale suits systemLocale best (the
// first of equals), else English.ini when listed, else the first listed. A stored choice that
// FindLanguageFile finds wins; one whose file is gone (or that is no plain file name) gives
// way to English.ini when listed, else the first listed, so the user is never left with empty
// menus and no file of the missing name is ever created. The stored name when none are listed.
std::string LanguageToApply(const std::string& stored, const std::vector<std::string>& listed,
                            const std::vector<std::string>& languageFolders,
                            std::string_view systemLocale, const CodePage& codePage);

// The Language menu caption of a file: its name without the last four characters.
std::string LanguageMenuCaption(const std::string& fileName);

} // namespace vantrix

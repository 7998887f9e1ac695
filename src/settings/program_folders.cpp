/*
 * Works out where settings, language files, data and the lock file belong. FindProgramFolders
 * gathers facts about the program's folder and the user's environment and hands both to
 * ChooseProgramFolders, which decides from these values alone. The portable test comes first; when
 * it fails, the Windows or the XDG rules apply.
 */
#include "settings/program_folders.h"

#include "files/native_path.h"
#include "settings/language_texts.h"
#include "text/path_text.h"

#include <filesystem>
#include <system_error>

namespace vantrix {
namespace {

constexpr const char* kProgramName = "vantrix";

// An XDG base folder: the variable's value when it is an absolute path, else home + fallback.
std::string BaseFolder(const std::string& value, const std::string& home, const char* fallback) {
    if (!value.empty() && value.front() == '/')
        return value;
    // A relative value is passed over like an empty one: "conf" with home "/home/u" and fallback
    // ".config" gives "/home/u/.config". Without a home the fallback lands under the root, so the
    // result stays absolute.
    return JoinPath(home.empty() ? "/" : home, fallback);
}

// Installed on Windows: everything shipped beside the program, the user's files in %APPDATA%.
ProgramFolders WindowsInstalledFolders(const ProgramFolderFacts& facts,
                                       const UserEnvironment& env) {
    ProgramFolders folders;
    // Stays empty when neither value is known; the settings then go into a subfolder of the
    // program's own folder.
    const std::string appData = !env.appData.empty() ? env.appData
                                : !env.home.empty()  ? JoinPath(env.home, "AppData/Roaming")
                                                     : std::string();
    folders.settingsFolder = JoinPath(appData.empty() ? facts.folder : appData, kProgramName);
    folders.dataFolder = facts.folder;
    folders.languageFolders = {LanguageFolder(folders.settingsFolder),
                               LanguageFolder(folders.dataFolder)};
    folders.startFolder = env.home.empty() ? folders.settingsFolder : env.home;
    folders.lockFolder = folders.settingsFolder;
    return folders;
}

} // namespace

ProgramFolders ChooseProgramFolders(const ProgramFolderFacts& facts, const UserEnvironment& env) {
    ProgramFolders folders;
    if (facts.writable && facts.holdsLanguages && !facts.holdsUninstaller) {
        folders.portable = true;
        folders.settingsFolder = facts.folder;
        // One entry is enough here, as the user's and the shipped language files share a folder.
        folders.languageFolders = {LanguageFolder(facts.folder)};
        folders.dataFolder = facts.folder;
        folders.startFolder = facts.folder;
        folders.lockFolder = facts.folder;
        return folders;
    }
    if (env.rules == FolderRules::Windows) {
        return WindowsInstalledFolders(facts, env);
    }
    const std::string configHome = BaseFolder(env.configHome, env.home, ".config");
    const std::string dataHome = BaseFolder(env.dataHome, env.home, ".local/share");
    folders.settingsFolder = JoinPath(configHome, kProgramName);
    // The ".." is resolved in the text alone, without following links: "/opt/v/bin" gives
    // "/opt/v/share/vantrix".
    folders.dataFolder = facts.holdsLanguages
                             ? facts.folder
                             : (std::filesystem::path(facts.folder) / ".." / "share" / kProgramName)
                                   .lexically_normal()
                                   .generic_string();
    folders.languageFolders = {LanguageFolder(JoinPath(dataHome, kProgramName)),
                               LanguageFolder(folders.dataFolder)};
    folders.startFolder = env.home.empty() ? "/" : env.home;
    // A relative runtime folder counts as none, so the lock never depends on the current
    // directory.
    const bool runtime = !env.runtimeDir.empty() && env.runtimeDir.front() == '/';
    folders.lockFolder = runtime ? env.runtimeDir : folders.settingsFolder;
    return folders;
}

ProgramFolders FindProgramFolders(const std::string& programFolder) {
    std::error_code error;
    // The values follow the field order of ProgramFolderFacts; swapping two of the bools would
    // still compile but choose another layout. With the error_code overloads a failed lookup
    // counts as "not there" instead of throwing.
    const ProgramFolderFacts facts{
        programFolder, MayCreateFilesIn(programFolder),
        std::filesystem::is_directory(NativePath(LanguageFolder(programFolder)), error),
        std::filesystem::is_regular_file(NativePath(JoinPath(programFolder, kUninstallerName)),
                                         error)};
    return ChooseProgramFolders(facts, ReadUserEnvironment());
}

} // namespace vantrix

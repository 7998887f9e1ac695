#include "settings/program_folders.h"

#include "settings/language_texts.h"
#include "text/path_text.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vantrix {
namespace {

constexpr const char* kProgramName = "vantrix";

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

UserEnvironment ReadUserEnvironment() {
    UserEnvironment env{EnvironmentValue("HOME"), EnvironmentValue("XDG_CONFIG_HOME"),
                        EnvironmentValue("XDG_DATA_HOME"), EnvironmentValue("XDG_RUNTIME_DIR")};
    if (env.home.empty())
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
            env.home = user->pw_dir;
    return env;
}

// An XDG base folder: the variable's value when it is an absolute path, else home + fallback.
std::string BaseFolder(const std::string& value, const std::string& home, const char* fallback) {
    if (!value.empty() && value.front() == '/')
        return value;
    return JoinPath(home.empty() ? "/" : home, fallback);
}

} // namespace

ProgramFolders ChooseProgramFolders(const ProgramFolderFacts& facts, const UserEnvironment& env) {
    ProgramFolders folders;
    if (facts.writable && facts.holdsLanguages) {
        folders.portable = true;
        folders.settingsFolder = facts.folder;
        folders.languageFolders = {LanguageFolder(facts.folder)};
        folders.dataFolder = facts.folder;
        folders.startFolder = facts.folder;
        folders.lockFolder = facts.folder;
        return folders;
    }
    const std::string configHome = BaseFolder(env.configHome, env.home, ".config");
    const std::string dataHome = BaseFolder(env.dataHome, env.home, ".local/share");
    folders.settingsFolder = JoinPath(configHome, kProgramName);
    folders.dataFolder = facts.holdsLanguages
                             ? facts.folder
                             : (std::filesystem::path(facts.folder) / ".." / "share" / kProgramName)
                                   .lexically_normal()
                                   .generic_string();
    folders.languageFolders = {LanguageFolder(JoinPath(dataHome, kProgramName)),
                               LanguageFolder(folders.dataFolder)};
    folders.startFolder = env.home.empty() ? "/" : env.home;
    const bool runtime = !env.runtimeDir.empty() && env.runtimeDir.front() == '/';
    folders.lockFolder = runtime ? env.runtimeDir : folders.settingsFolder;
    return folders;
}

ProgramFolders FindProgramFolders(const std::string& programFolder) {
    std::error_code error;
    const ProgramFolderFacts facts{
        programFolder, access(programFolder.c_str(), W_OK) == 0,
        std::filesystem::is_directory(LanguageFolder(programFolder), error)};
    return ChooseProgramFolders(facts, ReadUserEnvironment());
}

bool MakeSettingsFolder(const ProgramFolders& folders) {
    const std::string& folder = folders.settingsFolder;
    // Folder by folder, so that each one made (~/.config too, on a fresh account) is the
    // user's alone, as the base directory rules ask.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

} // namespace vantrix

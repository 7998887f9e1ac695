/*
 * Answers the platform's side of the folder choice with POSIX calls: what the environment says,
 * whether a folder is writable, and how the chosen settings folder gets made.
 */
#include "settings/program_folders.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vantrix {
namespace {

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable gives a null pointer, which a std::string must not be built from; unset
    // and empty look alike from here on.
    return value ? value : "";
}

} // namespace

UserEnvironment ReadUserEnvironment() {
    UserEnvironment env;
    env.home = EnvironmentValue("HOME");
    env.configHome = EnvironmentValue("XDG_CONFIG_HOME");
    env.dataHome = EnvironmentValue("XDG_DATA_HOME");
    env.runtimeDir = EnvironmentValue("XDG_RUNTIME_DIR");
    // A user without a password entry leaves home empty, so code using it has to cope with that.
    if (env.home.empty())
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
            env.home = user->pw_dir;
    return env;
}

bool MayCreateFilesIn(const std::string& folder) {
    return access(folder.c_str(), W_OK) == 0;
}

bool MakeSettingsFolder(const ProgramFolders& folders) {
    const std::string& folder = folders.settingsFolder;
    // Folder by folder, so that each one made (~/.config too, on a fresh account) is the
    // user's alone, as the base directory rules ask.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        // "/home/u/.config" is made as "/home", "/home/u", then the whole path, where slash is
        // npos.
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    std::error_code error;
    // EEXIST is also reported for a plain file of that name, so the end result is checked.
    return std::filesystem::is_directory(folder, error);
}

} // namespace vantrix

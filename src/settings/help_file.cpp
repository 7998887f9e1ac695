/*
 * Turns the help name from a language file into a full path, provided it stays below the data
 * folder by its spelling and names an existing regular file.
 */
#include "settings/help_file.h"

#include "files/native_path.h"
#include "settings/settings.h"

#include <filesystem>
#include <system_error>

namespace vantrix {

std::optional<std::string> HelpFilePath(const std::string& dataFolder,
                                        const std::string& helpName) {
    // Normalising turns "a/../../x" into "../x", so checking the first element is enough.
    const std::filesystem::path name = NativePath(helpName).lexically_normal();
    if (name.empty() || name.has_root_path() || name.has_root_name())
        return std::nullopt;
    // After normalising, a name that climbs out of the folder starts with "..".
    if (*name.begin() == "..")
        return std::nullopt;
    const std::string path = JoinPath(dataFolder, EnginePath(name));
    // With an error code, a failed lookup yields nothing instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(NativePath(path), error))
        return std::nullopt;
    return path;
}

} // namespace vantrix

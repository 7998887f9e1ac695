#pragma once
// Where the help page of the current language lies: the language file names it (HelpStr)
// relative to the program's folder, and the name may only reach into that folder.

#include <optional>
#include <string>

namespace vantrix {

// programFolder + "/" + helpName when that names a regular file (or a link to one) inside
// programFolder; nothing when the name is empty, absolute, climbs out with "..", or no such
// file exists. The language file is outside input, so it must not point the desktop's
// default handler at an arbitrary file.
std::optional<std::string> HelpFilePath(const std::string& programFolder,
                                        const std::string& helpName);

} // namespace vantrix

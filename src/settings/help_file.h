#pragma once
// Where the help page of the current language lies: the language file names it (HelpStr)
// relative to the data folder (the program's folder, or share/vantrix when installed), and
// the name may only reach into that folder.

#include <optional>
#include <string>

namespace vantrix {

// dataFolder + "/" + helpName when that names a regular file (or a link to one) inside
// dataFolder; nothing when the name is empty, absolute, climbs out with "..", or no such
// file exists. The language file is outside input, so it must not point the desktop's
// default handler at an arbitrary file.
std::optional<std::string> HelpFilePath(const std::string& dataFolder, const std::string& helpName);

} // namespace vantrix

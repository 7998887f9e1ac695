#pragma once
// Text helpers on '/'-separated paths and on table-file fields. Paths are UTF-8; '/' and '.'
// are ASCII and never occur inside a multi-byte sequence, so splitting byte-wise at them never
// cuts a character.

#include <string>
#include <string_view>

namespace vantrix {

// The part after the last '/'; empty when path holds no '/' or ends with one.
std::string FileNameOf(std::string_view path);

// The part before the last '/', that '/' excluded; empty when path holds no '/'.
std::string FolderOf(std::string_view path);

// Removes the spaces (only spaces) at both ends, then every tab character wherever it stands.
std::string Del_TAb(std::string_view value);

// name without its extension: the part before the last '.'; a name without '.' whole.
std::string BaseNameOf(std::string_view name);

// The file beside path with the same base name and the extension ext (".bin", ".s3"):
// FolderOf(path) + "/" + BaseNameOf(FileNameOf(path)) + ext. Empty when path has no file name.
std::string SiblingWithExtension(std::string_view path, std::string_view ext);

// folder + "/" + name; a folder already ending in '/' (such as the root) gets no second one,
// and an empty folder gives name alone.
std::string JoinPath(std::string_view folder, std::string_view name);

// True when a part of a file name taken from a table could lead outside the folder the user
// chose: it holds '/', '\', "..", or a NUL character.
bool CouldLeaveFolder(std::string_view namePart);

} // namespace vantrix

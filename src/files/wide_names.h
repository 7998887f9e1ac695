#pragma once
// Windows only: the engine's file names (UTF-8, '/'-separated) as the wide-character calls of
// Windows take them, and back. Included by *_windows.cpp files alone.

#include <string>
#include <string_view>

namespace vantrix {

// name in UTF-16 with '\' separators, for CreateFileW and its kin. A name as long as MAX_PATH
// or longer becomes an absolute one with the \\?\ prefix (\\?\UNC\ for a network share), which
// lifts the limit of 260 characters; a shorter one stays as given. Empty when name is no valid
// UTF-8 (no such file can exist) or holds a NUL character.
std::wstring WideName(std::string_view name);

// Wide text from Windows (a name, a message) in UTF-8, as it stands.
std::string Utf8Of(std::wstring_view text);

// A wide name from Windows in UTF-8 with '/' separators; a \\?\ prefix is dropped.
std::string Utf8Name(std::wstring_view name);

} // namespace vantrix

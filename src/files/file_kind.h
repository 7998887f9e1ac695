#pragma once
// Windows only: looking at a file without reading it, and what it is when no regular file.
// Included by the *_windows.cpp files of this floor alone.

#include "files/failure.h"

#include <windows.h>

namespace vantrix {

// IsFolder, IsDevice (a console, NUL, COM1), IsPipe or NotRegularFile; None for a regular file.
Reason KindOfOpenFile(HANDLE handle);

// name (a wide name of files/wide_names.h) opened to look at, with no access asked for: the
// facts of a file open elsewhere, or one the user may not read, are there all the same. Backup
// semantics open folders too. INVALID_HANDLE_VALUE when there is no such file.
HANDLE OpenToLookAt(const std::wstring& name);

// The kind of the file name names (a wide name of files/wide_names.h), opened without asking
// for any access; None also when it cannot be opened (there is no such file).
Reason KindOfNamedFile(const std::wstring& name);

} // namespace vantrix

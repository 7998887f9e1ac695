#pragma once
// Windows only: what a Windows error code (GetLastError) stands for, as the failure the rest of
// the engine knows. Included by the *_windows.cpp files of this floor alone.

#include "files/failure.h"

#include <string>

namespace vantrix {

// The reason error stands for, naming file; an error without a reason of its own is a
// SystemError with the code and the system's words for it.
Failure WindowsFailure(unsigned long error, std::string file);

// The same for the calling thread's last error.
Failure LastWindowsFailure(std::string file);

} // namespace vantrix

#pragma once
// The temporary files of outputs under way, so that none is left behind: a signal that ends the
// program (Ctrl+C, a terminal closed, kill) removes them first, and the temporary files that a
// killed process (SIGKILL, a crash) had to leave are removed by the next output into their
// folder.
//
// Temporary names are short and fixed in form, whatever the target's name:
// ".vantrix-PID-XXXXXXXX.tmp" (PID the writing process), so a target of any legal name length has
// one, and a leftover is known as ours and whose it was.

#include <string>
#include <string_view>

namespace vantrix {

// A fresh temporary name for this process (without folder).
std::string TemporaryFileName();

// The process id a temporary name of ours was made by; 0 for any other name.
long TemporaryFileOwner(std::string_view name);

// Removes the temporary files of ours in folder whose process has ended (and that belong to
// this user). Looks at each folder once per run of the program: the sweep is for what an
// earlier, killed run left.
void RemoveAbandonedTemporaryFiles(const std::string& folder);

// Registers a temporary file under way; the registration ends with the returned slot (or is
// none, -1, when more are under way than the signal handler keeps).
int RegisterTemporaryFile(const std::string& path);
void UnregisterTemporaryFile(int slot);

// Installs handlers for SIGINT, SIGTERM and SIGHUP that remove every registered temporary file
// and then end the program as the signal would have.
void RemoveTemporaryFilesOnSignals();

} // namespace vantrix

#pragma once
// The temporary files of outputs under way, so that none is left behind: a signal that ends the
// program (Ctrl+C, a terminal or console window closed, kill) removes them first, and the temporary
// files that a killed process (SIGKILL, a crash) had to leave are removed by the next output into
// their folder.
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

// Removes the temporary file path (nothing when it is gone already).
void RemoveTemporaryFile(const std::string& path);

// Registers a temporary file under way; the registration ends with the returned slot (or is
// none, -1, when more are under way than the signal handler keeps).
int RegisterTemporaryFile(const std::string& path);
void UnregisterTemporaryFile(int slot);

// Installs handlers that remove every registered temporary file and then end the program as
// the event would have: for SIGINT, SIGTERM and SIGHUP on POSIX systems; for Ctrl+C, Ctrl+Break,
// a closed console window, logoff and shutdown on Windows (SetConsoleCtrlHandler).
void RemoveTemporaryFilesOnSignals();

// For the platform's own files of this floor:
// The id of this process, as temporary names hold it.
long CurrentProcessId();
// True the first time folder is asked for in this run: each folder is swept once.
bool FirstSweepOf(const std::string& folder);
// Calls visit with the path of every registered temporary file. Takes no lock and allocates
// nothing, so that a signal handler may call it.
void ForEachRegisteredTemporaryFile(void (*visit)(const char* path));

} // namespace vantrix

#pragma once
// Exit codes of vantrix-cli, the error type of a bad command line found after parsing, and the
// one way a failure reaches stderr.

#include "files/failure.h"
#include "files/output_file.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace vantrix::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; // the command ran and failed (a file, a record)
inline constexpr int kExitUsage = 2;   // the command line itself is wrong

// A wrong argument value (bad hex, end not above start, ...). Caught in main, which prints
// it the way CLI11 prints its own parse errors and exits with kExitUsage.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Prints "vantrix-cli: message" on stderr, control characters (from file names, cells or
// arguments) shown escaped, so that a message is always one whole line.
void Warn(std::string_view message);

// Warn, then kExitFailure.
int Fail(std::string_view message);
// The failure in English words, the file named once; kExitFailure.
int Fail(const Failure& failure);

// A UsageError when out would replace one of inputs (the same file by any name): an output
// never replaces what its command reads. Checked before any work starts.
void RefuseOutputOntoInput(const std::string& out, const ProtectedFiles& inputs);

} // namespace vantrix::cli

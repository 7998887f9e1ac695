#pragma once
// Exit codes of vantrix-cli, the error type of a bad command line found after parsing, and the
// one way a failure reaches stderr.

#include <stdexcept>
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

// Prints "vantrix-cli: message" on stderr.
void Warn(std::string_view message);

// Warn, then kExitFailure.
int Fail(std::string_view message);

} // namespace vantrix::cli

#pragma once
// How a command file adds its subcommands to vantrix-cli: each registers its options on the
// app and leaves the function that runs it once the command line is parsed.

#include <CLI/CLI.hpp>

#include <functional>
#include <vector>

namespace vantrix::cli {

struct Command {
    CLI::App* app;            // the subcommand; true once it was given on the command line
    std::function<int()> run; // the exit code; may throw UsageError
};
using Commands = std::vector<Command>;

} // namespace vantrix::cli

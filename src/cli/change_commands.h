#pragma once
// The change set commands of vantrix-cli: diff two images into a change set file, apply it to
// an image or revert it, and list it. A set is applied only where every change finds the
// bytes it expects; one mismatch refuses the whole set and nothing is written.

#include "cli/command.h"

namespace vantrix::cli {

// diff, apply, revert and changes.
void AddChangeCommands(CLI::App& app, Commands& commands);

} // namespace vantrix::cli

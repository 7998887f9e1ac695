/*
 * Passes the arguments through unchanged and leaves the standard streams alone.
 */
#include "files/console.h"

namespace vantrix {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

void UseUtf8Console() {}

} // namespace vantrix

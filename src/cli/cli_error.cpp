#include "cli/cli_error.h"

#include <cstdio>

namespace vantrix::cli {

void Warn(std::string_view message) {
    std::fprintf(stderr, "vantrix-cli: %.*s\n", static_cast<int>(message.size()), message.data());
}

int Fail(std::string_view message) {
    Warn(message);
    return kExitFailure;
}

} // namespace vantrix::cli

/*
 * Follows Linux's /proc/self/exe link to the executable and keeps its parent folder, or nothing on
 * an error.
 */
#include "files/program_location.h"

#include <filesystem>
#include <system_error>

namespace vantrix {

std::string ThisProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

} // namespace vantrix

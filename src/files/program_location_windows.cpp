/*
 * Asks Windows for the running program's path, enlarging the buffer until the path fits.
 */
#include "files/program_location.h"

#include "files/wide_names.h"

#include <windows.h>

namespace vantrix {

std::string ThisProgramFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) {
            return {};
        }
        // A count equal to the buffer's size means a cut-off path: 260 of 260 retries with 520.
        if (n < name.size()) {
            name.resize(n);
            const std::string program = Utf8Name(name);
            return program.substr(0, program.rfind('/'));
        }
        name.resize(name.size() * 2);
    }
}

} // namespace vantrix

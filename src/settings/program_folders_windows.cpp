#include "settings/program_folders.h"

#include "files/native_path.h"
#include "files/temporary_files.h"
#include "files/wide_names.h"
#include "text/path_text.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <windows.h>

namespace vantrix {
namespace {

std::string EnvironmentFolder(const wchar_t* name) {
    const wchar_t* value = ::_wgetenv(name);
    return value != nullptr ? Utf8Name(value) : std::string();
}

} // namespace

UserEnvironment ReadUserEnvironment() {
    UserEnvironment env;
    env.rules = FolderRules::Windows;
    env.home = EnvironmentFolder(L"USERPROFILE");
    env.appData = EnvironmentFolder(L"APPDATA");
    return env;
}

bool MayCreateFilesIn(const std::string& folder) {
    // The attributes of a folder say nothing about who may write in it: try, with a name that
    // the next output into the folder removes should this one ever be left.
    const std::wstring probe = WideName(JoinPath(folder, TemporaryFileName()));
    HANDLE handle = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    ::CloseHandle(handle);
    return true;
}

bool MakeSettingsFolder(const ProgramFolders& folders) {
    std::error_code error;
    const std::filesystem::path folder = NativePath(folders.settingsFolder);
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

} // namespace vantrix

#include "files/temporary_files.h"

#include "files/wide_names.h"

#include <memory>
#include <windows.h>

#include <aclapi.h>

namespace vantrix {
namespace {

// The console's events that end the program: the temporary files go first, then the next
// handler (the system's: the process ends) takes the event.
BOOL WINAPI RemoveRegisteredOnConsoleEvent(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        // Handlers run on a thread of their own, not in a signal: converting names is fine. The
        // files were opened to be deleted while open; they go when the process closes them.
        ForEachRegisteredTemporaryFile(
            [](const char* path) { ::DeleteFileW(WideName(path).c_str()); });
        return FALSE;
    default:
        return FALSE;
    }
}

// True only when the process pid is gone for certain; one that runs as another user (access
// denied) counts as running.
bool ProcessGone(long pid) {
    HANDLE process =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        return ::GetLastError() == ERROR_INVALID_PARAMETER;
    }
    DWORD code = 0;
    const bool ended = ::GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    ::CloseHandle(process);
    return ended;
}

struct LocalFreer {
    void operator()(void* memory) const { ::LocalFree(memory); }
};

// The security identifier of the user this process runs as.
std::unique_ptr<BYTE[]> CurrentUser() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return nullptr;
    }
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    auto user = std::make_unique<BYTE[]>(size);
    const bool got = size > 0 && ::GetTokenInformation(token, TokenUser, user.get(), size, &size);
    ::CloseHandle(token);
    return got ? std::move(user) : nullptr;
}

// True when the file name belongs to the user this process runs as.
bool OwnedByMe(const std::wstring& name) {
    static const std::unique_ptr<BYTE[]> me = CurrentUser();
    if (!me) {
        return false;
    }
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                                nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    const std::unique_ptr<void, LocalFreer> freed(descriptor);
    return owner != nullptr &&
           ::EqualSid(owner, reinterpret_cast<const TOKEN_USER*>(me.get())->User.Sid);
}

} // namespace

void RemoveTemporaryFile(const std::string& path) {
    ::DeleteFileW(WideName(path).c_str());
}

long CurrentProcessId() {
    return static_cast<long>(::GetCurrentProcessId());
}

void RemoveAbandonedTemporaryFiles(const std::string& folder) {
    if (!FirstSweepOf(folder)) {
        return;
    }
    const std::string base = folder.ends_with('/') ? folder : folder + "/";
    WIN32_FIND_DATAW entry{};
    HANDLE search = ::FindFirstFileExW(WideName(base + ".vantrix-*.tmp").c_str(), FindExInfoBasic,
                                       &entry, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        // Regular files only: a folder or a link of that name is not ours to remove.
        if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
            0) {
            continue;
        }
        const std::string name = Utf8Of(entry.cFileName);
        const long pid = TemporaryFileOwner(name);
        if (pid == 0 || pid == CurrentProcessId() || !ProcessGone(pid)) {
            continue;
        }
        const std::wstring path = WideName(base + name);
        if (OwnedByMe(path)) {
            ::DeleteFileW(path.c_str());
        }
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
}

void RemoveTemporaryFilesOnSignals() {
    ::SetConsoleCtrlHandler(RemoveRegisteredOnConsoleEvent, TRUE);
}

} // namespace vantrix

/*
 * Deletes temporary files on POSIX systems: one by name, the registered ones when a signal ends
 * the process, and those in a folder whose owning process no longer runs. The sweep takes the
 * process id from the file name and asks the kernel about it with signal 0, which delivers
 * nothing. A file goes once its owner is known to be gone.
 */
#include "files/temporary_files.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrix {
namespace {

void RemoveRegisteredAndReraise(int signal) {
    ForEachRegisteredTemporaryFile([](const char* path) { ::unlink(path); });
    // With the default action back, the raised signal ends the process itself, so a waiting parent
    // sees the true cause.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void RemoveTemporaryFile(const std::string& path) {
    ::unlink(path.c_str());
}

long CurrentProcessId() {
    return static_cast<long>(::getpid());
}

void RemoveAbandonedTemporaryFiles(const std::string& folder) {
    if (!FirstSweepOf(folder)) {
        return;
    }
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    // New files belong to the effective user, hence not getuid.
    const uid_t me = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        const long pid = TemporaryFileOwner(entry->d_name);
        if (pid == 0 || pid == ::getpid()) {
            continue;
        }
        // Only a process that is gone for certain: ESRCH. EPERM means it runs as someone else.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) {
            continue;
        }
        struct stat info {};
        // A symbolic link is judged as itself, so it fails S_ISREG and stays.
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == me) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

void RemoveTemporaryFilesOnSignals() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = RemoveRegisteredAndReraise;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace vantrix

#pragma once
// Runs a check as an ordinary user: the suite often runs as root, who may write any file, and
// the refusals of write-protected files are about what a user may not do. Windows has no such
// user: there the check runs in this process as it stands.

#include <functional>

#if defined(_WIN32)

namespace vantrix::testing {

inline int RunAsOrdinaryUser(const std::function<int()>& check) {
    return check();
}

} // namespace vantrix::testing

#else

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrix::testing {

// The exit code of check() run in a child; as root the child first becomes nobody (65534).
// -1 when the child could not be made or did not end normally.
inline int RunAsOrdinaryUser(const std::function<int()>& check) {
    const pid_t child = ::fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(125);
        }
        ::_exit(check());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

} // namespace vantrix::testing

#endif

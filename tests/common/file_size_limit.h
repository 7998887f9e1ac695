#pragma once
// A full disk on demand, for tests of what a failed write leaves behind. POSIX systems only:
// Windows has no limit of file sizes per process, so there kFullDiskOnDemand is false and the
// tests skip that part.

#if defined(_WIN32)

#include <cstdint>

namespace vantrix::testing {

inline constexpr bool kFullDiskOnDemand = false;

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t) {}
};

} // namespace vantrix::testing

#else

#include <csignal>
#include <sys/resource.h>

namespace vantrix::testing {

inline constexpr bool kFullDiskOnDemand = true;

// Makes every write beyond limit bytes fail with EFBIG, as a full disk would, for the life of
// the object: RLIMIT_FSIZE with SIGXFSZ ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit lowered = previous_;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

} // namespace vantrix::testing

#endif

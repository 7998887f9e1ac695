#pragma once
// One running workbench per program folder: a lock file held for the process's lifetime.

#include <QLockFile>
#include <QString>

#include <memory>

namespace vantrix {

inline constexpr const char* kLockFileName = "vantrix.lock";

class SingleInstance {
public:
    // Takes the lock in programFolder, or in the user's runtime folder when programFolder is
    // read-only. False when another instance holds it.
    bool acquire(const QString& programFolder);

private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace vantrix

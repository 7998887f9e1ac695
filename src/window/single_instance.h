#pragma once
// One running workbench per lock folder (the program's folder in a build folder, the user's
// runtime folder when installed): a lock file held for the process's lifetime.

#include <QLockFile>
#include <QString>

#include <memory>

namespace vantrix {

inline constexpr const char* kLockFileName = "vantrix.lock";

class SingleInstance {
public:
    // Takes the lock in folder, or in the user's runtime folder when folder is read-only.
    // False when another instance holds it.
    bool acquire(const QString& folder);

private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace vantrix

#pragma once
// One running workbench per lock folder (the program's folder in a build folder, the user's
// runtime folder when installed): a lock file held for the process's lifetime. A second start
// hands what it was asked (the file to open) to the one that runs through a request file in
// that folder (settings/instance_request.h), which the first watches (window/instance_requests.h).
// QtCore alone does it, so every platform Qt runs on has it, networking or not.

#include "files/failure.h"
#include "settings/instance_request.h"

#include <QLockFile>
#include <QString>

#include <chrono>
#include <memory>

namespace vantrix {

inline constexpr const char* kLockFileName = "vantrix.lock";

class SingleInstance {
public:
    // Takes the lock in folder, or in the user's runtime folder when folder is read-only.
    // False when another instance holds it.
    bool acquire(const QString& folder);
    // The folder of the lock: this one's once acquired, else that of the instance that runs.
    QString lockFolder() const { return lockFolder_; }

    enum class HandOver {
        Taken,      // the running instance took the request
        FirstEnded, // it ended meanwhile: this one holds the lock now, the request withdrawn
        NoAnswer,   // it did not take the request in time; the request is withdrawn
        NotWritten, // the request could not be written (failure says why)
    };
    // After acquire failed: writes request into the lock's folder and waits, at most timeout,
    // for the running instance to take it (it removes the file when it reads it).
    HandOver handOver(const InstanceRequest& request, std::chrono::milliseconds timeout,
                      Failure& failure);

private:
    std::unique_ptr<QLockFile> lock_;
    QString lockFolder_;
};

} // namespace vantrix

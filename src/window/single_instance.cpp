#include "window/single_instance.h"

#include <QStandardPaths>

namespace vantrix {

namespace {

QLockFile::LockError TryLock(std::unique_ptr<QLockFile>& lock, const QString& folder) {
    lock = std::make_unique<QLockFile>(folder + '/' + QLatin1String(kLockFileName));
    lock->setStaleLockTime(0); // a lock left by a crashed run is stale when its process is gone
    if (lock->tryLock(0))
        return QLockFile::NoError;
    return lock->error();
}

} // namespace

bool SingleInstance::acquire(const QString& folder) {
    QLockFile::LockError error = TryLock(lock_, folder);
    if (error == QLockFile::PermissionError) {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        error = TryLock(lock_, runtime);
    }
    if (error != QLockFile::NoError) {
        lock_.reset();
        return error != QLockFile::LockFailedError; // only a running instance stops the start
    }
    return true;
}

} // namespace vantrix

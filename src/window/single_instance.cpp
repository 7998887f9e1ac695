#include "window/single_instance.h"

#include "files/output_file.h"
#include "window/qt_text.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

namespace vantrix {

namespace {

QLockFile::LockError TryLock(std::unique_ptr<QLockFile>& lock, const QString& folder) {
    lock = std::make_unique<QLockFile>(folder + '/' + QLatin1String(kLockFileName));
    lock->setStaleLockTime(0); // a lock left by a crashed run is stale when its process is gone
    if (lock->tryLock(0))
        return QLockFile::NoError;
    return lock->error();
}

// How often a second start looks whether its request was taken.
constexpr int kPollMs = 50;

} // namespace

bool SingleInstance::acquire(const QString& folder) {
    lockFolder_ = folder;
    QLockFile::LockError error = TryLock(lock_, folder);
    if (error == QLockFile::PermissionError) {
        lockFolder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        error = TryLock(lock_, lockFolder_);
    }
    if (error != QLockFile::NoError) {
        lock_.reset();
        return error != QLockFile::LockFailedError; // only a running instance stops the start
    }
    return true;
}

SingleInstance::HandOver SingleInstance::handOver(const InstanceRequest& request,
                                                  std::chrono::milliseconds timeout,
                                                  Failure& failure) {
    // Unique among every start: the process and a random part.
    const QString path = lockFolder_ + '/' + ToQt(std::string(kRequestNamePrefix)) +
                         QString::number(QCoreApplication::applicationPid()) + '-' +
                         QUuid::createUuid().toString(QUuid::Id128) +
                         ToQt(std::string(kRequestNameSuffix));
    if (!WriteWholeFile(ToStd(path), FormatInstanceRequest(request), {}, &failure))
        return HandOver::NotWritten;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeout.count()) {
        if (!QFileInfo::exists(path))
            return HandOver::Taken;
        if (TryLock(lock_, lockFolder_) == QLockFile::NoError) {
            QFile::remove(path);
            return HandOver::FirstEnded;
        }
        lock_.reset();
        QThread::msleep(kPollMs);
    }
    // Taken at the last moment when it is gone already (the first claims a request by renaming
    // it before it reads it).
    return QFile::remove(path) ? HandOver::NoAnswer : HandOver::Taken;
}

} // namespace vantrix

#include "window/instance_requests.h"

#include "window/qt_text.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileSystemWatcher>
#include <QTimer>

namespace vantrix {

namespace {

// A second start waits this long for its request to be taken; an older one has given up.
constexpr qint64 kWaitingMs = 10000;

} // namespace

InstanceRequests::InstanceRequests(const QString& folder, QObject* parent)
    : QObject(parent), folder_(folder) {
    watcher_ = new QFileSystemWatcher(this);
    watcher_->addPath(folder_);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { take(false); });
    retry_ = new QTimer(this);
    retry_->setInterval(200);
    connect(retry_, &QTimer::timeout, this, &InstanceRequests::handOn);
    QTimer::singleShot(0, this, [this] { take(true); });
}

void InstanceRequests::take(bool waitingOnly) {
    const QDir folder(folder_);
    const QFileInfoList files = folder.entryInfoList(
        {ToQt(std::string(kRequestNamePrefix)) + '*' + ToQt(std::string(kRequestNameSuffix))},
        QDir::Files | QDir::Hidden | QDir::System, QDir::Time | QDir::Reversed);
    for (const QFileInfo& file : files) {
        if (!IsRequestFileName(ToStd(file.fileName())))
            continue;
        const QString path = file.absoluteFilePath();
        const bool waiting = file.lastModified().msecsTo(QDateTime::currentDateTime()) < kWaitingMs;
        // Claimed by renaming it: the second start sees it taken, and no one takes it twice.
        const QString claimed = path + QStringLiteral(".taken");
        if (!QFile::rename(path, claimed))
            continue;
        if (waiting || !waitingOnly) {
            const RequestRead read = ReadInstanceRequest(ToStd(claimed));
            if (read.failure) {
                Failure failure = read.failure;
                failure.file = ToStd(path);
                pending_.emplace_back(std::move(failure));
            } else {
                pending_.emplace_back(read.request);
            }
        }
        QFile::remove(claimed);
    }
    handOn();
}

void InstanceRequests::handOn() {
    // A dialog's or a popup's own loop runs: the request waits until the user is done.
    if (QApplication::activeModalWidget() != nullptr ||
        QApplication::activePopupWidget() != nullptr) {
        retry_->start();
        return;
    }
    retry_->stop();
    while (!pending_.empty()) {
        const auto next = std::move(pending_.front());
        pending_.pop_front();
        if (const auto* request = std::get_if<InstanceRequest>(&next))
            emit requested(*request);
        else
            emit refused(std::get<Failure>(next));
    }
}

} // namespace vantrix

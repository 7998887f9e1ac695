#pragma once
// The running workbench's side of a second start: the requests left in the lock's folder
// (settings/instance_request.h) are each claimed, read and removed as soon as they appear, so
// the second start can end; they are handed on in order once no dialog or popup menu is open,
// as a user's own choice of the menu would be.

#include "files/failure.h"
#include "settings/instance_request.h"

#include <QObject>
#include <QString>

#include <deque>
#include <variant>

class QFileSystemWatcher;
class QTimer;

namespace vantrix {

class InstanceRequests : public QObject {
    Q_OBJECT
public:
    // Watches folder, and takes the requests already there once the event loop runs: those of
    // a second start still waiting; older ones, left by a start that was killed, are removed.
    explicit InstanceRequests(const QString& folder, QObject* parent = nullptr);

signals:
    void requested(const vantrix::InstanceRequest& request);
    // A request file that does not read: named, with its line and reason.
    void refused(const vantrix::Failure& failure);

private:
    void take(bool waitingOnly);
    void handOn();

    QString folder_;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* retry_ = nullptr; // while a dialog keeps a request waiting
    std::deque<std::variant<InstanceRequest, Failure>> pending_;
};

} // namespace vantrix

#pragma once
// Files dragged onto the window from a file manager.

#include <QMimeData>
#include <QStringList>

namespace vantrix {

// The local files a drag carries, '/'-separated; empty when it carries anything but local files
// (a web address, a text) or none.
QStringList DroppedFiles(const QMimeData* data);

} // namespace vantrix

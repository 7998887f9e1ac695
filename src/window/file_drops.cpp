/*
 * Turns a drag's URLs into file paths, all or nothing.
 */
#include "window/file_drops.h"

#include <QDir>
#include <QUrl>

namespace vantrix {

QStringList DroppedFiles(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls())
        return {};
    QStringList files;
    for (const QUrl& url : data->urls()) {
        // One URL that is not local rejects the whole drop, including the files already gathered.
        if (!url.isLocalFile())
            return {};
        files << QDir::fromNativeSeparators(url.toLocalFile());
    }
    return files;
}

} // namespace vantrix

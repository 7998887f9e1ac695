/*
 * Runs a file dialog from the caller's folder and passes the answer through Remembered, which
 * updates that folder in place.
 */
#include "window/file_choice.h"

#include "text/path_text.h"
#include "window/qt_text.h"

namespace vantrix {

namespace {

std::string Remembered(const QString& chosen, std::string& folder) {
    const std::string path = TypedPath(chosen);
    // A cancelled dialog gives an empty path, which must not overwrite the folder.
    if (!path.empty())
        folder = FolderOf(path);
    return path;
}

} // namespace

std::string OpenFileIn(Dialogs& dialogs, const QString& filter, std::string& folder) {
    return Remembered(dialogs.openFile(filter, ToQt(folder)), folder);
}

std::string SaveFileIn(Dialogs& dialogs, const QString& filter, std::string& folder) {
    return Remembered(dialogs.saveFile(filter, ToQt(folder)), folder);
}

} // namespace vantrix

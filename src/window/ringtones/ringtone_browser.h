#pragma once
// The ringtone file browser: the folder tree (ET1) and, beside it behind a splitter, the list of
// the .mmf files of the folder selected there (ListView1) with their sizes. The list follows its
// folder: files made, changed or removed there show within a moment, without a hand refresh.
// Only that folder and its listed files are watched, and a folder that changes many times a
// second is read again a few times a second at most, so a busy folder costs little.

#include "ringtones/tone_plan.h"

#include <QFileInfoList>
#include <QGroupBox>
#include <QString>

#include <optional>
#include <vector>

class QFileSystemWatcher;
class QTimer;
class QTreeView;
class QTreeWidget;

namespace vantrix {

class FolderTreeModel;

class RingtoneBrowser : public QGroupBox {
    Q_OBJECT
public:
    explicit RingtoneBrowser(QWidget* parent = nullptr);

    // The folder shown, '/'-separated without a trailing '/' (the root is "/").
    QString folder() const { return folder_; }
    // Selects folder in the tree and lists its files.
    void setFolder(const QString& folder);

    // The selected files as the plan takes them, in list order.
    std::vector<PlanFile> selectedFiles() const;

    // Lists the .mmf files of the current folder again (letter case of the extension ignored),
    // keeping the selection, the current row and the scroll position; a listing that found
    // what the list shows changes nothing.
    void listFolder();
    // The path of the file to open on a double-click: the current row when it is selected,
    // else the first selected one; nullopt with none selected.
    std::optional<QString> selectedFile() const;

    QTreeWidget* fileList() const { return fileList_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The folder chosen in the tree (or set): listed and watched from now on.
    void showFolder(const QString& folder);
    // Watches the folder shown and the files listed from it, and nothing else.
    void watchFolder(const QFileInfoList& files);
    void revealFolder();

    QString folder_;
    FolderTreeModel* folders_ = nullptr;
    QTreeView* folderTree_ = nullptr;
    QTreeWidget* fileList_ = nullptr;
    QFileSystemWatcher* watcher_ = nullptr; // the folder shown and its listed files
    QTimer* relister_ = nullptr;            // one listing for a burst of changes
};

} // namespace vantrix

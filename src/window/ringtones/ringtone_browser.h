#pragma once
// The ringtone file browser: the folder tree (ET1) and, beside it behind a splitter, the list of
// the .mmf files of the folder selected there (ListView1) with their sizes.

#include "ringtones/tone_plan.h"

#include <QGroupBox>
#include <QString>

#include <optional>
#include <vector>

class QFileSystemModel;
class QSplitter;
class QTreeView;
class QTreeWidget;

namespace vantrix {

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

    // Lists the .mmf files of the current folder again (letter case of the extension ignored).
    void listFolder();
    // The path of the file to open on a double-click: the current row when it is selected,
    // else the first selected one; nullopt with none selected.
    std::optional<QString> selectedFile() const;

    QTreeWidget* fileList() const { return fileList_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void revealFolder();

    QString folder_;
    QString revealing_; // the folder to bring into view while the tree is still being read
    QFileSystemModel* folders_ = nullptr;
    QTreeView* folderTree_ = nullptr;
    QTreeWidget* fileList_ = nullptr;
    QSplitter* splitter_ = nullptr;
};

} // namespace vantrix

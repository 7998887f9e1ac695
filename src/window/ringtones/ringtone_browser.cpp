/*
 * Ties the folder tree, the file list and a file watcher to one folder path, folder_. A choice in
 * the tree or a call of setFolder goes through showFolder, which stores the path and has
 * listFolder read it. listFolder first brings the watches in line with what it found, then
 * rebuilds the list only if names or sizes differ. A change reported by the watcher starts a short
 * timer, and its end lists the folder again and rereads its branch in the tree.
 */
#include "window/ringtones/ringtone_browser.h"

#include "text/path_text.h"

#include "window/named_widgets.h"
#include "window/qt_text.h"
#include "window/ringtones/folder_tree_model.h"
#include "window/ringtones/ringtone_controls.h"
#include "window/splitter_memory.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace vantrix {

namespace {

// Matches the order of the headers given to the list and of the texts in FileItem.
constexpr int kSizeColumn = 1;
// How soon a change of the folder shows, and so how often a busy folder is read at most.
constexpr int kRelistDelayMs = 250;

// Sizes sort by their number, names by their text.
class FileItem : public QTreeWidgetItem {
public:
    // The size is kept as a number for sorting and also as plain digits in its column, where
    // listFolder and selectedFiles read it back. A formatted size there would break both.
    FileItem(const QString& name, qint64 size)
        : QTreeWidgetItem({name, QString::number(size)}), size_(size) {}
    // As text "1000" would come before "200". The cast holds as long as every item of the list is
    // a FileItem, which is what listFolder puts in.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == kSizeColumn)
            return size_ < static_cast<const FileItem&>(other).size_;
        return QTreeWidgetItem::operator<(other);
    }

private:
    qint64 size_;
};

} // namespace

RingtoneBrowser::RingtoneBrowser(QWidget* parent) : QGroupBox(tr("Ringtone files"), parent) {
    setObjectName(QString::fromLatin1(kBrowserFrame));
    folders_ = new FolderTreeModel(this);
    folderTree_ = Named<QTreeView>(kFolderTree);
    folderTree_->setModel(folders_);
    folderTree_->setHeaderHidden(true);
    // Whole folder names, scrolled sideways when deep, rather than names cut to "bu...".
    folderTree_->setIndentation(12);
    folderTree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    folderTree_->header()->setStretchLastSection(false);
    folderTree_->setMinimumWidth(100);
    // Must come after setModel, which gives the view a new selection model; a connection to an
    // earlier one would hear nothing.
    connect(folderTree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    showFolder(folders_->folderOf(current));
            });
    // Opening a branch again reads it again: folders made or removed since then show.
    connect(folderTree_, &QTreeView::expanded, folders_, &FolderTreeModel::reread);

    fileList_ = MakeListView(kRingtoneFileList, {tr("Name"), tr("Size")}, nullptr);
    fileList_->setSortingEnabled(true);
    fileList_->sortByColumn(0, Qt::AscendingOrder);
    fileList_->setMinimumWidth(100);

    watcher_ = new QFileSystemWatcher(this);
    relister_ = new QTimer(this);
    relister_->setSingleShot(true);
    relister_->setInterval(kRelistDelayMs);
    // Changes at 0, 100 and 200 ms lead to one listing at 250 ms; a change at 300 ms starts the
    // next wait, which ends at 550 ms.
    const auto changed = [this] {
        if (!relister_->isActive())
            relister_->start(); // not restarted: a folder that never rests is still read
    };
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, changed);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, changed);
    connect(relister_, &QTimer::timeout, this, [this] {
        listFolder();
        // Its subfolders may have changed too: the tree shows them as they are.
        folders_->reread(folders_->indexOf(folder_));
    });

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(RememberedSplitter(kBrowserSplitter, Qt::Horizontal, folderTree_, fileList_,
                                         1, 1, "Ringtone Splitter"));
}

// The files are listed even when the tree cannot show the folder, such as one below a hidden
// folder. When it can, selecting it there calls showFolder again, which finds the path unchanged
// and lists once more without clearing.
void RingtoneBrowser::setFolder(const QString& folder) {
    showFolder(folder);
    revealFolder();
}

// The path is stored before the listing because listFolder and watchFolder read it from folder_.
void RingtoneBrowser::showFolder(const QString& folder) {
    if (folder != folder_) {
        folder_ = folder;
        fileList_->clear(); // nothing of the last folder stays selected
    }
    listFolder();
}

void RingtoneBrowser::showEvent(QShowEvent* event) {
    QGroupBox::showEvent(event);
    // Scrolling needs the tree's final geometry, which the first show gives it.
    QTimer::singleShot(0, this, [this] { folderTree_->scrollTo(folderTree_->currentIndex()); });
}

void RingtoneBrowser::revealFolder() {
    const QModelIndex index = folders_->indexOf(folder_);
    if (!index.isValid())
        return;
    // The folder itself is not opened, only the branches above it, so it becomes visible without
    // reading its subfolders.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        folderTree_->expand(parent);
    folderTree_->setCurrentIndex(index);
    folderTree_->scrollTo(index);
}

void RingtoneBrowser::listFolder() {
    const QDir dir(folder_);
    // Without QDir::CaseSensitive the name filter ignores letter case, so "A.MMF" is listed as
    // well.
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.mmf")}, QDir::Files | QDir::Readable, QDir::Name);
    // Done before the comparison below can return. An empty new folder leaves the list unchanged
    // but still has to be watched, and a file that was replaced under the same name has lost its
    // watch and needs a new one.
    watchFolder(files);

    std::vector<std::pair<QString, qint64>> found;
    found.reserve(static_cast<std::size_t>(files.size()));
    for (const QFileInfo& file : files)
        found.emplace_back(file.fileName(), file.size());
    std::vector<std::pair<QString, qint64>> shown;
    for (int i = 0; i < fileList_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = fileList_->topLevelItem(i);
        shown.emplace_back(item->text(0), item->text(kSizeColumn).toLongLong());
    }
    // The user may have sorted the list by size or downwards, so both sides are put in one order
    // before they are compared. A file whose size changed counts as a difference.
    std::sort(shown.begin(), shown.end());
    std::sort(found.begin(), found.end());
    if (shown == found)
        return;

    // Clearing the list deletes its items, so the selection and the current row are remembered by
    // file name. A file that has gone simply finds no match afterwards.
    QStringList selected;
    for (const QTreeWidgetItem* item : fileList_->selectedItems())
        selected << item->text(0);
    const QString current =
        fileList_->currentItem() ? fileList_->currentItem()->text(0) : QString();
    const int scrolled = fileList_->verticalScrollBar()->value();
    QList<QTreeWidgetItem*> items;
    items.reserve(files.size());
    for (const auto& [name, size] : found)
        items.push_back(new FileItem(name, size));
    fileList_->setUpdatesEnabled(false);
    fileList_->clear();
    fileList_->addTopLevelItems(items);
    // Goes over the new items themselves, not over row numbers, since the list sorts them into its
    // own order.
    for (QTreeWidgetItem* item : items) {
        // NoUpdate moves the current row without selecting it; a current row that was not selected
        // before stays so.
        if (item->text(0) == current)
            fileList_->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        item->setSelected(selected.contains(item->text(0)));
    }
    fileList_->verticalScrollBar()->setValue(scrolled);
    FitColumns(fileList_);
    fileList_->setUpdatesEnabled(true);
}

void RingtoneBrowser::watchFolder(const QFileInfoList& files) {
    const QStringList directories = watcher_->directories();
    if (directories != QStringList{folder_}) {
        if (!directories.isEmpty())
            watcher_->removePaths(directories);
        // A missing folder is not added. The watched directories then still differ from folder_,
        // so the next listing tries again.
        if (QFileInfo(folder_).isDir())
            watcher_->addPath(folder_);
    }
    // A file written in place changes no folder entry: the listed files are watched too.
    QSet<QString> listed;
    for (const QFileInfo& file : files)
        listed.insert(file.absoluteFilePath());
    const QStringList watchedList = watcher_->files();
    // Only the differences are applied: with a and b watched and b and c listed, a is dropped, c
    // is added and b keeps its watch throughout.
    const QSet<QString> watched(watchedList.begin(), watchedList.end());
    QStringList gone;
    for (const QString& file : watched)
        if (!listed.contains(file))
            gone << file;
    QStringList added;
    for (const QString& file : listed)
        if (!watched.contains(file))
            added << file;
    // Qt prints a warning when either call gets an empty list, hence both checks.
    if (!gone.isEmpty())
        watcher_->removePaths(gone);
    if (!added.isEmpty())
        watcher_->addPaths(added);
}

std::vector<PlanFile> RingtoneBrowser::selectedFiles() const {
    std::vector<PlanFile> files;
    const std::string folder = ToStd(folder_);
    // Walks the rows from the top because selectedItems promises no list order.
    const int count = fileList_->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem* item = fileList_->topLevelItem(i);
        if (item->isSelected())
            files.push_back({folder, ToStd(item->text(0)), ToStd(item->text(kSizeColumn))});
    }
    return files;
}

std::optional<QString> RingtoneBrowser::selectedFile() const {
    const QList<QTreeWidgetItem*> selected = fileList_->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    QTreeWidgetItem* item = fileList_->currentItem();
    // The current row can be unselected, for instance after a Ctrl-click that took it out of the
    // selection.
    if (!item || !item->isSelected())
        item = selected.front();
    return ToQt(JoinPath(ToStd(folder_), ToStd(item->text(0))));
}

} // namespace vantrix

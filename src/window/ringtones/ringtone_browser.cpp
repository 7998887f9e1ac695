#include "window/ringtones/ringtone_browser.h"

#include "text/path_text.h"

#include "window/named_widgets.h"
#include "window/qt_text.h"
#include "window/ringtones/ringtone_controls.h"
#include "window/splitter_memory.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

namespace vantrix {

namespace {

constexpr int kSizeColumn = 1;

// Sizes sort by their number, names by their text.
class FileItem : public QTreeWidgetItem {
public:
    FileItem(const QString& name, qint64 size)
        : QTreeWidgetItem({name, QString::number(size)}), size_(size) {}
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
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_->setRootPath(QStringLiteral("/"));
    folderTree_ = Named<QTreeView>(kFolderTree);
    folderTree_->setModel(folders_);
    folderTree_->setHeaderHidden(true);
    for (int column = 1; column < folders_->columnCount(); ++column)
        folderTree_->hideColumn(column);
    // Whole folder names, scrolled sideways when deep, rather than names cut to "bu...".
    folderTree_->setIndentation(12);
    folderTree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    folderTree_->header()->setStretchLastSection(false);
    folderTree_->setMinimumWidth(100);
    connect(folderTree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid())
                    return;
                folder_ = folders_->filePath(current);
                listFolder();
            });

    fileList_ = MakeListView(kRingtoneFileList, {tr("Name"), tr("Size")}, nullptr);
    fileList_->setSortingEnabled(true);
    fileList_->sortByColumn(0, Qt::AscendingOrder);
    fileList_->setMinimumWidth(100);

    splitter_ = Named<QSplitter>(kBrowserSplitter, Qt::Horizontal);
    splitter_->addWidget(folderTree_);
    splitter_->addWidget(fileList_);
    splitter_->setChildrenCollapsible(false);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 1);
    new SplitterMemory(splitter_, "Ringtone Splitter");
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter_);
}

void RingtoneBrowser::setFolder(const QString& folder) {
    folder_ = folder;
    revealing_ = folder;
    // Read this folder and those above it first; the tree still shows every folder.
    folders_->setRootPath(folder);
    listFolder();
    revealFolder();
}

void RingtoneBrowser::showEvent(QShowEvent* event) {
    QGroupBox::showEvent(event);
    // Scrolling needs the tree's final geometry, which the first show gives it.
    QTimer::singleShot(0, this, &RingtoneBrowser::revealFolder);
}

void RingtoneBrowser::revealFolder() {
    if (revealing_.isEmpty())
        return;
    const QModelIndex index = folders_->index(revealing_);
    if (!index.isValid())
        return;
    const QString wanted = revealing_;
    folderTree_->setCurrentIndex(index); // lists the folder again, unchanged
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        folderTree_->expand(parent);
    folderTree_->scrollTo(index);
    folder_ = wanted;
    if (folderTree_->isVisible())
        revealing_.clear(); // shown: from now on the user moves the tree
}

void RingtoneBrowser::listFolder() {
    const QDir dir(folder_);
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.mmf")}, QDir::Files | QDir::Readable, QDir::Name);
    QList<QTreeWidgetItem*> items;
    items.reserve(files.size());
    for (const QFileInfo& file : files)
        items.push_back(new FileItem(file.fileName(), file.size()));
    fileList_->setUpdatesEnabled(false);
    fileList_->clear();
    fileList_->addTopLevelItems(items);
    FitColumns(fileList_);
    fileList_->setUpdatesEnabled(true);
}

std::vector<PlanFile> RingtoneBrowser::selectedFiles() const {
    std::vector<PlanFile> files;
    const std::string folder = ToStd(folder_);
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
    if (!item || !item->isSelected())
        item = selected.front();
    return ToQt(JoinPath(ToStd(folder_), ToStd(item->text(0))));
}

} // namespace vantrix

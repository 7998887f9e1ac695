/*
 * Keeps the folders in a tree of owned nodes and answers the view's questions from it without
 * touching the disk. An index carries the address of its node, and the invalid index stands for a
 * hidden top node whose children are the roots. A node starts unread: the view's fetchMore, or
 * indexOf on its way down a path, fills it once through read, and reread later compares it with
 * the disk. Rows change only in read and reread, between the begin and end calls that keep the
 * view's indexes right.
 */
#include "window/ringtones/folder_tree_model.h"

#include <QApplication>
#include <QDir>
#include <QStyle>

#include <algorithm>

namespace vantrix {

namespace {

// Hidden folders are left out because QDir::Hidden is not asked for. A folder that is gone or
// cannot be read gives an empty list, the same as one without subfolders. The sorting here is the
// row order that reread relies on.
QStringList SubfoldersOf(const QString& folder) {
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// A root already ends in '/', so "/" and "a" give "/a", while "/home" and "a" give "/home/a".
QString Join(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

// Indexes hold bare Node addresses, so a node must not move while it is shown. The vector holds
// unique_ptrs for that reason: inserting or erasing a sibling shifts the pointers, not the nodes.
// The parent pointer does not own.
struct FolderTreeModel::Node {
    QString name; // as the tree shows it; a root's is its path
    QString path;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    bool read = false;

    // Searched for each time rather than stored, since siblings come and go. It needs a parent, so
    // it must not be called on the top node.
    int row() const {
        const auto& siblings = parent->children;
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [this](const auto& sibling) { return sibling.get() == this; });
        return static_cast<int>(it - siblings.begin());
    }

    // The node of the subfolder childName, its own subfolders not read yet.
    std::unique_ptr<Node> child(const QString& childName) {
        auto node = std::make_unique<Node>();
        node->name = childName;
        node->path = Join(path, childName);
        node->parent = this;
        return node;
    }
};

FolderTreeModel::FolderTreeModel(QObject* parent)
    : QAbstractItemModel(parent), top_(std::make_unique<Node>()),
      folderIcon_(QApplication::style()->standardIcon(QStyle::SP_DirIcon)) {
    // The top node has no path, and QDir takes an empty path as the current folder. Marking it
    // read keeps that folder from being listed among the roots.
    top_->read = true;
    for (const QFileInfo& drive : QDir::drives()) {
        auto root = std::make_unique<Node>();
        root->path = QDir::fromNativeSeparators(drive.absoluteFilePath());
        root->name = root->path;
        root->parent = top_.get();
        top_->children.push_back(std::move(root));
    }
}

// Defined here because unique_ptr needs the whole of Node to delete it, and the header only
// declares it.
FolderTreeModel::~FolderTreeModel() = default;

FolderTreeModel::Node* FolderTreeModel::nodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : top_.get();
}

// The reverse of nodeOf: the top node becomes the invalid index, which is how Qt names the parent
// of the roots.
QModelIndex FolderTreeModel::indexOfNode(const Node* node) const {
    if (node == top_.get())
        return {};
    return createIndex(node->row(), 0, const_cast<Node*>(node));
}

void FolderTreeModel::read(Node* node) {
    if (node->read)
        return;
    // Set before the listing, so a folder without subfolders counts as read too and stops offering
    // to open.
    node->read = true;
    const QStringList names = SubfoldersOf(node->path);
    if (names.isEmpty())
        return;
    // Both ends of the range are included: three names are rows 0 to 2. An empty listing has
    // returned above, as it would give the range 0 to -1.
    beginInsertRows(indexOfNode(node), 0, static_cast<int>(names.size()) - 1);
    for (const QString& name : names)
        node->children.push_back(node->child(name));
    endInsertRows();
}

void FolderTreeModel::reread(const QModelIndex& index) {
    Node* node = nodeOf(index);
    // An unread branch is left to fetchMore. An invalid index leads to the top node and ends here
    // too, so a caller may pass on what indexOf returned without checking it.
    if (!node->read || node == top_.get())
        return;
    const QStringList names = SubfoldersOf(node->path);
    auto& children = node->children;
    // Gone folders go, from the last so the rows before stay where they are.
    for (int row = static_cast<int>(children.size()) - 1; row >= 0; --row)
        if (!names.contains(children[static_cast<std::size_t>(row)]->name)) {
            // Erasing the node deletes its whole branch. Names are compared exactly, so a folder
            // renamed only in letter case goes here and comes back below as a new, unread one.
            beginRemoveRows(index, row, row);
            children.erase(children.begin() + row);
            endRemoveRows();
        }
    // The rest keep the listing's order, so each new name goes where the listing has it.
    for (int row = 0; row < static_cast<int>(names.size()); ++row) {
        const QString& name = names[row];
        // With a, c, d shown and a, b, d listed, c has gone above; row 0 matches, row 1 holds d
        // instead of b, so b is inserted there, and row 2 then matches d.
        if (row < static_cast<int>(children.size()) &&
            children[static_cast<std::size_t>(row)]->name == name)
            continue;
        beginInsertRows(index, row, row);
        children.insert(children.begin() + row, node->child(name));
        endInsertRows();
    }
}

QModelIndex FolderTreeModel::indexOf(const QString& folder) {
    // Brings the path to the form the nodes use: "/home/a/../b/" becomes "/home/b".
    const QString path = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (!QFileInfo(path).isDir())
        return {};
    for (const auto& root : top_->children) {
        // A root's path ends in '/' ("/", "C:/"); so does a clean path only when it is a root.
        if (!(path + '/').startsWith(root->path, Qt::CaseInsensitive))
            continue;
        Node* node = root.get();
        // What follows the root is walked name by name: "/home/me" gives "home" and "me". A root
        // itself leaves no names, so the loop is skipped and the root's own index is returned.
        for (const QString& name : path.mid(root->path.size()).split('/', Qt::SkipEmptyParts)) {
            // The branch may never have been opened; without this its children would be missing
            // and the search below would fail.
            read(node);
            const auto it =
                std::find_if(node->children.begin(), node->children.end(),
                             [&name](const auto& child) { return child->name == name; });
            if (it == node->children.end())
                return {}; // a hidden folder on the way: the tree does not show it
            node = it->get();
        }
        return indexOfNode(node);
    }
    return {};
}

QString FolderTreeModel::folderOf(const QModelIndex& index) const {
    return index.isValid() ? nodeOf(index)->path : QString();
}

// Serves only what has been read. A row past the end, or a column other than 0, gives the invalid
// index.
QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const Node* node = nodeOf(parent);
    if (column != 0 || row < 0 || row >= static_cast<int>(node->children.size()))
        return {};
    return createIndex(row, 0, node->children[static_cast<std::size_t>(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    return indexOfNode(nodeOf(child)->parent);
}

// An unread folder counts 0 rows here although hasChildren says yes; the rows appear once
// fetchMore has run.
int FolderTreeModel::rowCount(const QModelIndex& parent) const {
    return static_cast<int>(nodeOf(parent)->children.size());
}

int FolderTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return nodeOf(index)->name;
    if (role == Qt::DecorationRole)
        return folderIcon_;
    return {};
}

bool FolderTreeModel::hasChildren(const QModelIndex& parent) const {
    const Node* node = nodeOf(parent);
    return !node->read || !node->children.empty(); // unread folders offer to open
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const {
    return !nodeOf(parent)->read;
}

void FolderTreeModel::fetchMore(const QModelIndex& parent) {
    read(nodeOf(parent));
}

} // namespace vantrix

#pragma once
// The folders of the ringtone browser's tree (ET1): folders only, each branch read when it is
// first opened and read again whenever it is opened anew, one folder icon for all. Nothing is
// watched and no icon is looked up per folder, so folders that change all the time (a busy
// temporary folder above the one shown) cost nothing while the window waits.

#include <QAbstractItemModel>
#include <QIcon>
#include <QString>

#include <memory>
#include <vector>

namespace vantrix {

class FolderTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit FolderTreeModel(QObject* parent = nullptr);
    ~FolderTreeModel() override;

    // The index of folder ('/'-separated, absolute), reading the branches on the way; invalid
    // when it is not a folder.
    QModelIndex indexOf(const QString& folder);
    // The folder of an index: '/'-separated, no trailing '/' but for a root ("/", "C:/").
    QString folderOf(const QModelIndex& index) const;
    // Reads the subfolders of index again, when they were read: new ones appear, gone ones go,
    // the others stay as they are (their branches too).
    void reread(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    struct Node;
    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOfNode(const Node* node) const;
    // Reads node's subfolders the first time.
    void read(Node* node);

    std::unique_ptr<Node> top_; // holds the roots: "/" (or the drives)
    QIcon folderIcon_;
};

} // namespace vantrix

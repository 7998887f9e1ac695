// The ringtone browser follows its folder without a hand refresh: files made, written in place
// and removed show within a moment, as do new subfolders in the tree; only the folder shown and
// its listed files are watched, and the tree draws one folder icon for all.
#include "ringtone_fixture.h"
#include "window/ringtones/folder_tree_model.h"

#include <QFileSystemWatcher>
#include <QTest>
#include <QTreeView>

namespace vantrix::test {
namespace {

class BrowserTest : public RingtoneTabTest {
protected:
    void SetUp() override {
        RingtoneTabTest::SetUp();
        ASSERT_TRUE(QDir(workFolder()).mkpath("tones/sub"));
        WriteBytes(ToStd(workFile("tones/a.mmf")), Bytes(10, 1));
        WriteBytes(ToStd(workFile("tones/b.mmf")), Bytes(20, 1));
        tab->setBrowserFolder(workFile("tones"));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QStringList names() const { return column(fileList(), 0); }
    QFileSystemWatcher* watcher() const { return window->findChild<QFileSystemWatcher*>(); }
    QTreeView* tree() const { return widget<QTreeView>(kFolderTree); }
    QStringList subfoldersInTree(const QString& folder) const {
        auto* model = static_cast<FolderTreeModel*>(tree()->model());
        const QModelIndex index = model->indexOf(folder);
        tree()->expand(index); // read when first opened
        QStringList shown;
        for (int row = 0; row < model->rowCount(index); ++row)
            shown << model->index(row, 0, index).data().toString();
        return shown;
    }
};

TEST_F(BrowserTest, TheListFollowsFilesMadeWrittenAndRemoved) {
    ASSERT_EQ(names(), QStringList({"a.mmf", "b.mmf"}));
    select(fileList(), {1}); // b.mmf

    WriteBytes(ToStd(workFile("tones/c.mmf")), Bytes(30, 1));
    WriteBytes(ToStd(workFile("tones/notes.txt")), Bytes(5, 1));
    QTRY_COMPARE(names(), QStringList({"a.mmf", "b.mmf", "c.mmf"}));
    EXPECT_EQ(column(fileList(), 1), QStringList({"10", "20", "30"}));
    EXPECT_EQ(ToStd(fileList()->selectedItems().value(0)->text(0)), "b.mmf")
        << "the selection stays on its file";

    // Written in place, as a copy over an existing file does: no entry of the folder changes.
    {
        QFile file(workFile("tones/a.mmf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write(QByteArray(90, 'x'));
    }
    QTRY_COMPARE(column(fileList(), 1), QStringList({"100", "20", "30"}));

    ASSERT_TRUE(QFile::remove(workFile("tones/b.mmf")));
    QTRY_COMPARE(names(), QStringList({"a.mmf", "c.mmf"}));
    EXPECT_TRUE(fileList()->selectedItems().isEmpty());

    // The plan takes what the list shows now.
    select(fileList(), {1});
    tab->addSelectedFiles();
    EXPECT_EQ(column(planList(), 1).value(0).left(8), "c.mmf 30");
}

TEST_F(BrowserTest, OnlyTheFolderShownAndItsFilesAreWatched) {
    EXPECT_EQ(watcher()->directories(), QStringList{workFile("tones")});
    QStringList files = watcher()->files();
    files.sort();
    EXPECT_EQ(files, QStringList({workFile("tones/a.mmf"), workFile("tones/b.mmf")}));

    tab->setBrowserFolder(workFile("tones/sub"));
    EXPECT_EQ(watcher()->directories(), QStringList{workFile("tones/sub")});
    EXPECT_TRUE(watcher()->files().isEmpty());
    EXPECT_TRUE(names().isEmpty());
    // Changes in the folder left behind, or above the one shown, are nobody's business now.
    WriteBytes(ToStd(workFile("tones/d.mmf")), Bytes(1, 1));
    QTest::qWait(400);
    EXPECT_TRUE(names().isEmpty());
}

TEST_F(BrowserTest, TheTreeShowsNewSubfoldersOfTheFolderShownAndOfBranchesOpenedAgain) {
    EXPECT_EQ(subfoldersInTree(workFile("tones")), QStringList{"sub"});
    ASSERT_TRUE(QDir(workFile("tones")).mkdir("New"));
    QTRY_COMPARE(subfoldersInTree(workFile("tones")), QStringList({"New", "sub"}));
    ASSERT_TRUE(QDir(workFile("tones")).rmdir("sub"));
    QTRY_COMPARE(subfoldersInTree(workFile("tones")), QStringList{"New"});

    // A branch away from the folder shown is read again when it is opened again.
    ASSERT_TRUE(QDir(workFolder()).mkdir("other"));
    auto* model = static_cast<FolderTreeModel*>(tree()->model());
    const QModelIndex work = model->indexOf(workFolder());
    tree()->collapse(work);
    tree()->expand(work);
    EXPECT_TRUE(subfoldersInTree(workFolder()).contains("other"));
    EXPECT_EQ(tab->browserFolder(), workFile("tones")) << "reading moves no selection";
}

TEST_F(BrowserTest, EveryFolderOfTheTreeShowsTheSameIcon) {
    auto* model = tree()->model();
    const QModelIndex tones = static_cast<FolderTreeModel*>(model)->indexOf(workFile("tones"));
    tree()->expand(tones);
    const qint64 icon = tones.data(Qt::DecorationRole).value<QIcon>().cacheKey();
    for (QModelIndex index = tones; index.isValid(); index = index.parent())
        EXPECT_EQ(index.data(Qt::DecorationRole).value<QIcon>().cacheKey(), icon);
    EXPECT_EQ(model->index(0, 0, tones).data(Qt::DecorationRole).value<QIcon>().cacheKey(), icon);
}

} // namespace
} // namespace vantrix::test

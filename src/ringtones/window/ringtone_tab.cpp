/*
 * Builds the tab's three frames with their lists and popup menus, keeps the folder tree in step
 * with a remembered folder, and puts translated captions on it all. The constructor runs the three
 * build methods, which fill the widget pointers the other methods use without checking.
 * browserFolder_ is the folder reported to callers, and revealing_ is a request still to be
 * carried out in the tree. setBrowserFolder sets both, the tree's selection updates the first, and
 * a show event retries the second until the tree was visible when it was met.
 */
#include "ringtones/window/ringtone_tab.h"

#include "app/window/captions.h"
#include "app/window/named_widgets.h"
#include "app/window/output_entries.h"

#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantrix {

RingtoneTab::RingtoneTab(ImageState& state, Dialogs& dialogs, ShellAccess& shell, QWidget* parent)
    : QWidget(parent), state_(state), dialogs_(dialogs), shell_(shell) {
    // The frames are created without a parent; adding them to this layout makes the tab their
    // owner.
    auto* layout = new QGridLayout(this);
    // The tone table spans both rows of the left column, with the browser above the plan on the
    // right.
    layout->addWidget(buildToneTable(), 0, 0, 2, 1);
    layout->addWidget(buildFileBrowser(), 0, 1);
    layout->addWidget(buildPlan(), 1, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
}

QGroupBox* RingtoneTab::buildToneTable() {
    Frame5 = Named<QGroupBox>("Frame5", tr("Tone table"));
    ListView4 = MakeListView("ListView4",
                             {tr("No."), tr("Start"), tr("End"), tr("Size"), tr("Note")}, Frame5);
    GetTone = Named<QPushButton>("GetTone", tr("Scan"));
    SaveToneTable = Named<QPushButton>("SaveToneTable", tr("Save table"));
    OpenToneTable = Named<QPushButton>("OpenToneTable", tr("Open table"));
    ProgressBar1 = Named<QProgressBar>("ProgressBar1");
    ProgressBar1->setValue(0);
    // Shown only while a scan runs; its place stays so the table does not jump.
    QSizePolicy keepPlace = ProgressBar1->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    ProgressBar1->setSizePolicy(keepPlace);
    ProgressBar1->hide();

    // This row has no parent yet. Adding it to the frame's layout below hands its buttons to
    // Frame5.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(GetTone);
    buttons->addWidget(SaveToneTable);
    buttons->addWidget(OpenToneTable);
    auto* layout = new QVBoxLayout(Frame5);
    layout->addWidget(ListView4);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);

    menufile1 = Named<QMenu>("menufile1", this);
    AddNamedAction(menufile1, "outputselect", tr("Export selected"));
    AddNamedAction(menufile1, "outputall", tr("Export all"));
    menufile1->addSeparator();
    AddNamedAction(menufile1, "addaddress", tr("Add to plan"));
    AttachPopup(ListView4, menufile1);
    return Frame5;
}

QGroupBox* RingtoneTab::buildFileBrowser() {
    Frame7 = Named<QGroupBox>("Frame7", tr("Ringtone files"));
    folders_ = new QFileSystemModel(this);
    // Directories and drives pass the filter but plain files do not, so the tree holds folders
    // alone.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_->setRootPath(QStringLiteral("/"));
    ET1 = Named<QTreeView>("ET1", Frame7);
    ET1->setModel(folders_);
    ET1->setHeaderHidden(true);
    // Column 0 holds the name and stays; the model's further columns are hidden.
    for (int column = 1; column < folders_->columnCount(); ++column)
        ET1->hideColumn(column);
    // Must follow setModel, which gives the view a new selection model; a connection made to an
    // earlier one would miss the user's choices.
    connect(ET1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    browserFolder_ = folders_->filePath(current);
            });
    ListView1 = MakeListView("ListView1", {tr("Name"), tr("Size")}, Frame7);

    auto* layout = new QHBoxLayout(Frame7);
    layout->addWidget(ET1);
    layout->addWidget(ListView1);

    menufile2 = Named<QMenu>("menufile2", this);
    AddNamedAction(menufile2, "addmmf", tr("Add to plan"));
    AttachPopup(ListView1, menufile2);
    return Frame7;
}

QGroupBox* RingtoneTab::buildPlan() {
    Frame8 = Named<QGroupBox>("Frame8", tr("Replacement plan"));
    ListView3 = MakeListView("ListView3", {tr("No."), tr("File"), tr("Slot")}, Frame8);
    auto* layout = new QVBoxLayout(Frame8);
    layout->addWidget(ListView3);

    menufile3 = Named<QMenu>("menufile3", this);
    AddNamedAction(menufile3, "moveone", tr("Remove file"));
    AddNamedAction(menufile3, "moveall", tr("Remove all files"));
    menufile3->addSeparator();
    AddNamedAction(menufile3, "movemmf", tr("Remove slot"));
    AddNamedAction(menufile3, "moveallmmf", tr("Remove all slots"));
    menufile3->addSeparator();
    AddNamedAction(menufile3, "moveaddress", tr("Remove row"));
    AddNamedAction(menufile3, "movealladdress", tr("Remove all rows"));
    menufile3->addSeparator();
    outputs3 = AddNamedAction(menufile3, "outputs3", tr("Write S-record file"));
    outputaxf = AddNamedAction(menufile3, "outputaxf", tr("Patch ARM image"));
    // Hidden from the start, so before showOutputEntries is called the menu offers the S-record
    // entry alone.
    outputaxf->setVisible(false);
    AttachPopup(ListView3, menufile3);
    return Frame8;
}

void RingtoneTab::setBrowserFolder(const QString& folder) {
    // Stored at once rather than through the selection, so browserFolder() gives the new folder
    // even when the tree cannot select it yet.
    browserFolder_ = folder;
    revealing_ = folder;
    // Read this folder and those above it first; the tree still shows every folder.
    folders_->setRootPath(folder);
    // Serves a tab already on screen, which gets no show event; for a hidden one showEvent repeats
    // the work.
    revealBrowserFolder();
}

void RingtoneTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Scrolling needs the tree's final geometry, which the first show gives it.
    QTimer::singleShot(0, this, &RingtoneTab::revealBrowserFolder);
}

void RingtoneTab::revealBrowserFolder() {
    if (revealing_.isEmpty())
        return;
    const QModelIndex index = folders_->index(revealing_);
    // revealing_ keeps its value here, so the next show tries this folder again.
    if (!index.isValid())
        return;
    // This also fires the currentChanged handler, which writes the folder's path back to
    // browserFolder_.
    ET1->setCurrentIndex(index);
    // Opens the ancestors but not the folder itself: for /a/b/c these are b, a and the root.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ET1->expand(parent);
    ET1->scrollTo(index);
    if (ET1->isVisible())
        revealing_.clear(); // shown: from now on the user moves the tree
}

void RingtoneTab::showOutputEntries(const std::string& imageType) {
    ShowOutputEntries(outputs3, outputaxf, imageType);
}

// Replaces the built-in captions and can run again for another language. The header keys must
// stand in the column order given to MakeListView, since each list is matched by position.
void RingtoneTab::applyLanguage(const LanguageTexts& texts) {
    Frame5->setTitle(Caption(texts, "Frame5Name"));
    Frame7->setTitle(Caption(texts, "Frame7Name"));
    Frame8->setTitle(Caption(texts, "Frame8Name"));
    SetCaptionsByName(texts, {GetTone, SaveToneTable, OpenToneTable});
    SetHeaders(ListView1, texts, {"Listview1Header1", "Listview1Header2"});
    SetHeaders(ListView3, texts, {"Listview3Header1", "Listview3Header2", "Listview3Header3"});
    SetHeaders(ListView4, texts,
               {"Listview4Header1", "Listview4Header2", "Listview4Header3", "Listview4Header4",
                "Listview4Header5"});
    for (QMenu* popup : {menufile1, menufile2, menufile3})
        SetEntryCaptions(popup, texts);
}

} // namespace vantrix

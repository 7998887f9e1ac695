/*
 * Holds the picture rows twice, as a vector for the callers and as items of a tree list for the
 * user, and ties them together by position alone. setRows replaces both at once, and the lookups
 * turn a list position into a row of the vector. User actions leave as two signals: rowChosen for
 * a click or a move of the current row, and replacedTicked for a check box. Changes made by the
 * code itself are kept from looking like user actions by blocking the list's signals.
 */
#include "window/pictures/picture_table_panel.h"

#include "window/captions.h"
#include "window/named_widgets.h"
#include "window/pictures/picture_controls.h"
#include "window/qt_text.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace vantrix {

namespace {

// The order is shared with the header texts in the constructor, the header keys in applyLanguage
// and the cell texts in setRows, so a new column must be added to all of them. kColumns comes last
// and is therefore the number of columns, 8.
enum Column { kNumber, kName, kStart, kFrames, kFrameBytes, kSize, kDepth, kReplaced, kColumns };

} // namespace

PictureTablePanel::PictureTablePanel(QWidget* parent) : QGroupBox(tr("Picture table"), parent) {
    setObjectName(QString::fromLatin1(kPictureTableFrame));
    pictureList_ = MakeListView(kPictureList,
                                {QStringLiteral("编号"), QStringLiteral("图片名称"),
                                 QStringLiteral("起始地址"), QStringLiteral("帧数"),
                                 QStringLiteral("每帧大小"), QStringLiteral("尺寸"),
                                 QStringLiteral("颜色"), QStringLiteral("替换")},
                                this);
    // Mouse events of an item view arrive at its viewport, so a filter on the list itself would
    // not see the presses.
    pictureList_->viewport()->installEventFilter(this);
    openButton_ = Named<QPushButton>(kOpenPictureTableButton, tr("Open table"));
    saveButton_ = Named<QPushButton>(kSavePictureTableButton, tr("Save table"));
    computeSizeBox_ = Named<QCheckBox>(kComputeSizeBox, QStringLiteral("自动计算图片大小"));
    addressOffsetLabel_ = Named<QLabel>(kAddressOffsetCaption, QStringLiteral("地址偏移："));
    addressOffsetBox_ = Named<QLineEdit>(kAddressOffsetBox);
    addressOffsetLabel_->setBuddy(addressOffsetBox_);
    exportProgress_ = Named<QProgressBar>(kPictureExportProgress);
    exportProgress_->hide();

    auto* offset = new QHBoxLayout;
    offset->addWidget(addressOffsetLabel_);
    offset->addWidget(addressOffsetBox_, 1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(openButton_, 0, 0);
    buttons->addWidget(saveButton_, 0, 1);
    buttons->addWidget(computeSizeBox_, 1, 0);
    buttons->addLayout(offset, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pictureList_);
    layout->addWidget(exportProgress_);
    layout->addLayout(buttons);

    // A click, or the keyboard moving the current row, shows the row's first frame.
    connect(pictureList_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // The current item can also become null, which chooses no row.
        if (current)
            emit rowChosen();
    });
    connect(pictureList_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // With row 2 current, a click on row 5 records row 2 at the press, the change of current
        // row emits rowChosen, and the click finds 5 different from 2 and stays silent. A second
        // click on row 5 records 5, changes nothing, and emits here. Each click thus shows its row
        // once.
        if (item == currentAtPress_)
            emit rowChosen();
    });
    // Only the user ticks: the marks are set with the list's signals blocked.
    connect(pictureList_, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int column) {
                // The signal fires for a change in any column, so only the replaced column of an
                // item that is in the list is passed on.
                const int index = pictureList_->indexOfTopLevelItem(item);
                if (column == kReplaced && index >= 0)
                    emit replacedTicked(static_cast<std::size_t>(index),
                                        item->checkState(kReplaced) == Qt::Checked);
            });
}

// An event filter runs before the viewport handles the press, so currentItem() is still the row
// from before the click.
bool PictureTablePanel::eventFilter(QObject* watched, QEvent* event) {
    // A second press soon after the first arrives as a double click.
    if (watched == pictureList_->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        currentAtPress_ = pictureList_->currentItem();
    // The press is only observed: the base class lets it through, and the list still selects and
    // moves as usual.
    return QGroupBox::eventFilter(watched, event);
}

void PictureTablePanel::applyLanguage(const LanguageTexts& texts) {
    setTitle(Caption(texts, "Frame16Name"));
    SetCaptionsByName(texts, {openButton_, saveButton_});
    // The keys stand in the order of Column, one for each.
    SetHeaders(pictureList_, texts,
               {"Listview5Header1", "Listview5Header2", "Listview5Header3", "Listview5Header4",
                "Listview5Header5", "Listview5Header6", "Listview5Header7", "Listview5Header8"});
    SetCaptionsByName(texts, {computeSizeBox_, addressOffsetLabel_});
}

void PictureTablePanel::setRows(std::vector<PictureRow> rows) {
    pictureList_->clear();
    // clear() has deleted the items, and a new item could be given the old address and be mistaken
    // for the one pressed.
    currentAtPress_ = nullptr;
    rows_ = std::move(rows);
    // Each item gets seven texts, for columns 0 to 6; column 7, kReplaced, stays empty until
    // showReplaced fills it.
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows_.size()));
    for (const PictureRow& row : rows_)
        items.push_back(new QTreeWidgetItem(
            QStringList{ToQt(row.number), ToQt(row.name), ToQt(row.start), ToQt(row.frames),
                        ToQt(row.frameBytes), ToQt(row.size), ToQt(row.depth)}));
    // Filling the list must not show a row: only the user's choice does.
    const QSignalBlocker quiet(pictureList_);
    pictureList_->addTopLevelItems(items);
    for (int column = 0; column < kColumns; ++column)
        pictureList_->resizeColumnToContents(column);
}

// The list is not sorted: item i shows row i.
std::vector<PictureRow> PictureTablePanel::selectedRows() const {
    // Walks the list from top to bottom, so the result follows table order and not the order in
    // which the user selected. The rows are copies and outlive a later setRows.
    std::vector<PictureRow> selected;
    for (int i = 0; i < pictureList_->topLevelItemCount(); ++i)
        if (pictureList_->topLevelItem(i)->isSelected())
            selected.push_back(rows_[static_cast<std::size_t>(i)]);
    return selected;
}

std::optional<std::size_t> PictureTablePanel::currentIndex() const {
    // With no current item the index is -1, which becomes an empty result below.
    const int index = pictureList_->indexOfTopLevelItem(pictureList_->currentItem());
    if (index < 0)
        return std::nullopt;
    return static_cast<std::size_t>(index);
}

std::optional<PictureRow> PictureTablePanel::currentRow() const {
    const std::optional<std::size_t> index = currentIndex();
    if (!index)
        return std::nullopt;
    return rows_[*index];
}

void PictureTablePanel::showReplaced(std::size_t index, const std::optional<ReplacedMark>& mark) {
    QTreeWidgetItem* item = pictureList_->topLevelItem(static_cast<int>(index));
    // An index past the end of the list gives a null item and is ignored.
    if (item == nullptr)
        return;
    // Setting the check state emits itemChanged, which would otherwise come back as
    // replacedTicked, as if the user had ticked the row.
    const QSignalBlocker quiet(pictureList_);
    if (mark) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(kReplaced, mark->ticked ? Qt::Checked : Qt::Unchecked);
    } else {
        // No check box at all on a row that holds no replacement.
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        // Taking the flag away only stops the user from ticking; the box is drawn as long as the
        // item holds a check state, so that is removed as well.
        item->setData(kReplaced, Qt::CheckStateRole, QVariant());
    }
    item->setText(kReplaced, mark ? mark->files : QString());
    item->setToolTip(kReplaced, mark ? mark->tip : QString());
    pictureList_->resizeColumnToContents(kReplaced);
}

bool PictureTablePanel::computeSize() const {
    return computeSizeBox_->isChecked();
}

// The text exactly as typed; nothing is parsed or checked here.
QString PictureTablePanel::addressOffset() const {
    return addressOffsetBox_->text();
}

PictureCaptions PictureTablePanel::captions() const {
    // Read from the header as it stands, so a saved table carries the captions of the language on
    // display.
    const QTreeWidgetItem* header = pictureList_->headerItem();
    return {ToStd(header->text(kFrames)), ToStd(header->text(kFrameBytes)),
            ToStd(header->text(kSize)), ToStd(header->text(kDepth))};
}

} // namespace vantrix

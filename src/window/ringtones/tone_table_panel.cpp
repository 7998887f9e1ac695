/*
 * Shows tone rows in a list and lets the note of one row be edited in place. Item i of the list
 * stands for rows_[i], and every index passed around relies on that, so the two must change
 * together. setRows replaces both, and markRow compares each row with the image length kept by
 * markRowsPastImage. A note edit runs from beginNoteEdit to endNoteEdit, with editRow_ holding its
 * row in between.
 */
#include "window/ringtones/tone_table_panel.h"

#include "ringtones/tone_export.h"
#include "ringtones/tone_table_file.h"
#include "window/named_widgets.h"
#include "window/qt_text.h"
#include "window/ringtones/ringtone_controls.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValidator>

namespace vantrix {

namespace {

constexpr int kEndColumn = 2;
constexpr int kNoteColumn = 4;

QTreeWidgetItem* ItemOf(const ToneRow& row) {
    return new QTreeWidgetItem(
        {ToQt(row.number), ToQt(row.start), ToQt(row.end), ToQt(row.size), ToQt(row.note)});
}

// A note stays one line of a tone table file: pasted line breaks and tabs become spaces.
class SingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Input is rewritten in place and accepted, never refused, so a paste with line breaks still
    // goes in and Return still ends the edit.
    State validate(QString& input, int&) const override {
        input = ToQt(SingleLineNote(ToStd(input)));
        return Acceptable;
    }
};

} // namespace

ToneTablePanel::ToneTablePanel(QWidget* parent) : QGroupBox(tr("Tone table"), parent) {
    setObjectName(QString::fromLatin1(kToneTableFrame));
    toneTable_ =
        MakeListView(kToneTable, {tr("No."), tr("Start"), tr("End"), tr("Size"), tr("Note")}, this);
    // A child of the viewport, because beginNoteEdit places it in viewport coordinates.
    noteEditor_ = Named<QLineEdit>(kNoteEditor, toneTable_->viewport());
    noteEditor_->setValidator(new SingleLineValidator(noteEditor_));
    pastImageIcon_ = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    noteEditor_->hide();
    noteEditor_->installEventFilter(this);
    scanButton_ = Named<QPushButton>(kScanButton, tr("Find ringtones"));
    saveButton_ = Named<QPushButton>(kSaveToneTableButton, tr("Save table..."));
    openButton_ = Named<QPushButton>(kOpenToneTableButton, tr("Open table..."));
    // Shown only while a scan or an export runs; its place stays so the table does not jump.
    progressBar_ = KeepingItsPlace(Named<QProgressBar>(kToneProgress));
    progressBar_->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(scanButton_);
    buttons->addWidget(saveButton_);
    buttons->addWidget(openButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toneTable_);
    layout->addWidget(progressBar_);
    layout->addLayout(buttons);

    connect(toneTable_, &QTreeWidget::itemDoubleClicked, this, [this] { beginNoteEdit(); });
    // F2 edits, as in other Qt lists.
    auto* editKey = new QShortcut(QKeySequence(Qt::Key_F2), toneTable_);
    // Limited to the list's own focus, so F2 typed in the note editor does not start the edit
    // again.
    editKey->setContext(Qt::WidgetShortcut);
    connect(editKey, &QShortcut::activated, this, [this] { beginNoteEdit(); });
    // Emitted on Return as well as on loss of focus, so both store the note; Escape is caught in
    // eventFilter instead.
    connect(noteEditor_, &QLineEdit::editingFinished, this, [this] { endNoteEdit(true); });
}

void ToneTablePanel::setRows(std::vector<ToneRow> rows) {
    // An open edit is dropped before the rows change, or its text would be stored in whichever new
    // row has the same index.
    endNoteEdit(false);
    rows_ = std::move(rows);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows_.size()));
    for (const ToneRow& row : rows_)
        items.push_back(ItemOf(row));
    toneTable_->setUpdatesEnabled(false);
    toneTable_->clear();
    toneTable_->addTopLevelItems(items);
    // Fresh items carry no marks, so they get them here from the image length and tip set last.
    for (int i = 0; i < toneTable_->topLevelItemCount(); ++i)
        markRow(i);
    FitColumns(toneTable_);
    toneTable_->setUpdatesEnabled(true);
}

void ToneTablePanel::markRowsPastImage(std::int64_t imageLength, const QString& tip) {
    imageLength_ = imageLength;
    pastImageTip_ = tip;
    toneTable_->setUpdatesEnabled(false);
    for (int i = 0; i < toneTable_->topLevelItemCount(); ++i)
        markRow(i);
    toneTable_->setUpdatesEnabled(true);
}

void ToneTablePanel::markRow(int index) {
    QTreeWidgetItem* item = toneTable_->topLevelItem(index);
    // A negative length stops the test before any row is compared. Both outcomes are written
    // below, so a row marked for a shorter image loses its sign and tip once it fits.
    const bool past = imageLength_ >= 0 &&
                      ToneLiesPastImage(rows_[static_cast<std::size_t>(index)], imageLength_);
    item->setIcon(kEndColumn, past ? pastImageIcon_ : QIcon());
    for (int column = 0; column < item->columnCount(); ++column)
        item->setToolTip(column, past ? pastImageTip_ : QString());
}

std::vector<std::size_t> ToneTablePanel::selectedIndices() const {
    std::vector<std::size_t> indices;
    const int count = toneTable_->topLevelItemCount();
    for (int i = 0; i < count; ++i)
        if (toneTable_->topLevelItem(i)->isSelected())
            indices.push_back(static_cast<std::size_t>(i));
    return indices;
}

bool ToneTablePanel::anySelected() const {
    return !toneTable_->selectedItems().isEmpty();
}

QString ToneTablePanel::sizeCaption() const {
    return toneTable_->headerItem()->text(3);
}

void ToneTablePanel::beginNoteEdit() {
    QTreeWidgetItem* item = toneTable_->currentItem();
    // The current item can be unselected, for example after Ctrl+click; the first selected one is
    // taken then, and value(0) yields null when there is none.
    if (!item || !item->isSelected())
        item = toneTable_->selectedItems().value(0);
    if (!item)
        return;
    editRow_ = toneTable_->indexOfTopLevelItem(item);
    const QRect cell = toneTable_->visualItemRect(item);
    // The position follows horizontal scrolling. The editor reaches from there to the viewport's
    // right edge, whatever the column's width: with left at 420 in a viewport 600 wide it is 180
    // wide.
    const int left = toneTable_->header()->sectionViewportPosition(kNoteColumn);
    noteEditor_->setGeometry(left, cell.top(), toneTable_->viewport()->width() - left,
                             cell.height());
    noteEditor_->setText(item->text(kNoteColumn));
    noteEditor_->selectAll();
    noteEditor_->show();
    noteEditor_->setFocus();
}

void ToneTablePanel::endNoteEdit(bool store) {
    // Makes a call without an open edit harmless: setRows makes one each time, and hiding the
    // editor can cause another.
    if (editRow_ < 0)
        return;
    const int row = editRow_;
    editRow_ = -1; // first: hiding moves the focus, which would end the edit a second time
    noteEditor_->hide();
    toneTable_->setFocus();
    if (!store || row >= static_cast<int>(rows_.size()))
        return;
    // Row and item both take the text, so rows() returns the same note that the list shows.
    rows_[static_cast<std::size_t>(row)].note = ToStd(noteEditor_->text());
    toneTable_->topLevelItem(row)->setText(kNoteColumn, noteEditor_->text());
}

bool ToneTablePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == noteEditor_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Clears editRow_ without storing, so an editingFinished that follows from the lost focus
        // finds no edit and cannot save the text. Returning true keeps the key from the editor.
        endNoteEdit(false);
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace vantrix

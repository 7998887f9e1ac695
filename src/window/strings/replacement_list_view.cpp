/*
 * Keeps the replacement rows purely as cell text in a tree widget: adding a row writes its four
 * strings into a new item, and reading the ticked rows rebuilds each StringRow from those cells. A
 * row therefore holds no more than its cells show.
 */
#include "window/strings/replacement_list_view.h"

#include "window/qt_text.h"

#include <memory>
#include <string>

namespace vantrix {

namespace {

StringRow RowOf(const QTreeWidgetItem* item) {
    return StringRow{ToStd(item->text(kStartColumn)), ToStd(item->text(kEndColumn)),
                     ToStd(item->text(kNewTextColumn)), ToStd(item->text(kSizeColumn))};
}

bool Ticked(const QTreeWidgetItem* item) {
    return item->checkState(kTickColumn) == Qt::Checked;
}

} // namespace

QTreeWidgetItem* AddReplacementRow(QTreeWidget* list, const StringRow& row) {
    std::vector<std::string> starts;
    starts.reserve(static_cast<std::size_t>(list->topLevelItemCount()));
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        starts.push_back(ToStd(list->topLevelItem(i)->text(kStartColumn)));

    auto* item = new QTreeWidgetItem;
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(kTickColumn, Qt::Unchecked);
    item->setText(kStartColumn, ToQt(row.start));
    item->setText(kEndColumn, ToQt(row.end));
    item->setText(kNewTextColumn, ToQt(row.newText));
    item->setText(kSizeColumn, ToQt(row.size));
    // The index counts only the older rows, since starts was gathered before the item joined.
    // While its cells were filled the item belonged to no tree, so no itemChanged was emitted; the
    // caller has to announce the new row itself.
    list->insertTopLevelItem(static_cast<int>(RowInsertIndex(starts, row.start)), item);
    return item;
}

TickedRows TickedRowsOf(const QTreeWidget* list) {
    TickedRows ticked;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (!Ticked(item))
            continue;
        ticked.rows.push_back(RowOf(item));
        ticked.items.push_back(item);
    }
    return ticked;
}

bool AnyRowTicked(const QTreeWidget* list) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (Ticked(list->topLevelItem(i)))
            return true;
    return false;
}

void RemoveSelectedRows(QTreeWidget* list) {
    // selectedItems returns its own list of pointers, so the loop stays valid while each deletion
    // takes an item out of the tree.
    for (QTreeWidgetItem* item : list->selectedItems())
        delete item;
}

} // namespace vantrix

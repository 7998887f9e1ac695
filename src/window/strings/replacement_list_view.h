#pragma once
// The replacement list's rows in their list view: one item per row, a check box in the first
// column, the cells as the engine's StringRow holds them, kept sorted by start.

#include "strings/string_rows.h"

#include <QTreeWidget>

#include <vector>

namespace vantrix {

enum ReplacementColumn { kTickColumn, kStartColumn, kEndColumn, kNewTextColumn, kSizeColumn };

// Adds row unticked at its place by start; returns its item.
QTreeWidgetItem* AddReplacementRow(QTreeWidget* list, const StringRow& row);

struct TickedRows {
    std::vector<StringRow> rows;         // in list order
    std::vector<QTreeWidgetItem*> items; // the item of each row
};
TickedRows TickedRowsOf(const QTreeWidget* list);

bool AnyRowTicked(const QTreeWidget* list);

// Removes the highlighted rows; the others keep their tick marks.
void RemoveSelectedRows(QTreeWidget* list);

} // namespace vantrix

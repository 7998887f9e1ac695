/*
 * Shows the plan as a checkable list and takes the user's ticks back into it. The plan is the
 * master copy: after a change to it, refresh rebuilds every item, and list row i always stands for
 * plan row i. The other way, only the check box in the first column writes to the plan, through
 * onItemChanged.
 */
#include "window/ringtones/plan_panel.h"

#include "window/named_widgets.h"
#include "window/qt_text.h"
#include "window/ringtones/ringtone_controls.h"

#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantrix {

PlanPanel::PlanPanel(QWidget* parent)
    : QGroupBox(tr("Replacement plan"), parent), sizeUnit_(tr("bytes")) {
    setObjectName(QString::fromLatin1(kPlanFrame));
    planList_ = MakeListView(kPlanList, {tr("No."), tr("File"), tr("Slot")}, this);
    // The popup's entries act on "the selected row": one at a time.
    planList_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(planList_);
    connect(planList_, &QTreeWidget::itemChanged, this, &PlanPanel::onItemChanged);
}

void PlanPanel::refresh() {
    // Kept as a row number because clear deletes the items. After a sort the same position is
    // selected, not the same entry.
    const std::optional<std::size_t> selected = selectedRow();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(plan_.size()));
    for (const PlanRow& row : plan_) {
        auto* item = new QTreeWidgetItem({ToQt(row.number), fileCaption(row), ToQt(row.slot)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.ticked ? Qt::Checked : Qt::Unchecked);
        if (!row.folder.empty())
            item->setToolTip(1, ShownPath(row.folder));
        items.push_back(item);
    }
    // The list's signals stay off while it is rebuilt, for outside listeners too, so code that
    // changes the plan has to announce the change itself.
    const QSignalBlocker quiet(planList_);
    planList_->setUpdatesEnabled(false);
    planList_->clear();
    planList_->addTopLevelItems(items);
    if (selected && *selected < plan_.size())
        planList_->setCurrentItem(items[static_cast<qsizetype>(*selected)]);
    FitColumns(planList_);
    planList_->setUpdatesEnabled(true);
}

void PlanPanel::setSizeUnit(const QString& unit) {
    sizeUnit_ = unit;
    refresh();
}

QString PlanPanel::fileCaption(const PlanRow& row) const {
    if (row.file.empty())
        return {};
    // The trim drops the joining space when the name or the size text is empty, so the unit
    // follows after exactly one space.
    return ToQt(PlanEntryFileName(row.file) + ' ' + PlanEntrySizeText(row.file)).trimmed() + ' ' +
           sizeUnit_;
}

std::optional<std::size_t> PlanPanel::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = planList_->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return static_cast<std::size_t>(planList_->indexOfTopLevelItem(selected.front()));
}

void PlanPanel::onItemChanged(QTreeWidgetItem* item, int column) {
    if (column != 0)
        return;
    const int index = planList_->indexOfTopLevelItem(item);
    if (index < 0 || index >= static_cast<int>(plan_.size()))
        return;
    PlanRow& row = plan_[static_cast<std::size_t>(index)];
    // The plan takes the tick only when the row may have one; otherwise the row stays unticked and
    // the box is put back below.
    row.ticked = item->checkState(0) == Qt::Checked && CanTickPlanRow(row);
    if (!row.ticked && item->checkState(0) == Qt::Checked) {
        // Without the block, clearing the box would send itemChanged again and re-enter this
        // handler.
        const QSignalBlocker quiet(planList_);
        item->setCheckState(0, Qt::Unchecked);
    }
}

} // namespace vantrix

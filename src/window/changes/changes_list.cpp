/*
 * Fills the changes list with a row per pending change and, after those, a row per source list
 * that failed, and reads back which changes the selected rows stand for. ShowCollectedChanges
 * stores each change's list and item index in its row under two roles; SelectedOrigins reads them.
 * A failed list's row has neither, so selecting it yields nothing.
 */
#include "window/changes/changes_list.h"

#include "changes/change_set.h"
#include "settings/message_catalogue.h"
#include "window/failure_message.h"
#include "window/qt_text.h"

#include <QSignalBlocker>
#include <QTreeWidget>

namespace vantrix {

namespace {

// The roles that hold a change's origin in its row; a row of a list that failed holds none.
constexpr int kListRole = Qt::UserRole;
constexpr int kItemRole = Qt::UserRole + 1;
// A change over many others names the first few of them.
constexpr std::size_t kConflictsNamed = 3;

// Marks item as one that cannot go out, why on its conflict column and as every column's tip.
void Mark(QTreeWidgetItem* item, const QString& why, const QString& tip, const QIcon& icon) {
    item->setIcon(kFromColumn, icon);
    // Comes before the tips: a failed list's row starts with one column, and this text widens it
    // to the conflict column, so the loop covers the columns up to there.
    item->setText(kConflictColumn, why);
    for (int column = 0; column < item->columnCount(); ++column)
        item->setToolTip(column, tip);
}

} // namespace

// names is indexed by list, so it needs an entry for each list that a mark or a failure refers to.
void ShowCollectedChanges(QTreeWidget* list, const CollectedChanges& collected,
                          const std::vector<QString>& names, const std::string& imagePath,
                          const LanguageTexts& texts, const QIcon& mark) {
    const PendingChanges& pending = collected.pending;
    QList<QTreeWidgetItem*> items;
    for (std::size_t i = 0; i < pending.changes.size(); ++i) {
        const Change& change = pending.changes[i];
        const PendingMark& origin = pending.marks[i];
        auto* item = new QTreeWidgetItem({names[origin.list], ToQt(EscapedLabel(change.label)),
                                          ToQt(ChangeRangeText(change)),
                                          QString::number(change.newBytes.size()), QString()});
        item->setData(kFromColumn, kListRole, QVariant::fromValue(origin.list));
        item->setData(kFromColumn, kItemRole, QVariant::fromValue(origin.item));
        const std::vector<Failure> failures = PendingChangeFailures(pending, i, imagePath);
        if (!failures.empty()) {
            const QString why = ToQt(ReasonLines(failures, kConflictsNamed, texts));
            Mark(item, QString(why).replace(QLatin1Char('\n'), QStringLiteral("; ")), why, mark);
        }
        items.push_back(item);
    }
    for (std::size_t i = 0; i < collected.lists.size(); ++i) {
        const Failure& failure = collected.lists[i].failure;
        if (!failure)
            continue;
        auto* item = new QTreeWidgetItem({names[i]});
        const QString details = ShownDetails(failure, texts);
        Mark(item, ToQt(ReasonText(failure, texts)), details, mark);
        items.push_back(item);
    }
    // Replacing the rows would otherwise send selection signals from a half-filled list.
    const QSignalBlocker quiet(list);
    list->setUpdatesEnabled(false);
    // Deletes the old rows, so item pointers held from before are dead; the new ones pass to the
    // list's ownership.
    list->clear();
    list->addTopLevelItems(items);
    list->setUpdatesEnabled(true);
}

std::vector<ChangeOrigin> SelectedOrigins(const QTreeWidget* list) {
    std::vector<ChangeOrigin> origins;
    for (const QTreeWidgetItem* item : list->selectedItems()) {
        const QVariant origin = item->data(kFromColumn, kListRole);
        // Invalid for a failed list's row; without the test it would come back as list 0, item 0.
        if (origin.isValid())
            origins.emplace_back(origin.value<std::size_t>(),
                                 item->data(kFromColumn, kItemRole).value<std::size_t>());
    }
    return origins;
}

} // namespace vantrix

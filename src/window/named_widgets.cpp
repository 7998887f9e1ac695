/*
 * Builds the menu entries and list views that tabs share and ties a list to its popup menu. A list
 * from MakeListView gets its headers at once; FitColumns belongs after the rows are in, since it
 * measures the texts present then.
 */
#include "window/named_widgets.h"

#include <QHeaderView>

namespace vantrix {

QAction* AddNamedAction(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QTreeWidget* MakeListView(const char* name, const QStringList& headers, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setHeaderLabels(headers);
    list->header()->setStretchLastSection(true);
    return list;
}

void FitColumns(QTreeWidget* list) {
    // The bound skips the column that stretches: of 3 columns, 0 and 1 are fitted; with none,
    // nothing happens.
    for (int column = 0; column + 1 < list->columnCount(); ++column)
        list->resizeColumnToContents(column);
}

void AttachPopup(QTreeWidget* list, QMenu* popup) {
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // With popup as the connection's context object, deleting the menu also ends the connection,
    // so the lambda never uses a dead menu. The position arrives in viewport coordinates, hence
    // the viewport's mapping.
    QObject::connect(
        list, &QWidget::customContextMenuRequested, popup,
        [list, popup](const QPoint& at) { popup->popup(list->viewport()->mapToGlobal(at)); });
}

} // namespace vantrix

#pragma once
// Small builders shared by the tabs: every control carries its name as objectName so that
// language keys and tests find it, every list view opens its popup menu on a right click, and
// a control shown only now and then keeps its room.

#include <QAction>
#include <QMenu>
#include <QSizePolicy>
#include <QString>
#include <QTreeWidget>

#include <utility>

namespace vantrix {

template <typename Widget, typename... Args> Widget* Named(const char* name, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A widget that keeps its room in the layout while hidden, so nothing around it moves.
template <typename Widget> Widget* KeepingItsPlace(Widget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
    return widget;
}

// A menu entry named after its action; caption is the built-in one until a language applies.
QAction* AddNamedAction(QMenu* menu, const char* name, const QString& caption);

// A list view in report mode: one row per item, sortable header, columns from headers.
QTreeWidget* MakeListView(const char* name, const QStringList& headers, QWidget* parent);

// Every column but the last, which takes the room left, as wide as its caption and its texts.
void FitColumns(QTreeWidget* list);

// Right mouse button over the list opens the popup menu at the pointer.
void AttachPopup(QTreeWidget* list, QMenu* popup);

} // namespace vantrix

#pragma once
// The replacement plan (list ListView3): the engine's plan rows shown with their check boxes,
// each file with its size in the language's unit. A row can be ticked only while it has both
// a file and a slot.

#include "ringtones/tone_plan.h"

#include <QGroupBox>
#include <QString>

#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

namespace vantrix {

class PlanPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit PlanPanel(QWidget* parent = nullptr);

    Plan& plan() { return plan_; }
    const Plan& plan() const { return plan_; }
    // Shows the plan again after the engine changed it; the selected row stays selected when
    // it still exists.
    void refresh();

    // The word after each file's size ("bytes"), in the language applied; shown at once.
    void setSizeUnit(const QString& unit);

    // The index of the selected row, if any.
    std::optional<std::size_t> selectedRow() const;

    QTreeWidget* list() const { return planList_; }

private:
    void onItemChanged(QTreeWidgetItem* item, int column);
    // A row's file entry as the list shows it: the name, the size and the unit.
    QString fileCaption(const PlanRow& row) const;

    Plan plan_;
    QString sizeUnit_;
    QTreeWidget* planList_ = nullptr;
};

} // namespace vantrix

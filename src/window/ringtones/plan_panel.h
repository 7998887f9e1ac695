#pragma once
// The replacement plan (list ListView3): the engine's plan rows shown with their check boxes.
// A row can be ticked only while it has both a file and a slot.

#include "ringtones/tone_plan.h"

#include <QGroupBox>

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

    // The index of the selected row, if any.
    std::optional<std::size_t> selectedRow() const;

    QTreeWidget* list() const { return planList_; }

private:
    void onItemChanged(QTreeWidgetItem* item, int column);

    Plan plan_;
    QTreeWidget* planList_ = nullptr;
};

} // namespace vantrix

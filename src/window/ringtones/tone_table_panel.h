#pragma once
// The tone table (list ListView4) with its rows as the engine holds them, the in-place note
// editor (Text5) over a row's last cell, the scan's progress bar and the three buttons.

#include "ringtones/tone_scan.h"

#include <QGroupBox>
#include <QIcon>

#include <cstddef>
#include <cstdint>
#include <vector>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vantrix {

class ToneTablePanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ToneTablePanel(QWidget* parent = nullptr);

    // Replaces every row; the list is filled in one batch, so 30,000 rows take a moment only.
    void setRows(std::vector<ToneRow> rows);
    // Marks each row that reaches past the end of an image of imageLength bytes (none when it
    // is negative: no image is open): a warning sign in its end cell, tip over every cell. The
    // rows set later are marked the same way.
    void markRowsPastImage(std::int64_t imageLength, const QString& tip);
    const std::vector<ToneRow>& rows() const { return rows_; }
    // Indices of the selected rows, in table order.
    std::vector<std::size_t> selectedIndices() const;
    bool anySelected() const;
    // The caption of the size column, as tone table files repeat it.
    QString sizeCaption() const;

    // Note editing: opens the editor over the note of the selected row (nothing without one),
    // and stores its text when it loses the focus; Escape leaves the note as it was.
    void beginNoteEdit();
    void endNoteEdit(bool store);

    QTreeWidget* list() const { return toneTable_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QPushButton* scanButton() const { return scanButton_; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* openButton() const { return openButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markRow(int index);

    std::vector<ToneRow> rows_;
    std::int64_t imageLength_ = -1; // of the image the marks are for; -1 without one
    QString pastImageTip_;
    QIcon pastImageIcon_;
    QTreeWidget* toneTable_ = nullptr;
    QLineEdit* noteEditor_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* scanButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    int editRow_ = -1; // the row whose note the editor shows, -1 while idle
};

} // namespace vantrix

#pragma once
// The picture table (frame Frame16): the table's rows as the engine holds them and the list that
// shows them (ListView5) with the mark of each replaced row, the buttons that open and save
// table files, the size option, the address offset a saved table adds, and the progress bar of
// an export.

#include "pictures/picture_row.h"
#include "pictures/picture_table.h"
#include "settings/language_texts.h"

#include <QGroupBox>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vantrix {

// What the replaced column shows of a replaced row: its tick, the files, and a tip.
struct ReplacedMark {
    bool ticked = false;
    QString files;
    QString tip;
};

class PictureTablePanel : public QGroupBox {
    Q_OBJECT
public:
    explicit PictureTablePanel(QWidget* parent = nullptr);

    void applyLanguage(const LanguageTexts& texts);

    // Replaces every row; showing them chooses none.
    void setRows(std::vector<PictureRow> rows);
    // The rows in list order, all or the selected ones; the current row, if any.
    const std::vector<PictureRow>& rows() const { return rows_; }
    std::vector<PictureRow> selectedRows() const;
    std::optional<std::size_t> currentIndex() const;
    std::optional<PictureRow> currentRow() const;
    bool empty() const { return rows_.empty(); }

    // What a table file is read and written with: the size option, the address offset box,
    // and the captions of the frames, bytes, size and depth columns.
    bool computeSize() const;
    QString addressOffset() const;
    PictureCaptions captions() const;

    QTreeWidget* list() const { return pictureList_; }
    // The mark of row index in the replaced column; none takes it away, check box and all.
    void showReplaced(std::size_t index, const std::optional<ReplacedMark>& mark);

    QPushButton* openButton() const { return openButton_; }
    QPushButton* saveButton() const { return saveButton_; }
    QProgressBar* progressBar() const { return exportProgress_; }

signals:
    // A click on a row, or the keyboard moving the current row: the row is to be shown.
    void rowChosen();
    // The user ticked or unticked the replaced row index.
    void replacedTicked(std::size_t index, bool ticked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<PictureRow> rows_;
    QTreeWidget* pictureList_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QCheckBox* computeSizeBox_ = nullptr;
    QLabel* addressOffsetLabel_ = nullptr;
    QLineEdit* addressOffsetBox_ = nullptr;
    QProgressBar* exportProgress_ = nullptr;
    // The current row when a mouse press on the list began: a click on it shows the row
    // again, a click that changes the current row has shown it already.
    QTreeWidgetItem* currentAtPress_ = nullptr;
};

} // namespace vantrix

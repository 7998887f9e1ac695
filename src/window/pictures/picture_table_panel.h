#pragma once
// The picture table (frame Frame16): the list of the table's rows (ListView5), the buttons that
// open and save table files, the size option, the address offset a saved table adds, and the
// progress bar of an export.

#include "pictures/picture_row.h"
#include "pictures/picture_table.h"
#include "settings/language_texts.h"

#include <QGroupBox>
#include <QString>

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

class PictureTablePanel : public QGroupBox {
    Q_OBJECT
public:
    explicit PictureTablePanel(QWidget* parent = nullptr);

    void applyLanguage(const LanguageTexts& texts);

    // Shows rows in place of the list's rows; showing them chooses none.
    void setRows(const std::vector<PictureRow>& rows);
    // The rows in list order, all or the selected ones; the current row, if any.
    std::vector<PictureRow> rows(bool selectedOnly) const;
    std::optional<PictureRow> currentRow() const;
    bool empty() const;

    // What a table file is read and written with: the size option, the address offset box,
    // and the captions of the frames, bytes, size and depth columns.
    bool computeSize() const;
    QString addressOffset() const;
    PictureCaptions captions() const;

    QTreeWidget* list() const { return pictureList_; }
    QPushButton* openButton() const { return openButton_; }
    QPushButton* saveButton() const { return saveButton_; }
    QProgressBar* progressBar() const { return exportProgress_; }

signals:
    // A click on a row, or the keyboard moving the current row: the row is to be shown.
    void rowChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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

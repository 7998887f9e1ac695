#pragma once
// The strings tab: the text search in either encoding, the new text, and the replacement list
// with its popup menu (remove rows, write the ticked rows as an S-record file or into an ARM
// image). The search, the rows and their bytes are the engine's (strings/); this tab reads its
// widgets, calls it and shows the results and messages.

#include "app/language_texts.h"
#include "app/window/dialogs.h"
#include "app/window/shell_access.h"
#include "image/image_state.h"
#include "image/replacements.h"
#include "strings/code_page.h"
#include "strings/text_encoding.h"

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vantrix {

class StringTab : public QWidget {
    Q_OBJECT
public:
    // codePage is the configured one, read by the main window at start; it is used as it
    // stands at each search and output.
    StringTab(ImageState& state, Dialogs& dialogs, ShellAccess& shell, const CodePage& codePage,
              QWidget* parent = nullptr);

    void applyLanguage(const LanguageTexts& texts);
    // Shows the list's output entry that fits the opened image's type.
    void showOutputEntries(const std::string& imageType);

    // The handlers of the buttons and popup entries.
    void searchText();
    void addToList();
    void removeSelectedRows();
    void removeAllRows();
    void writeS3File();
    void patchArmImage();

private:
    QGroupBox* buildSearch();
    QGroupBox* buildFoundString();
    QGroupBox* buildList();
    // Which popup entries can act on the list as it is now.
    void updatePopupEntries();
    // The ticked rows' replacements, each checked to fit its string; an empty list with
    // message 17 shown (and the refused row made current) when one does not fit.
    bool prepareTickedRows(std::vector<Replacement>& replacements);
    TextEncoding searchEncoding() const;
    TextEncoding outputEncoding() const;

    ImageState& state_;
    Dialogs& dialogs_;
    ShellAccess& shell_;
    const CodePage& codePage_;
    QString s3Filter_; // the save dialog's filter of S-record files

    QGroupBox* searchFrame_ = nullptr;
    QGroupBox* foundFrame_ = nullptr;
    QGroupBox* listFrame_ = nullptr;
    QLabel* searchTextLabel_ = nullptr;
    QLabel* labels_[7] = {}; // captions of the result boxes, the output choice and the count

    QLineEdit* searchTextBox_ = nullptr;
    QRadioButton* handsetSearch_ = nullptr;
    QRadioButton* singleByteSearch_ = nullptr;
    QCheckBox* fromStartBox_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QLineEdit* countBox_ = nullptr;

    QLineEdit* startBox_ = nullptr;
    QLineEdit* endBox_ = nullptr;
    QLineEdit* sizeBox_ = nullptr;
    QLineEdit* newTextBox_ = nullptr;
    QPushButton* addButton_ = nullptr;

    QTreeWidget* replacementList_ = nullptr;
    QRadioButton* handsetOutput_ = nullptr;
    QRadioButton* singleByteOutput_ = nullptr;
    QMenu* listPopup_ = nullptr;
    QAction* removeRowEntry_ = nullptr;
    QAction* removeAllEntry_ = nullptr;
    QAction* s3OutputEntry_ = nullptr;
    QAction* armOutputEntry_ = nullptr;
};

} // namespace vantrix

#pragma once
// The strings tab: the text search in either encoding, the new text, and the replacement list
// with its popup menu (remove rows, write the ticked rows as an S-record file or into an ARM
// image). The search, the rows and their bytes are the engine's (strings/); this tab reads its
// widgets, calls it and shows the results and messages.

#include "files/failure.h"
#include "image/image_state.h"
#include "image/replacements.h"
#include "settings/language_texts.h"
#include "settings/message_catalogue.h"
#include "strings/string_search.h"
#include "text/code_page.h"
#include "text/text_encoding.h"
#include "window/dialogs.h"
#include "window/pending_changes_source.h"
#include "window/shell_access.h"

#include <QString>
#include <QWidget>

#include <optional>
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

struct WorkbenchSettings;

class StringTab : public QWidget, public PendingChangesSource {
    Q_OBJECT
public:
    // codePage is the configured one, read by the main window at start; it is used as it
    // stands at each search and output.
    StringTab(ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs, ShellAccess& shell,
              const CodePage& codePage, QWidget* parent = nullptr);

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

    // The ticked rows' replacements in the output form chosen, as the outputs write them.
    PendingList pendingChanges() const override;

signals:
    // A row was added, removed or ticked, or the output form changed.
    void pendingChangesChanged();

private:
    QGroupBox* buildSearch();
    QGroupBox* buildFoundString();
    QGroupBox* buildList();
    // Which popup entries can act on the list as it is now.
    void updatePopupEntries();
    // The bytes the new text leaves in the found string, or takes too many, beside the text.
    void showBytesLeft();
    // The ticked rows' replacements after every check an output makes before it asks for a
    // file; false with message 17 shown (and the refused row made current) when one fails.
    bool prepareTickedRows(std::vector<Replacement>& replacements);
    // The message with what failed below it, in the language's words.
    void showFailure(Message message, const Failure& failure);
    TextEncoding searchEncoding() const;
    TextEncoding outputEncoding() const;

    ImageState& state_;
    WorkbenchSettings& settings_; // the folders its dialogs start in
    Dialogs& dialogs_;
    ShellAccess& shell_;
    const CodePage& codePage_;
    LanguageTexts texts_; // of the language applied last
    QString s3Filter_;    // the save dialog's filter of S-record files

    SearchPass pass_;                  // the search button's pass through the image
    std::optional<FoundString> found_; // the string the result boxes show
    TextEncoding foundEncoding_ = TextEncoding::Handset; // the encoding it was found in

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
    QLabel* bytesLeftLabel_ = nullptr;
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

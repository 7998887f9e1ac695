#pragma once
// The strings tab: text search and the string replacement list with its popup menu.

#include "app/language_texts.h"
#include "app/window/dialogs.h"
#include "app/window/shell_access.h"
#include "image/image_state.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace vantrix {

class StringTab : public QWidget {
    Q_OBJECT
public:
    StringTab(ImageState& state, Dialogs& dialogs, ShellAccess& shell, QWidget* parent = nullptr);

    void applyLanguage(const LanguageTexts& texts);
    // Shows the list's output entry that fits the opened image's type.
    void showOutputEntries(const std::string& imageType);

private:
    QGroupBox* buildSearch();
    QGroupBox* buildReplacement();
    QGroupBox* buildList();

    ImageState& state_;
    Dialogs& dialogs_;
    ShellAccess& shell_;

    QGroupBox* Frame10 = nullptr; // search
    QGroupBox* Frame11 = nullptr; // found string and new text
    QGroupBox* Frame13 = nullptr; // replacement list
    QLineEdit* Text11 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QCheckBox* SearchBegin = nullptr;
    QPushButton* SeachString = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text7 = nullptr;
    QPushButton* Add2List = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QTreeWidget* ListView2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* labels_[7] = {}; // Label8 to Label14

    QMenu* menufile4 = nullptr;
    QAction* outputStrS3 = nullptr;
    QAction* outputStraxf = nullptr;
};

} // namespace vantrix

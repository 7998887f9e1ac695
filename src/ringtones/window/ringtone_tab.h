#pragma once
// The ringtones tab: tone table, ringtone file browser and replacement plan, each in its frame,
// with the three popup menus of their lists.

#include "app/language_texts.h"
#include "app/window/dialogs.h"
#include "app/window/shell_access.h"
#include "image/image_state.h"

#include <QWidget>

class QAction;
class QFileSystemModel;
class QGroupBox;
class QMenu;
class QProgressBar;
class QPushButton;
class QTreeView;
class QTreeWidget;

namespace vantrix {

class RingtoneTab : public QWidget {
    Q_OBJECT
public:
    RingtoneTab(ImageState& state, Dialogs& dialogs, ShellAccess& shell, QWidget* parent = nullptr);

    void applyLanguage(const LanguageTexts& texts);
    // Shows the plan's output entry that fits the opened image's type.
    void showOutputEntries(const std::string& imageType);

    // The folder shown by the file browser, '/'-separated without a trailing '/'.
    QString browserFolder() const { return browserFolder_; }
    void setBrowserFolder(const QString& folder);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* buildToneTable();
    QGroupBox* buildFileBrowser();
    QGroupBox* buildPlan();
    void revealBrowserFolder();

    ImageState& state_;
    Dialogs& dialogs_;
    ShellAccess& shell_;
    QString browserFolder_;
    QString revealing_; // the folder to bring into view while the tree is still being read

    QGroupBox* Frame5 = nullptr;
    QGroupBox* Frame7 = nullptr;
    QGroupBox* Frame8 = nullptr;
    QPushButton* GetTone = nullptr;
    QPushButton* SaveToneTable = nullptr;
    QPushButton* OpenToneTable = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTreeWidget* ListView4 = nullptr; // tone table
    QTreeView* ET1 = nullptr;         // folder tree
    QFileSystemModel* folders_ = nullptr;
    QTreeWidget* ListView1 = nullptr; // ringtone files
    QTreeWidget* ListView3 = nullptr; // replacement plan

    QMenu* menufile1 = nullptr;
    QMenu* menufile2 = nullptr;
    QMenu* menufile3 = nullptr;
    QAction* outputs3 = nullptr;
    QAction* outputaxf = nullptr;
};

} // namespace vantrix

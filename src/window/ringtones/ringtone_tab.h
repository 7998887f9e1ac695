#pragma once
// The ringtones tab: the tone table, the ringtone file browser and the replacement plan, each
// in its frame, with the three popup menus of their lists. The handlers read the widgets, call
// the engine (scan, tone table files, export, plan, plan output) and show its messages.

#include "files/failure.h"
#include "image/image_state.h"
#include "ringtones/plan_output.h"
#include "ringtones/tone_plan.h"
#include "settings/language_texts.h"
#include "text/code_page.h"
#include "window/dialogs.h"
#include "window/long_job.h"
#include "window/pending_changes_source.h"
#include "window/shell_access.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

class QAction;
class QMenu;
class QTreeWidget;

namespace vantrix {

struct WorkbenchSettings;

class PlanPanel;
class RingtoneBrowser;
class ToneTablePanel;

class RingtoneTab : public QWidget, public PendingChangesSource {
    Q_OBJECT
public:
    // codePage is the window's, read for every tone table file (it may change after start-up).
    RingtoneTab(ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
                ShellAccess& shell, const CodePage& codePage, QWidget* parent = nullptr);

    void applyLanguage(const LanguageTexts& texts);
    // Shows the plan's output entry that fits the opened image's type.
    void showOutputEntries(const std::string& imageType);
    // Marks the tone table's rows that reach past the end of the open image (after it changed).
    void markRowsPastImage();

    // The folder shown by the file browser, '/'-separated without a trailing '/'.
    QString browserFolder() const;
    void setBrowserFolder(const QString& folder);

    // The tone table: the scan (a second press while it runs stops it), its files, export.
    void findRingtones();
    void saveToneTable();
    void openToneTable();
    // Reads the tone table file file (a dialog's choice, or a file dropped on the tab).
    void loadToneTable(const QString& file);
    void exportTones(bool all);

    // The file browser's selected file, handed to the desktop's default program.
    void openSelectedFile();

    // The plan: adding, removing, and the two outputs.
    void addSelectedTones();
    void addSelectedFiles();
    // Files dropped on the plan, each from its own folder, as the browser's would be added.
    void addFilesToPlan(const QStringList& paths);
    // Where files dropped go into the plan.
    QWidget* planArea() const;
    void removePlanRow();
    void removeAllPlanRows();
    void removePlanFile();
    void removeAllPlanFiles();
    void removePlanSlot();
    void removeAllPlanSlots();
    void writePlanAsS3();
    void patchPlanIntoImage();

    // Sets the enabled state of each popup's entries, as right-clicking the list does first.
    void prepareToneTablePopup();
    void prepareFileListPopup();
    void preparePlanPopup();

    // The plan's ticked rows, their files read, as its outputs write them.
    PendingList pendingChanges() const override;

signals:
    // The plan, or a row's tick, changed.
    void pendingChangesChanged();

private:
    void attachPopup(QTreeWidget* list, QMenu* popup, void (RingtoneTab::*prepare)());
    // A failure of this tab in its catalogue message, with file, line and reason.
    void showFailure(const Failure& failure);
    // Applies a change to the plan and shows the plan again; the second form only while a
    // row is selected, with its index.
    void changePlan(const std::function<void(Plan&)>& change);
    void changeSelectedPlanRow(const std::function<void(Plan&, std::size_t)>& change);
    // The plan's rows to write, checked and their files read; nullopt after showing why not.
    std::optional<PreparedPlan> preparePlan();

    ImageState& state_;
    WorkbenchSettings& settings_; // the folders its dialogs start in
    Dialogs& dialogs_;
    ShellAccess& shell_;
    const CodePage& codePage_;

    ToneTablePanel* toneTable_ = nullptr;
    RingtoneBrowser* browser_ = nullptr;
    PlanPanel* planPanel_ = nullptr;

    QMenu* toneTableMenu_ = nullptr; // menufile1
    QMenu* fileListMenu_ = nullptr;  // menufile2
    QMenu* planMenu_ = nullptr;      // menufile3
    QAction* outputS3_ = nullptr;
    QAction* outputArm_ = nullptr;

    LongJob job_{this}; // the scan or the export

    QString scanCaption_;
    QString stopCaption_;
    QString tableFilter_; // Filter4
    QString toneFilter_;  // Filter6
    QString s3Filter_;    // Filter1
    QString saveFailed_;  // TableSaveFailedStr
    LanguageTexts texts_; // of the language applied last, for failures and marks
};

} // namespace vantrix

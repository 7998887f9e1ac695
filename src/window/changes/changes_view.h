#pragma once
// The changes view: a dock of the main window listing every pending change of every tab (the
// ticked plan rows, strings and replaced pictures) and of the change sets applied to a raw
// image, with the Changes menu that writes them all at once: one S-record file of every changed
// range for a raw image, or one patch of an ARM image for Save; that saves them as a change set
// file; and that applies a change set file to the open image. Every check that needs no file
// name runs before a dialog asks for one; the work is the engine's (changes/).

#include "files/failure.h"
#include "image/image_state.h"
#include "settings/language_texts.h"
#include "window/changes/pending_collection.h"
#include "window/dialogs.h"
#include "window/shell_access.h"

#include <QDockWidget>
#include <QIcon>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QTreeWidget;

namespace vantrix {

struct WorkbenchSettings;

class ChangesView : public QDockWidget {
    Q_OBJECT
public:
    // shell takes the Save button that a patch of an ARM image enables.
    ChangesView(ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
                ShellAccess& shell, QWidget* parent = nullptr);

    // Lists tab's pending changes under the language's text of nameKey, and follows them.
    template <class Tab> void follow(Tab* tab, const char* nameKey) {
        collection_.addSource(*tab, nameKey);
        connect(tab, &Tab::pendingChangesChanged, this, &ChangesView::refresh);
    }

    // The Changes menu: the entry that shows the view, then the outputs.
    QMenu* menu() const { return menu_; }
    void applyLanguage(const LanguageTexts& texts);
    // Another image was opened: the change sets applied to the one before go.
    void imageOpened();
    // Shows every pending change as it is now; while the view is hidden, once it is shown.
    void refresh();

    // Write all changes...: one S-record file (raw image) or one patch (ARM image).
    void writeAllChanges();
    // Save change set...: every pending change as a change set file of the open image.
    void saveChangeSet();
    // Apply change set...: its changes, where the image holds their original bytes, become
    // pending (raw image) or are patched in (ARM image).
    void applyChangeSet();
    // Removes the selected changes that came from applied change sets.
    void removeSelectedApplied();

private:
    // Every list, shown, after every check of an output that needs no file name; nullopt,
    // the view shown, after the message saying why not (or that no image is open).
    std::optional<CollectedChanges> collectForOutput();
    // Runs write with the files it must not replace (the lists' and the image), under the busy
    // pointer; false after the message saying why it failed.
    using WriteFn = std::function<bool(const ProtectedFiles& inputs, Failure& failure)>;
    bool writeOut(const CollectedChanges& collected, const WriteFn& write);
    void showCollected(const CollectedChanges& collected);
    // Whether to apply a change set without the changes that do not find their original
    // bytes: the user's answer to the question listing them, or no, said, when none does.
    bool leaveOutMismatches(const std::vector<Failure>& mismatches, std::size_t all);
    void updateMenu();
    void updatePopup();

    ImageState& state_;
    WorkbenchSettings& settings_; // the folders the dialogs start in
    Dialogs& dialogs_;
    ShellAccess& shell_;
    PendingCollection collection_;

    QTreeWidget* list_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* writeEntry_ = nullptr;
    QAction* saveEntry_ = nullptr;
    QAction* applyEntry_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* removeEntry_ = nullptr;
    QIcon mark_; // of a change that cannot be written

    QString s3Filter_;        // Filter1
    QString changeSetFilter_; // Filter9
    LanguageTexts texts_;     // of the language applied last
};

} // namespace vantrix

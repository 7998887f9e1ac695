/*
 * Keeps a dock's list in step with collection_ and runs the outputs of the Changes menu. refresh
 * collects all lists anew and passes them to the list widget, whose rows remember their origins as
 * that collection numbered them; a change to the applied sets therefore has to be followed by a
 * refresh. Writing and saving share one path: collectForOutput collects, shows and checks, a
 * dialog asks for the file, and writeOut runs the writer. Applying goes the other way, from a file
 * through a comparison with the image into the image itself or into collection_.
 */
#include "window/changes/changes_view.h"

#include "changes/change_apply.h"
#include "changes/change_set_file.h"
#include "changes/pending_changes.h"
#include "settings/message_catalogue.h"
#include "settings/settings.h"
#include "window/busy_cursor.h"
#include "window/captions.h"
#include "window/changes/changes_controls.h"
#include "window/changes/changes_list.h"
#include "window/failure_message.h"
#include "window/file_choice.h"
#include "window/named_widgets.h"
#include "window/qt_text.h"

#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QStyle>
#include <QTreeWidget>

#include <utility>

namespace vantrix {

namespace {

// A change set's changes that find other bytes in the image are listed in a box: the first
// this many, then how many more.
constexpr std::size_t kMismatchesListed = 10;

} // namespace

ChangesView::ChangesView(ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
                         ShellAccess& shell, QWidget* parent)
    : QDockWidget(tr("Pending changes"), parent), state_(state), settings_(settings),
      dialogs_(dialogs), shell_(shell) {
    // QMainWindow identifies a dock by its object name when it saves and restores the layout, so
    // this name has to stay stable.
    setObjectName(QString::fromLatin1(kChangesView));
    mark_ = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    list_ = MakeListView(kChangesList,
                         {tr("From"), tr("Change"), tr("Range"), tr("Size"), tr("Conflict")}, this);
    // Column widths are counted in digits of the list's own font and so grow with it: at 7 pixels
    // a digit, the first column gets 84.
    const int digit = list_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    list_->header()->resizeSection(kFromColumn, 12 * digit);
    list_->header()->resizeSection(kLabelColumn, 40 * digit);
    list_->header()->resizeSection(kRangeColumn, 23 * digit);
    list_->header()->resizeSection(kSizeColumn, 9 * digit);
    setWidget(list_);

    menu_ = Named<QMenu>(kChangesMenu, tr("&Changes"), this);
    QAction* showEntry = toggleViewAction();
    showEntry->setObjectName(QString::fromLatin1(kShowChangesEntry));
    menu_->addAction(showEntry);
    menu_->addSeparator();
    writeEntry_ = AddNamedAction(menu_, kWriteChangesEntry, tr("Write all changes..."));
    saveEntry_ = AddNamedAction(menu_, kSaveChangeSetEntry, tr("Save change set..."));
    applyEntry_ = AddNamedAction(menu_, kApplyChangeSetEntry, tr("Apply change set..."));
    // The entries' state is worked out just before the menu opens, so nothing has to tell the menu
    // that an image was opened.
    connect(menu_, &QMenu::aboutToShow, this, &ChangesView::updateMenu);
    connect(writeEntry_, &QAction::triggered, this, &ChangesView::writeAllChanges);
    connect(saveEntry_, &QAction::triggered, this, &ChangesView::saveChangeSet);
    connect(applyEntry_, &QAction::triggered, this, &ChangesView::applyChangeSet);
    // After the dock's own handler has shown it; and when it comes into view with the window.
    connect(showEntry, &QAction::triggered, this, &ChangesView::refresh);
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            refresh();
    });

    popup_ = Named<QMenu>(kChangesPopup, this);
    removeEntry_ = AddNamedAction(popup_, kRemoveAppliedEntry, tr("Remove applied changes"));
    AttachPopup(list_, popup_);
    // The Delete key removes the highlighted rows, as in the other lists.
    removeEntry_->setShortcut(QKeySequence::Delete);
    // The shortcut acts only while the list has the focus, which leaves Delete free for other
    // widgets. It also needs the action added to the list itself, since a widget shortcut belongs
    // to the widgets that hold its action.
    removeEntry_->setShortcutContext(Qt::WidgetShortcut);
    list_->addAction(removeEntry_);
    connect(popup_, &QMenu::aboutToShow, this, &ChangesView::updatePopup);
    connect(removeEntry_, &QAction::triggered, this, &ChangesView::removeSelectedApplied);
}

void ChangesView::applyLanguage(const LanguageTexts& texts) {
    // Stored before anything else because the refresh at the end takes the list names from texts_.
    texts_ = texts;
    const QString title = Caption(texts, "ChangesViewName");
    setWindowTitle(title.isEmpty() ? tr("Pending changes") : title);
    // A menu without a title vanishes from the menu bar: a title the file lacks keeps the
    // built-in one. The entries after the title, which the view's own entry would take.
    const QString menuTitle = Caption(texts, kChangesMenu);
    menu_->setTitle(menuTitle.isEmpty() ? tr("&Changes") : menuTitle);
    SetEntryCaptions(menu_, texts);
    SetEntryCaptions(popup_, texts);
    SetHeaders(list_, texts,
               {"Listview6Header1", "Listview6Header2", "Listview6Header3", "Listview6Header4",
                "Listview6Header5"});
    // The file dialogs use these stored filters, which are empty until a language has been
    // applied.
    s3Filter_ = ToQt(CatalogueFilter(1, texts));
    changeSetFilter_ = ToQt(CatalogueFilter(9, texts));
    refresh();
}

void ChangesView::imageOpened() {
    // Dropped before the refresh, which would otherwise mark the old sets' changes against the new
    // image.
    collection_.dropApplied();
    refresh();
}

void ChangesView::refresh() {
    // isHidden asks about the dock itself, whereas isVisible would also be false while only a
    // parent is not shown.
    if (isHidden())
        return; // shown again, the view collects anew
    showCollected(collection_.collect(state_));
}

void ChangesView::showCollected(const CollectedChanges& collected) {
    // names runs parallel to collected.lists, so collection_ must not have changed since collected
    // was made. With two tabs and one applied set, names 0 and 1 are captions and 2 is a file
    // name.
    std::vector<QString> names;
    for (std::size_t i = 0; i < collected.lists.size(); ++i)
        names.push_back(ToQt(collection_.listName(i, texts_)));
    ShowCollectedChanges(list_, collected, names, state_.ImagePath, texts_, mark_);
}

void ChangesView::updateMenu() {
    for (QAction* entry : {writeEntry_, saveEntry_, applyEntry_})
        entry->setEnabled(state_.ImageLoaded);
}

void ChangesView::updatePopup() {
    bool applied = false;
    // One applied row is enough to enable the entry; removeApplied passes over the tabs' rows in a
    // mixed selection.
    for (const ChangeOrigin& origin : SelectedOrigins(list_))
        applied = applied || collection_.isApplied(origin.first);
    removeEntry_->setEnabled(applied);
}

// Collects anew instead of relying on the rows shown, which may be out of date while the view is
// hidden. The checks run from the most specific cause to the general one, and the first that fails
// decides the message.
std::optional<CollectedChanges> ChangesView::collectForOutput() {
    if (!state_.ImageLoaded) {
        dialogs_.showMessage(Message::NoImageOpen);
        return std::nullopt;
    }
    CollectedChanges collected;
    {
        const BusyCursor busy;
        collected = collection_.collect(state_);
    }
    showCollected(collected);
    const auto refuse = [&](Message message, const Failure& failure) {
        // The marks of the view show what to mend.
        setVisible(true);
        ShowFailure(dialogs_, texts_, message, failure);
        return std::nullopt;
    };
    // Checked before the empty case: a list that could not be prepared may bring no changes, and
    // the user would then hear that nothing changed instead of the reason. The pointer leads into
    // the local collected, so the refresh set off by showing the dock does not disturb it.
    if (const PendingList* refused = collected.refused())
        return refuse(refused->message, refused->failure);
    if (collected.pending.changes.empty())
        return refuse(Message::NothingChanged, Failure(Reason::NoPendingChanges));
    // A Failure converts to true when it holds a reason, so the body runs only when a conflict was
    // found.
    if (const Failure conflict = CheckPendingChanges(collected.pending, state_.ImagePath))
        return refuse(Message::OperationFailed, conflict);
    return collected;
}

bool ChangesView::writeOut(const CollectedChanges& collected, const WriteFn& write) {
    ProtectedFiles inputs = collected.files();
    // files() covers only what the lists were read from, so the open image is added here.
    inputs.push_back(state_.ImagePath);
    Failure failure;
    bool written = false;
    {
        // The scope ends before a failure is shown, so that the message box does not come up under
        // the busy pointer.
        const BusyCursor busy;
        written = write(inputs, failure);
    }
    if (!written)
        ShowFailure(dialogs_, texts_, Message::OperationFailed, failure);
    return written;
}

void ChangesView::writeAllChanges() {
    const std::optional<CollectedChanges> collected = collectForOutput();
    if (!collected)
        return;
    // An ARM image is patched in memory and needs no file name. The order matters: the bytes are
    // patched first, then the tabs settle their changes, and only then does the refresh collect
    // what is left.
    if (state_.ImageType == kTypeArm) {
        PatchPendingChanges(state_, collected->pending); // collectForOutput checked them
        shell_.setSaveEnabled(true);
        collection_.patched();
        refresh();
        dialogs_.showMessage(Message::PatchedInMemory);
        return;
    }
    // The dialog stores the chosen folder in S3SavePath at once, even if the write then fails. The
    // change set dialogs share that folder.
    const std::string path = SaveFileIn(dialogs_, s3Filter_, settings_.S3SavePath);
    if (path.empty())
        return;
    const bool written = writeOut(*collected, [&](const ProtectedFiles& inputs, Failure& failure) {
        return WritePendingChangesS3(collected->pending, state_.ImagePath, path, inputs, failure);
    });
    if (written)
        dialogs_.showMessage(Message::S3FileWritten);
}

void ChangesView::saveChangeSet() {
    // The same checks as for writing apply, so changes in conflict cannot be saved as a set
    // either.
    const std::optional<CollectedChanges> collected = collectForOutput();
    if (!collected)
        return;
    const std::string path = SaveFileIn(dialogs_, changeSetFilter_, settings_.S3SavePath);
    if (path.empty())
        return;
    const bool written = writeOut(*collected, [&](const ProtectedFiles& inputs, Failure& failure) {
        return WriteChangeSetFile(PendingChangeSet(collected->pending, state_.ImageBytes), path,
                                  inputs, failure);
    });
    if (written)
        dialogs_.showMessage(Message::Succeeded, ToQt(FileDetails(path, texts_)));
}

void ChangesView::applyChangeSet() {
    if (!state_.ImageLoaded) {
        dialogs_.showMessage(Message::NoImageOpen);
        return;
    }
    const std::string path = OpenFileIn(dialogs_, changeSetFilter_, settings_.S3SavePath);
    if (path.empty())
        return;
    ChangeSetRead read;
    {
        const BusyCursor busy;
        read = ReadChangeSetFile(path);
    }
    if (read.failure) {
        ShowFailure(dialogs_, texts_, Message::OperationFailed, read.failure);
        return;
    }
    // The set is compared with the image's bytes alone. An overlap with a change already pending
    // on a raw image shows up as a conflict in the list after the refresh.
    const std::vector<Failure> mismatches =
        MismatchedChanges(read.set, state_.ImageBytes, ChangeDirection::Apply, state_.ImagePath);
    if (!mismatches.empty() && !leaveOutMismatches(mismatches, read.set.changes.size()))
        return;
    // The set's changes are moved out only when all of them matched; otherwise MatchingChanges
    // still needs the set whole. With 2 mismatches among 12 changes and the user's consent, 10 go
    // on.
    const std::vector<Change> changes =
        mismatches.empty() ? std::move(read.set.changes)
                           : MatchingChanges(read.set, state_.ImageBytes, ChangeDirection::Apply);
    // Reached by a change set file that holds no changes: it has no mismatches either, so no
    // question was asked.
    if (changes.empty()) {
        dialogs_.showMessage(Message::NothingChanged);
        return;
    }
    // Patched at once, so nothing is added to collection_; the refresh marks the tabs' changes
    // against the new bytes.
    if (state_.ImageType == kTypeArm) {
        ApplyChanges(changes, state_.ImageBytes, ChangeDirection::Apply); // every one matched
        shell_.setSaveEnabled(true);
        refresh();
        dialogs_.showMessage(Message::PatchedInMemory);
        return;
    }
    // A raw image stays as opened: the changes wait in the view for Write all changes.
    collection_.addApplied(path, ReplacementsOf(changes));
    // Showing a hidden dock already refreshes through visibilityChanged, but a dock in view sends
    // no such signal, hence the explicit refresh.
    setVisible(true);
    refresh();
}

bool ChangesView::leaveOutMismatches(const std::vector<Failure>& mismatches, std::size_t all) {
    const QString listed = ToQt(ReasonLines(mismatches, kMismatchesListed, texts_));
    // The question makes sense only if something would remain: 3 mismatches of 12 ask, 12 of 12
    // are refused below. Of 25 mismatches the text lists ten and counts the other 15.
    if (mismatches.size() < all)
        return dialogs_.askApplyMatchingChanges(static_cast<int>(mismatches.size()),
                                                static_cast<int>(all), listed);
    const Failure refused = ChangesRefusedFailure(all, all, state_.ImagePath);
    dialogs_.showMessage(Message::OperationFailed,
                         ShownDetails(refused, texts_) + QLatin1Char('\n') + listed);
    return false;
}

void ChangesView::removeSelectedApplied() {
    // The origins are valid only for the collection shown. Removal shifts the indices behind it,
    // so the refresh has to renumber the rows before the next removal.
    collection_.removeApplied(SelectedOrigins(list_));
    refresh();
}

} // namespace vantrix

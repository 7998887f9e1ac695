/*
 * Leads the user from a text search to a list of replacements and on to an output. searchText
 * leaves its hit in found_ and foundEncoding_; showBytesLeft measures the new text against that
 * pair, and addToList turns it into a list row. An output reads the ticked rows back from the
 * list, has them checked against the image as it is now, and then writes an S-record file or
 * patches the image in memory. Adding, removing and ticking rows each refresh the popup entries
 * and emit pendingChangesChanged.
 */
#include "window/strings/string_tab.h"

#include "settings/message_catalogue.h"
#include "settings/settings.h"
#include "strings/string_rows.h"
#include "strings/string_search.h"
#include "text/hex_text.h"
#include "text/path_text.h"
#include "window/busy_cursor.h"
#include "window/captions.h"
#include "window/failure_message.h"
#include "window/file_choice.h"
#include "window/named_widgets.h"
#include "window/output_entries.h"
#include "window/qt_text.h"
#include "window/splitter_memory.h"
#include "window/strings/replacement_list_view.h"
#include "window/strings/string_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantrix {

namespace {

// The captions of the result boxes, the output choice and the count, in the order the layout
// shows them.
constexpr const char* kLabelNames[7] = {kFoundCaption,     kFoundStartCaption, kFoundEndCaption,
                                        kFoundSizeCaption, kNewTextCaption,    kOutputCaption,
                                        kFoundCountCaption};
// The positions in kLabelNames, and equally in the constructor's builtIn list. The three orders
// must change together, or a caption lands beside the wrong box.
enum LabelIndex {
    kFoundLabel,
    kStartLabel,
    kEndLabel,
    kSizeLabel,
    kNewTextLabel,
    kOutputLabel,
    kCountLabel
};

QLineEdit* ReadOnlyField(const char* name) {
    auto* field = Named<QLineEdit>(name);
    field->setReadOnly(true);
    return field;
}

// Two option buttons of one group, the first selected.
void GroupOptions(QRadioButton* first, QRadioButton* second, QObject* owner) {
    first->setChecked(true);
    // The explicit group makes the two buttons exclude each other whatever widget the layouts give
    // them as parent; owner deletes it.
    auto* group = new QButtonGroup(owner);
    group->addButton(first);
    group->addButton(second);
}

} // namespace

StringTab::StringTab(ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
                     ShellAccess& shell, const CodePage& codePage, QWidget* parent)
    : QWidget(parent), state_(state), settings_(settings), dialogs_(dialogs), shell_(shell),
      codePage_(codePage) {
    setObjectName(QString::fromLatin1(kStringTab));
    const QStringList builtIn = {tr("Found:"),    tr("Start: 0x"), tr("End: 0x"), tr("Size:"),
                                 tr("New text:"), tr("Output:"),   tr("Count:")};
    // The labels come before the build methods, which put these pointers into their layouts.
    // kLabelNames supplies each label's object name and builtIn the caption it shows until
    // applyLanguage replaces it.
    for (int i = 0; i < 7; ++i)
        labels_[i] = Named<QLabel>(kLabelNames[i], builtIn[i]);

    auto* search = new QWidget;
    auto* top = new QHBoxLayout(search);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(buildSearch());
    top->addWidget(buildFoundString());
    // The search keeps its height; the list takes what the window gains.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RememberedSplitter(kStringSplitter, Qt::Vertical, search, buildList(), 0, 1,
                                         "String Splitter"));
    // The list is still empty here, so this disables all four entries. It has to follow buildList,
    // which creates them.
    updatePopupEntries();
}

QGroupBox* StringTab::buildSearch() {
    searchFrame_ = Named<QGroupBox>(kSearchFrame, tr("Search"));
    searchTextLabel_ = Named<QLabel>(kSearchTextCaption, tr("Text to find:"));
    searchTextBox_ = Named<QLineEdit>(kSearchTextBox);
    handsetSearch_ = Named<QRadioButton>(kHandsetSearchOption, tr("Chinese characters"));
    singleByteSearch_ = Named<QRadioButton>(kSingleByteSearchOption, tr("English characters"));
    GroupOptions(handsetSearch_, singleByteSearch_, searchFrame_);
    fromStartBox_ = Named<QCheckBox>(kFromStartBox, tr("From the start"));
    searchButton_ = Named<QPushButton>(kSearchButton, tr("Search"));
    countBox_ = ReadOnlyField(kFoundCountBox);

    connect(searchButton_, &QPushButton::clicked, this, &StringTab::searchText);
    connect(searchTextBox_, &QLineEdit::returnPressed, this, &StringTab::searchText);

    auto* layout = new QFormLayout(searchFrame_);
    layout->addRow(searchTextLabel_, searchTextBox_);
    layout->addRow(handsetSearch_, singleByteSearch_);
    layout->addRow(fromStartBox_, searchButton_);
    layout->addRow(labels_[kCountLabel], countBox_);
    return searchFrame_;
}

QGroupBox* StringTab::buildFoundString() {
    foundFrame_ = Named<QGroupBox>(kFoundFrame, tr("Found string"));
    startBox_ = ReadOnlyField(kFoundStartBox);
    endBox_ = ReadOnlyField(kFoundEndBox);
    sizeBox_ = ReadOnlyField(kFoundSizeBox);
    newTextBox_ = Named<QLineEdit>(kNewTextBox);
    bytesLeftLabel_ = Named<QLabel>(kNewTextRoom);
    addButton_ = Named<QPushButton>(kAddToListButton, tr("Add to list"));

    connect(addButton_, &QPushButton::clicked, this, &StringTab::addToList);
    connect(newTextBox_, &QLineEdit::returnPressed, this, &StringTab::addToList);
    // Unlike the two connections above, this one follows each edit of the text, so the count of
    // bytes left is current before the user tries to add the row.
    connect(newTextBox_, &QLineEdit::textChanged, this, &StringTab::showBytesLeft);

    auto* newText = new QHBoxLayout;
    newText->addWidget(newTextBox_, 1);
    newText->addWidget(bytesLeftLabel_);
    auto* layout = new QFormLayout(foundFrame_);
    layout->addRow(labels_[kFoundLabel]);
    layout->addRow(labels_[kStartLabel], startBox_);
    layout->addRow(labels_[kEndLabel], endBox_);
    layout->addRow(labels_[kSizeLabel], sizeBox_);
    layout->addRow(labels_[kNewTextLabel], newText);
    layout->addRow(addButton_);
    return foundFrame_;
}

QGroupBox* StringTab::buildList() {
    listFrame_ = Named<QGroupBox>(kReplacementFrame, tr("Replacement list"));
    replacementList_ =
        MakeListView(kReplacementList,
                     {QString(), tr("Start"), tr("End"), tr("New text"), tr("Size")}, listFrame_);
    handsetOutput_ = Named<QRadioButton>(kHandsetOutputOption, tr("Chinese characters"));
    singleByteOutput_ = Named<QRadioButton>(kSingleByteOutputOption, tr("English characters"));
    GroupOptions(handsetOutput_, singleByteOutput_, listFrame_);

    auto* options = new QHBoxLayout;
    options->addWidget(labels_[kOutputLabel]);
    options->addWidget(handsetOutput_);
    options->addWidget(singleByteOutput_);
    options->addStretch();
    auto* layout = new QVBoxLayout(listFrame_);
    layout->addWidget(replacementList_);
    layout->addLayout(options);

    listPopup_ = Named<QMenu>(kReplacementMenu, this);
    removeRowEntry_ = AddNamedAction(listPopup_, kRemoveReplacementsEntry, tr("Remove"));
    removeAllEntry_ = AddNamedAction(listPopup_, kRemoveAllReplacementsEntry, tr("Remove all"));
    listPopup_->addSeparator();
    s3OutputEntry_ = AddNamedAction(listPopup_, kStringsS3Entry, tr("Write S-record file"));
    armOutputEntry_ = AddNamedAction(listPopup_, kStringsArmEntry, tr("Patch ARM image"));
    // Hidden until showOutputEntries is told the type of an image; until then the S-record entry
    // is the one on view.
    armOutputEntry_->setVisible(false);
    AttachPopup(replacementList_, listPopup_);

    // The Delete key removes the highlighted rows, as in other lists.
    removeRowEntry_->setShortcut(QKeySequence::Delete);
    // Limits the key to the moments when the list itself has the focus. The action must also be
    // added to the list below, because a widget shortcut works through the widgets that hold its
    // action.
    removeRowEntry_->setShortcutContext(Qt::WidgetShortcut);
    replacementList_->addAction(removeRowEntry_);

    connect(listPopup_, &QMenu::aboutToShow, this, &StringTab::updatePopupEntries);
    // A click on a check box arrives as itemChanged, which is how the first tick enables the
    // output entries and the last untick disables them.
    connect(replacementList_, &QTreeWidget::itemChanged, this, &StringTab::updatePopupEntries);
    connect(replacementList_, &QTreeWidget::itemChanged, this, &StringTab::pendingChangesChanged);
    // One button is enough: the two exclude each other, so this one toggles whichever of them the
    // user picks.
    connect(handsetOutput_, &QRadioButton::toggled, this, &StringTab::pendingChangesChanged);
    connect(removeRowEntry_, &QAction::triggered, this, &StringTab::removeSelectedRows);
    connect(removeAllEntry_, &QAction::triggered, this, &StringTab::removeAllRows);
    connect(s3OutputEntry_, &QAction::triggered, this, &StringTab::writeS3File);
    connect(armOutputEntry_, &QAction::triggered, this, &StringTab::patchArmImage);
    return listFrame_;
}

void StringTab::showOutputEntries(const std::string& imageType) {
    ShowOutputEntries(s3OutputEntry_, armOutputEntry_, imageType);
}

void StringTab::applyLanguage(const LanguageTexts& texts) {
    searchFrame_->setTitle(Caption(texts, "Frame10Name"));
    foundFrame_->setTitle(Caption(texts, "Frame11Name"));
    listFrame_->setTitle(Caption(texts, "Frame13Name"));
    SetHeaders(replacementList_, texts,
               {"Listview2Header1", "Listview2Header2", "Listview2Header3", "Listview2Header4",
                "Listview2Header5"});
    SetCaptionsByName(texts, {searchButton_, addButton_, handsetSearch_, singleByteSearch_,
                              handsetOutput_, singleByteOutput_, fromStartBox_, searchTextLabel_});
    // The control names double as the catalogue keys of these captions, so renaming a control also
    // changes which text is looked up.
    for (int i = 0; i < 7; ++i)
        labels_[i]->setText(Caption(texts, kLabelNames[i]));
    SetEntryCaptions(listPopup_, texts);
    s3Filter_ = ToQt(CatalogueFilter(1, texts));
    // Must come before showBytesLeft, which words its label from texts_; in the other order the
    // label would keep the previous language until the next edit or search.
    texts_ = texts;
    showBytesLeft();
}

TextEncoding StringTab::searchEncoding() const {
    return handsetSearch_->isChecked() ? TextEncoding::Handset : TextEncoding::SingleByte;
}

TextEncoding StringTab::outputEncoding() const {
    return handsetOutput_->isChecked() ? TextEncoding::Handset : TextEncoding::SingleByte;
}

void StringTab::searchText() {
    // The position is reset on each search for as long as the box stays ticked, and before the
    // check for an empty text, so a refused search resets it too.
    if (fromStartBox_->isChecked())
        state_.search.SearchPos = 0;
    const std::string text = ToStd(searchTextBox_->text());
    if (text.empty()) {
        dialogs_.showMessage(Message::NoSearchText);
        return;
    }
    // Emptied before the search so that a miss leaves no addresses of an earlier hit on show.
    startBox_->clear();
    endBox_->clear();
    sizeBox_->clear();
    // Read once and stored with the hit. The user may switch the search option before adding the
    // row, and the new text must still be measured and encoded in the form the string was found
    // in.
    const TextEncoding encoding = searchEncoding();
    {
        // The inner block ends the busy cursor's life before any message is shown.
        const BusyCursor busy;
        found_ = NextInPass(state_.ImageBytes, TextPattern(text, encoding, codePage_),
                            state_.search, pass_);
    }
    foundEncoding_ = encoding;
    countBox_->setText(QString::number(pass_.count));
    addButton_->setEnabled(true);
    // Runs after found_ and foundEncoding_ are both set, since it reads the two together. After a
    // miss found_ is empty and the label is cleared.
    showBytesLeft();
    if (!found_) {
        dialogs_.showMessage(Message::TextNotFound);
        return;
    }
    startBox_->setText(ToQt(HexPad(static_cast<std::uint32_t>(found_->start), 8)));
    endBox_->setText(ToQt(HexPad(static_cast<std::uint32_t>(found_->end()), 8)));
    sizeBox_->setText(ToQt(SizeText(*found_, encoding)));
}

void StringTab::showBytesLeft() {
    // Without a hit there is nothing to measure against, for example before the first search or
    // after one that found nothing.
    if (!found_) {
        bytesLeftLabel_->clear();
        return;
    }
    const std::int64_t left =
        BytesLeft(*found_, foundEncoding_, ToStd(newTextBox_->text()), codePage_);
    // The sign picks the wording and the number is shown without it: 5 bytes left give
    // NewTextRoomStr with 5, and -3 gives NewTextOverStr with 3. An exact fit counts as room, with
    // 0.
    const std::string& form = texts_.text(left >= 0 ? "NewTextRoomStr" : "NewTextOverStr");
    bytesLeftLabel_->setText(
        ToQt(FillPlaceholders(form, {std::to_string(left >= 0 ? left : -left)})));
}

// Builds a row from the last hit and the typed text, using the encoding of that search and not the
// option selected now. A refused row leaves the list as it was, and the typed text stays in its
// box for correction.
void StringTab::addToList() {
    const std::string typed = ToStd(newTextBox_->text());
    if (!found_ || typed.empty()) {
        dialogs_.showMessage(Message::NothingToAdd);
        return;
    }
    const RowToAdd added = MakeRowToAdd(*found_, foundEncoding_, typed, state_.ImageBytes,
                                        codePage_, state_.ImagePath);
    if (added.failure) {
        // An odd string length is a matter of the image and gets its own message; the other
        // failures are reported under the one about the text being too long. The failure itself is
        // passed on in both cases.
        showFailure(added.failure.reason == Reason::StringOddLength ? Message::NotForThisImage
                                                                    : Message::NewTextTooLong,
                    added.failure);
        return;
    }
    AddReplacementRow(replacementList_, added.row);
    FitColumns(replacementList_);
    // A new item enters the list without an itemChanged signal, so the refresh and the notice that
    // a tick would trigger are made here by hand.
    updatePopupEntries();
    emit pendingChangesChanged();
}

// Must run after each change of the list and not just when the menu opens: the Delete key uses the
// same action as the Remove entry, and a disabled action ignores its shortcut.
void StringTab::updatePopupEntries() {
    const bool hasRows = replacementList_->topLevelItemCount() > 0;
    const bool ticked = hasRows && AnyRowTicked(replacementList_);
    // Depends on there being rows, not on a highlighted one; with none highlighted the removal
    // deletes nothing.
    removeRowEntry_->setEnabled(hasRows);
    removeAllEntry_->setEnabled(hasRows);
    s3OutputEntry_->setEnabled(ticked);
    armOutputEntry_->setEnabled(ticked);
}

void StringTab::removeSelectedRows() {
    RemoveSelectedRows(replacementList_);
    // Deleting items does not emit itemChanged. If the last ticked row went, the output entries
    // have to be disabled here.
    updatePopupEntries();
    emit pendingChangesChanged();
}

void StringTab::removeAllRows() {
    replacementList_->clear();
    updatePopupEntries();
    emit pendingChangesChanged();
}

// Rereads the list and the output option on each call, so the checks apply to the rows, the image
// and the form chosen at that moment. On failure replacements is left untouched.
bool StringTab::prepareTickedRows(std::vector<Replacement>& replacements) {
    const TickedRows ticked = TickedRowsOf(replacementList_);
    PreparedRows prepared = PrepareReplacements(ticked.rows, outputEncoding(), codePage_,
                                                state_.ImageBytes, state_.ImagePath);
    if (prepared.failure) {
        // Point at the row to correct.
        if (prepared.refused)
            replacementList_->setCurrentItem(ticked.items[*prepared.refused]);
        showFailure(Message::StringsNotWritten, prepared.failure);
        return false;
    }
    replacements = std::move(prepared.replacements);
    return true;
}

// Makes the same preparation as prepareTickedRows but shows no message and moves no selection: a
// failure travels in the result for the caller to present. With no row ticked the result is an
// empty list.
PendingList StringTab::pendingChanges() const {
    const TickedRows ticked = TickedRowsOf(replacementList_);
    if (ticked.rows.empty())
        return {};
    PreparedRows prepared = PrepareReplacements(ticked.rows, outputEncoding(), codePage_,
                                                state_.ImageBytes, state_.ImagePath);
    return {std::move(prepared.replacements), {}, prepared.failure, Message::StringsNotWritten};
}

void StringTab::showFailure(Message message, const Failure& failure) {
    ShowFailure(dialogs_, texts_, message, failure);
}

// Works in an order that spares the user a needless dialog: the image type, then the rows, and the
// file name only when the rows have passed.
void StringTab::writeS3File() {
    if (state_.ImageType != kTypeBin)
        return;
    std::vector<Replacement> replacements;
    if (!prepareTickedRows(replacements))
        return;
    const std::string path = SaveFileIn(dialogs_, s3Filter_, settings_.S3SavePath);
    // No path means no file was chosen, so it ends without a message.
    if (path.empty())
        return;
    Failure failure;
    bool written = false;
    {
        const BusyCursor busy;
        // Writes from the prepared replacements, leaving the image in memory as it is.
        written = WriteReplacementsS3(replacements, path, {state_.ImagePath}, failure);
    }
    if (!written) {
        showFailure(Message::StringsNotWritten, failure);
        return;
    }
    dialogs_.showMessage(Message::S3FileWritten);
}

// Changes the bytes held in state_ and asks for no file name. The rows stay in the list with their
// ticks.
void StringTab::patchArmImage() {
    if (state_.ImageType != kTypeArm)
        return;
    std::vector<Replacement> replacements;
    if (!prepareTickedRows(replacements))
        return;
    // Refuses only a list that prepareTickedRows has refused already.
    PatchReplacements(state_, replacements);
    // The patch exists in memory alone at this point, so saving is enabled to let the user keep
    // it.
    shell_.setSaveEnabled(true);
    dialogs_.showMessage(Message::PatchedInMemory);
}

} // namespace vantrix

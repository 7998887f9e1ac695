/*
 * Carries a replacement from the chosen row to an output, with list_ as the one record of what is
 * replaced and ticked. replaceFrames() checks the target, asks for a file, encodes it and stores
 * the result in the list; the table's marks, the buttons and the changed() signal then follow
 * through changedRow(). Both outputs begin with takeTicked(), which gathers the ticked
 * replacements and checks them against the image as it is now. The S-record output leaves the list
 * as it was, while patching drops the ticked entries because the image then holds them.
 */
#include "window/pictures/picture_replacer.h"

#include "image/replacements.h"
#include "pictures/picture_export.h"
#include "pictures/picture_replacement.h"
#include "settings/message_catalogue.h"
#include "settings/settings.h"
#include "window/busy_cursor.h"
#include "window/failure_message.h"
#include "window/file_choice.h"
#include "window/named_widgets.h"
#include "window/output_entries.h"
#include "window/picture_files/picture_file_replacement.h"
#include "window/pictures/picture_controls.h"
#include "window/pictures/picture_replace_panel.h"
#include "window/pictures/picture_table_panel.h"
#include "window/pictures/row_refusal.h"
#include "window/qt_text.h"

#include <QMenu>
#include <QPushButton>

#include <tuple>
#include <utility>

namespace vantrix {

PictureReplacer::PictureReplacer(ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
                                 ShellAccess& shell, const Palette& palette,
                                 PictureTablePanel& table, PictureReplacePanel& panel, QMenu& popup,
                                 std::function<std::int64_t()> shownFrame, QObject* parent)
    : QObject(parent), state_(state), settings_(settings), dialogs_(dialogs), shell_(shell),
      palette_(palette), table_(table), panel_(panel), shownFrame_(std::move(shownFrame)) {
    popup.addSeparator();
    replaceEntry_ = AddNamedAction(&popup, kReplacePictureEntry, tr("Replace picture..."));
    replaceFramesEntry_ = AddNamedAction(&popup, kReplaceFramesEntry, tr("Replace all frames..."));
    undoEntry_ = AddNamedAction(&popup, kUndoReplacementEntry, tr("Undo replacement"));
    s3Entry_ = AddNamedAction(&popup, kReplacedS3Entry, tr("Write replaced pictures..."));
    armEntry_ = AddNamedAction(&popup, kReplacedArmEntry, tr("Patch replaced pictures"));

    // The image type can change without a signal to this class, so the entries are brought up to
    // date just before the menu opens.
    connect(&popup, &QMenu::aboutToShow, this, &PictureReplacer::updateControls);
    // Each button shares its handler with the menu entry of the same action, so both run the same
    // checks.
    for (const auto& [button, entry, handler] :
         {std::tuple(panel_.replaceButton(), replaceEntry_, &PictureReplacer::replaceShownFrame),
          std::tuple(panel_.replaceFramesButton(), replaceFramesEntry_,
                     &PictureReplacer::replaceAllFrames),
          std::tuple(panel_.undoButton(), undoEntry_, &PictureReplacer::undoReplacement)}) {
        connect(button, &QPushButton::clicked, this, handler);
        connect(entry, &QAction::triggered, this, handler);
    }
    connect(s3Entry_, &QAction::triggered, this, &PictureReplacer::writeS3File);
    connect(armEntry_, &QAction::triggered, this, &PictureReplacer::patchArmImage);
    connect(&table_, &PictureTablePanel::rowChosen, this, &PictureReplacer::updateControls);
    connect(&table_, &PictureTablePanel::replacedTicked, this,
            [this](std::size_t row, bool ticked) {
                // The list must know the tick first, since changedRow() reads the mark and the
                // output entries' state back from it.
                list_.setTicked(row, ticked);
                changedRow(row);
            });
    updateControls();
}

void PictureReplacer::applyLanguage(const LanguageTexts& texts) {
    // Stored before the loop below, because showMark() builds its tooltips from texts_ and
    // existing marks must change language too.
    texts_ = texts;
    pictureFilter_ = ToQt(CatalogueFilter(8, texts));
    s3Filter_ = ToQt(CatalogueFilter(1, texts));
    for (const std::size_t row : list_.replacedRows())
        showMark(row);
}

void PictureReplacer::updateControls() {
    const std::optional<PictureRow> row = table_.currentRow();
    const std::optional<std::size_t> index = table_.currentIndex();
    // Replacing all frames needs more than one: a row of a single frame enables the plain
    // replacement only, and no current row disables both.
    const bool animation = row && ExportedFrames(*row).frames > 1;
    const bool undo = index && list_.replaced(*index);
    panel_.setButtons(row.has_value(), animation, undo);
    replaceEntry_->setEnabled(row.has_value());
    replaceFramesEntry_->setEnabled(animation);
    undoEntry_->setEnabled(undo);
    ShowOutputEntries(s3Entry_, armEntry_, state_.ImageType);
    // Ticks on other rows count as well, so an output can be available while the current row has
    // no replacement.
    s3Entry_->setEnabled(list_.anyTicked());
    armEntry_->setEnabled(list_.anyTicked());
}

void PictureReplacer::replaceShownFrame() {
    replaceFrames(shownFrame_());
}

void PictureReplacer::replaceAllFrames() {
    // No frame number stands for all frames of the row.
    replaceFrames(std::nullopt);
}

void PictureReplacer::replaceFrames(std::optional<std::int64_t> frame) {
    if (!state_.ImageLoaded) {
        dialogs_.showMessage(Message::NoImageOpen);
        return;
    }
    const std::optional<std::size_t> index = table_.currentIndex();
    if (!index)
        return;
    const PictureRow& row = table_.rows()[*index];
    // The row, the frame and where the frames lie are checked before a file is asked for.
    FrameTarget target;
    // TargetFrames counts from 1, so the third frame, shown as index 2, is passed as 3. The list
    // is asked only when this step has filled target.
    Failure refused = frame ? TargetFrames(row, *frame + 1, target) : TargetEveryFrame(row, target);
    if (!refused)
        refused = list_.check(*index, target.first, TargetExtents(target), state_.ImageLength(),
                              state_.ImagePath);
    if (refused) {
        ShowRowRefusal(dialogs_, texts_, refused);
        return;
    }
    const std::string path = OpenFileIn(dialogs_, pictureFilter_, settings_.PictureSavePath);
    // An empty path means that no file was chosen, so nothing changes and no message appears.
    if (path.empty())
        return;
    std::vector<Replacement> made;
    Failure failure;
    {
        // The inner block ends the busy cursor before a failure message can open.
        const BusyCursor busy;
        failure = AppendPictureFileReplacements(target, path, palette_, panel_.options(), made);
    }
    // The list is changed only after the whole file has been read and encoded, so an unusable file
    // leaves the row's earlier replacements in place. The list gets the image's length and path
    // again and can still refuse.
    if (!failure)
        failure = list_.replace(*index, target.first, std::move(made), path, state_.ImageLength(),
                                state_.ImagePath);
    if (failure) {
        ShowRowRefusal(dialogs_, texts_, failure);
        return;
    }
    changedRow(*index);
}

void PictureReplacer::undoReplacement() {
    const std::optional<std::size_t> index = table_.currentIndex();
    // A current row without replacements ends here, so changed() is not emitted for nothing.
    if (!index || !list_.replaced(*index))
        return;
    list_.undo(*index);
    changedRow(*index);
}

void PictureReplacer::clear() {
    // The marks are left alone and changed() is not emitted, as the rows they belong to are going
    // away.
    list_.clear();
    updateControls();
}

void PictureReplacer::showMark(std::size_t row) {
    if (!list_.replaced(row)) {
        // Passing no mark takes away the one the row may still show after an undo or a patch.
        table_.showReplaced(row, std::nullopt);
        return;
    }
    const std::string files = list_.filesText(row);
    const std::string tip =
        FillPlaceholders(texts_.text("ReplacedMarkStr"), {list_.framesText(row), files});
    table_.showReplaced(row, ReplacedMark{list_.ticked(row), ToQt(files), ToQt(tip)});
}

void PictureReplacer::changedRow(std::size_t row) {
    // The mark and the controls are refreshed before the signal, so whoever receives it finds them
    // matching the list.
    showMark(row);
    updateControls();
    emit changed();
}

bool PictureReplacer::takeTicked(PictureReplacementList::Ticked& ticked) {
    // ticked is filled even when a check then fails, so callers go by the returned value. An empty
    // selection becomes a failure of its own and skips the check against the image.
    ticked = list_.tickedReplacements();
    // The image may have been replaced since the pictures were.
    const Failure failure =
        ticked.replacements.empty()
            ? Failure(Reason::PictureNoReplacementTicked)
            : CheckReplacementList(ticked.replacements, state_.ImageLength(), state_.ImagePath);
    if (failure)
        ShowFailure(dialogs_, texts_, Message::OperationFailed, failure);
    return !failure;
}

void PictureReplacer::writeS3File() {
    // The menu entries follow the image type, but this method is public and can be called without
    // them.
    if (state_.ImageType != kTypeBin)
        return;
    PictureReplacementList::Ticked ticked;
    if (!takeTicked(ticked))
        return;
    const std::string path = SaveFileIn(dialogs_, s3Filter_, settings_.S3SavePath);
    if (path.empty())
        return;
    // Neither the image nor a picture the replacements come from is ever written over.
    ProtectedFiles inputs = std::move(ticked.files);
    inputs.push_back(state_.ImagePath);
    Failure failure;
    bool written = false;
    {
        const BusyCursor busy;
        written = WriteReplacementsS3(ticked.replacements, path, inputs, failure);
    }
    if (!written) {
        ShowFailure(dialogs_, texts_, Message::OperationFailed, failure);
        return;
    }
    dialogs_.showMessage(Message::S3FileWritten);
}

void PictureReplacer::patchArmImage() {
    if (state_.ImageType != kTypeArm)
        return;
    PictureReplacementList::Ticked ticked;
    if (!takeTicked(ticked))
        return;
    PatchReplacements(state_, ticked.replacements); // takeTicked checked the list
    // The patch changes the image in memory; enabling Save lets the user write it to a file.
    shell_.setSaveEnabled(true);
    // The image holds them now: an undo could no longer take them back.
    const std::vector<std::size_t> rows = list_.replacedRows();
    list_.dropTicked();
    for (const std::size_t row : rows)
        showMark(row);
    // Done once after all marks, where changedRow() would refresh the controls and emit changed()
    // for each row.
    updateControls();
    emit changed();
    dialogs_.showMessage(Message::PatchedInMemory);
}

} // namespace vantrix

/*
 * Joins the table, preview, outputs and replacement parts into one tab and carries signals between
 * them. A chosen row, a step button, a timer tick or a changed replacement ends in showFrame,
 * which draws from the image's bytes together with any ticked replacement of the current row.
 * Frame numbers for stepping and playing come from animation_, while shownFrame_ holds the frame
 * asked for last, so it can be drawn again and handed to the replacer. Opening a table clears the
 * old rows and everything that refers to them before the new file is loaded.
 */
#include "window/pictures/picture_tab.h"

#include "files/output_file.h"
#include "pictures/palette_file.h"
#include "pictures/picture_cells.h"
#include "pictures/picture_table.h"
#include "settings/message_catalogue.h"
#include "settings/settings.h"
#include "window/busy_cursor.h"
#include "window/captions.h"
#include "window/failure_message.h"
#include "window/file_choice.h"
#include "window/pictures/picture_controls.h"
#include "window/pictures/picture_outputs.h"
#include "window/pictures/picture_preview_panel.h"
#include "window/pictures/picture_replace_panel.h"
#include "window/pictures/picture_replacer.h"
#include "window/pictures/picture_table_panel.h"
#include "window/pictures/row_refusal.h"
#include "window/qt_text.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace vantrix {

PictureTab::PictureTab(ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
                       ShellAccess& shell, const QString& dataFolder, const CodePage& codePage,
                       QWidget* parent)
    : QWidget(parent), state_(state), settings_(settings), dialogs_(dialogs), codePage_(codePage),
      palette_(LoadPalette(
          ToStd(dataFolder + QLatin1Char('/') + QString::fromLatin1(kPaletteFileName)))) {
    setObjectName(QString::fromLatin1(kPictureTab));
    table_ = new PictureTablePanel;
    preview_ = new PicturePreviewPanel;
    // Creation order matters from here: the outputs take a reference to the table, and the
    // replacer below takes references to the table, its panel and the outputs.
    outputs_ = new PictureOutputs(state_, settings_, dialogs_, palette_, *table_, this);
    replacePanel_ = new PictureReplacePanel(dialogs_);
    // The replacer gets a callback instead of a number, so it reads the shown frame at the moment
    // it asks; before any frame was shown the answer is 0.
    replacer_ = new PictureReplacer(
        state_, settings_, dialogs_, shell, palette_, *table_, *replacePanel_, *outputs_,
        [this] { return std::int64_t{shownFrame_.value_or(0)}; }, this);
    auto* rows = new QVBoxLayout;
    rows->addWidget(table_, 1);
    rows->addWidget(replacePanel_);
    // The panels were created without a parent. This layout belongs to the tab, so adding them to
    // it, directly or through rows, makes the tab their parent and owner.
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(rows, 1);
    layout->addWidget(preview_);
    // Comes last because it dereferences every panel and helper created above.
    connectControls();
}

void PictureTab::connectControls() {
    connect(table_->openButton(), &QPushButton::clicked, this, &PictureTab::openTable);
    connect(table_->saveButton(), &QPushButton::clicked, this, &PictureTab::saveTable);
    connect(table_, &PictureTablePanel::rowChosen, this, &PictureTab::showCurrentRow);
    connect(table_->list(), &QTreeWidget::itemDoubleClicked, this,
            [this] { dialogs_.showMessage(Message::ClickRowToShow); });
    connect(preview_->playButton(), &QPushButton::clicked, this, &PictureTab::play);
    connect(preview_->pauseButton(), &QPushButton::clicked, this, &PictureTab::pause);
    connect(preview_->stopButton(), &QPushButton::clicked, this, &PictureTab::stop);
    connect(preview_->nextButton(), &QPushButton::clicked, this, &PictureTab::nextFrame);
    connect(preview_->previousButton(), &QPushButton::clicked, this, &PictureTab::previousFrame);
    connect(preview_->timer(), &QTimer::timeout, this, &PictureTab::advanceAnimation);
    // Connected straight to the timer, so no tick draws a frame once an output announces that it
    // is writing.
    connect(outputs_, &PictureOutputs::writing, preview_->timer(), &QTimer::stop);
    connect(replacer_, &PictureReplacer::changed, this, &PictureTab::showShownFrameAgain);
}

void PictureTab::applyLanguage(const LanguageTexts& texts) {
    table_->applyLanguage(texts);
    preview_->applyLanguage(texts);
    outputs_->applyLanguage(texts);
    replacePanel_->applyLanguage(texts);
    replacer_->applyLanguage(texts);
    tableFilter_ = ToQt(CatalogueFilter(2, texts));
    // A copy, since failures are reported long after this call and still need the texts.
    texts_ = texts;
}

// ---- picture table files ----

void PictureTab::openTable() {
    animation_.restart();
    const std::string path = OpenFileIn(dialogs_, tableFilter_, settings_.TableSavePath);
    // Without a path the method leaves here, before any row or replacement of the open table is
    // cleared.
    if (path.empty())
        return;
    // Nothing plays on the rows of a table that is about to go.
    preview_->timer()->stop();
    preview_->setMediaButtons(false, false, false);
    table_->setRows({});
    // Replacements are looked up by row index, so any that were kept would attach themselves to
    // whichever rows of the new table have the same index.
    replacer_->clear();
    // With no shown frame, showShownFrameAgain draws nothing and the replacer's callback gives 0
    // until a row of the new table is shown.
    shownFrame_.reset();

    PictureTableLoad load;
    {
        // The inner block ends this object's life before a failure box can open below.
        const BusyCursor busy;
        load = LoadPictureTable(path, table_->computeSize(), codePage_);
    }
    // The old rows are already gone, so an unreadable file leaves an empty table with stepping
    // switched off.
    if (!load.ok()) {
        preview_->setSteppingEnabled(false);
        ShowFailure(dialogs_, texts_, Message::PictureTableUnreadable, load.failure);
        return;
    }
    table_->setRows(std::move(load.rows));
    preview_->setSteppingEnabled(true);
}

void PictureTab::saveTable() {
    if (table_->empty()) {
        dialogs_.showMessage(Message::TableEmpty);
        return;
    }
    // The text is built before a file is asked for, so a table that cannot be formatted is refused
    // without a save dialog and without touching any file.
    std::string bytes;
    if (const Failure refused = FormatPictureTable(
            table_->rows(), table_->captions(), ToStd(table_->addressOffset()), codePage_, bytes)) {
        ShowFailure(dialogs_, texts_, Message::OperationFailed, refused);
        return;
    }
    const std::string path = SaveFileIn(dialogs_, tableFilter_, settings_.TableSavePath);
    if (path.empty())
        return;
    Failure failure;
    if (!WriteWholeFile(path, std::string_view(bytes), {state_.ImagePath}, &failure)) {
        ShowFailure(dialogs_, texts_, Message::OperationFailed, failure);
        return;
    }
    dialogs_.showMessage(Message::PictureTableSaved);
}

// ---- preview and animation ----

Failure PictureTab::showFrame(const PictureRow& row, std::int16_t frame) {
    // Set before drawing, so a frame that is refused also counts as shown and is tried again by
    // showShownFrameAgain.
    shownFrame_ = frame;
    // The replacement is looked up for the table's current row, not for the row passed in. The two
    // agree because every caller passes the current row; a caller with another row would get the
    // wrong replacement.
    const std::optional<std::size_t> index = table_->currentIndex();
    return preview_->showFrame(state_.ImageBytes, row, frame, palette_,
                               index ? replacer_->tickedFrame(*index, frame) : nullptr);
}

void PictureTab::showShownFrameAgain() {
    const std::optional<PictureRow> row = table_->currentRow();
    if (row && shownFrame_ && state_.ImageLoaded)
        reportFrame(showFrame(*row, *shownFrame_));
}

void PictureTab::reportFrame(const Failure& failure) {
    // A row whose cells do not read keeps the previous picture without a word, as any frame
    // that is not drawn.
    if (failure && failure.reason != Reason::PictureCellsUnreadable)
        ShowRowRefusal(dialogs_, texts_, failure);
}

void PictureTab::showCurrentRow() {
    if (!state_.ImageLoaded || table_->empty())
        return;
    const std::optional<PictureRow> row = table_->currentRow();
    if (!row)
        return;
    // The old animation is halted before frame 0 is drawn, so no tick left from the previous row
    // can draw over it.
    preview_->timer()->stop();
    animation_.restart();
    reportFrame(showFrame(*row, 0));
    // Focus returns to the list, so the arrow keys go on moving through the rows.
    table_->list()->setFocus();
    // The second value passes the pause button's present state back, leaving that button as it is.
    preview_->setMediaButtons(true, preview_->pauseEnabled(), false);
}

void PictureTab::showCurrentFrame() {
    if (const std::optional<PictureRow> row = table_->currentRow())
        reportFrame(showFrame(*row, animation_.currentFrame()));
}

void PictureTab::nextFrame() {
    table_->list()->setFocus();
    // The step changes animation_ first, as showCurrentFrame draws whatever frame animation_ then
    // reports.
    animation_.step(1);
    showCurrentFrame();
}

void PictureTab::previousFrame() {
    table_->list()->setFocus();
    animation_.step(-1);
    showCurrentFrame();
}

void PictureTab::play() {
    // The timer starts only if animation_ agrees to play, but the buttons change either way.
    if (animation_.play())
        preview_->timer()->start();
    preview_->setMediaButtons(false, true, true);
    table_->list()->setFocus();
}

void PictureTab::pause() {
    // The timer is not stopped here: ticks keep reaching advanceAnimation, and animation_ decides
    // what they show.
    animation_.pause();
    preview_->pauseButton()->setEnabled(false);
    preview_->playButton()->setEnabled(true);
    table_->list()->setFocus();
}

void PictureTab::stop() {
    table_->list()->setFocus();
    preview_->timer()->stop();
    // No frame is drawn here, so the picture shown last stays in the preview.
    animation_.stop();
    preview_->setMediaButtons(true, preview_->pauseEnabled(), false);
}

// Sets only the timer and the buttons. The state of animation_ is left to the caller, which is why
// the failure path in advanceAnimation also calls animation_.stop().
void PictureTab::endAnimation() {
    preview_->timer()->stop();
    preview_->setMediaButtons(true, false, false);
}

void PictureTab::advanceAnimation() {
    const std::optional<PictureRow> row = table_->currentRow();
    // Without a current row the animation is told of 0 frames. The repeat option is read at each
    // tick, so changing it takes effect during play.
    const Animation::Tick tick = animation_.tick(row ? FrameCountOf(*row) : 0, preview_->repeat());
    if (!tick.show)
        return;
    if (row) {
        const Failure failure = showFrame(*row, tick.frame);
        if (failure) {
            // Every further tick would fail the same way: stop, and say so once.
            endAnimation();
            animation_.stop();
            // Reported after the timer has stopped: a message box runs its own event loop, in
            // which a running timer would go on ticking. Unreadable cells end the animation too,
            // but reportFrame shows no box for them.
            reportFrame(failure);
            return;
        }
    }
    // Checked after drawing, so the frame of the closing tick is still shown.
    if (tick.passOver)
        endAnimation();
}

} // namespace vantrix

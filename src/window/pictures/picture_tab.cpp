#include "window/pictures/picture_tab.h"

#include "files/output_file.h"
#include "pictures/palette_file.h"
#include "pictures/picture_cells.h"
#include "pictures/picture_export.h"
#include "pictures/picture_table.h"
#include "settings/message_catalogue.h"
#include "settings/settings.h"
#include "text/hex_text.h"
#include "text/path_text.h"
#include "window/busy_cursor.h"
#include "window/captions.h"
#include "window/file_choice.h"
#include "window/named_widgets.h"
#include "window/output_entries.h"
#include "window/pictures/picture_controls.h"
#include "window/pictures/picture_preview.h"
#include "window/qt_text.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace vantrix {

namespace {

enum Column { kNumber, kName, kStart, kFrames, kFrameBytes, kSize, kDepth, kColumns };

constexpr int kFirstTickMs = 500; // until the slider is first moved

PictureRow RowOf(const QTreeWidgetItem* item) {
    return {ToStd(item->text(kNumber)), ToStd(item->text(kName)),       ToStd(item->text(kStart)),
            ToStd(item->text(kFrames)), ToStd(item->text(kFrameBytes)), ToStd(item->text(kSize)),
            ToStd(item->text(kDepth))};
}

} // namespace

PictureTab::PictureTab(ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
                       const QString& dataFolder, const CodePage& codePage, QWidget* parent)
    : QWidget(parent), state_(state), settings_(settings), dialogs_(dialogs), codePage_(codePage),
      palette_(LoadPalette(
          ToStd(dataFolder + QLatin1Char('/') + QString::fromLatin1(kPaletteFileName)))) {
    setObjectName(QString::fromLatin1(kPictureTab));
    animationTimer_ = new QTimer(this);
    animationTimer_->setObjectName(QString::fromLatin1(kAnimationTimer));
    animationTimer_->setInterval(kFirstTickMs);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildTable(), 1);
    layout->addWidget(buildPreview());
    connectControls();
}

QWidget* PictureTab::buildTable() {
    tableFrame_ = Named<QGroupBox>(kPictureTableFrame, tr("Picture table"));
    pictureList_ =
        MakeListView(kPictureList,
                     {QStringLiteral("编号"), QStringLiteral("图片名称"),
                      QStringLiteral("起始地址"), QStringLiteral("帧数"),
                      QStringLiteral("每帧大小"), QStringLiteral("尺寸"), QStringLiteral("颜色")},
                     tableFrame_);
    pictureList_->viewport()->installEventFilter(this);
    openTableButton_ = Named<QPushButton>(kOpenPictureTableButton, tr("Open table"));
    saveTableButton_ = Named<QPushButton>(kSavePictureTableButton, tr("Save table"));
    computeSizeBox_ = Named<QCheckBox>(kComputeSizeBox, QStringLiteral("自动计算图片大小"));
    addressOffsetLabel_ = Named<QLabel>(kAddressOffsetCaption, QStringLiteral("地址偏移："));
    addressOffsetBox_ = Named<QLineEdit>(kAddressOffsetBox);
    addressOffsetLabel_->setBuddy(addressOffsetBox_);
    exportProgress_ = Named<QProgressBar>(kPictureExportProgress);
    exportProgress_->hide();

    auto* offset = new QHBoxLayout;
    offset->addWidget(addressOffsetLabel_);
    offset->addWidget(addressOffsetBox_, 1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(openTableButton_, 0, 0);
    buttons->addWidget(saveTableButton_, 0, 1);
    buttons->addWidget(computeSizeBox_, 1, 0);
    buttons->addLayout(offset, 1, 1);
    auto* tableLayout = new QVBoxLayout(tableFrame_);
    tableLayout->addWidget(pictureList_);
    tableLayout->addWidget(exportProgress_);
    tableLayout->addLayout(buttons);

    popup_ = Named<QMenu>(kPictureMenu, this);
    exportSelectedEntry_ =
        AddNamedAction(popup_, kExportSelectedPicturesEntry, tr("Export selected"));
    exportAllEntry_ = AddNamedAction(popup_, kExportAllPicturesEntry, tr("Export all"));
    s3Entry_ = AddNamedAction(popup_, kPicturesS3Entry, tr("Write S-record file"));
    AttachPopup(pictureList_, popup_);
    return tableFrame_;
}

QWidget* PictureTab::buildPreview() {
    auto* preview = new QWidget(this);
    previewBox_ = Named<PicturePreview>(kPreviewBox);
    frameOffsetLabel_ = Named<QLabel>(kFrameOffsetCaption, QStringLiteral("当前地址："));
    frameOffsetBox_ = Named<QLineEdit>(kFrameOffsetBox);
    frameNumberLabel_ = Named<QLabel>(kFrameNumberCaption, QStringLiteral("当前帧数："));
    frameNumberBox_ = Named<QLineEdit>(kFrameNumberBox);
    for (QLineEdit* box : {frameOffsetBox_, frameNumberBox_})
        box->setReadOnly(true);
    speedSlider_ = Named<QSlider>(kSpeedSlider, Qt::Horizontal);
    speedSlider_->setRange(1, 20); // 100 ms to 2 s per frame
    speedSlider_->setValue(kFirstTickMs / 100);
    speedSlider_->setToolTip(tr("Animation speed: 100 ms per step"));
    repeatBox_ = Named<QCheckBox>(kRepeatBox, QStringLiteral("重复"));

    playButton_ = Named<QPushButton>(kPlayButton, QStringLiteral("▶"));
    pauseButton_ = Named<QPushButton>(kPauseButton, QStringLiteral("❚❚"));
    stopButton_ = Named<QPushButton>(kStopPlayButton, QStringLiteral("■"));
    previousButton_ = Named<QPushButton>(kPreviousFrameButton, QStringLiteral("◀◀"));
    nextButton_ = Named<QPushButton>(kNextFrameButton, QStringLiteral("▶▶"));
    const std::pair<QPushButton*, QString> tips[] = {{previousButton_, tr("Previous frame")},
                                                     {playButton_, tr("Play")},
                                                     {pauseButton_, tr("Pause")},
                                                     {stopButton_, tr("Stop")},
                                                     {nextButton_, tr("Next frame")}};
    auto* controls = new QHBoxLayout;
    for (const auto& [button, tip] : tips) {
        button->setEnabled(false); // until a table is loaded
        button->setFixedWidth(32);
        button->setToolTip(tip);
        controls->addWidget(button);
    }

    auto* fields = new QFormLayout;
    fields->addRow(frameOffsetLabel_, frameOffsetBox_);
    fields->addRow(frameNumberLabel_, frameNumberBox_);
    auto* layout = new QVBoxLayout(preview);
    layout->addWidget(previewBox_, 0, Qt::AlignHCenter);
    layout->addLayout(fields);
    layout->addLayout(controls);
    layout->addWidget(speedSlider_);
    layout->addWidget(repeatBox_);
    layout->addStretch();
    return preview;
}

void PictureTab::connectControls() {
    connect(openTableButton_, &QPushButton::clicked, this, &PictureTab::openTable);
    connect(saveTableButton_, &QPushButton::clicked, this, &PictureTab::saveTable);
    connect(playButton_, &QPushButton::clicked, this, &PictureTab::play);
    connect(pauseButton_, &QPushButton::clicked, this, &PictureTab::pause);
    connect(stopButton_, &QPushButton::clicked, this, &PictureTab::stop);
    connect(nextButton_, &QPushButton::clicked, this, &PictureTab::nextFrame);
    connect(previousButton_, &QPushButton::clicked, this, &PictureTab::previousFrame);
    connect(animationTimer_, &QTimer::timeout, this, &PictureTab::advanceAnimation);
    connect(speedSlider_, &QSlider::valueChanged, this, [this](int value) {
        animationTimer_->setInterval(value * 100);
        speedSlider_->setToolTip(tr("Animation speed: %1 ms per step").arg(value * 100));
    });

    // A click, or the keyboard moving the current row, shows the row's first frame.
    connect(pictureList_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current)
            showCurrentRow();
    });
    connect(pictureList_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item == currentAtPress_)
            showCurrentRow();
    });
    connect(pictureList_, &QTreeWidget::itemDoubleClicked, this,
            [this] { dialogs_.showMessage(Message::ClickRowToShow); });

    connect(popup_, &QMenu::aboutToShow, this, &PictureTab::updatePopupEntries);
    connect(exportSelectedEntry_, &QAction::triggered, this, &PictureTab::exportSelected);
    connect(exportAllEntry_, &QAction::triggered, this, &PictureTab::exportAll);
    connect(s3Entry_, &QAction::triggered, this, &PictureTab::writeS3File);
}

bool PictureTab::eventFilter(QObject* watched, QEvent* event) {
    // A second press soon after the first arrives as a double click.
    if (watched == pictureList_->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        currentAtPress_ = pictureList_->currentItem();
    return QWidget::eventFilter(watched, event);
}

void PictureTab::applyLanguage(const LanguageTexts& texts) {
    tableFrame_->setTitle(Caption(texts, "Frame16Name"));
    SetCaptionsByName(texts, {openTableButton_, saveTableButton_, repeatBox_});
    SetHeaders(pictureList_, texts,
               {"Listview5Header1", "Listview5Header2", "Listview5Header3", "Listview5Header4",
                "Listview5Header5", "Listview5Header6", "Listview5Header7"});
    SetCaptionsByName(texts,
                      {frameOffsetLabel_, frameNumberLabel_, computeSizeBox_, addressOffsetLabel_});
    SetEntryCaptions(popup_, texts);
    tableFilter_ = ToQt(CatalogueFilter(2, texts));
    s3Filter_ = ToQt(CatalogueFilter(1, texts));
    depthRefusal_ = Caption(texts, "BmpFormatStr");
    depthRefusalTitle_ = Caption(texts, "BmpFormatTitle");
    texts_ = texts;
}

void PictureTab::showFailure(Message message, const Failure& failure) {
    dialogs_.showMessage(message, ToQt(FailureDetails(failure, texts_)));
}

void PictureTab::showRefusal(const Failure& failure) {
    // A depth no writer draws keeps the writers' own box, now naming the row.
    if (failure.reason == Reason::PictureDepthUnsupported)
        dialogs_.showError(depthRefusal_ + QStringLiteral("\n\n") +
                               ToQt(FailureDetails(failure, texts_)),
                           depthRefusalTitle_);
    else
        showFailure(Message::OperationFailed, failure);
}

// ---- picture table files ----

void PictureTab::openTable() {
    animation_.restart();
    const std::string path = OpenFileIn(dialogs_, tableFilter_, settings_.TableSavePath);
    if (path.empty())
        return;
    // Nothing plays on the rows of a table that is about to go.
    animationTimer_->stop();
    setMediaButtons(false, false, false);
    pictureList_->clear();
    currentAtPress_ = nullptr;

    PictureTableLoad load;
    {
        const BusyCursor busy;
        load = LoadPictureTable(path, computeSizeBox_->isChecked(), codePage_);
    }
    if (!load.ok()) {
        setSteppingEnabled(false);
        showFailure(Message::PictureTableUnreadable, load.failure);
        return;
    }
    fillList(load.rows);
    setSteppingEnabled(true);
}

void PictureTab::fillList(const std::vector<PictureRow>& rows) {
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const PictureRow& row : rows)
        items.push_back(new QTreeWidgetItem(
            QStringList{ToQt(row.number), ToQt(row.name), ToQt(row.start), ToQt(row.frames),
                        ToQt(row.frameBytes), ToQt(row.size), ToQt(row.depth)}));
    // Filling the list must not show a row: only the user's choice does.
    const QSignalBlocker quiet(pictureList_);
    pictureList_->addTopLevelItems(items);
    for (int column = 0; column < kColumns; ++column)
        pictureList_->resizeColumnToContents(column);
}

void PictureTab::saveTable() {
    if (pictureList_->topLevelItemCount() == 0) {
        dialogs_.showMessage(Message::TableEmpty);
        return;
    }
    const QTreeWidgetItem* header = pictureList_->headerItem();
    const PictureCaptions captions = {ToStd(header->text(kFrames)),
                                      ToStd(header->text(kFrameBytes)), ToStd(header->text(kSize)),
                                      ToStd(header->text(kDepth))};
    std::string bytes;
    if (const Failure refused = FormatPictureTable(
            rowsOf(false), captions, ToStd(addressOffsetBox_->text()), codePage_, bytes)) {
        showFailure(Message::OperationFailed, refused);
        return;
    }
    const std::string path = SaveFileIn(dialogs_, tableFilter_, settings_.TableSavePath);
    if (path.empty())
        return;
    Failure failure;
    if (!WriteWholeFile(path, std::string_view(bytes), {state_.ImagePath}, &failure)) {
        showFailure(Message::OperationFailed, failure);
        return;
    }
    dialogs_.showMessage(Message::PictureTableSaved);
}

std::vector<PictureRow> PictureTab::rowsOf(bool selectedOnly) const {
    std::vector<PictureRow> rows;
    for (int i = 0; i < pictureList_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = pictureList_->topLevelItem(i);
        if (!selectedOnly || item->isSelected())
            rows.push_back(RowOf(item));
    }
    return rows;
}

std::optional<PictureRow> PictureTab::currentRow() const {
    const QTreeWidgetItem* item = pictureList_->currentItem();
    if (!item)
        return std::nullopt;
    return RowOf(item);
}

// ---- preview and animation ----

void PictureTab::setMediaButtons(bool play, bool pause, bool stop) {
    playButton_->setEnabled(play);
    pauseButton_->setEnabled(pause);
    stopButton_->setEnabled(stop);
}

void PictureTab::setSteppingEnabled(bool enabled) {
    playButton_->setEnabled(enabled);
    nextButton_->setEnabled(enabled);
    previousButton_->setEnabled(enabled);
}

Failure PictureTab::showFrame(const PictureRow& row, std::int16_t frame) {
    const FrameDrawing drawing = DrawFrame(state_.ImageBytes, row, frame, palette_);
    if (drawing.offset)
        frameOffsetBox_->setText(QStringLiteral("0x") +
                                 ToQt(HexPad(static_cast<std::uint32_t>(*drawing.offset), 0)));
    frameNumberBox_->setText(QString::number(frame + 1));
    if (drawing.status == FrameStatus::Drawn && !previewBox_->showBmp(drawing.bmp))
        return FrameFailure(FrameStatus::BadSize, row);
    return drawing.failure;
}

void PictureTab::reportFrame(const Failure& failure) {
    // A row whose cells do not read keeps the previous picture without a word, as any frame
    // that is not drawn.
    if (failure && failure.reason != Reason::PictureCellsUnreadable)
        showRefusal(failure);
}

void PictureTab::showCurrentRow() {
    if (!state_.ImageLoaded || pictureList_->topLevelItemCount() == 0)
        return;
    const std::optional<PictureRow> row = currentRow();
    if (!row)
        return;
    animationTimer_->stop();
    animation_.restart();
    reportFrame(showFrame(*row, 0));
    pictureList_->setFocus();
    setMediaButtons(true, pauseButton_->isEnabled(), false);
}

void PictureTab::showCurrentFrame() {
    if (const std::optional<PictureRow> row = currentRow())
        reportFrame(showFrame(*row, animation_.currentFrame()));
}

void PictureTab::nextFrame() {
    pictureList_->setFocus();
    animation_.step(1);
    showCurrentFrame();
}

void PictureTab::previousFrame() {
    pictureList_->setFocus();
    animation_.step(-1);
    showCurrentFrame();
}

void PictureTab::play() {
    if (animation_.play())
        animationTimer_->start();
    setMediaButtons(false, true, true);
    pictureList_->setFocus();
}

void PictureTab::pause() {
    animation_.pause();
    pauseButton_->setEnabled(false);
    playButton_->setEnabled(true);
    pictureList_->setFocus();
}

void PictureTab::stop() {
    pictureList_->setFocus();
    animationTimer_->stop();
    animation_.stop();
    setMediaButtons(true, pauseButton_->isEnabled(), false);
}

void PictureTab::endAnimation() {
    animationTimer_->stop();
    setMediaButtons(true, false, false);
}

void PictureTab::advanceAnimation() {
    const std::optional<PictureRow> row = currentRow();
    const Animation::Tick tick =
        animation_.tick(row ? FrameCountOf(*row) : 0, repeatBox_->isChecked());
    if (!tick.show)
        return;
    if (row) {
        const Failure failure = showFrame(*row, tick.frame);
        if (failure) {
            // Every further tick would fail the same way: stop, and say so once.
            endAnimation();
            animation_.stop();
            reportFrame(failure);
            return;
        }
    }
    if (tick.passOver)
        endAnimation();
}

// ---- popup menu: export and S-record output ----

void PictureTab::updatePopupEntries() {
    const bool any = pictureList_->topLevelItemCount() > 0;
    exportSelectedEntry_->setEnabled(any);
    exportAllEntry_->setEnabled(any);
    s3Entry_->setVisible(any && state_.ImageType == kTypeBin);
}

void PictureTab::exportSelected() {
    exportRows(true);
}

void PictureTab::exportAll() {
    exportRows(false);
}

void PictureTab::exportRows(bool selectedOnly) {
    const PictureExportPlan plan = PlanPictureExport(rowsOf(selectedOnly));
    if (!plan.ok()) {
        showRefusal(plan.failure);
        return;
    }
    const QString folder = dialogs_.chooseFolder(ToQt(settings_.PictureSavePath));
    if (folder.isEmpty())
        return;
    settings_.PictureSavePath = ToStd(folder);
    animationTimer_->stop();

    PictureExport result;
    {
        const BusyCursor busy;
        exportProgress_->setValue(0);
        exportProgress_->show();
        windowShownAtExport_ = window()->isVisible();
        events_.restart();
        result = ExportPictures(state_.ImageBytes, plan, settings_.PictureSavePath, palette_,
                                {state_.ImagePath}, [this](std::int64_t done, std::int64_t total) {
                                    return showExportProgress(done, total);
                                });
        exportProgress_->hide();
    }
    if (result.failure.reason == Reason::Stopped)
        return; // the window was closed meanwhile
    if (result.failure) {
        showFailure(Message::OperationFailed, result.failure);
        return;
    }
    dialogs_.showMessage(Message::PicturesExported);
}

bool PictureTab::showExportProgress(std::int64_t done, std::int64_t total) {
    const auto clamped = [](std::int64_t n) {
        return static_cast<int>(std::min<std::int64_t>(n, INT_MAX));
    };
    exportProgress_->setRange(0, clamped(total));
    exportProgress_->setValue(clamped(done));
    if (events_.due())
        events_.runEvents();
    // Closing the window ends the export after the file being written, as it would end a
    // conversion: nothing should go on behind a closed window.
    return !windowShownAtExport_ || window()->isVisible();
}

void PictureTab::writeS3File() {
    const std::vector<PictureRow> rows = rowsOf(true);
    if (rows.empty())
        return;
    if (const PicturesS3Plan plan = PlanPicturesS3(state_.ImageBytes, rows); !plan.ok()) {
        showFailure(Message::OperationFailed, plan.failure);
        return;
    }
    const std::string path = SaveFileIn(dialogs_, s3Filter_, settings_.S3SavePath);
    if (path.empty())
        return;
    animationTimer_->stop();
    Failure failure;
    {
        const BusyCursor busy;
        failure = WritePicturesS3(state_.ImageBytes, rows, path, {state_.ImagePath});
    }
    if (failure)
        showFailure(Message::OperationFailed, failure);
    else
        dialogs_.showMessage(Message::S3FileWritten);
}

} // namespace vantrix

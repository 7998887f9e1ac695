/*
 * Converts an S-record file to a binary file beside it, with one button that both starts and stops
 * the run. startOrStop() asks job_ whether a run is going on and either stops it or calls run(),
 * which checks the path, asks about the output and calls the engine. While the engine works it
 * calls onProgress(), whose return value carries the wish to go on or stop back to it. job_ is the
 * one record of a run in progress, and the button's caption follows it.
 */
#include "window/srecord/s3_to_bin_panel.h"

#include "image/image_state.h"
#include "settings/message_catalogue.h"
#include "settings/settings.h"
#include "srecord/s3_convert.h"
#include "text/hex_text.h"
#include "text/path_text.h"
#include "window/captions.h"
#include "window/dialogs.h"
#include "window/named_widgets.h"
#include "window/qt_text.h"
#include "window/srecord/conversion_fields.h"
#include "window/srecord/conversion_messages.h"
#include "window/srecord/srecord_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vantrix {

namespace {

// Shown whenever no run is going on, in every language; the translated caption appears only during
// a run.
constexpr auto kIdleCaption = "s3->bin";
// Length of a full data record line without its line end: the progress counts lines of it.
constexpr std::int64_t kFullRecordLine = 46;

} // namespace

S3ToBinPanel::S3ToBinPanel(const ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
                           ConversionMessages& messages, QWidget* parent)
    : QGroupBox(QStringLiteral("S-record to binary"), parent), state_(state), settings_(settings),
      dialogs_(dialogs), messages_(messages) {
    setObjectName(QString::fromLatin1(kS3ToBinFrame));
    openS3Button_ = Named<QPushButton>(kOpenS3Button, QStringLiteral("Open S-record file"));
    s3PathBox_ = Named<QLineEdit>(kS3PathBox);
    withFillOption_ = Named<QRadioButton>(kWithFillOption, QStringLiteral("All addresses"));
    dataOnlyOption_ = Named<QRadioButton>(kDataOnlyOption, QStringLiteral("Data only"));
    fillByteLabel_ = Named<QLabel>(kFillByteCaption, QStringLiteral("Fill byte"));
    fillBytePrefix_ = Named<QLabel>(kFillBytePrefix, QStringLiteral("0x"));
    fillByteBox_ = HexInputBox(kFillByteBox, 2, QStringLiteral("00"));
    convertButton_ = Named<QPushButton>(kS3ToBinButton, QString::fromLatin1(kIdleCaption));
    progress_ = KeepingItsPlace(Named<QProgressBar>(kS3ToBinProgress));
    progress_->setValue(0);
    progress_->hide();
    lastAddressBox_ = KeepingItsPlace(HexBox(kLastAddressBox, 10, QString())); // "0x", 8 digits
    lastAddressBox_->setReadOnly(true);
    lastAddressBox_->hide();
    status_ = Named<QLabel>(kS3ToBinStatus);
    // The label shows a file path, and with automatic format detection a path that looks like
    // markup could be rendered as rich text.
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    // The fill byte fields start out enabled, which already suits this option, so no slot has to
    // be called here.
    withFillOption_->setChecked(true);

    auto* column = new QVBoxLayout(this);
    column->addLayout(Row({openS3Button_, s3PathBox_}));
    column->addLayout(Row({withFillOption_, dataOnlyOption_, fillByteLabel_, fillBytePrefix_,
                           fillByteBox_, nullptr, convertButton_}));
    column->addLayout(Row({progress_, lastAddressBox_}));
    column->addWidget(status_);

    connect(openS3Button_, &QPushButton::clicked, this, &S3ToBinPanel::chooseS3File);
    connect(withFillOption_, &QRadioButton::clicked, this, &S3ToBinPanel::withFillChosen);
    connect(dataOnlyOption_, &QRadioButton::clicked, this, &S3ToBinPanel::dataOnlyChosen);
    connect(convertButton_, &QPushButton::clicked, this, &S3ToBinPanel::startOrStop);
}

void S3ToBinPanel::applyLanguage(const LanguageTexts& texts) {
    setTitle(Caption(texts, "Frame18Name"));
    SetCaptionsByName(texts, {openS3Button_, withFillOption_, dataOnlyOption_, fillByteLabel_});
    // The button's control name is also the key of its text. The button is missing from the list
    // above because its caption depends on whether a run is going on.
    runningCaption_ = Caption(texts, kS3ToBinButton);
    // A language change during a run shows at once; otherwise the idle caption stays and the new
    // text waits for the next start.
    if (job_.runs())
        convertButton_->setText(runningCaption_);
    s3Filter_ = ToQt(CatalogueFilter(1, texts));
}

void S3ToBinPanel::chooseS3File() {
    OpenInto(dialogs_, s3PathBox_, s3Filter_, settings_.S3SavePath);
}

// The fill byte counts only for the output of all addresses.
void S3ToBinPanel::setFillByteEnabled(bool enabled) {
    SetEnabled({fillByteBox_, fillByteLabel_, fillBytePrefix_}, enabled);
}

void S3ToBinPanel::withFillChosen() {
    setFillByteEnabled(true);
}

void S3ToBinPanel::dataOnlyChosen() {
    // The typed byte stays in the box and is used again when all addresses are chosen.
    setFillByteEnabled(false);
}

void S3ToBinPanel::startOrStop() {
    // A press during a run always stops it, whatever s3PathBox_ holds by now, and so does one
    // while a stopped run is still ending: that must not start a second run on the same files.
    if (job_.runs()) {
        // This only asks for the stop: run() is still waiting for the engine to return and does
        // the tidying up itself.
        job_.stop();
        return;
    }
    // Checked only when starting, so that emptying the box during a run cannot get in the way of
    // stopping it.
    if (s3PathBox_->text().isEmpty()) {
        dialogs_.showMessage(Message::NoS3FileChosen);
        return;
    }
    run();
}

void S3ToBinPanel::run() {
    // The path is read once, so edits to the box during the run change neither the files nor the
    // messages about them.
    const std::string input = PathOf(s3PathBox_);
    if (FileNameOf(input).empty()) {
        // A folder's path names no file to convert, as an empty box does.
        dialogs_.showMessage(Message::NoS3FileChosen);
        return;
    }
    const std::string output = SiblingWithExtension(input, ".bin");
    // Cleared before the question about the output, so the note on an earlier stopped run goes
    // even if the user declines.
    status_->clear();
    if (!messages_.mayWrite(output, input))
        return;
    S3ToBinOptions options;
    // In the data only mode options.fill keeps its default, whatever the disabled box holds.
    options.mode = withFillOption_->isChecked() ? S3ToBinMode::WithFill : S3ToBinMode::DataOnly;
    if (options.mode == S3ToBinMode::WithFill)
        options.fill = HexByteOf(fillByteBox_);

    // Outlives the block, whose end destroys the Run object before the caption is reset and any
    // message box opens.
    ConvertResult result;
    {
        const LongJob::Run conversion = job_.start(progress_, nullptr, convertButton_);
        // Leaving here comes before the caption and the address box are changed, so there is
        // nothing to undo.
        if (!conversion)
            return;
        convertButton_->setText(runningCaption_);
        lastAddressBox_->clear();
        lastAddressBox_->show();
        result = S3ToBin(input, output, options,
                         [this](std::int64_t done, std::int64_t total,
                                std::optional<std::uint32_t> lastAddress) {
                             return onProgress(done, total, lastAddress);
                         },
                         {state_.ImagePath});
    }
    // Done ahead of the branches, so success, stop and failure all leave the panel idle.
    lastAddressBox_->hide();
    convertButton_->setText(QString::fromLatin1(kIdleCaption));
    // A stop is told in the status label, not in a box; showFailure would say nothing about it.
    if (result.ok())
        messages_.showDone(Message::S3Converted, output);
    else if (result.status == ConvertStatus::Stopped)
        status_->setText(ToQt(FillPlaceholders(messages_.texts().text("ConvertStoppedStr"),
                                               {ToStd(ShownPath(output))})));
    else
        messages_.showFailure(result, input, output, Direction::S3ToBin);
}

// The progress counts record lines, the box shows the last address converted.
bool S3ToBinPanel::onProgress(std::int64_t done, std::int64_t total,
                              std::optional<std::uint32_t> lastAddress) {
    // The box stays empty until a record has been converted.
    if (lastAddress && job_.due())
        lastAddressBox_->setText(QStringLiteral("0x") + ToQt(HexPad(*lastAddress, 8)));
    // Bytes become lines: 460 of 4600 bytes count as 11 of 101. Adding 1 keeps the total above
    // zero, so an empty file counts as 1 of 1. Unlike the address box, this is called every time,
    // since its answer decides whether the engine goes on.
    return job_.keepGoing(done / kFullRecordLine + 1, total / kFullRecordLine + 1);
}

} // namespace vantrix

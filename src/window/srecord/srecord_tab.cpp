#include "window/srecord/srecord_tab.h"

#include "image/image_state.h"
#include "settings/language_texts.h"
#include "settings/message_catalogue.h"
#include "settings/settings.h"
#include "text/hex_text.h"
#include "text/path_text.h"
#include "window/busy_cursor.h"
#include "window/captions.h"
#include "window/dialogs.h"
#include "window/file_choice.h"
#include "window/hex_digits_validator.h"
#include "window/named_widgets.h"
#include "window/qt_text.h"
#include "window/srecord/srecord_controls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <optional>

namespace vantrix {

namespace {

constexpr auto kS3ToBinIdleCaption = "s3->bin";
constexpr auto kBinToS3Caption = "bin->s3";
// Pending window events run at most this often during a conversion: often enough for the
// progress and the stop button, rarely enough not to cost more than the conversion itself.
// Length of a full data record line without its line end: the progress counts lines of it.
constexpr std::int64_t kFullRecordLine = 46;

// The path a text box holds, in the '/' form the engine works with.
std::string PathOf(const QLineEdit* box) {
    return ToStd(QDir::fromNativeSeparators(box->text()));
}

// A hex text box read as a byte; the boxes take at most two digits, so it never overflows.
std::uint8_t HexByteOf(const QLineEdit* box) {
    return static_cast<std::uint8_t>(HexToLong(ToStd(box->text())));
}

// A hex text box read as an address; nullopt above 7FFFFFFF.
std::optional<std::uint32_t> HexAddressOf(const QLineEdit* box) {
    try {
        return static_cast<std::uint32_t>(HexToLong(ToStd(box->text())));
    } catch (const HexOverflow&) {
        return std::nullopt;
    }
}

// One row of controls; nullptr stands for a stretch that takes the free width.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) {
        if (widget)
            row->addWidget(widget);
        else
            row->addStretch(1);
    }
    return row;
}

// A box sized for digits characters. No maximum length: a pasted "0x1000" would be cut before
// the validator could drop its prefix.
QLineEdit* HexBox(const char* name, int digits, const QString& text) {
    auto* box = Named<QLineEdit>(name, text);
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('W')) * (digits + 2));
    return box;
}

// A box for a hexadecimal number of at most digits digits.
QLineEdit* HexInputBox(const char* name, int digits, const QString& text) {
    QLineEdit* box = HexBox(name, digits, text);
    box->setValidator(new HexDigitsValidator(digits, box));
    return box;
}

// A widget that keeps its room in the layout while hidden, so nothing around it moves.
template <typename Widget> Widget* KeepingItsPlace(Widget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
    return widget;
}

} // namespace

SRecordTab::SRecordTab(ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
                       QWidget* parent)
    : QWidget(parent), state_(state), settings_(settings), dialogs_(dialogs) {
    setObjectName(QString::fromLatin1(kSRecordTab));
    buildS3ToBinFrame();
    buildBinToS3Frame();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(s3ToBinFrame_);
    layout->addWidget(binToS3Frame_);
    layout->addStretch(1);
    setS3ToBinIdle();
    allAddressesChosen();
}

void SRecordTab::buildS3ToBinFrame() {
    s3ToBinFrame_ = Named<QGroupBox>(kS3ToBinFrame, QStringLiteral("S-record to binary"));
    openS3Button_ = Named<QPushButton>(kOpenS3Button, QStringLiteral("Open S-record file"));
    s3PathBox_ = Named<QLineEdit>(kS3PathBox);
    withFillOption_ = Named<QRadioButton>(kWithFillOption, QStringLiteral("All addresses"));
    dataOnlyOption_ = Named<QRadioButton>(kDataOnlyOption, QStringLiteral("Data only"));
    fillByteLabel_ = Named<QLabel>(kFillByteCaption, QStringLiteral("Fill byte"));
    fillBytePrefix_ = Named<QLabel>(kFillBytePrefix, QStringLiteral("0x"));
    fillByteBox_ = HexInputBox(kFillByteBox, 2, QStringLiteral("00"));
    s3ToBinButton_ = Named<QPushButton>(kS3ToBinButton, QString::fromLatin1(kS3ToBinIdleCaption));
    s3ToBinProgress_ = KeepingItsPlace(Named<QProgressBar>(kS3ToBinProgress));
    lastAddressBox_ =
        KeepingItsPlace(HexBox(kLastAddressBox, 10, QString())); // "0x" and eight digits
    lastAddressBox_->setReadOnly(true);
    s3ToBinStatus_ = Named<QLabel>(kS3ToBinStatus);
    s3ToBinStatus_->setTextFormat(Qt::PlainText);
    s3ToBinStatus_->setWordWrap(true);
    withFillOption_->setChecked(true);

    auto* column = new QVBoxLayout(s3ToBinFrame_);
    column->addLayout(Row({openS3Button_, s3PathBox_}));
    column->addLayout(Row({withFillOption_, dataOnlyOption_, fillByteLabel_, fillBytePrefix_,
                           fillByteBox_, nullptr, s3ToBinButton_}));
    column->addLayout(Row({s3ToBinProgress_, lastAddressBox_}));
    column->addWidget(s3ToBinStatus_);

    connect(openS3Button_, &QPushButton::clicked, this, &SRecordTab::chooseS3File);
    connect(withFillOption_, &QRadioButton::clicked, this, &SRecordTab::withFillChosen);
    connect(dataOnlyOption_, &QRadioButton::clicked, this, &SRecordTab::dataOnlyChosen);
    connect(s3ToBinButton_, &QPushButton::clicked, this, &SRecordTab::startOrStopS3ToBin);
}

void SRecordTab::buildBinToS3Frame() {
    binToS3Frame_ = Named<QGroupBox>(kBinToS3Frame, QStringLiteral("Binary to S-record"));
    openBinButton_ = Named<QPushButton>(kOpenBinButton, QStringLiteral("Open binary file"));
    binPathBox_ = Named<QLineEdit>(kBinPathBox);
    allAddressesOption_ = Named<QRadioButton>(kAllAddressesOption, QStringLiteral("All addresses"));
    partialAddressesOption_ =
        Named<QRadioButton>(kPartialAddressesOption, QStringLiteral("Partial addresses"));
    fillDataOption_ = Named<QRadioButton>(kFillDataOption, QStringLiteral("Fill data"));
    startLabel_ = Named<QLabel>(kRangeStartCaption, QStringLiteral("Start address"));
    startPrefix_ = Named<QLabel>(kRangeStartPrefix, QStringLiteral("0x"));
    startBox_ = HexInputBox(kRangeStartBox, 8, QString());
    endLabel_ = Named<QLabel>(kRangeEndCaption, QStringLiteral("End address"));
    endPrefix_ = Named<QLabel>(kRangeEndPrefix, QStringLiteral("0x"));
    endBox_ = HexInputBox(kRangeEndBox, 8, QString());
    rangeFillLabel_ = Named<QLabel>(kRangeFillCaption, QStringLiteral("Fill byte"));
    rangeFillPrefix_ = Named<QLabel>(kRangeFillPrefix, QStringLiteral("0x"));
    rangeFillBox_ = HexInputBox(kRangeFillBox, 2, QStringLiteral("00"));
    binToS3Button_ = Named<QPushButton>(kBinToS3Button, QString::fromLatin1(kBinToS3Caption));
    allAddressesOption_->setChecked(true);

    auto* column = new QVBoxLayout(binToS3Frame_);
    column->addLayout(Row({openBinButton_, binPathBox_}));
    column->addLayout(
        Row({allAddressesOption_, partialAddressesOption_, fillDataOption_, nullptr}));
    column->addLayout(
        Row({startLabel_, startPrefix_, startBox_, endLabel_, endPrefix_, endBox_, rangeFillLabel_,
             rangeFillPrefix_, rangeFillBox_, nullptr, binToS3Button_}));

    connect(openBinButton_, &QPushButton::clicked, this, &SRecordTab::chooseBinFile);
    connect(allAddressesOption_, &QRadioButton::clicked, this, &SRecordTab::allAddressesChosen);
    connect(partialAddressesOption_, &QRadioButton::clicked, this,
            &SRecordTab::partialAddressesChosen);
    connect(fillDataOption_, &QRadioButton::clicked, this, &SRecordTab::fillDataChosen);
    connect(binToS3Button_, &QPushButton::clicked, this, &SRecordTab::convertBinToS3);
}

void SRecordTab::applyLanguage(const LanguageTexts& texts) {
    s3ToBinFrame_->setTitle(Caption(texts, "Frame18Name"));
    binToS3Frame_->setTitle(Caption(texts, "Frame19Name"));
    SetCaptionsByName(texts, {openS3Button_, openBinButton_, withFillOption_, dataOnlyOption_,
                              fillByteLabel_, startLabel_, endLabel_, rangeFillLabel_,
                              allAddressesOption_, fillDataOption_, partialAddressesOption_});
    texts_ = texts;
    runningCaption_ = Caption(texts, kS3ToBinButton);
    if (!s3ToBinStopped_)
        s3ToBinButton_->setText(runningCaption_);
    s3Filter_ = ToQt(CatalogueFilter(1, texts));
    binFilter_ = ToQt(CatalogueFilter(3, texts));
}

// The open dialog starts in folder and remembers the chosen file's folder there.
void SRecordTab::openInto(QLineEdit* box, const QString& filter, std::string& folder) {
    const std::string chosen = OpenFileIn(dialogs_, filter, folder);
    if (!chosen.empty())
        box->setText(ToQt(chosen));
}

// ---- S-record file to binary file ----

void SRecordTab::chooseS3File() {
    openInto(s3PathBox_, s3Filter_, settings_.S3SavePath);
}

// The fill byte counts only for the output of all addresses.
void SRecordTab::setFillByteEnabled(bool enabled) {
    for (QWidget* widget :
         std::initializer_list<QWidget*>{fillByteBox_, fillByteLabel_, fillBytePrefix_})
        widget->setEnabled(enabled);
}

void SRecordTab::withFillChosen() {
    setFillByteEnabled(true);
}

void SRecordTab::dataOnlyChosen() {
    setFillByteEnabled(false);
}

void SRecordTab::stopS3ToBin() {
    if (s3ToBinStopped_)
        return;
    s3ToBinStopped_ = true;
    s3ToBinButton_->setText(QString::fromLatin1(kS3ToBinIdleCaption));
}

void SRecordTab::startOrStopS3ToBin() {
    // A press during a run always stops it, whatever s3PathBox_ holds by now.
    if (!s3ToBinStopped_) {
        stopS3ToBin();
        return;
    }
    if (s3PathBox_->text().isEmpty()) {
        dialogs_.showMessage(Message::NoS3FileChosen);
        return;
    }
    if (s3ToBinActive_)
        return;
    s3ToBinStopped_ = false;
    s3ToBinButton_->setText(runningCaption_);
    runS3ToBin();
}

void SRecordTab::runS3ToBin() {
    const std::string input = PathOf(s3PathBox_);
    if (FileNameOf(input).empty()) {
        // A folder's path names no file to convert, as an empty box does.
        setS3ToBinIdle();
        dialogs_.showMessage(Message::NoS3FileChosen);
        return;
    }
    const std::string output = SiblingWithExtension(input, ".bin");
    s3ToBinStatus_->clear();
    if (!mayWrite(output, input)) {
        setS3ToBinIdle();
        return;
    }
    S3ToBinOptions options;
    options.mode = withFillOption_->isChecked() ? S3ToBinMode::WithFill : S3ToBinMode::DataOnly;
    if (options.mode == S3ToBinMode::WithFill)
        options.fill = HexByteOf(fillByteBox_);

    lastAddressBox_->clear();
    lastAddressBox_->show();
    s3ToBinProgress_->show();
    showS3ToBinProgress(0, QFileInfo(ToQt(input)).size());
    events_.restart();

    s3ToBinActive_ = true;
    const ConvertResult result = S3ToBin(
        input, output, options,
        [this](std::int64_t done, std::int64_t total, std::optional<std::uint32_t> lastAddress) {
            return onS3ToBinProgress(done, total, lastAddress);
        },
        {state_.ImagePath});
    s3ToBinActive_ = false;

    setS3ToBinIdle();
    if (result.ok())
        showDone(Message::S3Converted, output);
    else if (result.status == ConvertStatus::Stopped)
        s3ToBinStatus_->setText(ToQt(FillPlaceholders(texts_.text("ConvertStoppedStr"), {output})));
    else
        showFailure(result, input, output, Direction::S3ToBin);
}

bool SRecordTab::onS3ToBinProgress(std::int64_t done, std::int64_t total,
                                   std::optional<std::uint32_t> lastAddress) {
    if (events_.due()) {
        showS3ToBinProgress(done, total);
        // The box stays empty until a record has been converted.
        if (lastAddress)
            lastAddressBox_->setText(QStringLiteral("0x") + ToQt(HexPad(*lastAddress, 8)));
        events_.runEvents();
    }
    return !s3ToBinStopped_;
}

void SRecordTab::showS3ToBinProgress(std::int64_t done, std::int64_t total) {
    const auto lines = [](std::int64_t bytes) {
        return static_cast<int>(std::min<std::int64_t>(bytes / kFullRecordLine + 1, INT_MAX));
    };
    s3ToBinProgress_->setRange(0, lines(total));
    s3ToBinProgress_->setValue(std::min(lines(done), s3ToBinProgress_->maximum()));
}

void SRecordTab::setS3ToBinIdle() {
    s3ToBinProgress_->setValue(0);
    s3ToBinProgress_->hide();
    lastAddressBox_->hide();
    s3ToBinStopped_ = true;
    s3ToBinButton_->setText(QString::fromLatin1(kS3ToBinIdleCaption));
}

// ---- Binary file or fill range to S-record file ----

void SRecordTab::chooseBinFile() {
    openInto(binPathBox_, binFilter_, settings_.MobileFilePath);
}

void SRecordTab::setRangeEnabled(bool enabled) {
    for (QWidget* widget : std::initializer_list<QWidget*>{
             endBox_, startBox_, rangeFillBox_, startPrefix_, endPrefix_, rangeFillPrefix_,
             startLabel_, endLabel_, rangeFillLabel_})
        widget->setEnabled(enabled);
}

void SRecordTab::allAddressesChosen() {
    setRangeEnabled(false);
    openBinButton_->setEnabled(true);
}

void SRecordTab::partialAddressesChosen() {
    setRangeEnabled(true);
    openBinButton_->setEnabled(true);
}

void SRecordTab::fillDataChosen() {
    setRangeEnabled(true);
    openBinButton_->setEnabled(false);
}

void SRecordTab::convertBinToS3() {
    BinToS3Options options;
    options.mode = allAddressesOption_->isChecked()       ? BinToS3Mode::AllAddresses
                   : partialAddressesOption_->isChecked() ? BinToS3Mode::PartialAddresses
                                                          : BinToS3Mode::FillData;
    options.fill = HexByteOf(rangeFillBox_);

    if (options.mode != BinToS3Mode::AllAddresses) {
        if (startBox_->text().isEmpty()) {
            dialogs_.showMessage(Message::EnterStartAddress);
            return;
        }
        if (endBox_->text().isEmpty()) {
            dialogs_.showMessage(Message::EnterEndAddress);
            return;
        }
        const std::optional<std::uint32_t> start = HexAddressOf(startBox_);
        const std::optional<std::uint32_t> end = HexAddressOf(endBox_);
        if (!start || !end) {
            const std::string address = ToStd((start ? endBox_ : startBox_)->text());
            showError("ConvertAddressBoxStr", {address}, "0x" + address + " > 0x7FFFFFFF");
            return;
        }
        if (*end <= *start) {
            dialogs_.showMessage(Message::EndNotAboveStart);
            return;
        }
        options.start = *start;
        options.end = *end;
    }

    std::string input;
    std::string output;
    if (options.mode == BinToS3Mode::FillData) {
        output = SaveFileIn(dialogs_, s3Filter_, settings_.MobileFilePath);
        if (output.empty())
            return;
    } else {
        input = PathOf(binPathBox_);
        if (FileNameOf(input).empty()) {
            dialogs_.showMessage(Message::NoBinaryFileChosen);
            return;
        }
        output = SiblingWithExtension(input, ".s3");
        if (!mayWrite(output, input))
            return;
    }

    ConvertResult result;
    {
        const BusyCursor busy;
        result = BinToS3(input, output, options, {}, {state_.ImagePath});
    }
    // The writer's success message comes only with a terminated file.
    if (result.ok())
        showDone(Message::S3FileWritten, output);
    else
        showFailure(result, input, output, Direction::BinToS3);
}

bool SRecordTab::mayWrite(const std::string& output, const std::string& input) {
    if (const Failure refusal = GuardOutput(output, {input, state_.ImagePath})) {
        showError("ConvertWriteFailedStr", {output, "", ReasonText(refusal, texts_)},
                  EnglishText(refusal));
        return false;
    }
    return !QFileInfo::exists(ToQt(output)) || dialogs_.askReplaceFile(ToQt(output));
}

void SRecordTab::showDone(Message message, const std::string& output) {
    dialogs_.showMessage(message, ToQt(FileDetails(output, texts_)));
}

// ---- Failures ----

void SRecordTab::showFailure(const ConvertResult& result, const std::string& input,
                             const std::string& output, Direction direction) {
    const char* key = nullptr;
    const std::string* file = &input;
    switch (result.status) {
    case ConvertStatus::Done:
    case ConvertStatus::Stopped: // the user asked for it: nothing to tell
        return;
    case ConvertStatus::BadRange:
        dialogs_.showMessage(Message::EndNotAboveStart);
        return;
    case ConvertStatus::CannotRead:
        key = "ConvertReadFailedStr";
        break;
    case ConvertStatus::BadRecord:
        key = "ConvertBadRecordStr";
        break;
    case ConvertStatus::AddressTooBig:
        // An S-record names the line of the address; a binary file is too long as a whole.
        key = direction == Direction::S3ToBin ? "ConvertAddressLimitStr" : "ConvertFileLimitStr";
        break;
    case ConvertStatus::EmptyInput:
        key = "ConvertEmptyInputStr";
        break;
    case ConvertStatus::CannotWrite:
        key = "ConvertWriteFailedStr";
        file = &output;
        break;
    }
    const std::string line = std::to_string(result.failure.line);
    const std::string reason = ReasonText(result.failure, texts_);
    // "file:line: reason", as compilers name a place, when the language lacks the text.
    const std::string plain = *file + (result.failure.line > 0 ? ":" + line : "") + ": " + reason;
    showError(key, {*file, line, reason}, plain);
}

void SRecordTab::showError(const char* key, std::initializer_list<std::string_view> values,
                           const std::string& withoutText) {
    const std::string& text = texts_.text(key);
    dialogs_.showError(ToQt(text.empty() ? withoutText : FillPlaceholders(text, values)));
}

} // namespace vantrix

/*
 * Builds a tab with two groups of controls and converts S-record files to binary and back from
 * their buttons. The first direction runs inside the click handler and lets window events through
 * from its progress callback, so its button can be pressed again during a run. S3ConvertStop is
 * true when idle as well as after a stop request, while s3ToBinActive_ stays true until the run
 * has returned. The other direction checks its boxes and then makes one call. applyLanguage
 * supplies the running caption and the file filters that the handlers use.
 */
#include "srecord/window/srecord_tab.h"

#include "app/language_texts.h"
#include "app/message_catalogue.h"
#include "app/window/busy_cursor.h"
#include "app/window/captions.h"
#include "app/window/dialogs.h"
#include "app/window/named_widgets.h"
#include "app/window/qt_text.h"
#include "image/image_state.h"
#include "image/path_text.h"
#include "srecord/hex_text.h"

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
constexpr qint64 kEventIntervalMs = 30;
// Length of a full data record line without its line end: the progress counts lines of it.
constexpr std::int64_t kFullRecordLine = 46;

// The path a text box holds, in the '/' form the engine works with.
std::string PathOf(const QLineEdit* box) {
    return ToStd(QDir::fromNativeSeparators(box->text()));
}

// A hex text box read as a byte; the boxes hold at most two characters, so it never overflows.
std::uint8_t HexByteOf(const QLineEdit* box) {
    return static_cast<std::uint8_t>(HexToLong(ToStd(box->text())));
}

// A hex text box read as an address; nullopt above 7FFFFFFF.
std::optional<std::uint32_t> HexAddressOf(const QLineEdit* box) {
    // The address boxes take eight digits, so 80000000 to FFFFFFFF can be typed; HexToLong throws
    // for them.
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

QLineEdit* HexBox(const char* name, int maxLength, const QString& text) {
    auto* box = Named<QLineEdit>(name, text);
    box->setMaxLength(maxLength);
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('W')) * (maxLength + 2));
    return box;
}

} // namespace

SRecordTab::SRecordTab(ImageState& state, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), state_(state), dialogs_(dialogs) {
    setObjectName(QStringLiteral("SRecordTab"));
    // Both frames come first, because the layout and the two calls at the end use the widgets they
    // create.
    buildS3ToBinFrame();
    buildBinToS3Frame();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame18);
    layout->addWidget(Frame19);
    layout->addStretch(1);
    // Sets S3ConvertStop, without which the first press of the button could be taken for a stop.
    setS3ToBinIdle();
    // setChecked sends no clicked signal, so the handler is called here to disable the range boxes
    // for the preset choice.
    AllAddressOption_Click();
}

void SRecordTab::buildS3ToBinFrame() {
    Frame18 = Named<QGroupBox>("Frame18", QStringLiteral("S-record to binary"));
    OpenS3File = Named<QPushButton>("OpenS3File", QStringLiteral("Open S-record file"));
    Text1 = Named<QLineEdit>("Text1");
    AllAdd = Named<QRadioButton>("AllAdd", QStringLiteral("All addresses"));
    PartAdd = Named<QRadioButton>("PartAdd", QStringLiteral("Data only"));
    Label2 = Named<QLabel>("Label2", QStringLiteral("Fill byte"));
    Label3 = Named<QLabel>("Label3", QStringLiteral("0x"));
    Text3 = HexBox("Text3", 2, QStringLiteral("00"));
    ComS3ToBin = Named<QPushButton>("ComS3ToBin", QString::fromLatin1(kS3ToBinIdleCaption));
    ProgressBar3 = Named<QProgressBar>("ProgressBar3");
    Text2 = HexBox("Text2", 10, QString()); // "0x" and eight digits
    Text2->setReadOnly(true);
    // Radio buttons exclude one another within their parent, so this pair is independent of the
    // three in Frame19.
    AllAdd->setChecked(true);

    auto* column = new QVBoxLayout(Frame18);
    column->addLayout(Row({OpenS3File, Text1}));
    column->addLayout(Row({AllAdd, PartAdd, Label2, Label3, Text3, nullptr, ComS3ToBin}));
    column->addLayout(Row({ProgressBar3, Text2}));

    connect(OpenS3File, &QPushButton::clicked, this, &SRecordTab::OpenS3File_Click);
    connect(AllAdd, &QRadioButton::clicked, this, &SRecordTab::AllAdd_Click);
    connect(PartAdd, &QRadioButton::clicked, this, &SRecordTab::PartAdd_Click);
    connect(ComS3ToBin, &QPushButton::clicked, this, &SRecordTab::ComS3ToBin_Click);
}

void SRecordTab::buildBinToS3Frame() {
    Frame19 = Named<QGroupBox>("Frame19", QStringLiteral("Binary to S-record"));
    OpenBinFile = Named<QPushButton>("OpenBinFile", QStringLiteral("Open binary file"));
    Text19 = Named<QLineEdit>("Text19");
    AllAddressOption = Named<QRadioButton>("AllAddressOption", QStringLiteral("All addresses"));
    PartAddressOption =
        Named<QRadioButton>("PartAddressOption", QStringLiteral("Partial addresses"));
    FillDataOption = Named<QRadioButton>("FillDataOption", QStringLiteral("Fill data"));
    Label35 = Named<QLabel>("Label35", QStringLiteral("Start address"));
    Label5 = Named<QLabel>("Label5", QStringLiteral("0x"));
    // Text18 is the start address and Text17 the end, against the order of their numbers.
    Text18 = HexBox("Text18", 8, QString());
    Label36 = Named<QLabel>("Label36", QStringLiteral("End address"));
    Label33 = Named<QLabel>("Label33", QStringLiteral("0x"));
    Text17 = HexBox("Text17", 8, QString());
    Label37 = Named<QLabel>("Label37", QStringLiteral("Fill byte"));
    Label34 = Named<QLabel>("Label34", QStringLiteral("0x"));
    Text20 = HexBox("Text20", 2, QStringLiteral("00"));
    ComBinToS3 = Named<QPushButton>("ComBinToS3", QString::fromLatin1(kBinToS3Caption));
    AllAddressOption->setChecked(true);

    auto* column = new QVBoxLayout(Frame19);
    column->addLayout(Row({OpenBinFile, Text19}));
    column->addLayout(Row({AllAddressOption, PartAddressOption, FillDataOption, nullptr}));
    column->addLayout(Row({Label35, Label5, Text18, Label36, Label33, Text17, Label37, Label34,
                           Text20, nullptr, ComBinToS3}));

    connect(OpenBinFile, &QPushButton::clicked, this, &SRecordTab::OpenBinFile_Click);
    connect(AllAddressOption, &QRadioButton::clicked, this, &SRecordTab::AllAddressOption_Click);
    connect(PartAddressOption, &QRadioButton::clicked, this, &SRecordTab::PartAddressOption_Click);
    connect(FillDataOption, &QRadioButton::clicked, this, &SRecordTab::FillDataOption_Click);
    connect(ComBinToS3, &QPushButton::clicked, this, &SRecordTab::ComBinToS3_Click);
}

void SRecordTab::applyLanguage(const LanguageTexts& texts) {
    Frame18->setTitle(Caption(texts, "Frame18Name"));
    Frame19->setTitle(Caption(texts, "Frame19Name"));
    // ComS3ToBin is left out because its caption depends on the run, and ComBinToS3 keeps its
    // fixed one.
    SetCaptionsByName(texts, {OpenS3File, OpenBinFile, AllAdd, PartAdd, Label2, Label35, Label36,
                              Label37, AllAddressOption, FillDataOption, PartAddressOption});
    runningCaption_ = Caption(texts, "ComS3ToBin");
    if (!S3ConvertStop)
        ComS3ToBin->setText(runningCaption_);
    filter1_ = ToQt(CatalogueFilter(1, texts));
    filter3_ = ToQt(CatalogueFilter(3, texts));
}

// The open dialog starts in folder and remembers the chosen file's folder there.
void SRecordTab::openInto(QLineEdit* box, const QString& filter, std::string& folder) {
    const QString chosen = dialogs_.openFile(filter, ToQt(folder));
    // With no file chosen, the box and the remembered folder stay as they were.
    if (chosen.isEmpty())
        return;
    folder = FolderOf(ToStd(chosen));
    box->setText(chosen);
}

// ---- S-record file to binary file ----

void SRecordTab::OpenS3File_Click() {
    openInto(Text1, filter1_, state_.S3SavePath);
}

// The fill byte counts only for the output of all addresses.
void SRecordTab::setFillByteEnabled(bool enabled) {
    for (QWidget* widget : std::initializer_list<QWidget*>{Text3, Label2, Label3})
        widget->setEnabled(enabled);
}

void SRecordTab::AllAdd_Click() {
    setFillByteEnabled(true);
}

void SRecordTab::PartAdd_Click() {
    setFillByteEnabled(false);
}

void SRecordTab::stopS3ToBin() {
    if (S3ConvertStop)
        return;
    // Only a request: the run ends when onS3ToBinProgress next returns false, though the button
    // looks idle already.
    S3ConvertStop = true;
    ComS3ToBin->setText(QString::fromLatin1(kS3ToBinIdleCaption));
}

void SRecordTab::ComS3ToBin_Click() {
    // A press during a run always stops it, whatever Text1 holds by now.
    if (!S3ConvertStop) {
        stopS3ToBin();
        return;
    }
    if (Text1->text().isEmpty()) {
        dialogs_.showMessage(24);
        return;
    }
    // A run handles window events through processEvents, so a press after a stop can arrive while
    // the old run is still active. Starting then would nest a second run and clear the stop
    // request of the first.
    if (s3ToBinActive_)
        return;
    // Cleared before the run, because the progress callback would otherwise end it at its first
    // report.
    S3ConvertStop = false;
    ComS3ToBin->setText(runningCaption_);
    runS3ToBin();
}

void SRecordTab::runS3ToBin() {
    const std::string input = PathOf(Text1);
    if (FileNameOf(input).empty()) {
        // The click has already set the running state; without this reset the next press would
        // count as a stop.
        setS3ToBinIdle();
        return;
    }
    S3ToBinOptions options;
    options.mode = AllAdd->isChecked() ? S3ToBinMode::WithFill : S3ToBinMode::DataOnly;
    if (options.mode == S3ToBinMode::WithFill)
        options.fill = HexByteOf(Text3);

    Text2->clear();
    Text2->show();
    ProgressBar3->show();
    showS3ToBinProgress(0, QFileInfo(ToQt(input)).size());
    // An invalid timer makes the first report update the window at once instead of after 30 ms.
    sinceEvents_.invalidate();

    s3ToBinActive_ = true;
    // Blocks until the end, a failure or a stop. S3ToBin reports roughly every 64 KiB of input and
    // between the pieces of a long fill, and discards its output unless it succeeds.
    const ConvertResult result =
        S3ToBin(input, SiblingWithExtension(input, ".bin"), options,
                [this](std::int64_t done, std::int64_t total, std::uint32_t lastAddress) {
                    return onS3ToBinProgress(done, total, lastAddress);
                });
    s3ToBinActive_ = false;

    setS3ToBinIdle();
    // Only a complete conversion reports success; a stop or a failure (unreadable input, a
    // malformed record, a failed write) ends quietly with what was written so far.
    if (result.ok())
        dialogs_.showMessage(23);
}

bool SRecordTab::onS3ToBinProgress(std::int64_t done, std::int64_t total,
                                   std::uint32_t lastAddress) {
    if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= kEventIntervalMs) {
        showS3ToBinProgress(done, total);
        Text2->setText(QStringLiteral("0x") + ToQt(HexPad(lastAddress, 8)));
        // Runs the handlers of waiting events right here, including ComS3ToBin_Click, which is how
        // S3ConvertStop can change during a run.
        QCoreApplication::processEvents();
        // Restarted after the events, so that time spent in their handlers does not count towards
        // the interval.
        sinceEvents_.start();
    }
    return !S3ConvertStop;
}

void SRecordTab::showS3ToBinProgress(std::int64_t done, std::int64_t total) {
    const auto lines = [](std::int64_t bytes) {
        // The bar takes an int, hence the cap. Adding 1 keeps the maximum from being 0, which Qt
        // shows as a busy bar when the minimum is 0 too: 0 bytes give 1, 4600 bytes give 101.
        return static_cast<int>(std::min<std::int64_t>(bytes / kFullRecordLine + 1, INT_MAX));
    };
    ProgressBar3->setRange(0, lines(total));
    // QProgressBar ignores a value outside its range, so a count beyond the total is held at the
    // maximum; this can happen when the size was read as 0.
    ProgressBar3->setValue(std::min(lines(done), ProgressBar3->maximum()));
}

void SRecordTab::setS3ToBinIdle() {
    ProgressBar3->setValue(0);
    ProgressBar3->hide();
    Text2->hide();
    // Being idle and having a stop requested share this value. s3ToBinActive_ is left alone, so
    // call this only when no run is active.
    S3ConvertStop = true;
    ComS3ToBin->setText(QString::fromLatin1(kS3ToBinIdleCaption));
}

// ---- Binary file or fill range to S-record file ----

void SRecordTab::OpenBinFile_Click() {
    openInto(Text19, filter3_, state_.MobileFilePath);
}

void SRecordTab::setRangeEnabled(bool enabled) {
    // OpenBinFile is not in the list because a partial range needs both these boxes and a file.
    for (QWidget* widget : std::initializer_list<QWidget*>{Text17, Text18, Text20, Label5, Label33,
                                                           Label34, Label35, Label36, Label37})
        widget->setEnabled(enabled);
}

void SRecordTab::AllAddressOption_Click() {
    setRangeEnabled(false);
    OpenBinFile->setEnabled(true);
}

void SRecordTab::PartAddressOption_Click() {
    setRangeEnabled(true);
    OpenBinFile->setEnabled(true);
}

void SRecordTab::FillDataOption_Click() {
    setRangeEnabled(true);
    OpenBinFile->setEnabled(false);
}

void SRecordTab::ComBinToS3_Click() {
    BinToS3Options options;
    // One of the three radio buttons is checked, the first from the start, so when neither of the
    // first two is, the mode is FillData.
    options.mode = AllAddressOption->isChecked()    ? BinToS3Mode::AllAddresses
                   : PartAddressOption->isChecked() ? BinToS3Mode::PartialAddresses
                                                    : BinToS3Mode::FillData;
    options.fill = HexByteOf(Text20);

    if (options.mode != BinToS3Mode::AllAddresses) {
        if (Text18->text().isEmpty()) {
            dialogs_.showMessage(28);
            return;
        }
        if (Text17->text().isEmpty()) {
            dialogs_.showMessage(29);
            return;
        }
        const std::optional<std::uint32_t> start = HexAddressOf(Text18);
        const std::optional<std::uint32_t> end = HexAddressOf(Text17);
        if (!start || !end) // an address above 7FFFFFFF ends the conversion quietly
            return;
        // Equal addresses are refused too: 100 to 100 shows message 30, 100 to 101 passes.
        if (*end <= *start) {
            dialogs_.showMessage(30);
            return;
        }
        options.start = *start;
        options.end = *end;
    }

    std::string input;
    std::string output;
    if (options.mode == BinToS3Mode::FillData) {
        // With no input file to name the output after, the user picks it; leaving the dialog
        // without a choice changes nothing.
        const QString chosen = dialogs_.saveFile(filter1_, ToQt(state_.MobileFilePath));
        if (chosen.isEmpty())
            return;
        output = ToStd(chosen);
        state_.MobileFilePath = FolderOf(output);
    } else {
        input = PathOf(Text19);
        if (FileNameOf(input).empty()) {
            dialogs_.showMessage(31);
            return;
        }
        output = SiblingWithExtension(input, ".s3");
    }

    ConvertResult result;
    {
        // The block ends before the message, so that the busy cursor is gone when it appears. No
        // progress callback is passed, so the tab offers no stop in this direction.
        const BusyCursor busy;
        result = BinToS3(input, output, options);
    }
    // A missing or empty input, or a failed write, ends quietly; the writer's success message
    // comes only with a terminated file.
    if (result.ok())
        dialogs_.showMessage(10);
}

} // namespace vantrix

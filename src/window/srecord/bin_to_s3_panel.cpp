/*
 * Lets the user write an S-record file from a whole binary file, from a range of one, or from a
 * range filled with one byte. The radio buttons do two jobs: their slots enable the fields a
 * choice needs, and convert() reads the same buttons again to pick the engine's mode. convert()
 * checks the range first, then settles the output path, and only then calls BinToS3, so a refused
 * input touches no file. The conversion runs to its end inside the button's click, and its result
 * goes to the messages shared with the other panel.
 */
#include "window/srecord/bin_to_s3_panel.h"

#include "image/image_state.h"
#include "settings/message_catalogue.h"
#include "settings/settings.h"
#include "srecord/s3_convert.h"
#include "text/path_text.h"
#include "window/busy_cursor.h"
#include "window/captions.h"
#include "window/dialogs.h"
#include "window/file_choice.h"
#include "window/named_widgets.h"
#include "window/qt_text.h"
#include "window/srecord/conversion_fields.h"
#include "window/srecord/conversion_messages.h"
#include "window/srecord/srecord_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace vantrix {

namespace {

// The button keeps this caption in every language: applyLanguage leaves it out of its list.
constexpr auto kCaption = "bin->s3";

} // namespace

BinToS3Panel::BinToS3Panel(const ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
                           ConversionMessages& messages, QWidget* parent)
    : QGroupBox(QStringLiteral("Binary to S-record"), parent), state_(state), settings_(settings),
      dialogs_(dialogs), messages_(messages) {
    setObjectName(QString::fromLatin1(kBinToS3Frame));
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
    fillLabel_ = Named<QLabel>(kRangeFillCaption, QStringLiteral("Fill byte"));
    fillPrefix_ = Named<QLabel>(kRangeFillPrefix, QStringLiteral("0x"));
    fillBox_ = HexInputBox(kRangeFillBox, 2, QStringLiteral("00"));
    convertButton_ = Named<QPushButton>(kBinToS3Button, QString::fromLatin1(kCaption));
    // setChecked emits toggled but not clicked, and the slots below hang on clicked, so this line
    // alone would leave the range fields enabled. That is why the constructor ends by calling
    // allAddressesChosen() itself.
    allAddressesOption_->setChecked(true);

    auto* column = new QVBoxLayout(this);
    column->addLayout(Row({openBinButton_, binPathBox_}));
    column->addLayout(
        Row({allAddressesOption_, partialAddressesOption_, fillDataOption_, nullptr}));
    column->addLayout(Row({startLabel_, startPrefix_, startBox_, endLabel_, endPrefix_, endBox_,
                           fillLabel_, fillPrefix_, fillBox_, nullptr, convertButton_}));

    connect(openBinButton_, &QPushButton::clicked, this, &BinToS3Panel::chooseBinFile);
    connect(allAddressesOption_, &QRadioButton::clicked, this, &BinToS3Panel::allAddressesChosen);
    connect(partialAddressesOption_, &QRadioButton::clicked, this,
            &BinToS3Panel::partialAddressesChosen);
    connect(fillDataOption_, &QRadioButton::clicked, this, &BinToS3Panel::fillDataChosen);
    connect(convertButton_, &QPushButton::clicked, this, &BinToS3Panel::convert);
    allAddressesChosen();
}

void BinToS3Panel::applyLanguage(const LanguageTexts& texts) {
    setTitle(Caption(texts, "Frame19Name"));
    SetCaptionsByName(texts, {openBinButton_, startLabel_, endLabel_, fillLabel_,
                              allAddressesOption_, fillDataOption_, partialAddressesOption_});
    // Both filters are empty until the first call here; the dialogs opened later use the texts
    // kept from the last call.
    s3Filter_ = ToQt(CatalogueFilter(1, texts));
    binFilter_ = ToQt(CatalogueFilter(3, texts));
}

void BinToS3Panel::chooseBinFile() {
    // The save dialog of the fill mode uses the same folder setting, so each of the two starts
    // from the folder they share.
    OpenInto(dialogs_, binPathBox_, binFilter_, settings_.MobileFilePath);
}

void BinToS3Panel::setRangeEnabled(bool enabled) {
    // The fill byte goes with the two addresses, so it can also be edited for a partial range, and
    // convert() passes it on in every mode.
    SetEnabled({endBox_, startBox_, fillBox_, startPrefix_, endPrefix_, fillPrefix_, startLabel_,
                endLabel_, fillLabel_},
               enabled);
}

void BinToS3Panel::allAddressesChosen() {
    setRangeEnabled(false);
    openBinButton_->setEnabled(true);
}

void BinToS3Panel::partialAddressesChosen() {
    setRangeEnabled(true);
    openBinButton_->setEnabled(true);
}

void BinToS3Panel::fillDataChosen() {
    setRangeEnabled(true);
    // A fill range reads no input file. A path already in binPathBox_ stays there, unused, and
    // counts again once another option is chosen.
    openBinButton_->setEnabled(false);
}

void BinToS3Panel::convert() {
    BinToS3Options options;
    // Radio buttons with the same parent exclude each other, so when neither of the first two is
    // checked it is the third.
    options.mode = allAddressesOption_->isChecked()       ? BinToS3Mode::AllAddresses
                   : partialAddressesOption_->isChecked() ? BinToS3Mode::PartialAddresses
                                                          : BinToS3Mode::FillData;
    options.fill = HexByteOf(fillBox_);

    // For the whole file the addresses are not looked at, so text left in the disabled boxes
    // cannot block the conversion.
    if (options.mode != BinToS3Mode::AllAddresses) {
        // An empty box gets a message of its own, because the error further down speaks of an
        // address that is too large.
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
            // When both addresses fail, the start is the one named: with 80000000 and 90000000 the
            // text without a language entry is "0x80000000 > 0x7FFFFFFF".
            const std::string address = ToStd((start ? endBox_ : startBox_)->text());
            messages_.showError("ConvertAddressBoxStr", {address},
                                "0x" + address + " > 0x7FFFFFFF");
            return;
        }
        // Equal addresses are refused too: 1000 to 1000 ends here, 1000 to 1001 goes on.
        if (*end <= *start) {
            dialogs_.showMessage(Message::EndNotAboveStart);
            return;
        }
        options.start = *start;
        options.end = *end;
    }

    std::string input;
    std::string output;
    // With no input to name the output after, the user picks the file; input stays empty, and an
    // empty choice ends the conversion without a message.
    if (options.mode == BinToS3Mode::FillData) {
        output = SaveFileIn(dialogs_, s3Filter_, settings_.MobileFilePath);
        if (output.empty())
            return;
    } else {
        input = PathOf(binPathBox_);
        // Covers an empty box as well as a path that ends in a folder.
        if (FileNameOf(input).empty()) {
            dialogs_.showMessage(Message::NoBinaryFileChosen);
            return;
        }
        output = SiblingWithExtension(input, ".s3");
        // An input that itself ends in .s3 would be its own output; this is where it gets refused.
        if (!messages_.mayWrite(output, input))
            return;
    }

    // Declared outside the block so that it outlives the busy cursor, which must be gone before a
    // message box waits for the user.
    ConvertResult result;
    {
        const BusyCursor busy;
        result = BinToS3(input, output, options, {}, {state_.ImagePath});
    }
    // The writer's success message comes only with a terminated file.
    if (result.ok())
        messages_.showDone(Message::S3FileWritten, output);
    else
        messages_.showFailure(result, input, output, Direction::BinToS3);
}

} // namespace vantrix

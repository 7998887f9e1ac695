#pragma once
// The S-record tab: S-record file to binary file (with holes filled, or the data only), and
// binary file or fill range to S-record file. The conversions themselves are the engine's
// (srecord/s3_convert.h); this tab reads its widgets, picks the paths and shows the messages.

#include "settings/language_texts.h"
#include "settings/message_catalogue.h"
#include "srecord/s3_convert.h"
#include "window/event_pacer.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vantrix {

class Dialogs;
struct ImageState;
struct WorkbenchSettings;

class SRecordTab : public QWidget {
    Q_OBJECT
public:
    SRecordTab(ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
               QWidget* parent = nullptr);

    // Captions of the "SSTab4" keys, the running caption of the conversion button and the dialog
    // filters.
    void applyLanguage(const LanguageTexts& texts);

    // True while an S-record to binary conversion runs (its button then stops it).
    bool s3ToBinRunning() const { return !s3ToBinStopped_; }
    // Asks a running conversion to stop after its current record, as a press of its button
    // does; nothing when none runs.
    void stopS3ToBin();

    // S-record file to binary file.
    void chooseS3File();
    void withFillChosen();
    void dataOnlyChosen();
    void startOrStopS3ToBin();

    // Binary file or fill range to S-record file.
    void chooseBinFile();
    void allAddressesChosen();
    void partialAddressesChosen();
    void fillDataChosen();
    void convertBinToS3();

private:
    void buildS3ToBinFrame();
    void buildBinToS3Frame();
    void openInto(QLineEdit* box, const QString& filter, std::string& folder);
    void setFillByteEnabled(bool enabled);
    void runS3ToBin();
    bool onS3ToBinProgress(std::int64_t done, std::int64_t total,
                           std::optional<std::uint32_t> lastAddress);
    void showS3ToBinProgress(std::int64_t done, std::int64_t total);
    void setS3ToBinIdle();
    void setRangeEnabled(bool enabled);
    // Whether output may be written: never over input or the open image (a box says why), and
    // over another existing file only when the user says so. Asked before anything is read.
    bool mayWrite(const std::string& output, const std::string& input);
    // The done box of a conversion, naming the file written.
    void showDone(Message message, const std::string& output);

    enum class Direction { S3ToBin, BinToS3 };
    // The error box of a failed conversion, naming the file and the reason; nothing for a
    // stop the user asked for.
    void showFailure(const ConvertResult& result, const std::string& input,
                     const std::string& output, Direction direction);
    // The error box with the language text of key, its %1, %2... filled with values. A
    // language file written before the key existed holds it empty: withoutText, in no
    // language's words, then keeps the box from showing nothing.
    void showError(const char* key, std::initializer_list<std::string_view> values,
                   const std::string& withoutText);

    ImageState& state_;
    WorkbenchSettings& settings_; // the folders its dialogs start in
    Dialogs& dialogs_;

    QGroupBox* s3ToBinFrame_ = nullptr;
    QPushButton* openS3Button_ = nullptr;
    QLineEdit* s3PathBox_ = nullptr;
    QRadioButton* withFillOption_ = nullptr;
    QRadioButton* dataOnlyOption_ = nullptr;
    QLabel* fillByteLabel_ = nullptr;
    QLabel* fillBytePrefix_ = nullptr;
    QLineEdit* fillByteBox_ = nullptr;
    QPushButton* s3ToBinButton_ = nullptr;
    QProgressBar* s3ToBinProgress_ = nullptr;
    QLineEdit* lastAddressBox_ = nullptr;
    QLabel* s3ToBinStatus_ = nullptr; // what became of the last run when it was stopped

    QGroupBox* binToS3Frame_ = nullptr;
    QPushButton* openBinButton_ = nullptr;
    QLineEdit* binPathBox_ = nullptr;
    QRadioButton* allAddressesOption_ = nullptr;
    QRadioButton* partialAddressesOption_ = nullptr;
    QRadioButton* fillDataOption_ = nullptr;
    QLabel* startLabel_ = nullptr; // start address caption, then startPrefix_ "0x" and startBox_
    QLabel* startPrefix_ = nullptr;
    QLineEdit* startBox_ = nullptr;
    QLabel* endLabel_ = nullptr; // end address caption, then endPrefix_ "0x" and endBox_
    QLabel* endPrefix_ = nullptr;
    QLineEdit* endBox_ = nullptr;
    QLabel* rangeFillLabel_ =
        nullptr; // fill byte caption, then rangeFillPrefix_ "0x" and rangeFillBox_
    QLabel* rangeFillPrefix_ = nullptr;
    QLineEdit* rangeFillBox_ = nullptr;
    QPushButton* binToS3Button_ = nullptr;

    // True while no S-record to binary conversion runs, and as soon as the user asked the
    // running one to stop.
    bool s3ToBinStopped_ = true;
    // True while S3ToBin is on the stack, which outlasts s3ToBinStopped_ by the unwinding of a
    // stopped run: a press in that moment must not start a second run on the same files.
    bool s3ToBinActive_ = false;
    EventPacer events_; // events during a conversion

    LanguageTexts texts_;    // of the language applied last, for the error boxes
    QString runningCaption_; // language text ComS3ToBin
    QString s3Filter_;       // S-record files
    QString binFilter_;      // binary files
};

} // namespace vantrix

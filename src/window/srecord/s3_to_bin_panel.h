#pragma once
// S-record file to binary file (frame Frame18): the file, a memory image with its holes filled
// or the data only, and the conversion's start/stop button, progress, last address and status.
// The conversion itself is the engine's (srecord/s3_convert.h).

#include "settings/language_texts.h"
#include "window/long_job.h"

#include <QGroupBox>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vantrix {

class ConversionMessages;
class Dialogs;
struct ImageState;
struct WorkbenchSettings;

class S3ToBinPanel : public QGroupBox {
    Q_OBJECT
public:
    S3ToBinPanel(const ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
                 ConversionMessages& messages, QWidget* parent = nullptr);

    // Captions of the "SSTab4" keys, the running caption of the button and the dialog filter.
    void applyLanguage(const LanguageTexts& texts);

    // True while a conversion runs (its button then stops it).
    bool running() const { return job_.runs(); }

    void chooseS3File();
    void withFillChosen();
    void dataOnlyChosen();
    void startOrStop();

private:
    void setFillByteEnabled(bool enabled);
    void run();
    bool onProgress(std::int64_t done, std::int64_t total,
                    std::optional<std::uint32_t> lastAddress);

    const ImageState& state_;
    WorkbenchSettings& settings_; // the folder its dialog starts in
    Dialogs& dialogs_;
    ConversionMessages& messages_;

    QPushButton* openS3Button_ = nullptr;
    QLineEdit* s3PathBox_ = nullptr;
    QRadioButton* withFillOption_ = nullptr;
    QRadioButton* dataOnlyOption_ = nullptr;
    QLabel* fillByteLabel_ = nullptr;
    QLabel* fillBytePrefix_ = nullptr;
    QLineEdit* fillByteBox_ = nullptr;
    QPushButton* convertButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLineEdit* lastAddressBox_ = nullptr;
    QLabel* status_ = nullptr; // what became of the last run when it was stopped

    LongJob job_{this}; // the conversion

    QString runningCaption_; // language text ComS3ToBin
    QString s3Filter_;       // S-record files
};

} // namespace vantrix

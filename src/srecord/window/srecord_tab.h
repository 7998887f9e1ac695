#pragma once
// The S-record tab: S-record file to binary file (with holes filled, or the data only), and
// binary file or fill range to S-record file. The conversions themselves are the engine's
// (srecord/s3_convert.h); this tab reads its widgets, picks the paths and shows the messages.

#include "srecord/s3_convert.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vantrix {

class Dialogs;
class LanguageTexts;
struct ImageState;

class SRecordTab : public QWidget {
    Q_OBJECT
public:
    SRecordTab(ImageState& state, Dialogs& dialogs, QWidget* parent = nullptr);

    // Captions of the "SSTab4" keys, the running caption of ComS3ToBin and the dialog filters.
    void applyLanguage(const LanguageTexts& texts);

    // True while an S-record to binary conversion runs (ComS3ToBin then stops it).
    bool s3ToBinRunning() const { return !S3ConvertStop; }
    // Asks a running conversion to stop after its current record, as a press of ComS3ToBin
    // does; nothing when none runs.
    void stopS3ToBin();

    // S-record file to binary file.
    void OpenS3File_Click();
    void AllAdd_Click();
    void PartAdd_Click();
    void ComS3ToBin_Click();

    // Binary file or fill range to S-record file.
    void OpenBinFile_Click();
    void AllAddressOption_Click();
    void PartAddressOption_Click();
    void FillDataOption_Click();
    void ComBinToS3_Click();

private:
    void buildS3ToBinFrame();
    void buildBinToS3Frame();
    void openInto(QLineEdit* box, const QString& filter, std::string& folder);
    void setFillByteEnabled(bool enabled);
    void runS3ToBin();
    bool onS3ToBinProgress(std::int64_t done, std::int64_t total, std::uint32_t lastAddress);
    void showS3ToBinProgress(std::int64_t done, std::int64_t total);
    void setS3ToBinIdle();
    void setRangeEnabled(bool enabled);

    ImageState& state_;
    Dialogs& dialogs_;

    QGroupBox* Frame18 = nullptr;
    QPushButton* OpenS3File = nullptr;
    QLineEdit* Text1 = nullptr;
    QRadioButton* AllAdd = nullptr;
    QRadioButton* PartAdd = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* ComS3ToBin = nullptr;
    QProgressBar* ProgressBar3 = nullptr;
    QLineEdit* Text2 = nullptr;

    QGroupBox* Frame19 = nullptr;
    QPushButton* OpenBinFile = nullptr;
    QLineEdit* Text19 = nullptr;
    QRadioButton* AllAddressOption = nullptr;
    QRadioButton* PartAddressOption = nullptr;
    QRadioButton* FillDataOption = nullptr;
    QLabel* Label35 = nullptr; // start address caption, then Label5 "0x" and Text18
    QLabel* Label5 = nullptr;
    QLineEdit* Text18 = nullptr;
    QLabel* Label36 = nullptr; // end address caption, then Label33 "0x" and Text17
    QLabel* Label33 = nullptr;
    QLineEdit* Text17 = nullptr;
    QLabel* Label37 = nullptr; // fill byte caption, then Label34 "0x" and Text20
    QLabel* Label34 = nullptr;
    QLineEdit* Text20 = nullptr;
    QPushButton* ComBinToS3 = nullptr;

    // True while no S-record to binary conversion runs, and as soon as the user asked the
    // running one to stop.
    bool S3ConvertStop = true;
    // True while S3ToBin is on the stack, which outlasts S3ConvertStop by the unwinding of a
    // stopped run: a press in that moment must not start a second run on the same files.
    bool s3ToBinActive_ = false;
    QElapsedTimer sinceEvents_; // throttles the event processing of the progress callback

    QString runningCaption_; // language text ComS3ToBin
    QString filter1_;        // S-record files
    QString filter3_;        // binary files
};

} // namespace vantrix

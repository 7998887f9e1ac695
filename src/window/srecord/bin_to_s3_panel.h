#pragma once
// Binary file or fill range to S-record file (frame Frame19): the whole file, a range of it, or
// a range of one fill byte, and the button that writes it. The conversion itself is the
// engine's (srecord/s3_convert.h).

#include "settings/language_texts.h"

#include <QGroupBox>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantrix {

class ConversionMessages;
class Dialogs;
struct ImageState;
struct WorkbenchSettings;

class BinToS3Panel : public QGroupBox {
    Q_OBJECT
public:
    BinToS3Panel(const ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
                 ConversionMessages& messages, QWidget* parent = nullptr);

    // Captions of the "SSTab4" keys and the dialog filters.
    void applyLanguage(const LanguageTexts& texts);

    void chooseBinFile();
    void allAddressesChosen();
    void partialAddressesChosen();
    void fillDataChosen();
    void convert();

private:
    void setRangeEnabled(bool enabled);

    const ImageState& state_;
    WorkbenchSettings& settings_; // the folder its dialogs start in
    Dialogs& dialogs_;
    ConversionMessages& messages_;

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
    QLabel* fillLabel_ = nullptr; // fill byte caption, then fillPrefix_ "0x" and fillBox_
    QLabel* fillPrefix_ = nullptr;
    QLineEdit* fillBox_ = nullptr;
    QPushButton* convertButton_ = nullptr;

    QString s3Filter_;  // S-record files
    QString binFilter_; // binary files
};

} // namespace vantrix

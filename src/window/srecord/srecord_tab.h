#pragma once
// The S-record tab: S-record file to binary file (with holes filled, or the data only) above,
// binary file or fill range to S-record file below, each a panel of its own; both tell the user
// what became of a conversion with the same messages.

#include "settings/language_texts.h"
#include "window/srecord/conversion_messages.h"

#include <QWidget>

namespace vantrix {

class BinToS3Panel;
class Dialogs;
class S3ToBinPanel;
struct ImageState;
struct WorkbenchSettings;

class SRecordTab : public QWidget {
    Q_OBJECT
public:
    SRecordTab(ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
               QWidget* parent = nullptr);

    // Captions of the "SSTab4" keys, the running caption of the conversion button, the dialog
    // filters and the texts of the messages.
    void applyLanguage(const LanguageTexts& texts);

private:
    ConversionMessages messages_;
    S3ToBinPanel* s3ToBin_ = nullptr;
    BinToS3Panel* binToS3_ = nullptr;
};

} // namespace vantrix

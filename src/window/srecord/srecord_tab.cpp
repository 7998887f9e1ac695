/*
 * Stacks the two conversion panels and gives both the same ConversionMessages object, held here by
 * value and used by them through references. A language change is passed on to the messages and to
 * each panel.
 */
#include "window/srecord/srecord_tab.h"

#include "window/srecord/bin_to_s3_panel.h"
#include "window/srecord/s3_to_bin_panel.h"
#include "window/srecord/srecord_controls.h"

#include <QVBoxLayout>

namespace vantrix {

SRecordTab::SRecordTab(ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
                       QWidget* parent)
    : QWidget(parent), messages_(dialogs, state) {
    setObjectName(QString::fromLatin1(kSRecordTab));
    // Created without a parent; adding the panels to the layout below makes the tab their owner.
    s3ToBin_ = new S3ToBinPanel(state, settings, dialogs, messages_);
    binToS3_ = new BinToS3Panel(state, settings, dialogs, messages_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(s3ToBin_);
    layout->addWidget(binToS3_);
    layout->addStretch(1);
}

void SRecordTab::applyLanguage(const LanguageTexts& texts) {
    messages_.applyLanguage(texts);
    s3ToBin_->applyLanguage(texts);
    binToS3_->applyLanguage(texts);
}

} // namespace vantrix

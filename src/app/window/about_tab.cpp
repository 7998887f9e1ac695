/*
 * Stacks a fixed-size picture area and two centred labels in one frame. The language supplies the
 * caption of the first label, and setHomepage supplies the text of the second.
 */
#include "app/window/about_tab.h"

#include "app/window/captions.h"
#include "app/window/named_widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vantrix {

AboutTab::AboutTab(QWidget* parent) : QWidget(parent) {
    Frame3 = Named<QGroupBox>("Frame3");
    Picture1 = Named<QWidget>("Picture1");
    // At 15 twips to the pixel this is 609 x 337 pixels.
    Picture1->setFixedSize(9135 / 15, 5055 / 15);
    Label15 = Named<QLabel>("Label15", tr("Homepage:"));
    Label16 = Named<QLabel>("Label16");
    Label16->setStyleSheet(QStringLiteral("color: blue"));
    Label16->setCursor(Qt::PointingHandCursor);

    auto* frameLayout = new QVBoxLayout(Frame3);
    frameLayout->addWidget(Picture1, 0, Qt::AlignHCenter);
    frameLayout->addWidget(Label15, 0, Qt::AlignHCenter);
    frameLayout->addWidget(Label16, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame3);
}

void AboutTab::setHomepage(const QString& address) {
    Label16->setText(address);
}

void AboutTab::applyLanguage(const LanguageTexts& texts) {
    // Label16 is left out because it shows an address, which a change of language must not
    // replace.
    Label15->setText(Caption(texts, "Label15"));
}

} // namespace vantrix

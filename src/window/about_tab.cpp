/*
 * Builds the about tab and runs its scrolling credits and homepage link. The credit labels are
 * made once and stay hidden until startCredits parks them below the area and starts the timer; on
 * each tick scrollCredits places them anew from scrolled_, until stopCredits halts the timer and
 * hides them. Lengths are kept in twips and become pixels only when a widget is placed or sized. A
 * click on the link, caught by eventFilter, merely emits a signal, so opening the address is left
 * to the receiver.
 */
#include "window/about_tab.h"

#include "settings/settings.h"
#include "window/about_controls.h"
#include "window/captions.h"
#include "window/named_widgets.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace vantrix {

namespace {

// Chinese first, then the same in English; " " keeps an empty line's place.
constexpr const char* kCredits[AboutTab::kLineCount] = {
    "VANTRIX 手机固件工作台 2026",
    "作者：VANTRIX 项目及其开发者",
    "发布日期：2026年12月18日",
    " ",
    "谨以此程序献给所有",
    "让旧手机继续使用下去的人",
    " ",
    "感谢手机改机社区的朋友们：",
    "你们分享固件知识，",
    "耐心测试，报告问题，",
    "并提出宝贵的建议",
    " ",
    " ",
    "VANTRIX Handset Firmware Workbench 2026",
    "By the VANTRIX project and its developers",
    "Released 2026/12/18",
    " ",
    "Dedicated to everyone who keeps",
    "old handsets alive and in use",
    " ",
    "Thanks to the handset modding community",
    "for sharing firmware knowledge,",
    "for testing and reporting faults,",
    "and for every good suggestion",
};

// Rounds to the nearest pixel: 375 twips give 25, and 400 give 27 from 26.67.
int Pixels(int twips) {
    return static_cast<int>(std::nearbyint(twips / 15.0));
}

} // namespace

AboutTab::AboutTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(kAboutTab));
    frame_ = Named<QGroupBox>(kAboutFrame);
    creditsArea_ = Named<QWidget>(kCreditsArea);
    creditsArea_->setFixedSize(Pixels(kAreaWidth), Pixels(kAreaHeight));
    creditsArea_->setAutoFillBackground(true);
    QPalette areaColours = creditsArea_->palette();
    areaColours.setColor(QPalette::Window, Qt::white);
    creditsArea_->setPalette(areaColours);

    for (int i = 0; i < kLineCount; ++i) {
        // The lines form one control array: they share the name and keep their order.
        QLabel* line = Named<QLabel>(kCreditLine, QString::fromUtf8(kCredits[i]), creditsArea_);
        line->setAlignment(Qt::AlignCenter);
        line->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); background: transparent"));
        QFont font = line->font();
        font.setPointSize(12);
        line->setFont(font);
        line->hide();
        lines_[i] = line;
    }
    scrollTimer_ = new QTimer(this);
    scrollTimer_->setObjectName(QString::fromLatin1(kCreditsTimer));
    scrollTimer_->setInterval(kTickMs);
    connect(scrollTimer_, &QTimer::timeout, this, &AboutTab::scrollCredits);

    homepageCaption_ = Named<QLabel>(kHomepageCaption, tr("Homepage:"));
    homepageLink_ = Named<QLabel>(kHomepageLink);
    // The address comes from the settings file: never read it as markup.
    homepageLink_->setTextFormat(Qt::PlainText);
    homepageLink_->setStyleSheet(QStringLiteral("color: blue"));
    homepageLink_->setCursor(Qt::PointingHandCursor);
    homepageLink_->installEventFilter(this);
    // An empty address fails the checks, which gives the link the default until a caller sets
    // another.
    setHomepage(QString());

    auto* frameLayout = new QVBoxLayout(frame_);
    frameLayout->addWidget(creditsArea_, 0, Qt::AlignHCenter);
    frameLayout->addWidget(homepageCaption_, 0, Qt::AlignHCenter);
    frameLayout->addWidget(homepageLink_, 0, Qt::AlignHCenter);
    frameLayout->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
}

// Only this caption changes with the language: the credits carry both languages and the link shows
// an address.
void AboutTab::applyLanguage(const LanguageTexts& texts) {
    homepageCaption_->setText(Caption(texts, kHomepageCaption));
}

void AboutTab::setHomepage(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const bool web =
        url.isValid() && !url.host().isEmpty() &&
        (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
    homepage_ = web ? url : QUrl(QString::fromLatin1(kDefaultHomepage));
    homepageLink_->setText(homepage_.toString());
}

// Centres the line: (9135 - 8775) / 2 is 180 twips, or 12 pixels from the left. The lines are in
// no layout, which would override this geometry.
void AboutTab::placeLine(QLabel* line, int topTwips) {
    line->setGeometry(Pixels((kAreaWidth - kLineWidth) / 2), Pixels(topTwips), Pixels(kLineWidth),
                      Pixels(kLineHeight));
}

void AboutTab::startCredits() {
    scrolled_ = 0;
    for (QLabel* line : lines_) {
        // Out of sight at 5430 twips, below the area's 5055, since the first tick comes only 150
        // ms later.
        placeLine(line, kAreaHeight + kLineHeight);
        line->show();
    }
    scrollTimer_->start();
}

void AboutTab::stopCredits() {
    scrollTimer_->stop();
    for (QLabel* line : lines_)
        line->hide();
}

void AboutTab::scrollCredits() {
    scrolled_ += kStep;
    for (int i = 0; i < kLineCount; ++i)
        placeLine(lines_[i], kAreaHeight - scrolled_ + kLineSpacing * i);
    const int lastTop = kAreaHeight - scrolled_ + kLineSpacing * (kLineCount - 1);
    // The last line's top is 14255 - scrolled_, so the cycle ends when scrolled_ reaches 14500, at
    // the 290th tick.
    if (lastTop < -200) {
        for (QLabel* line : lines_)
            placeLine(line, kAreaHeight + kLineHeight);
        scrolled_ = 0;
    }
}

void AboutTab::setLinkHover(bool hover) {
    QFont font = homepageLink_->font();
    font.setUnderline(hover);
    homepageLink_->setFont(font);
}

bool AboutTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == homepageLink_) {
        switch (event->type()) {
        case QEvent::Enter:
            setLinkHover(true);
            break;
        case QEvent::Leave:
            setLinkHover(false);
            break;
        case QEvent::MouseButtonRelease: {
            // A click is a left press released over the link, as with a push button.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Qt sends the release to the widget that was pressed even when the pointer has left
            // it, hence the test against the label's rectangle.
            if (mouse->button() == Qt::LeftButton &&
                homepageLink_->rect().contains(mouse->position().toPoint()))
                emit homepageClicked();
            break;
        }
        default:
            break;
        }
    }
    // Passed on in every case, so the label still handles the events itself.
    return QWidget::eventFilter(watched, event);
}

} // namespace vantrix

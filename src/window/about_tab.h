#pragma once
// The about tab: credit lines scrolling up through a framed area while the tab is current,
// and the homepage link below them.

#include "settings/language_texts.h"

#include <QUrl>
#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QTimer;

namespace vantrix {

class AboutTab : public QWidget {
    Q_OBJECT
public:
    // Lengths of the credits area in twips (15 twips make one pixel).
    static constexpr int kAreaWidth = 9135;
    static constexpr int kAreaHeight = 5055;
    static constexpr int kLineWidth = 8775;
    static constexpr int kLineHeight = 375;
    static constexpr int kLineSpacing = 400;
    static constexpr int kStep = 50; // twips the lines rise per tick
    static constexpr int kTickMs = 150;
    static constexpr int kLineCount = 24;

    explicit AboutTab(QWidget* parent = nullptr);

    void applyLanguage(const LanguageTexts& texts);
    // The address the link shows and opens. Only a web address (http or https with a host)
    // is taken; anything else falls back to the project's default homepage.
    void setHomepage(const QString& address);
    const QUrl& homepage() const { return homepage_; }

    // The tab became current: the lines start below the area and the timer runs.
    void startCredits();
    // The tab was left: the timer stops and the lines are hidden.
    void stopCredits();
    // One tick of the timer: every line rises; once the last has passed the top, all of
    // them go back below the area and the cycle starts again.
    void scrollCredits();
    // Twips scrolled since the cycle started.
    int scrolledTwips() const { return scrolled_; }

signals:
    void homepageClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeLine(QLabel* line, int topTwips);
    void setLinkHover(bool hover);

    QGroupBox* frame_ = nullptr;
    QWidget* creditsArea_ = nullptr;
    std::array<QLabel*, kLineCount> lines_{};
    QTimer* scrollTimer_ = nullptr;
    int scrolled_ = 0;
    QLabel* homepageCaption_ = nullptr;
    QLabel* homepageLink_ = nullptr;
    QUrl homepage_;
};

} // namespace vantrix

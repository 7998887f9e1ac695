// The about tab: the credits scroll only while the tab is current and start from the bottom
// each time it is entered; the Help menu opens the language's help page or says it is
// missing; the homepage comes from the settings and only a web address is handed on.
#include "settings/settings.h"
#include "shell_fixture.h"
#include "window/about_controls.h"
#include "window/about_tab.h"
#include "window/main_window_controls.h"

#include <QEnterEvent>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace vantrix::test {
namespace {

constexpr int kAboutIndex = 4;

int Pixels(int twips) {
    return static_cast<int>(std::nearbyint(twips / 15.0));
}

class AboutTabTest : public ShellTest {
protected:
    AboutTab* about() const { return widget<AboutTab>(kAboutTab); }
    QTimer* timer() const { return widget<QTimer>(kCreditsTimer); }
    QList<QLabel*> lines() const {
        return widget<QWidget>(kCreditsArea)->findChildren<QLabel*>(kCreditLine);
    }
    QList<int> tops() const {
        QList<int> result;
        for (const QLabel* line : lines())
            result << line->y();
        return result;
    }
    void tick(int times) {
        for (int i = 0; i < times; ++i)
            about()->scrollCredits();
    }
    // Every line where the running cycle puts it after scrolled twips.
    void expectScrolledBy(int scrolled) const {
        const QList<QLabel*> all = lines();
        for (int i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(all[i]->y(), Pixels(AboutTab::kAreaHeight - scrolled + 400 * i));
        }
    }
    void expectAllBelowTheArea() const {
        for (const QLabel* line : lines()) {
            EXPECT_TRUE(line->isVisibleTo(window.get()));
            EXPECT_EQ(line->geometry(), QRect(12, Pixels(5055 + 375), 585, 25));
        }
    }
};

TEST_F(AboutTabTest, CreditsRunOnlyWhileTheTabIsCurrentAndRestartFromTheBottom) {
    start();
    window->show();
    ASSERT_EQ(lines().size(), 24);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 150);

    tabs()->setCurrentIndex(kAboutIndex);
    EXPECT_TRUE(timer()->isActive());
    expectAllBelowTheArea();
    // The real timer moves the lines.
    const QList<int> entered = tops();
    EXPECT_TRUE(QTest::qWaitFor([&] { return tops() != entered; }, 5000));

    tick(20);
    const int scrolled = about()->scrolledTwips();
    EXPECT_GE(scrolled, 20 * 50);
    expectScrolledBy(scrolled);

    tabs()->setCurrentIndex(3);
    EXPECT_FALSE(timer()->isActive());
    for (const QLabel* line : lines())
        EXPECT_FALSE(line->isVisibleTo(window.get()));
    const QList<int> left = tops();
    QTest::qWait(400);
    EXPECT_EQ(tops(), left);

    // Entering again starts over, not where the last visit stopped.
    tabs()->setCurrentIndex(kAboutIndex);
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(about()->scrolledTwips(), 0);
    expectAllBelowTheArea();
    tick(1);
    expectScrolledBy(50);
}

TEST_F(AboutTabTest, TheCycleRestartsOnceTheLastLinePassesTheTop) {
    start();
    tabs()->setCurrentIndex(kAboutIndex);
    timer()->stop(); // the ticks below are driven by hand

    // Tick 289: the last line is at -195 twips, still inside the cycle.
    tick(289);
    EXPECT_EQ(about()->scrolledTwips(), 289 * 50);
    expectScrolledBy(289 * 50);
    EXPECT_EQ(lines().back()->y(), Pixels(-195));

    // Tick 290 takes it to -245: every line goes back below the area.
    tick(1);
    EXPECT_EQ(about()->scrolledTwips(), 0);
    expectAllBelowTheArea();

    // And the next tick is the first of a new cycle: line 1 rises from the bottom edge.
    tick(1);
    expectScrolledBy(50);
}

TEST_F(AboutTabTest, WithoutADesktopProgramHelpAndHomepageSaySoNamingWhat) {
    QDir().mkpath(folder.file("help"));
    writeFile("help/Page.html", "<html></html>");
    LanguageContent texts = EnglishTexts();
    texts["String"]["HelpStr"] = "help/Page.html";
    texts["String"]["NoHandlerStr"] = "Nothing opens %1.";
    writeLanguage("English.ini", texts);
    writeLanguage("Chinese.ini", texts);
    start();
    dialogs.handlerFound = false;
    action(kHelpEntry)->trigger();
    action(kHomepageEntry)->trigger();
    ASSERT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(dialogs.errors[0], "Nothing opens " + folder.file("help/Page.html") + ".");
    EXPECT_EQ(dialogs.errors[1], QStringLiteral("Nothing opens https://vantrix.example/."));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(AboutTabTest, HelpOpensTheLanguagesPageOrShowsMessage33) {
    // A page beside the program's folder, named after it so that no other test meets it.
    const std::string outside = "../" + ToStd(QFileInfo(folder.path()).fileName()) + ".html";
    struct Case {
        std::string helpName;
        bool opens;
    };
    const Case cases[] = {
        {"help/Page.html", true},
        {"help/Missing.html", false},
        {"", false},
        {outside, false}, // exists, but not in the program's folder
    };
    QDir().mkpath(folder.file("help"));
    writeFile("help/Page.html", "<html></html>");
    writeFile(outside, "<html></html>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.helpName);
        // Whichever language the first start picks names the page.
        for (auto [name, texts] :
             {std::pair{"English.ini", EnglishTexts()}, std::pair{"Chinese.ini", ChineseTexts()}}) {
            texts["String"]["HelpStr"] = c.helpName;
            writeLanguage(name, texts);
        }
        dialogs = ScriptedDialogs();
        start();
        action(kHelpEntry)->trigger();
        if (c.opens) {
            EXPECT_TRUE(dialogs.messages.empty());
            ASSERT_EQ(dialogs.opened.size(), 1);
            EXPECT_EQ(dialogs.opened.front(),
                      QUrl::fromLocalFile(folder.file(QStringLiteral("help/Page.html"))));
        } else {
            EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::HelpFileMissing});
            EXPECT_TRUE(dialogs.opened.empty());
        }
        closeForGood();
    }
    QFile::remove(folder.file(Q(outside)));
}

TEST_F(AboutTabTest, HomepageFromTheSettingsOpensFromTheMenuAndTheLink) {
    struct Case {
        const char* setting; // nullptr: no Options section
        const char* opened;
    };
    const Case cases[] = {
        {nullptr, kDefaultHomepage},
        {"", kDefaultHomepage},
        {"https://example.org/vantrix/", "https://example.org/vantrix/"},
        {"http://example.org/", "http://example.org/"},
        // Not a web address: a local file or program must not reach the default handler.
        {"file:///bin/sh", kDefaultHomepage},
        {"/usr/bin/xterm", kDefaultHomepage},
        {"javascript:alert(1)", kDefaultHomepage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(unset)");
        QFile::remove(folder.iniPath());
        if (c.setting)
            writeFile("vantrix.ini", std::string("[Options]\r\nHomepage=") + c.setting + "\r\n");
        dialogs = ScriptedDialogs();
        start();
        window->show();
        tabs()->setCurrentIndex(kAboutIndex);
        auto* link = widget<QLabel>(kHomepageLink);
        EXPECT_EQ(link->text(), QString::fromLatin1(c.opened));

        action(kHomepageEntry)->trigger();
        QTest::mouseClick(link, Qt::LeftButton);
        const QList<QUrl> expected(2, QUrl(QString::fromLatin1(c.opened)));
        EXPECT_EQ(dialogs.opened, expected);
        closeForGood();
    }
}

TEST_F(AboutTabTest, TheLinkIsUnderlinedWhileThePointerIsOverIt) {
    start();
    window->show();
    tabs()->setCurrentIndex(kAboutIndex);
    auto* link = widget<QLabel>(kHomepageLink);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(link->font().underline());

    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(link, &enter);
    EXPECT_TRUE(link->font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->font().underline());

    // A press that ends outside the link is not a click.
    QSignalSpy clicked(about(), &AboutTab::homepageClicked);
    QTest::mousePress(link, Qt::LeftButton);
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_TRUE(dialogs.opened.empty());
}

} // namespace
} // namespace vantrix::test

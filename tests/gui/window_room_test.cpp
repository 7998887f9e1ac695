// Room to work: the first window fits the screen and comes back as the user left it, every
// column of every list shows its texts whole in the first window's size, every splitter is
// kept in the settings file, and the smallest window still shows every control whole.
#include "common/platform_files.h"
#include "program_folder.h"
#include "scripted_dialogs.h"
#include "settings/ini_file.h"
#include "window/main_window.h"
#include "window/main_window_controls.h"
#include "window/pictures/picture_controls.h"
#include "window/pictures/picture_tab.h"
#include "window/ringtones/ringtone_controls.h"
#include "window/ringtones/ringtone_tab.h"
#include "window/strings/string_controls.h"
#include "window/strings/string_tab.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace vantrix::test {
namespace {

// Each test drives a real main window through its settings file. start() builds the window and
// closeForGood() destroys it, while the folder stays for the whole test, so a second start() reads
// what the first window saved.
class WindowRoomTest : public ::testing::Test {
protected:
    // A failed assertion here ends only this helper, not the test that called it.
    void start(const char* language = "English") {
        window = std::make_unique<MainWindow>(folder.folders(), dialogs);
        ASSERT_TRUE(window->chooseLanguage(QString::fromLatin1(language)));
    }
    // The answer is set before close(), so that a question about unsaved work finds its reply.
    // Destroying the window afterwards makes the next start() build a new one rather than reuse
    // live state.
    void closeForGood() {
        dialogs.exitAnswers = {ExitAnswer::No};
        window->close();
        window.reset();
    }
    // The window is null when a test has closed it itself or was skipped before start().
    void TearDown() override {
        if (window)
            closeForGood();
    }
    template <typename T = QWidget> T* widget(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    // Reads the file from disk on every call, so it reports what has been written by now and not
    // what the window holds in memory. An absent key gives an empty optional.
    std::optional<std::string> option(const char* key) const {
        IniDocument doc{CodePage()};
        LoadIni(ToStd(folder.iniPath()), CodePage(), doc);
        return doc.get("Options", key);
    }
    static QString demoFolder() { return QCoreApplication::applicationDirPath() + "/demo"; }

    // Every list filled as a user fills it: a scan, a file and a slot in the plan, the demo
    // picture table, two strings in the replacement list.
    void fillEveryList() {
        window->openImage(demoFolder() + "/demo.bin");
        auto* ringtones = window->findChild<RingtoneTab*>();
        ringtones->setBrowserFolder(demoFolder());
        ringtones->findRingtones();
        // Row 1, the second row of each list, is made current so that the two add calls below have
        // a selection to take.
        for (const char* name : {kRingtoneFileList, kToneTable}) {
            auto* list = widget<QTreeWidget>(name);
            list->setCurrentItem(list->topLevelItem(1));
        }
        ringtones->addSelectedFiles();
        ringtones->addSelectedTones();
        // The answer is queued before openTable(), which takes it in place of a file dialog.
        dialogs.openAnswers.push_back(demoFolder() + "/demo.pictures.txt");
        window->findChild<PictureTab*>()->openTable();
        auto* strings = window->findChild<StringTab*>();
        // The order matters for each string: the search comes first, then the new text, and
        // addToList() joins the two.
        for (const char* text : {"欢迎使用", "设置"}) {
            widget<QLineEdit>(kSearchTextBox)->setText(QString::fromUtf8(text));
            strings->searchText();
            widget<QLineEdit>(kNewTextBox)->setText(QStringLiteral("好"));
            strings->addToList();
        }
    }

    // Members are destroyed in reverse order, so the window goes before the folder and the dialogs
    // it was built with.
    ProgramFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
};

TEST_F(WindowRoomTest, TheFirstWindowFitsTheScreenAndLaterOnesComeBackAsLeft) {
    if (vantrix::testing::UnderWine())
        GTEST_SKIP() << "wine's fonts and frames are not a Windows desktop's";
    start();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The size hint is raised to at least 1100 x 720, then cut to the screen. A hint of 900 x 800
    // gives 1100 x 800, and on a screen with 1024 x 768 available it gives 1024 x 768.
    EXPECT_EQ(window->size(),
              window->sizeHint().expandedTo(QSize(1100, 720)).boundedTo(screen.size()));
    EXPECT_TRUE(screen.contains(window->geometry()));

    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The layout may refuse a size this small, so the size really reached is read back and
    // compared later, not 700 x 560.
    window->resize(700, 560);
    QCoreApplication::processEvents();
    const QSize left = window->size();
    closeForGood();
    EXPECT_TRUE(option("Window Geometry").has_value());
    start();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->size(), left);
    // The frame is checked this time, title bar and borders included, which is known only once the
    // window is shown.
    EXPECT_TRUE(screen.contains(window->frameGeometry()));
}

TEST_F(WindowRoomTest, EveryColumnShowsItsTextsWholeInTheFirstWindowsSize) {
    if (vantrix::testing::UnderWine())
        GTEST_SKIP() << "wine's fonts and frames are not a Windows desktop's";
    for (const char* language : {"English", "Chinese"}) {
        SCOPED_TRACE(language);
        start(language);
        fillEveryList();
        // Set outright, so that the column widths are judged at this size whatever the hint or the
        // screen gave.
        window->resize(1100, 720);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        auto* tabs = widget<QTabWidget>(kTabs);
        for (int tab = 0; tab < 3; ++tab) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            for (QTreeWidget* list : tabs->currentWidget()->findChildren<QTreeWidget*>()) {
                // An empty list would pass on its header alone and prove nothing about its texts.
                ASSERT_GT(list->topLevelItemCount(), 0) << ToStd(list->objectName());
                for (int column = 0; column < list->columnCount(); ++column) {
                    // A column needs the wider of its cells and its header: cells of 80 under a
                    // header of 95 need 95. The cast is there because QTreeView makes
                    // sizeHintForColumn() protected, while the base class has it public.
                    const int wanted =
                        std::max(static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column),
                                 list->header()->sectionSizeHint(column));
                    EXPECT_GE(list->header()->sectionSize(column), wanted)
                        << ToStd(list->objectName()) << " column " << column;
                }
            }
        }
        closeForGood();
        // Without the file the next language starts as a first window again. It is removed after
        // closing, since closing leaves the geometry in it.
        QFile::remove(folder.iniPath());
    }
}

TEST_F(WindowRoomTest, EverySplitterIsKeptInTheSettingsFile) {
    const std::pair<const char*, const char*> splitters[] = {
        {kRingtoneTabSplitter, "Ringtone Tab Splitter"},
        {kRingtoneSideSplitter, "Ringtone Side Splitter"},
        {kBrowserSplitter, "Ringtone Splitter"},
        {kPictureSplitter, "Picture Splitter"},
        {kStringSplitter, "String Splitter"},
    };
    start();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* tabs = widget<QTabWidget>(kTabs);
    std::vector<QList<int>> moved;
    for (const auto& [name, key] : splitters) {
        SCOPED_TRACE(name);
        auto* splitter = widget<QSplitter>(name);
        ASSERT_NE(splitter, nullptr);
        // A page that is not current is hidden and may not be laid out yet, so its splitter would
        // have no dependable sizes.
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (tabs->widget(tab)->isAncestorOf(splitter))
                tabs->setCurrentIndex(tab);
        // The sum of both panes is kept and the second is asked to take 150: 500 and 300 become
        // 650 and 150. The sizes are read back because a pane's minimum may change them.
        const int total = splitter->sizes()[0] + splitter->sizes()[1];
        splitter->setSizes({total - 150, 150});
        moved.push_back(splitter->sizes());
        // setSizes() does not emit this signal as a drag does, so it is emitted by hand. Handle 1
        // is the one between the two panes.
        emit splitter->splitterMoved(moved.back()[0], 1);
        // Polls for up to three seconds, as the write need not happen within the signal. The value
        // is both sizes with a comma, such as "650,150".
        QTRY_VERIFY_WITH_TIMEOUT(option(key).has_value(), 3000);
        EXPECT_EQ(option(key),
                  QStringLiteral("%1,%2").arg(moved.back()[0]).arg(moved.back()[1]).toStdString());
    }
    closeForGood();
    start();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The earlier pointer belonged to the window just destroyed.
    tabs = widget<QTabWidget>(kTabs);
    for (std::size_t i = 0; i < std::size(splitters); ++i) {
        auto* splitter = widget<QSplitter>(splitters[i].first);
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (tabs->widget(tab)->isAncestorOf(splitter))
                tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(splitter->sizes(), moved[i]) << splitters[i].first;
    }
}

// At the smallest size the window allows, every control of every tab keeps the room it needs.
TEST_F(WindowRoomTest, TheSmallestWindowStillShowsEveryControlWhole) {
    if (vantrix::testing::UnderWine())
        GTEST_SKIP() << "wine's fonts and frames are not a Windows desktop's";
    for (const char* language : {"English", "Chinese"}) {
        SCOPED_TRACE(language);
        start(language);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Qt holds a resize to the window's minimum, so asking for one pixel yields the smallest
        // size allowed.
        window->resize(1, 1);
        QCoreApplication::processEvents();
        const QSize smallest = window->size();
        EXPECT_LE(smallest.width(), 800);
        EXPECT_LE(smallest.height(), 600);
        auto* tabs = widget<QTabWidget>(kTabs);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            // A tab that needs more room than the others would push the window larger when it
            // becomes current.
            EXPECT_EQ(window->size(), smallest);
            const QRect inside = tabs->currentWidget()->rect();
            for (QWidget* control : tabs->currentWidget()->findChildren<QWidget*>()) {
                const bool inputOrButton =
                    qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control);
                // Hidden controls take no room in the layout, so their geometry says nothing.
                if (!inputOrButton || !control->isVisible())
                    continue;
                const QString name = control->objectName();
                // A width set by hand (the media buttons) stands for the hint.
                const int least = control->minimumWidth() > 0 ? control->minimumWidth()
                                                              : control->minimumSizeHint().width();
                EXPECT_GE(control->width(), least) << ToStd(name);
                // A control's position is relative to its direct parent, which may be a nested
                // box, so it is mapped to the page before the comparison.
                const QRect at(control->mapTo(tabs->currentWidget(), QPoint(0, 0)),
                               control->size());
                EXPECT_TRUE(inside.contains(at)) << ToStd(name) << " lies outside its tab";
            }
        }
        closeForGood();
    }
}

} // namespace
} // namespace vantrix::test

// The habits of other desktop programs: the standard keys, a list of the images opened last in
// the File menu, and files dropped from a file manager onto the window.
#include "ringtone_fixture.h"
#include "window/main_window_controls.h"
#include "window/pictures/picture_controls.h"
#include "window/ringtones/plan_panel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

namespace vantrix::test {
namespace {

// Drives a shown main window the way a desktop user would, with key presses, menu actions and drag
// events, and reads the outcome from the image state, the scripted dialogs, the settings and the
// widgets. The fixture's helpers prepare files in the work folder, read the recent list and play
// out a drop. Each test is one long sequence in which later steps rely on the files, list entries
// or open image left by earlier ones, so its steps cannot be reordered freely.
class DesktopHabitsTest : public RingtoneTabTest {
protected:
    // The base set-up comes first because the window is used right after it. Qt shortcuts fire
    // only in an active window, so the tests wait for activation.
    void SetUp() override {
        RingtoneTabTest::SetUp();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Writes the same 64 bytes whatever the extension. Calling it again with the name of a removed
    // file brings that file back.
    QString image(const char* name) {
        const QString path = workFile(QString::fromLatin1(name));
        WriteBytes(ToStd(path), Bytes(64, 0x11));
        return path;
    }
    // The Recent images menu as the File menu opens it: each entry's text and enabled state.
    std::vector<std::pair<QString, bool>> recentEntries() const {
        auto* menu = widget<QMenu>(kRecentMenu);
        // Nothing pops the menu up here, so the signal is sent by hand to let the entries catch up
        // with the files on disk.
        emit menu->aboutToShow();
        std::vector<std::pair<QString, bool>> entries;
        for (QAction* entry : menu->actions())
            if (entry->objectName().startsWith(kRecentMenu) &&
                entry->objectName() != kClearRecentEntry)
                entries.emplace_back(entry->toolTip(), entry->isEnabled());
        return entries;
    }
    // Drags files onto the window at a point of widget and drops them there; false when the
    // window refused them.
    bool drop(const QStringList& files, const QWidget* onto, bool webAddress = false) {
        // Both events keep only a pointer to this data, so it must outlive them; sendEvent returns
        // after handling, which makes a local enough.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls << (webAddress ? QUrl(file) : QUrl::fromLocalFile(file));
        data.setUrls(urls);
        // The events go to the window itself, not to the target widget, so the centre of the
        // target is translated into window coordinates. The target must therefore be a descendant
        // of the window.
        const QPoint at = onto->mapTo(window.get(), onto->rect().center());
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Qt events can start out accepted. Clearing the flag first means that a true result comes
        // from a handler.
        enter.ignore();
        QCoreApplication::sendEvent(window.get(), &enter);
        // A refused enter ends the drag, as no drop would follow it on a real desktop.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        dropped.ignore();
        QCoreApplication::sendEvent(window.get(), &dropped);
        return dropped.isAccepted();
    }
    QString native(const QString& path) const { return QDir::toNativeSeparators(path); }
};

TEST_F(DesktopHabitsTest, TheStandardKeysOpenSaveHelpAndQuit) {
    QTest::keySequence(window.get(), QKeySequence::Open);
    EXPECT_EQ(dialogs.openFilters.size(), 1) << "Ctrl+O asks for an image";

    openDemoCopy(QStringLiteral("fw.axf"));
    // Flips every bit of the first byte in memory, for example 0x12 to 0xED, so the saved file
    // differs from the demo. This bypasses the window, hence saving is enabled by hand on the next
    // line.
    const_cast<ImageState&>(window->imageState()).ImageBytes[0] ^= 0xFF;
    window->setSaveEnabled(true);
    QTest::keySequence(window.get(), QKeySequence::Save);
    EXPECT_EQ(dialogs.lastMessage(), Message::ImageSaved) << "Ctrl+S saves the ARM image";
    EXPECT_FALSE(window->saveEnabled());
    EXPECT_EQ(ReadBytes(ToStd(workFile("fw.axf")))[0], demo[0] ^ 0xFF);

    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_EQ(dialogs.lastMessage(), Message::HelpFileMissing)
        << "F1 asks for the help page (the test language names none)";

    // Quitting comes last because it hides the window that the earlier keys need.
    QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_FALSE(window->isVisible()) << "Ctrl+Q leaves";
    EXPECT_TRUE(setting("Language", "Language").has_value()) << "through the exit sequence";
}

TEST_F(DesktopHabitsTest, RecentImagesAreListedNewestFirstGreyedWhenGoneAndKept) {
    EXPECT_FALSE(widget<QMenu>(kRecentMenu)->menuAction()->isEnabled()) << "nothing opened yet";
    const QString first = image("first.bin");
    const QString second = image("second.axf");
    window->openImage(first);
    window->openImage(second);
    // Opening an image already listed moves it to the front without a second entry: first, second,
    // first gives first, second.
    window->openImage(first);
    EXPECT_EQ(recentEntries(), (std::vector<std::pair<QString, bool>>{{native(first), true},
                                                                      {native(second), true}}));

    ASSERT_TRUE(QFile::remove(second));
    EXPECT_EQ(recentEntries(), (std::vector<std::pair<QString, bool>>{{native(first), true},
                                                                      {native(second), false}}));
    // The window is started anew, so the entries can only come from what was stored.
    closeForGood();
    start();
    EXPECT_EQ(recentEntries().size(), 2u) << "kept in the settings file";
    image("second.axf");
    // The entry was greyed while its file was gone, and triggering a disabled action does nothing.
    // The menu has to refresh before the trigger.
    emit widget<QMenu>(kRecentMenu)->aboutToShow();
    action(RecentEntryName(2).c_str())->trigger();
    EXPECT_EQ(window->imageState().ImagePath, ToStd(second));
    EXPECT_EQ(recentEntries().front().first, native(second));

    // Eleven images: the oldest goes.
    for (int i = 0; i < 11; ++i)
        window->openImage(image(("n" + std::to_string(i) + ".bin").c_str()));
    // The list holds ten, so n10 down to n1 remain; n0 and the two earlier images have dropped
    // out.
    const auto entries = recentEntries();
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries.front().first, native(workFile("n10.bin")));
    EXPECT_EQ(entries.back().first, native(workFile("n1.bin")));

    action(kClearRecentEntry)->trigger();
    EXPECT_TRUE(recentEntries().empty());
    EXPECT_FALSE(widget<QMenu>(kRecentMenu)->menuAction()->isEnabled());
    // The key stays in the settings with an empty value; a missing key would not compare equal.
    EXPECT_EQ(setting("Recent Images", "Image1"), "");
}

TEST_F(DesktopHabitsTest, EachDropTargetTakesItsFiles) {
    const QWidget* toneTable = widget(kToneTableFrame);
    const QWidget* plan = tab->planArea();

    // An image dropped anywhere opens; several files, a web address or a ringtone do not.
    const QString fw = image("fw.bin");
    EXPECT_FALSE(drop({fw, fw}, toneTable));
    EXPECT_FALSE(drop({"https://vantrix.example/fw.bin"}, toneTable, true));
    ASSERT_TRUE(drop({fw}, toneTable));
    EXPECT_EQ(window->imageState().ImagePath, ToStd(fw));

    // Ringtones dropped on the plan join it, each with its folder and size; elsewhere not.
    ASSERT_TRUE(QDir(workFolder()).mkpath("x/y"));
    WriteBytes(ToStd(workFile("x/a.mmf")), Bytes(1234, 1));
    // The upper-case extension checks that ringtones are recognised regardless of case.
    WriteBytes(ToStd(workFile("x/y/b.MMF")), Bytes(100, 1));
    EXPECT_FALSE(drop({workFile("x/a.mmf")}, toneTable));
    EXPECT_FALSE(drop({workFile("x/a.mmf"), fw}, plan)) << "not all ringtones";
    ASSERT_TRUE(drop({workFile("x/a.mmf"), workFile("x/y/b.MMF")}, plan));
    ASSERT_EQ(tab->findChild<PlanPanel*>()->plan().size(), 2u);
    EXPECT_EQ(column(planList(), 1), QStringList({"a.mmf 1234 字节", "b.MMF 100 字节"}));
    EXPECT_EQ(tab->findChild<PlanPanel*>()->plan()[1].folder, ToStd(workFile("x/y")));

    // A table file on its tab loads as that tab's table.
    vantrix::testing::WriteText(ToStd(workFile("tones.txt")),
                                " 001 : 0x00000000 - 0x0000000F  Size: 16 \tfirst\r\n");
    ASSERT_TRUE(drop({workFile("tones.txt")}, toneTable));
    EXPECT_EQ(toneList()->topLevelItemCount(), 1);
    EXPECT_EQ(window->imageState().ImagePath, ToStd(fw)) << "the image stays open";

    vantrix::testing::WriteText(ToStd(workFile("pictures.txt")),
                                "001 wall 0X00000000 f 1 b 32 s 4*4 d 16\r\n");
    auto* tabs = widget<QTabWidget>(kTabs);
    tabs->setCurrentIndex(2);
    ASSERT_TRUE(drop({workFile("pictures.txt")}, widget(kPictureList)));
    EXPECT_EQ(widget<QTreeWidget>(kPictureList)->topLevelItemCount(), 1);
    // On a tab without a table, a .txt is opened as any file would be.
    tabs->setCurrentIndex(3);
    // The file that just loaded as a table now replaces fw.bin as the open image, so the current
    // tab decides how a .txt is taken.
    ASSERT_TRUE(drop({workFile("pictures.txt")}, tabs->currentWidget()));
    EXPECT_EQ(window->imageState().ImagePath, ToStd(workFile("pictures.txt")));
}

} // namespace
} // namespace vantrix::test

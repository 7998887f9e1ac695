// The ringtones tab through its widgets: the scan and its stop, the note editor, tone table
// files, export, the file browser, the popup menus' enabling rules, the splitter setting.
#include "common/ordinary_user.h"
#include "common/platform_files.h"
#include "ringtone_fixture.h"
#include "window/ringtones/ringtone_controls.h"
#include "window/ringtones/tone_table_panel.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <QTimer>

namespace vantrix::test {
namespace {

// An image of n bytes holding a tone of 200 bytes every 0x100 bytes from 0x100 on.
Bytes ImageWithTones(std::size_t n) {
    Bytes image(n, 0xFF);
    // The first 0x100 bytes hold no tone, and a tone needs its full 0x100 step inside the image.
    // So 0x400 bytes give three tones, 0x300 give two and 0x10000 give 0xFF; the row counts in the
    // tests rest on this.
    for (std::size_t at = 0x100; at + 0x100 <= n; at += 0x100) {
        // The last four bytes are the length, high byte first, and count what follows the 8-byte
        // header: 192 + 8 = 200. A tone at 0x100 therefore ends at 0x100 + 200 - 1 = 0x1C7.
        const std::uint8_t header[8] = {'M', 'M', 'M', 'D', 0, 0, 0, 200 - 8};
        std::copy(std::begin(header), std::end(header), image.begin() + at);
    }
    return image;
}

// Adds small made-up images to the tab fixture, so that row counts and addresses can be worked out
// by hand. The helpers drive the real window and tab; the answers and records of the dialogs come
// from the shared dialogs object.
class ToneTableTest : public RingtoneTabTest {
protected:
    // The file has to exist before the window opens it. It stays in the work folder under this
    // name, so a test can later read it back or aim a save at it.
    void openImage(const QString& name, const Bytes& bytes) {
        WriteBytes(ToStd(workFile(name)), bytes);
        window->openImage(workFile(name));
    }
    // The window shown and active (the note editor needs the focus), a small image scanned.
    void showScannedImage() {
        window->show();
        window->activateWindow();
        // Without an active window the editor would get no focus, and leaving it could not store
        // the note.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        openImage("fw.bin", ImageWithTones(0x400));
        tab->findRingtones();
    }
    QPushButton* scanButton() const { return widget<QPushButton>(kScanButton); }
    // The entries of a popup that are enabled after the right click's preparation.
    QStringList enabledEntries(const char* popup, void (RingtoneTab::*prepare)()) const {
        (tab->*prepare)();
        // The preparation sets what is enabled, so the entries are read after it. Names come back
        // in menu order, which the expected lists must follow; separators are left out.
        QStringList names;
        for (QAction* entry : widget<QMenu>(popup)->actions())
            if (!entry->isSeparator() && entry->isEnabled())
                names << entry->objectName();
        return names;
    }
};

TEST_F(ToneTableTest, ScanNeedsAnImageAndKeepsTheTableWithout) {
    tab->findRingtones();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::NoImageOpen});
    openImage("fw.bin", ImageWithTones(0x400));
    tab->findRingtones();
    EXPECT_EQ(column(toneList(), 1), QStringList({"0x00000100", "0x00000200", "0x00000300"}));
    // The same single message as before: a scan that succeeds adds none.
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::NoImageOpen});
    // Visibility is asked relative to the window, which this test does not show; a plain
    // isVisible() would be false in any case and prove nothing.
    EXPECT_FALSE(widget<QProgressBar>(kToneProgress)->isVisibleTo(window.get()));
    // A null override cursor means that a busy cursor set during the scan has been taken back.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ToneTableTest, APressDuringTheScanStopsItWithTheRowsFoundSoFar) {
    openImage("fw.bin", ImageWithTones(0x10000));
    const QString idle = scanButton()->text();
    QString running;
    // A zero timer fires when events are next handled, which happens inside findRingtones(). The
    // click thus lands in the middle of the scan, and the button's text is noted before it can
    // change back.
    QTimer::singleShot(0, window.get(), [&] {
        running = scanButton()->text();
        scanButton()->click();
    });
    tab->findRingtones();
    const int rows = toneList()->topLevelItemCount();
    // The stop keeps what was found: at least one row, but clearly fewer than the 0xFF of a full
    // scan.
    EXPECT_GE(rows, 1);
    EXPECT_LT(rows, 0xFE);
    EXPECT_NE(running, idle);
    EXPECT_EQ(scanButton()->text(), idle);
    tab->findRingtones(); // not stopped again: a full scan
    EXPECT_EQ(toneList()->topLevelItemCount(), 0xFF);
}

TEST_F(ToneTableTest, OpeningAnotherImageDuringTheScanStopsIt) {
    openImage("fw.bin", ImageWithTones(0x10000));
    // Written before the timer is set, so that the callback has nothing to do during the scan but
    // open it.
    WriteBytes(ToStd(workFile("other.bin")), ImageWithTones(0x300));
    QTimer::singleShot(0, window.get(), [&] { window->openImage(workFile("other.bin")); });
    tab->findRingtones(); // reads no freed bytes (the sanitizers would say)
    EXPECT_LT(toneList()->topLevelItemCount(), 0xFF);
    // The image opened in mid-scan is the one that stays; the stopped scan does not bring the
    // first one back.
    EXPECT_EQ(window->imageState().ImageBytes.size(), 0x300u);
}

TEST_F(ToneTableTest, TheNoteEditorStoresOnLeavingAndEscapeKeeps) {
    showScannedImage();
    auto* editor = widget<QLineEdit>(kNoteEditor);
    // Opens the editor on the third row, checks its place and types. The row must be selected
    // first, and the window must have the focus, which showScannedImage() sees to.
    const auto editLastRow = [&](const QString& typed) {
        QTreeWidgetItem* last = toneList()->topLevelItem(2);
        select(toneList(), {2});
        emit toneList()->itemDoubleClicked(last, 0);
        ASSERT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->hasFocus());
        // Both positions are measured in the list's viewport, so the editor must lie exactly over
        // the note cell, column 4.
        EXPECT_EQ(editor->geometry().top(), toneList()->visualItemRect(last).top());
        EXPECT_EQ(editor->geometry().left(), toneList()->header()->sectionViewportPosition(4));
        // The old note is selected whole, so typing replaces it instead of adding to it.
        EXPECT_EQ(editor->selectedText(), editor->text());
        QTest::keyClicks(editor, typed);
    };
    editLastRow(QStringLiteral("soft bell"));
    toneList()->setFocus(); // the editor loses the focus
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(toneList()->topLevelItem(2)->text(4), "soft bell");

    // F2 opens the editor too; Escape leaves the note as it was.
    QTest::keyClick(toneList(), Qt::Key_F2);
    // Escape is tried after a note has been stored, so that "soft bell" can be told from both an
    // empty cell and the discarded "other".
    EXPECT_TRUE(editor->isVisible());
    QTest::keyClicks(editor, QStringLiteral("other"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(toneList()->topLevelItem(2)->text(4), "soft bell");

    // The stored note goes into the table file.
    dialogs.saveAnswers.push_back(workFile("t.txt"));
    tab->saveToneTable();
    const Bytes file = ReadBytes(ToStd(workFile("t.txt")));
    // The note is the last field of its row, between a tab and the CR LF that ends the line.
    EXPECT_NE(std::string(file.begin(), file.end()).find("\tsoft bell\r\n"), std::string::npos);
}

TEST_F(ToneTableTest, TableFilesSaveAndLoadWithTheirMessages) {
    tab->saveToneTable();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::TableEmpty});
    EXPECT_TRUE(dialogs.saveFilters.isEmpty()) << "no dialog for an empty table";

    openImage("fw.bin", ImageWithTones(0x400));
    tab->findRingtones();
    // The folder does not exist, so the write fails after the dialog was answered. Such a failure
    // arrives in errors, not in messages.
    dialogs.saveAnswers.push_back(workFile("missing/t.txt"));
    tab->saveToneTable();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QDir::toNativeSeparators(workFile("missing/t.txt"))))
        << ToStd(dialogs.errors[0]);

    // A faulty second line: message 7, the first row and that line's cells stay.
    loadTable(" 001 : 0x10 - 0x20  Size: 17 \tsoft bell\r\n 002 : 0x30 - 0x40 \r\n 003 : x\r\n",
              QStringLiteral("bad.txt"));
    EXPECT_EQ(dialogs.messages,
              (std::vector<Message>{Message::TableEmpty, Message::ToneTableUnreadable}));
    // The box says which file and line, and why (the test language words no reason: English).
    EXPECT_EQ(dialogs.messageDetails.back(), QDir::toNativeSeparators(workFile("bad.txt")) +
                                                 "\n2\n" +
                                                 ToQt(WordsOf(Reason::ToneTableLineBad).english));
    // Reading ends at the faulty line: 002 is there with the cells that could be read, and 003 is
    // not.
    EXPECT_EQ(column(toneList(), 0), QStringList({"001", "002"}));
    EXPECT_EQ(column(toneList(), 4), QStringList({"soft bell", ""}));
    // Addresses are shown as the file spells them, 0x20 and not 0x00000020; the scan is what
    // writes eight digits.
    EXPECT_EQ(column(toneList(), 2), QStringList({"0x20", "0x40"}));
    // The setting names the folder of bad.txt, not the missing folder of the failed save.
    EXPECT_EQ(window->settings().TableSavePath, ToStd(workFolder()));

    // A file that cannot be read leaves the table as it was.
    dialogs.openAnswers.push_back(workFile("none.txt"));
    tab->openToneTable();
    EXPECT_EQ(dialogs.messages,
              (std::vector<Message>{Message::TableEmpty, Message::ToneTableUnreadable,
                                    Message::ToneTableUnreadable}));
    // Both rows of the earlier load survive, because this file failed before a line was read; for
    // the same reason the details hold a path and a reason but no line number.
    EXPECT_EQ(toneList()->topLevelItemCount(), 2);
    EXPECT_EQ(dialogs.messageDetails.back(), QDir::toNativeSeparators(workFile("none.txt")) + "\n" +
                                                 ToQt(WordsOf(Reason::NotFound).english));

    // A typo in a cell is refused with its line, not read as an address.
    loadTable(" 001 : 0x10 - 0x20  Size: 17 \t\r\n 002 : 0x00l00000 - 0x40  Size: 17 \t\r\n");
    EXPECT_EQ(dialogs.lastMessage(), Message::ToneTableUnreadable);
    EXPECT_TRUE(dialogs.messageDetails.back().startsWith(
        QDir::toNativeSeparators(workFile("loaded.txt")) + "\n2\n"))
        << ToStd(dialogs.messageDetails.back());
    // The third character after 0x is a small letter l. The details quote the whole cell, so the
    // user can find it.
    EXPECT_TRUE(dialogs.messageDetails.back().contains("0x00l00000"));
}

TEST_F(ToneTableTest, TheToneTableIsNeverSavedOntoTheOpenImage) {
    const Bytes image = ImageWithTones(0x400);
    openImage("fw.bin", image);
    tab->findRingtones();
    QStringList targets = {workFile("fw.bin")};
    // Windows makes a shortcut of its own kind, no second name of the file.
    if (vantrix::testing::kSymbolicLinks) {
        // A link reaches the open image under another name, so comparing the two paths as text
        // would miss it.
        ASSERT_TRUE(QFile::link(workFile("fw.bin"), workFile("link.txt")));
        targets.append(workFile("link.txt"));
    }
    for (const QString& onto : targets) {
        dialogs.saveAnswers.push_back(onto);
        tab->saveToneTable();
        ASSERT_FALSE(dialogs.errors.isEmpty());
        // The wording depends on how the target was given: the image's own path gets a fixed
        // sentence, while the link gets one that names fw.bin, since the user did not type that
        // name.
        const std::string refusal = onto == workFile("fw.bin")
                                        ? std::string(WordsOf(Reason::OutputIsItsOwnInput).english)
                                        : FillPlaceholders(WordsOf(Reason::OutputIsInput).english,
                                                           {ToStd(workFile("fw.bin"))});
        EXPECT_TRUE(dialogs.errors.back().contains(ToQt(refusal))) << ToStd(dialogs.errors.back());
        // Checked after each attempt, as a refusal that came after the file was opened for writing
        // would already have emptied it.
        EXPECT_EQ(ReadBytes(ToStd(workFile("fw.bin"))), image);
    }
    EXPECT_TRUE(dialogs.messages.empty()) << "no success message";

    // A note the code page cannot write is named before the dialog asks for a file.
    select(toneList(), {1});
    // The panel is called directly, because the window is not shown here and the focus cannot be
    // relied on. Passing true stores the note, as leaving the editor does.
    tab->findChild<ToneTablePanel*>()->beginNoteEdit();
    widget<QLineEdit>(kNoteEditor)->setText(QString::fromUtf8("🎵"));
    tab->findChild<ToneTablePanel*>()->endNoteEdit(true);
    // The refused saves above have already asked for files, so the count is compared with its
    // value just before the call, not with zero.
    const qsizetype dialogsAsked = dialogs.saveFilters.size();
    tab->saveToneTable();
    EXPECT_EQ(dialogs.saveFilters.size(), dialogsAsked);
    EXPECT_TRUE(dialogs.errors.back().contains("row 002")) << ToStd(dialogs.errors.back());
}

TEST_F(ToneTableTest, PastedLineBreaksAndTabsBecomeSpacesAndTheTableLoadsBack) {
    showScannedImage();
    auto* editor = widget<QLineEdit>(kNoteEditor);
    select(toneList(), {0});
    emit toneList()->itemDoubleClicked(toneList()->topLevelItem(0), 0);
    ASSERT_TRUE(editor->isVisible());
    // In a table file a tab stands before the note and a line break ends the row, so a note
    // holding either would not load back as it was.
    QGuiApplication::clipboard()->setText(QStringLiteral("  two\r\nlines\tand a tab "));
    editor->paste();
    toneList()->setFocus();
    // Each character becomes one space, so CR LF gives two. The spaces at both ends are kept.
    EXPECT_EQ(toneList()->topLevelItem(0)->text(4), "  two  lines and a tab ");

    dialogs.saveAnswers.push_back(workFile("t.txt"));
    tab->saveToneTable();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::ToneTableSaved});
    // Taken before the load, which fills the table anew; afterwards there would be nothing left to
    // compare with.
    const QStringList notes = column(toneList(), 4);
    dialogs.openAnswers.push_back(workFile("t.txt"));
    tab->openToneTable();
    // Still the one message from the save: a load that succeeds is silent.
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::ToneTableSaved});
    EXPECT_EQ(column(toneList(), 4), notes);
    EXPECT_EQ(toneList()->topLevelItemCount(), 3);
}

TEST_F(ToneTableTest, ATableSavedUnderEachShippedLanguageLoadsBackTheSame) {
    // The language files as they ship, in place of the test's own.
    closeForGood();
    const QDir shipped(QStringLiteral(VANTRIX_DATA_DIR "/language"));
    const QStringList languages = shipped.entryList({QStringLiteral("*.ini")}, QDir::Files);
    // With fewer than two languages the loop below would show little or nothing, and an empty list
    // would pass unnoticed.
    ASSERT_GE(languages.size(), 2);
    for (const QString& file : languages) {
        // QFile::copy() does not overwrite, so a file of the same name has to go first.
        QFile::remove(folder.file("language/" + file));
        ASSERT_TRUE(QFile::copy(shipped.filePath(file), folder.file("language/" + file)));
    }
    start();
    // start() makes a new window, so the tab is looked up again before it is used.
    tab = window->findChild<RingtoneTab*>(QString::fromLatin1(kRingtoneTab));

    // The rows hold what a round trip could lose: spaces around a note, two bytes per Chinese
    // character, a colon and a double space inside a note, a number without leading zeros, and an
    // empty note.
    loadTable(" 001 : 0x00100000 - 0x001008FF  Size: 2304 \t  soft bell  \r\n"
              " 002 : 0x00100900 - 0x001018FF  Size: 4096 \t\xC1\xE5\xC9\xF9 a: b  c\r\n"
              " 7 : 0x00102000 - 0x00102064  Size: 101 \t\r\n");
    ASSERT_TRUE(dialogs.messages.empty());
    std::vector<QStringList> cells;
    for (int c = 0; c < 5; ++c)
        cells.push_back(column(toneList(), c));
    // Checked before the loop, or a first load that went wrong would become the measure for all
    // languages.
    EXPECT_EQ(cells[4], QStringList({"  soft bell  ", QString::fromUtf8("铃声 a: b  c"), ""}));
    for (const QString& file : languages) {
        // Drops the four characters of ".ini", which leaves the name that chooseLanguage() takes.
        const QString language = file.chopped(4);
        SCOPED_TRACE(ToStd(language));
        ASSERT_TRUE(window->chooseLanguage(language));
        dialogs.saveAnswers.push_back(workFile(language + ".txt"));
        tab->saveToneTable();
        dialogs.openAnswers.push_back(workFile(language + ".txt"));
        tab->openToneTable();
        // One message for the save and none for the load. The list is emptied afterwards, so each
        // language starts from nothing.
        EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::ToneTableSaved});
        dialogs.messages.clear();
        // Each round is held against the cells of the first load, not of the round before, so
        // small changes cannot creep in from language to language.
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(column(toneList(), c), cells[static_cast<std::size_t>(c)]) << c;
    }
}

TEST_F(ToneTableTest, RowsReachingPastTheImageAreMarked) {
    // Tones at 0x100, 0x200 and 0x300; the last one's length field says 0x200 bytes, which
    // reach past the image's end at 0x400.
    Bytes image = ImageWithTones(0x400);
    // The length becomes 0x01F8 = 504; with the 8-byte header that makes 512 bytes, and the last
    // address is 0x300 + 0x200 - 1 = 0x4FF.
    image[0x306] = 0x01;
    image[0x307] = 0xF8;
    openImage("fw.bin", image);
    tab->findRingtones();
    ASSERT_EQ(column(toneList(), 2), QStringList({"0x000001C7", "0x000002C7", "0x000004FF"}));
    // A marked row has an icon in the end address column and a tooltip; both must be there.
    const auto marked = [&](int row) {
        const QTreeWidgetItem* item = toneList()->topLevelItem(row);
        return !item->icon(2).isNull() && !item->toolTip(0).isEmpty();
    };
    EXPECT_FALSE(marked(0));
    EXPECT_FALSE(marked(1));
    EXPECT_TRUE(marked(2));
    // The address named is the image's size, the first one that no longer belongs to it.
    EXPECT_EQ(toneList()->topLevelItem(2)->toolTip(3),
              "Past the image, which ends before 0x00000400.");

    // A larger image holds the row whole; a table loaded for it is marked against it too.
    openImage("large.bin", Bytes(0x1000, 0));
    // Opening the image is enough to judge the rows again: no new scan ran, and the end 0x4FF now
    // lies below 0x1000.
    EXPECT_FALSE(marked(2));
    // The row starts inside the image but ends at 0xF00 + 512 - 1 = 0x10FF, past the last address
    // 0xFFF.
    loadTable(" 001 : 0x00000F00 - 0x000010FF  Size: 512 \t\r\n");
    EXPECT_TRUE(marked(0));
}

TEST_F(ToneTableTest, ExportNeedsASelectionAndStopsAtANameLeavingTheFolder) {
    openImage("fw.bin", ImageWithTones(0x400));
    tab->findRingtones();
    // True exports the whole table, yet a selection is still required; with one row selected
    // below, all three tones are written.
    tab->exportTones(true);
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::NoRingtoneSelected});
    EXPECT_TRUE(dialogs.saveFilters.isEmpty());

    select(toneList(), {1});
    ASSERT_TRUE(QDir(workFolder()).mkdir("out"));
    // The name has no extension here, and the files still get .mmf.
    dialogs.saveAnswers.push_back(workFile("out/ring"));
    tab->exportTones(true);
    EXPECT_EQ(dialogs.messages,
              (std::vector<Message>{Message::NoRingtoneSelected, Message::RingtonesExported}));
    EXPECT_EQ(QDir(workFile("out")).entryList(QDir::Files),
              QStringList({"ring-001.mmf", "ring-002.mmf", "ring-003.mmf"}));
    EXPECT_EQ(window->settings().RingSavePath, ToStd(workFile("out")));

    // Rows that cannot be exported are refused before the dialog, naming the row.
    ASSERT_TRUE(QDir(workFile("out")).mkdir("deep"));
    // Each case gives a bad second row and the text the details must name: a number that is a
    // path, a number used twice, which would give two tones one file name, and an end of 0x300 +
    // 456 - 1 = 0x4C7 past the image's 0x400 bytes.
    const struct {
        const char* second;
        const char* named;
    } faulty[] = {
        {" ../../up : 0x100 - 0x1C7  Size: 200 \t\r\n", "../../up"},
        {" 001 : 0x200 - 0x2C7  Size: 200 \t\r\n", "001"},
        {" 002 : 0x300 - 0x4C7  Size: 456 \t\r\n", "0x4C7"},
    };
    for (const auto& f : faulty) {
        SCOPED_TRACE(f.second);
        // The first row is good in each case, so a refusal must come from looking at the whole
        // selection before anything is written.
        loadTable(QByteArray(" 001 : 0x100 - 0x1C7  Size: 200 \t\r\n") + f.second);
        select(toneList(), {0, 1});
        const qsizetype asked = dialogs.saveFilters.size();
        tab->exportTones(false);
        EXPECT_EQ(dialogs.saveFilters.size(), asked);
        EXPECT_EQ(dialogs.messages.back(), Message::OperationFailed);
        EXPECT_TRUE(dialogs.messageDetails.back().contains(f.named))
            << ToStd(dialogs.messageDetails.back());
    }
    EXPECT_TRUE(QDir(workFile("out/deep")).entryList(QDir::Files).isEmpty());
    // Seen from out/deep, ../../up leads to the work folder, so that is where a stray file would
    // turn up.
    EXPECT_FALSE(QFile::exists(workFile("up.mmf")));
}

TEST_F(ToneTableTest, AnExportIntoAFolderThatRefusesFilesSaysWhichFolder) {
    // Without such bits the folder cannot be made to refuse files, so the test is skipped, not
    // passed.
    if (!vantrix::testing::kPermissionBits)
        GTEST_SKIP() << "no permission bits for folders here";
    openImage("fw.bin", ImageWithTones(0x400));
    tab->findRingtones();
    select(toneList(), {0});
    ASSERT_TRUE(QDir(workFolder()).mkdir("locked"));
    // Other users may now enter and read the work folder. Without that the ordinary user would be
    // stopped here and never reach the locked folder.
    ASSERT_TRUE(QFile::setPermissions(workFolder(), QFile::ReadOwner | QFile::WriteOwner |
                                                        QFile::ExeOwner | QFile::ReadOther |
                                                        QFile::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(workFile("locked"), QFile::ReadOwner | QFile::ExeOwner |
                                                              QFile::ReadOther | QFile::ExeOther));
    dialogs.saveAnswers.push_back(workFile("locked/tone.mmf"));
    // Root may write despite the permission bits, so the export runs as an ordinary user. The
    // callback reports by number: 1 for a wrong message, 2 for details that lack the file or the
    // folder, 0 when both are right.
    const int code = vantrix::testing::RunAsOrdinaryUser([&] {
        tab->exportTones(false);
        if (dialogs.messages != std::vector<Message>{Message::OperationFailed})
            return 1;
        return dialogs.messageDetails.back().contains(workFile("locked/tone-001.mmf")) &&
                       dialogs.messageDetails.back().contains(
                           ToQt(FillPlaceholders(WordsOf(Reason::FolderNotWritable).english,
                                                 {ToStd(workFile("locked"))})))
                   ? 0
                   : 2;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(QDir(workFile("locked")).entryList(QDir::Files).isEmpty());
}

TEST_F(ToneTableTest, PopupEntriesFollowTheTableTheImageAndThePlan) {
    const std::vector<const char*> all = {kExportSelectedTonesEntry, kExportAllTonesEntry,
                                          kAddSlotsEntry};
    // With neither table nor image, no entry is enabled.
    EXPECT_TRUE(enabledEntries(kToneTableMenu, &RingtoneTab::prepareToneTablePopup).isEmpty());
    loadTable(" 001 : 0x100 - 0x1C7  Size: 200 \t\r\n 002 : 0x200 - 0x2C7  Size: 200 \t\r\n");
    // Slots can be planned from a loaded table alone; both exports wait for an image to take the
    // bytes from.
    EXPECT_EQ(enabledEntries(kToneTableMenu, &RingtoneTab::prepareToneTablePopup),
              QStringList({kAddSlotsEntry}));
    openImage("fw.bin", ImageWithTones(0x400));
    EXPECT_EQ(enabledEntries(kToneTableMenu, &RingtoneTab::prepareToneTablePopup),
              QStringList({kExportSelectedTonesEntry, kExportAllTonesEntry, kAddSlotsEntry}));

    // Plan: empty, then a slot-only row, then a pair.
    const auto planEntries = [&] {
        return enabledEntries(kPlanMenu, &RingtoneTab::preparePlanPopup);
    };
    EXPECT_TRUE(planEntries().isEmpty());
    select(toneList(), {0, 1});
    tab->addSelectedTones();
    // No plan row has been selected yet. The slot entries join once one is, and the file entries
    // stay off while the plan holds no file.
    EXPECT_EQ(planEntries(), QStringList({kRemovePlanRowEntry, kRemoveAllPlanRowsEntry}));
    select(planList(), {0});
    EXPECT_EQ(planEntries(), QStringList({kRemovePlanRowEntry, kRemoveAllPlanRowsEntry,
                                          kRemovePlanSlotEntry, kRemoveAllPlanSlotsEntry}));

    ASSERT_TRUE(QDir(workFolder()).mkdir("tones"));
    WriteBytes(ToStd(workFile("tones/a.mmf")), Bytes(50, 1));
    tab->setBrowserFolder(workFile("tones"));
    EXPECT_EQ(enabledEntries(kRingtoneFileMenu, &RingtoneTab::prepareFileListPopup), QStringList());
    select(fileList(), {0});
    EXPECT_EQ(enabledEntries(kRingtoneFileMenu, &RingtoneTab::prepareFileListPopup),
              QStringList({kAddFilesEntry}));
    // The file goes to the first slot that waits for one, so row 0 becomes a pair and its file
    // entries are enabled.
    tab->addSelectedFiles();
    select(planList(), {0});
    EXPECT_EQ(planEntries(), QStringList({kRemovePlanRowEntry, kRemoveAllPlanRowsEntry,
                                          kRemovePlanFileEntry, kRemoveAllPlanFilesEntry,
                                          kRemovePlanSlotEntry, kRemoveAllPlanSlotsEntry}));
    tickAll();
    EXPECT_TRUE(planEntries().contains(kPlanS3Entry)); // outputaxf is hidden for a raw image
    // Clearing every file leaves the ticks but nothing to write.
    tab->removeAllPlanFiles();
    // A tick alone is not enough for the S-record entry: a ticked row must also have a file.
    EXPECT_EQ(planList()->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_FALSE(planEntries().contains(kPlanS3Entry));
}

TEST_F(ToneTableTest, TheBrowserListsMmfFilesSortsSizesByNumberAndOpensOnDoubleClick) {
    ASSERT_TRUE(QDir(workFolder()).mkdir("tones"));
    // Sizes 9 and 10000 tell the two ways of sorting apart: as text, "10000" would come before
    // "9".
    WriteBytes(ToStd(workFile("tones/nine.mmf")), Bytes(9, 0));
    // The upper-case ending must be listed too, while the text file and the folder named sub.mmf
    // must not.
    WriteBytes(ToStd(workFile("tones/big.MMF")), Bytes(10000, 0));
    WriteBytes(ToStd(workFile("tones/notes.txt")), Bytes(5, 0));
    ASSERT_TRUE(QDir(workFile("tones")).mkdir("sub.mmf"));
    tab->setBrowserFolder(workFile("tones"));
    EXPECT_EQ(tab->browserFolder(), workFile("tones"));
    EXPECT_EQ(column(fileList(), 0), QStringList({"big.MMF", "nine.mmf"}));
    fileList()->sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(column(fileList(), 1), QStringList({"9", "10000"}));
    fileList()->sortByColumn(1, Qt::DescendingOrder);
    EXPECT_EQ(column(fileList(), 1), QStringList({"10000", "9"}));

    // After the descending sort the smaller file, nine.mmf, is in row 1.
    select(fileList(), {1});
    emit fileList()->itemDoubleClicked(fileList()->topLevelItem(1), 0);
    ASSERT_EQ(dialogs.opened.size(), 1);
    EXPECT_EQ(dialogs.opened[0], QUrl::fromLocalFile(workFile("tones/nine.mmf")));
    EXPECT_TRUE(dialogs.errors.isEmpty());
    // Without a desktop program for it, a box names the file.
    dialogs.handlerFound = false;
    emit fileList()->itemDoubleClicked(fileList()->topLevelItem(1), 0);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(workFile("tones/nine.mmf"))) << ToStd(dialogs.errors[0]);

    ASSERT_TRUE(QDir(workFile("tones")).mkdir("empty"));
    tab->setBrowserFolder(workFile("tones/empty"));
    // The rows of the folder shown before must be gone.
    EXPECT_EQ(fileList()->topLevelItemCount(), 0);
}

TEST_F(ToneTableTest, TheSplitterPositionIsKeptInTheSettingsFile) {
    window->show();
    // The splitter gets its real sizes when the window is laid out, so they are read after it is
    // shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* splitter = widget<QSplitter>(kBrowserSplitter);
    const int total = splitter->sizes()[0] + splitter->sizes()[1];
    splitter->setSizes({total - 60, 60});
    // Read back, because the splitter may not grant exactly 60 pixels to the second pane.
    const QList<int> moved = splitter->sizes();
    // setSizes() does not send this signal, which a drag by the user would, so the test sends it.
    emit splitter->splitterMoved(moved[0], 1);
    // The setting may reach the file some time after the move, so the test waits for it, for up to
    // three seconds.
    QTRY_VERIFY_WITH_TIMEOUT(setting("Options", "Ringtone Splitter").has_value(), 3000);
    EXPECT_EQ(setting("Options", "Ringtone Splitter"),
              QStringLiteral("%1,%2").arg(moved[0]).arg(moved[1]).toStdString());

    // A new window has to take the sizes from the settings file; in the old one they would still
    // be in place.
    closeForGood();
    start();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(widget<QSplitter>(kBrowserSplitter)->sizes(), moved);
}

} // namespace
} // namespace vantrix::test

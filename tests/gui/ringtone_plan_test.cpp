// The replacement plan in the window: the tick rule, the outputs' messages and what they
// write when a file changed or the browser moved on after the file was added.
#include "ringtone_fixture.h"

#include <QDir>
#include <QTest>

namespace vantrix::test {
namespace {

class PlanTest : public RingtoneTabTest {
protected:
    // The demo image scanned, a folder "a" with files of the given sizes shown in the browser.
    void SetUp() override {
        RingtoneTabTest::SetUp();
        ASSERT_TRUE(QDir(workFolder()).mkdir("a"));
        ASSERT_TRUE(QDir(workFolder()).mkdir("b"));
    }
    void scanDemo(const QString& name) {
        openDemoCopy(name);
        tab->findRingtones();
        ASSERT_EQ(toneList()->topLevelItemCount(), 8);
    }
    // Adds file (in folder a, written with n bytes of fill) for tone row tone.
    void pair(const QString& file, std::size_t n, std::uint8_t fill, int tone) {
        WriteBytes(ToStd(workFile("a/" + file)), Bytes(n, fill));
        tab->setBrowserFolder(workFile("a"));
        for (int i = 0; i < fileList()->topLevelItemCount(); ++i)
            fileList()->topLevelItem(i)->setSelected(fileList()->topLevelItem(i)->text(0) == file);
        tab->addSelectedFiles();
        select(toneList(), {tone});
        tab->addSelectedTones();
    }
    // Writes the plan as the image's type asks, and checks that it was refused before anything
    // was written: no dialog and no file for a raw image, the image in memory as opened for
    // an ARM image.
    void writeRefused(const QString& image) {
        if (image.endsWith("bin")) {
            EXPECT_FALSE(writeS3());
            EXPECT_TRUE(dialogs.saveFilters.isEmpty()) << "refused before the dialog";
        } else {
            tab->patchPlanIntoImage();
            EXPECT_TRUE(
                std::equal(demo.begin(), demo.end(), window->imageState().ImageBytes.begin()));
        }
    }
    bool writeS3() {
        dialogs.saveAnswers.push_back(workFile("out.s3"));
        tab->writePlanAsS3();
        return QFile::exists(workFile("out.s3"));
    }
};

TEST_F(PlanTest, OnlyARowWithBothEntriesCanBeTicked) {
    scanDemo("demo.bin");
    select(toneList(), {0});
    tab->addSelectedTones();
    planList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(planList()->topLevelItem(0)->checkState(0), Qt::Unchecked);

    // Without a ticked row: no dialog, no message, Save disabled; on an ARM image message 11.
    window->setSaveEnabled(true);
    tab->writePlanAsS3();
    EXPECT_TRUE(dialogs.saveFilters.isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(window->saveEnabled());
    tab->patchPlanIntoImage(); // not an ARM image: nothing
    EXPECT_TRUE(dialogs.messages.empty());

    scanDemo("demo.axf");
    tab->patchPlanIntoImage();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::NoPlanRowTicked});
}

TEST_F(PlanTest, TheFileIsReadFromTheFolderItWasAddedFrom) {
    scanDemo("demo.bin");
    pair("same.mmf", 200, 0xAA, 0);
    WriteBytes(ToStd(workFile("b/same.mmf")), Bytes(200, 0xBB));
    tab->setBrowserFolder(workFile("b"));
    tickAll();
    ASSERT_TRUE(writeS3());
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::S3FileWritten});
    const auto data = S3DataOf(ReadText(ToStd(workFile("out.s3"))));
    EXPECT_EQ(data.at(0x100000), 0xAA);
    EXPECT_EQ(data.at(0x100000 + 200), 0x00);
    EXPECT_EQ(data.size(), 2304u);
}

TEST_F(PlanTest, AFaultyRowStopsTheOutputAndWritesNothing) {
    struct Case {
        const char* name;
        Message message;
        QString named; // in the box's details
    };
    for (const Case& c :
         {Case{"grown", Message::ReplacementTooLarge, workFile("a/second.mmf")},
          Case{"removed", Message::OperationFailed, workFile("a/second.mmf")},
          Case{"entry too large", Message::ReplacementTooLarge, workFile("a/big.mmf")}}) {
        SCOPED_TRACE(c.name);
        for (const QString& image : {QStringLiteral("demo.bin"), QStringLiteral("demo.axf")}) {
            QFile::remove(workFile(image));
            QFile::remove(workFile("out.s3"));
            tab->removeAllPlanRows();
            dialogs.messages.clear();
            dialogs.saveAnswers.clear();
            dialogs.saveFilters.clear();
            scanDemo(image);
            pair("first.mmf", 100, 0x11, 0); // fine, and first: nothing of it may be written
            const std::string name = c.name;
            if (name == "entry too large")
                pair("big.mmf", 4097, 0x22, 1); // slot 002 holds 4096 bytes
            else
                pair("second.mmf", 100, 0x22, 1);
            if (name == "grown")
                WriteBytes(ToStd(workFile("a/second.mmf")), Bytes(4097, 0x22));
            if (name == "removed")
                QFile::remove(workFile("a/second.mmf"));
            tickAll();
            window->setSaveEnabled(false);
            writeRefused(image);
            EXPECT_EQ(dialogs.messages, std::vector<Message>{c.message});
            EXPECT_TRUE(dialogs.messageDetails.back().contains(QDir::toNativeSeparators(c.named)))
                << ToStd(dialogs.messageDetails.back());
            EXPECT_FALSE(window->saveEnabled());
        }
    }
}

// Rows that would write one byte twice, or outside the image, or a slot wider than its cells
// say: refused before the dialog, naming the rows, for both image types.
TEST_F(PlanTest, SlotsThatOverlapOrDoNotFitAreRefusedNamingTheRows) {
    struct Case {
        const char* name;
        QByteArray table; // loaded over the scan's rows; empty: the scan's rows
        int firstTone, secondTone;
        QStringList named;
    };
    const Case cases[] = {
        {"two rows on slot 002", {}, 1, 1, {"slot 002 ← one.mmf", "slot 002 ← two.mmf"}},
        {"overlapping slots",
         " 001 : 0x00100000 - 0x001008FF  Size: 2304 \t\r\n"
         " 002 : 0x00100800 - 0x001017FF  Size: 4096 \t\r\n",
         0,
         1,
         {"slot 001 ← one.mmf", "slot 002 ← two.mmf", "0x00100800"}},
        {"size wider than start to end",
         " 001 : 0x00100000 - 0x001008FF  Size: 20000 \t\r\n"
         " 002 : 0x00200000 - 0x002000FF  Size: 256 \t\r\n",
         0,
         1,
         {"slot 001 ← one.mmf", "20000"}},
        {"slot outside the image",
         " 001 : 0x00100000 - 0x001008FF  Size: 2304 \t\r\n"
         " 002 : 0x7FFFFF00 - 0x7FFFFFFF  Size: 256 \t\r\n",
         0,
         1,
         {"slot 002 ← two.mmf", "0x7FFFFF00", "0x00400000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& image : {QStringLiteral("demo.bin"), QStringLiteral("demo.axf")}) {
            SCOPED_TRACE(ToStd(image));
            QFile::remove(workFile(image));
            tab->removeAllPlanRows();
            scanDemo(image);
            if (!c.table.isEmpty())
                loadTable(c.table);
            dialogs.messages.clear();
            pair("one.mmf", 100, 0x11, c.firstTone);
            pair("two.mmf", 100, 0x22, c.secondTone);
            tickAll();
            writeRefused(image);
            EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::OperationFailed});
            for (const QString& named : c.named)
                EXPECT_TRUE(dialogs.messageDetails.back().contains(named))
                    << ToStd(named) << " in " << ToStd(dialogs.messageDetails.back());
            dialogs.saveAnswers.clear();
        }
    }
}

TEST_F(PlanTest, TheSRecordFileNeverReplacesTheImageOrAReplacementFile) {
    scanDemo("demo.bin");
    pair("first.mmf", 100, 0x11, 0);
    tickAll();
    const Bytes file = ReadBytes(ToStd(workFile("a/first.mmf")));
    for (const QString& onto : {workFile("demo.bin"), workFile("a/first.mmf")}) {
        dialogs.saveAnswers.push_back(onto);
        tab->writePlanAsS3();
        EXPECT_EQ(dialogs.lastMessage(), Message::OperationFailed);
        EXPECT_TRUE(dialogs.messageDetails.back().contains(
            ToQt(std::string(WordsOf(Reason::OutputIsItsOwnInput).english))))
            << ToStd(dialogs.messageDetails.back());
    }
    EXPECT_EQ(ReadBytes(ToStd(workFile("demo.bin"))), demo);
    EXPECT_EQ(ReadBytes(ToStd(workFile("a/first.mmf"))), file);
}

TEST_F(PlanTest, TheFileListPopupSortsAndRenumbersThePlan) {
    scanDemo("demo.bin");
    WriteBytes(ToStd(workFile("a/x.mmf")), Bytes(10, 1));
    tab->setBrowserFolder(workFile("a"));
    select(fileList(), {0});
    tab->addSelectedFiles();
    tab->addSelectedFiles(); // rows 001 and 002, files only
    select(toneList(), {4});
    tab->addSelectedTones(); // into row 001, which sorts after the one left without a slot
    EXPECT_EQ(column(planList(), 0), QStringList({"001", "002"}));
    EXPECT_EQ(column(planList(), 2)[1].left(3), "005");
    planList()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    select(planList(), {1});
    tab->removePlanFile(); // slot stays, file goes
    EXPECT_EQ(column(planList(), 1), QStringList({"x.mmf 10 字节", ""}));
    // The size's unit is the language's: switching shows it at once.
    ASSERT_TRUE(window->chooseLanguage("English"));
    EXPECT_EQ(column(planList(), 1), QStringList({"x.mmf 10 bytes", ""}));
    ASSERT_TRUE(window->chooseLanguage("Chinese"));
    EXPECT_EQ(planList()->topLevelItem(1)->checkState(0), Qt::Checked);
    tab->prepareFileListPopup();
    EXPECT_EQ(column(planList(), 0), QStringList({"001", "002"}));
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    select(planList(), {0});
    planList()->setFocus();
    QTest::keyClick(planList(), Qt::Key_Delete); // the row with the file only
    EXPECT_EQ(column(planList(), 1), QStringList({""}));
    EXPECT_EQ(column(planList(), 0), QStringList({"001"}));
}

} // namespace
} // namespace vantrix::test

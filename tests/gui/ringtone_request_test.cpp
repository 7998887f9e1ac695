// The typical request on the demo image, from opening to the written inSlots: scan, table file,
// export, browser, plan, and the S-record file of a raw image or the saved ARM image.
#include "ringtone_fixture.h"
#include "window/main_window_controls.h"

#include <QDir>

#include <cstdlib>

namespace vantrix::test {
namespace {

// Walks one request from scan to written file and checks the output against bytes worked out apart
// from the tab. A test opens its image first, because buildPlan scans whatever the window holds;
// buildPlan then leaves a ticked plan of two pairs and an empty message list. The test adds its
// own output step, S-record file or patch and save, and compares the result with replaced(), which
// makes the same change on a copy of demo.
class RingtoneRequestTest : public RingtoneTabTest {
protected:
    // Scans, saves and reloads the table, exports two rows, and builds a ticked plan of two
    // files from the browser for tones 001 and 003.
    void buildPlan() {
        tab->findRingtones();
        ASSERT_EQ(column(toneList(), 0),
                  QStringList({"001", "002", "003", "004", "005", "006", "007", "008"}));
        EXPECT_EQ(column(toneList(), 1)[2], "0x00102000");
        EXPECT_EQ(column(toneList(), 3)[2], "101");

        // The answer is queued before the call that asks for a file name. Saving and loading back
        // here means the later steps work on rows read from the file, not on the scan's own.
        dialogs.saveAnswers.push_back(workFile("tones.txt"));
        tab->saveToneTable();
        dialogs.openAnswers.push_back(workFile("tones.txt"));
        tab->openToneTable();
        EXPECT_EQ(column(toneList(), 2)[7], "0x0012FFFF");

        ASSERT_TRUE(QDir(workFolder()).mkdir("export"));
        select(toneList(), {0, 1});
        dialogs.saveAnswers.push_back(workFile("export/tone.mmf"));
        tab->exportTones(false);
        // The tone number goes between the chosen name and its extension. Tone 001 has 2304 bytes,
        // so it ends right where 002 starts: 0x100000 + 0x900 = 0x100900.
        EXPECT_EQ(ReadBytes(ToStd(workFile("export/tone-001.mmf"))),
                  Bytes(demo.begin() + 0x100000, demo.begin() + 0x100000 + 2304));
        EXPECT_EQ(ReadBytes(ToStd(workFile("export/tone-002.mmf"))),
                  Bytes(demo.begin() + 0x100900, demo.begin() + 0x100900 + 4096));
        EXPECT_EQ(QDir(workFile("export")).entryList(QDir::Files).size(), 2);

        ASSERT_TRUE(QDir(workFolder()).mkdir("new"));
        WriteBytes(ToStd(workFile("new/a.mmf")), fileA);
        WriteBytes(ToStd(workFile("new/b.mmf")), fileB);
        tab->setBrowserFolder(workFile("new"));
        ASSERT_EQ(column(fileList(), 0), QStringList({"a.mmf", "b.mmf"}));
        EXPECT_EQ(column(fileList(), 1), QStringList({"1234", "100"}));

        // Files join the slots in list order: a.mmf goes to 001 and b.mmf to 003, whose last
        // address is 0x102000 + 101 - 1 = 0x102064.
        select(toneList(), {0, 2});
        tab->addSelectedTones();
        select(fileList(), {0, 1});
        tab->addSelectedFiles();
        ASSERT_EQ(column(planList(), 1), QStringList({"a.mmf 1234 字节", "b.mmf 100 字节"}));
        EXPECT_EQ(column(planList(), 2), QStringList({"001 0x00100000 - 0x001008FF 2304 ",
                                                      "003 0x00102000 - 0x00102064 101 "}));
        tickAll();
        EXPECT_EQ(dialogs.messages,
                  (std::vector<Message>{Message::ToneTableSaved, Message::RingtonesExported}));
        dialogs.messages.clear();
    }

    // The demo image with both inSlots replaced: file, then zeros to the slot's end.
    Bytes replaced() const {
        Bytes image = demo;
        // Zeros go in before the file, or they would wipe it; 2304 - 1234 = 1070 of them remain in
        // this slot and one in the other.
        std::fill_n(image.begin() + 0x100000, 2304, 0);
        std::copy(fileA.begin(), fileA.end(), image.begin() + 0x100000);
        std::fill_n(image.begin() + 0x102000, 101, 0);
        std::copy(fileB.begin(), fileB.end(), image.begin() + 0x102000);
        return image;
    }

    const Bytes fileA = Counting(1234, 0x10);
    const Bytes fileB = Counting(100, 0x80);
};

TEST_F(RingtoneRequestTest, ARawImageGetsTheSRecordFileOfTheReplacedSlots) {
    openDemoCopy("demo.bin");
    buildPlan();
    dialogs.saveAnswers.push_back(workFile("out.s3"));
    tab->writePlanAsS3();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::S3FileWritten});
    EXPECT_EQ(window->settings().S3SavePath, ToStd(workFolder()));

    const Bytes expected = replaced();
    // Comparing whole maps also fails on a record outside the slots: exactly 2304 + 101 = 2405
    // addresses are expected.
    std::map<std::uint32_t, std::uint8_t> inSlots;
    for (std::uint32_t a = 0x100000; a < 0x100000 + 2304; ++a)
        inSlots[a] = expected[a];
    for (std::uint32_t a = 0x102000; a < 0x102000 + 101; ++a)
        inSlots[a] = expected[a];
    EXPECT_EQ(S3DataOf(ReadText(ToStd(workFile("out.s3")))), inSlots);
    EXPECT_TRUE(std::equal(demo.begin(), demo.end(), window->imageState().ImageBytes.begin()))
        << "the image in memory stays as opened";
    // A second opinion on the record format, taken just where the shell finds srec_cat.
    if (std::system("command -v srec_cat >/dev/null") == 0) {
        const QString check = "srec_cat '" + workFile("out.s3") + "' -o /dev/null";
        EXPECT_EQ(std::system(check.toLocal8Bit().constData()), 0);
    }
}

TEST_F(RingtoneRequestTest, AnArmImageIsPatchedAndSaved) {
    openDemoCopy("demo.axf");
    buildPlan();
    tab->patchPlanIntoImage();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::PatchedInMemory});
    EXPECT_TRUE(window->saveEnabled());
    action(kSaveButton)->trigger();
    EXPECT_EQ(dialogs.messages,
              (std::vector<Message>{Message::PatchedInMemory, Message::ImageSaved}));
    // The whole file is compared, so a changed byte outside the two slots fails too.
    EXPECT_EQ(ReadBytes(ToStd(workFile("demo.axf"))), replaced());
}

} // namespace
} // namespace vantrix::test

// The Changes view on a started window: a ringtone, a string and a picture change listed with
// their labels, ranges and sizes, a conflict marked by both labels and refused before a file is
// asked for, every change in one S-record file, and change sets saved and applied again, those
// whose original bytes are not in the image left out only when the user says so.
#include "changes/change_set.h"
#include "changes/change_set_file.h"
#include "common/counting_bytes.h"
#include "common/s_record_text.h"
#include "shell_fixture.h"
#include "srecord/s3_convert.h"
#include "window/changes/changes_controls.h"
#include "window/changes/changes_list.h"
#include "window/pictures/picture_controls.h"
#include "window/pictures/picture_replacer.h"
#include "window/pictures/picture_tab.h"
#include "window/ringtones/ringtone_controls.h"
#include "window/ringtones/ringtone_tab.h"
#include "window/strings/string_controls.h"
#include "window/strings/string_tab.h"

#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vantrix::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using S3Data = std::map<std::uint32_t, std::uint8_t>;
using vantrix::testing::ReadBytes;
using vantrix::testing::ReadText;
using vantrix::testing::S3DataOf;
using vantrix::testing::WriteBytes;

constexpr int kReplacedColumn = 7; // of the picture list: the tick of a replaced row

// Two small pictures of the demo image's free space: "over" on the handset string "Settings"
// (0x1001A), "icon" on nothing else.
const std::string kPictureTable = "001 over 0X00010010 f 1 b 32 s 4*4 d 16\r\n"
                                  "002 icon 0X00300000 f 1 b 32 s 4*4 d 16\r\n";

// Starts the window with known captions and drives each tab through its own controls. A test opens
// an image first, because the change helpers search it or attach changes to it, then reads the
// outcome from the view's rows, the scripted dialogs, the image in memory or the files in the work
// folder.
class ChangesViewTest : public ShellTest {
protected:
    // The language file has to be written before start(), and the tabs are looked up after it,
    // once the window has its children. The pointers stay owned by the window.
    void SetUp() override {
        ShellTest::SetUp();
        LanguageContent texts = ChineseTexts();
        // The two filter texts differ so that a test can tell from the recorded filter which kind
        // of save dialog was opened.
        texts["Filter"]["Filter1"] = "S-records (*.s3)";
        texts["Filter"]["Filter9"] = "Change sets (*.txt)";
        texts["String"]["FailureReasonStr"] = "Reason: %1";
        // The view's first column shows these tab names as the origin of a change, so the rows are
        // compared with them.
        texts["SSTab1"]["Tab1Name"] = "Ringtones";
        texts["SSTab2"]["Tab2Name"] = "Strings";
        texts["SSTab3"]["Tab3Name"] = "Pictures";
        texts["Changes"] = {{"ChangesViewName", "Pending"}, {"Listview6Header1", "Tab"},
                            {"Listview6Header2", "What"},   {"Listview6Header3", "Where"},
                            {"Listview6Header4", "Bytes"},  {"Listview6Header5", "Clash"}};
        texts["Menu"][kChangesMenu] = "Edits";
        texts["Menu"][kShowChangesEntry] = "Edits view";
        texts["Menu"][kWriteChangesEntry] = "Write edits";
        writeLanguage("Chinese.ini", texts);
        start();
        ringtones = window->findChild<RingtoneTab*>(QString::fromLatin1(kRingtoneTab));
        strings = window->findChild<StringTab*>(QString::fromLatin1(kStringTab));
        pictures = window->findChild<PictureTab*>(QString::fromLatin1(kPictureTab));
        ASSERT_TRUE(ringtones && strings && pictures);
        ASSERT_TRUE(QDir(folder.root()).mkdir("work"));
        // Tests work on copies of this file and keep its bytes in memory as the baseline for what
        // must stay unchanged.
        demo = ReadBytes(ToStd(QCoreApplication::applicationDirPath() + "/demo/demo.bin"));
        ASSERT_FALSE(demo.empty());
    }

    QString work(const QString& name) const { return folder.root() + "/work/" + name; }
    // A work file as a box names it: as the platform writes it.
    QString shown(const QString& name) const { return QDir::toNativeSeparators(work(name)); }
    std::string workPath(const QString& name) const { return ToStd(work(name)); }

    // Opens a copy of bytes (the demo image unless given) under name; its type follows the name.
    void open(const QString& name, const Bytes& bytes = {}) {
        // Empty bytes stand for the demo image, so an empty image cannot be asked for here. The
        // extension matters to the tests: changes to a .bin go out as a separate file, while an
        // .axf is patched in memory and then saved.
        WriteBytes(workPath(name), bytes.empty() ? demo : bytes);
        window->openImage(work(name));
        ASSERT_EQ(window->imageState().ImagePath, workPath(name));
    }

    // Slot 001 (0x100000, 2304 bytes) from a file of 200 bytes 0xAA, ticked.
    void changeRingtone() {
        // The search fills the tone table, so it comes before a slot is selected. The file
        // likewise has to exist before the browser is pointed at its folder.
        ringtones->findRingtones();
        // The file is shorter than its slot, yet the change covers the whole slot: the tests
        // expect 2304 bytes for it, not 200.
        WriteBytes(workPath("tone.mmf"), Bytes(200, 0xAA));
        ringtones->setBrowserFolder(folder.root() + "/work");
        QTreeWidget* files = widget<QTreeWidget>(kRingtoneFileList);
        // Sets the state of each row instead of selecting one, so that other files of the work
        // folder drop out of the selection.
        for (int i = 0; i < files->topLevelItemCount(); ++i)
            files->topLevelItem(i)->setSelected(files->topLevelItem(i)->text(0) == "tone.mmf");
        ringtones->addSelectedFiles();
        QTreeWidget* tones = widget<QTreeWidget>(kToneTable);
        // Leaves slot 001 as the sole target, whatever the search or an earlier step had selected.
        tones->clearSelection();
        tones->topLevelItem(0)->setSelected(true);
        ringtones->addSelectedTones();
        planItem()->setCheckState(0, Qt::Checked);
    }
    // The handset string "Settings" replaced by "Options", ticked.
    void changeString() {
        // The text and the handset option are set before the search is clicked. The new text is
        // one character shorter than the old one, but the change still spans the old string's 16
        // bytes, 0x1001A to 0x10029: two for each of the eight characters of "Settings".
        widget<QLineEdit>(kSearchTextBox)->setText("Settings");
        widget<QRadioButton>(kHandsetSearchOption)->setChecked(true);
        widget<QPushButton>(kSearchButton)->click();
        widget<QLineEdit>(kNewTextBox)->setText("Options");
        widget<QPushButton>(kAddToListButton)->click();
        stringItem()->setCheckState(0, Qt::Checked);
    }
    // The frames of the table's rows replaced by a picture of two colours; replaced, they are
    // ticked.
    void changePictures(std::initializer_list<int> rows) {
        writeFile("table.txt", kPictureTable);
        // An answer is queued before the step that opens the dialog, since the scripted dialog
        // takes it at that moment. The same holds for the picture file below.
        dialogs.openAnswers.push_back(folder.file("table.txt"));
        pictures->openTable();
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(qRgb(255, 0, 0));
        ASSERT_TRUE(picture.save(work("pic.png")));
        for (const int row : rows) {
            // The replace button works on the current row, so each row is made current before the
            // click.
            pictureList()->setCurrentItem(pictureList()->topLevelItem(row));
            dialogs.openAnswers.push_back(work("pic.png"));
            widget<QPushButton>(kReplacePictureButton)->click();
            ASSERT_EQ(pictureList()->topLevelItem(row)->checkState(kReplacedColumn), Qt::Checked);
        }
    }
    // One change from each tab without a conflict. Row 1 is picture 002 at 0x300000; row 0 would
    // cover the string at 0x1001A.
    void changeAll() {
        changeRingtone();
        changeString();
        changePictures({1});
        ASSERT_TRUE(dialogs.messages.empty()) << ToStd(dialogs.messageDetails.value(0));
    }
    // Every tab's rows unticked: only applied change sets stay pending.
    void untickAll() {
        // Needs a ringtone and a string change to exist already, because topLevelItem(0) is null
        // on an empty list.
        planItem()->setCheckState(0, Qt::Unchecked);
        stringItem()->setCheckState(0, Qt::Unchecked);
        // A picture row that was not replaced carries no check state at all. Setting it to
        // unchecked would give it a box, so such rows are passed over.
        for (int row = 0; row < pictureList()->topLevelItemCount(); ++row)
            if (pictureList()->topLevelItem(row)->checkState(kReplacedColumn) == Qt::Checked)
                pictureList()->topLevelItem(row)->setCheckState(kReplacedColumn, Qt::Unchecked);
    }

    QTreeWidgetItem* planItem() const { return widget<QTreeWidget>(kPlanList)->topLevelItem(0); }
    QTreeWidgetItem* stringItem() const {
        return widget<QTreeWidget>(kReplacementList)->topLevelItem(0);
    }
    QTreeWidget* pictureList() const { return widget<QTreeWidget>(kPictureList); }

    void showView() {
        // The entry is triggered only while the view is hidden, so a second call leaves an open
        // view open.
        if (widget<QDockWidget>(kChangesView)->isHidden())
            action(kShowChangesEntry)->trigger();
        ASSERT_FALSE(widget<QDockWidget>(kChangesView)->isHidden());
    }
    QTreeWidget* view() const { return widget<QTreeWidget>(kChangesList); }
    // Each row's cells, from its origin to its conflict.
    std::vector<QStringList> rows() const {
        // Copies the texts, so a result stays valid after the view is rebuilt. Indexes into a row
        // are 0 for the origin, 1 the label, 2 the address range, 3 the size in bytes and 4 the
        // conflict or failure text.
        std::vector<QStringList> cells;
        for (int i = 0; i < view()->topLevelItemCount(); ++i) {
            QStringList row;
            for (int c = kFromColumn; c <= kConflictColumn; ++c)
                row << view()->topLevelItem(i)->text(c);
            cells.push_back(row);
        }
        return cells;
    }

    // Write all changes..., the save dialog answered with name (none: no answer queued).
    void writeAll(const QString& name = QString()) {
        // Without a name no answer is queued, for the cases where no dialog is expected: a
        // refusal, or an ARM image that is patched in memory.
        if (!name.isEmpty())
            dialogs.saveAnswers.push_back(work(name));
        action(kWriteChangesEntry)->trigger();
    }
    void saveSet(const QString& name) {
        // The answer is queued even where a test expects a refusal before the dialog. Such a test
        // then checks that no filter was recorded, which shows that the dialog did not open.
        dialogs.saveAnswers.push_back(work(name));
        action(kSaveChangeSetEntry)->trigger();
    }
    void applySet(const QString& name) {
        dialogs.openAnswers.push_back(work(name));
        action(kApplyChangeSetEntry)->trigger();
    }
    Bytes inMemory() const {
        const auto& bytes = window->imageState().ImageBytes;
        return Bytes(bytes.begin(), bytes.end());
    }
    // As a map from address to byte, two files compare equal when they write the same bytes,
    // however their records are divided.
    S3Data s3Data(const QString& name) const { return S3DataOf(ReadText(workPath(name))); }

    // image with the bytes of an S-record file's data in place.
    static Bytes patched(Bytes image, const S3Data& data) {
        // The image is taken by value, so the caller's copy is untouched. at() throws for an
        // address beyond the image's end instead of writing past it.
        for (const auto& [address, byte] : data)
            image.at(address) = byte;
        return image;
    }

    RingtoneTab* ringtones = nullptr;
    StringTab* strings = nullptr;
    PictureTab* pictures = nullptr;
    Bytes demo;
};

// The labels as the view builds them: what is changed, an arrow, then its new content. Table row 1
// gives picture 002 and row 0 picture 001, the one that overlaps the string.
const QString kPictureLabel = QStringLiteral("picture 002 frame 1 ← pic.png");
const QString kOverLabel = QStringLiteral("picture 001 frame 1 ← pic.png");
const QString kStringLabel = QStringLiteral("string at 0x0001001A \"Settings\" → \"Options\"");
const QString kToneLabel = QStringLiteral("slot 001 ← tone.mmf");

// Follows four changes from the tabs to one file: listed with a conflict, refused, freed of the
// conflict by unticking one picture, written together, then compared with the tabs' separate
// outputs and with a binary made from the file.
TEST_F(ChangesViewTest, EveryTabsChangesAreListedConflictsRefusedAndAllWrittenInOneFile) {
    open("fw.bin");
    changeRingtone();
    changeString();
    changePictures({0, 1});
    ASSERT_TRUE(dialogs.messages.empty()) << ToStd(dialogs.messageDetails.value(0));
    showView();

    // Ascending; the picture over the string and the string each name the other.
    const std::vector<QStringList> listed = rows();
    ASSERT_EQ(listed.size(), 4u);
    // Picture 001 takes 32 bytes from 0x10010, so it ends at 0x1002F and encloses the string's
    // 0x1001A to 0x10029. That is the overlap reported as a conflict.
    EXPECT_EQ(listed[0].mid(0, 4),
              (QStringList{"Pictures", kOverLabel, "0x00010010-0x0001002F", "32"}));
    EXPECT_EQ(listed[1].mid(0, 3), (QStringList{"Strings", kStringLabel, "0x0001001A-0x00010029"}));
    // The end address is inclusive: 2304 is 0x900, and 0x100000 + 0x900 - 1 gives 0x1008FF.
    EXPECT_EQ(listed[2],
              (QStringList{"Ringtones", kToneLabel, "0x00100000-0x001008FF", "2304", ""}));
    EXPECT_EQ(listed[3],
              (QStringList{"Pictures", kPictureLabel, "0x00300000-0x0030001F", "32", ""}));
    // Rows 0 and 1 carry both labels and an icon, their own label included; rows 2 and 3 carry
    // neither label and no icon.
    for (const int row : {0, 1, 2, 3}) {
        const bool marked = row < 2;
        EXPECT_EQ(listed[row][4].contains(kOverLabel), marked) << row;
        EXPECT_EQ(listed[row][4].contains(kStringLabel), marked) << row;
        EXPECT_EQ(!view()->topLevelItem(row)->icon(kFromColumn).isNull(), marked) << row;
    }

    // Refused while the conflict stays, before the dialog, both named.
    writeAll();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::OperationFailed});
    EXPECT_TRUE(dialogs.messageDetails.back().contains(kOverLabel));
    EXPECT_TRUE(dialogs.messageDetails.back().contains(kStringLabel));
    // No recorded filter means that the save dialog was not reached.
    EXPECT_TRUE(dialogs.saveFilters.isEmpty());

    // Unticked, the picture leaves the view and the outputs.
    pictureList()->topLevelItem(0)->setCheckState(kReplacedColumn, Qt::Unchecked);
    ASSERT_EQ(rows().size(), 3u);
    // With the picture gone the string loses its mark as well, although nothing about the string
    // itself was touched.
    for (const QStringList& row : rows())
        EXPECT_EQ(row[4], "") << ToStd(row[1]);

    dialogs.messages.clear();
    writeAll("all.s3");
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::S3FileWritten});
    EXPECT_EQ(dialogs.saveFilters.back(), "S-records (*.s3)");

    // What each tab's own output writes, together.
    S3Data expected;
    // The answers are taken in the order of the three calls below, so the list has to keep that
    // order.
    dialogs.saveAnswers = {work("tone.s3"), work("string.s3"), work("picture.s3")};
    ringtones->writePlanAsS3();
    strings->writeS3File();
    pictures->replacer().writeS3File();
    for (const char* part : {"tone.s3", "string.s3", "picture.s3"})
        expected.merge(s3Data(part));
    // merge() keeps the first byte of an address that occurs twice, so an overlap would make the
    // map smaller. The full sum of 2352 shows that the three parts are disjoint.
    EXPECT_EQ(expected.size(), 2304u + 16u + 32u);
    EXPECT_EQ(s3Data("all.s3"), expected);
    EXPECT_EQ(ReadBytes(workPath("fw.bin")), demo) << "the image stays as it was";

    // Read back by the S-record reader: the demo image with every change in place.
    const S3ToBinOptions whole{.mode = S3ToBinMode::WithFill, .requireComplete = true};
    ASSERT_TRUE(S3ToBin(workPath("all.s3"), workPath("all.bin"), whole).ok());
    const Bytes back = ReadBytes(workPath("all.bin"));
    const Bytes changed = patched(demo, expected);
    // The binary begins at address 0 and ends with the last written byte, picture 002's at
    // 0x30001F, which makes 0x300020 bytes.
    ASSERT_EQ(back.size(), 0x300020u);
    // Just the written addresses are compared, because the gaps between them hold fill and not the
    // demo image's bytes. An index into the binary equals the address.
    for (const auto& [address, byte] : expected)
        ASSERT_EQ(back[address], changed[address]) << address;
    EXPECT_TRUE(vantrix::testing::SrecCatReads(workPath("all.s3")));
}

// The texts expected here are those SetUp put into the language file. Headers 1 to 5 of Listview6
// have to land in the columns from kFromColumn to kConflictColumn in that order.
TEST_F(ChangesViewTest, TheViewAndItsMenuSpeakTheLanguage) {
    EXPECT_EQ(widget<QDockWidget>(kChangesView)->windowTitle(), "Pending");
    EXPECT_EQ(widget<QMenu>(kChangesMenu)->title(), "Edits");
    EXPECT_EQ(action(kShowChangesEntry)->text(), "Edits view");
    EXPECT_EQ(action(kWriteChangesEntry)->text(), "Write edits");
    QStringList headers;
    for (int c = kFromColumn; c <= kConflictColumn; ++c)
        headers << view()->headerItem()->text(c);
    EXPECT_EQ(headers, (QStringList{"Tab", "What", "Where", "Bytes", "Clash"}));
}

// A tab whose changes cannot be prepared has a row saying why, and stops both outputs with its
// own message before a dialog asks.
TEST_F(ChangesViewTest, ATabsChangesThatCannotBePreparedAreShownAndStopTheOutputs) {
    open("fw.bin");
    changeAll();
    showView();
    // One byte more than the slot's 2304, the smallest size that no longer fits. The file grows
    // after it was planned, so the problem first shows when the changes are collected again.
    WriteBytes(workPath("tone.mmf"), Bytes(2305, 0xAA)); // grown past its slot
    planItem()->setCheckState(0, Qt::Unchecked);         // ticked again, the view collects anew
    planItem()->setCheckState(0, Qt::Checked);
    const std::vector<QStringList> listed = rows();
    ASSERT_FALSE(listed.empty());
    // The failing tab's row comes after the changes of the other tabs, with the reason in the
    // conflict column. The loop below makes sure that the old ringtone row is not listed beside
    // it.
    EXPECT_EQ(listed.back()[0], "Ringtones");
    EXPECT_FALSE(listed.back()[4].isEmpty());
    for (const QStringList& row : listed)
        EXPECT_NE(row[1], kToneLabel);

    writeAll("all.s3");
    saveSet("set.txt");
    // One message for each output. A single tab that fails stops both, although the string and the
    // picture could still be written.
    EXPECT_EQ(dialogs.messages,
              (std::vector<Message>{Message::ReplacementTooLarge, Message::ReplacementTooLarge}));
    EXPECT_TRUE(dialogs.messageDetails.back().contains(shown("tone.mmf")))
        << ToStd(dialogs.messageDetails.back());
    EXPECT_TRUE(dialogs.saveFilters.isEmpty());
}

// An open image with no changes is the empty case. saveSet() has an answer waiting, so the missing
// file at the end shows that the answer was not used.
TEST_F(ChangesViewTest, NothingToWriteIsSaidBeforeADialogAsks) {
    open("fw.bin");
    writeAll();
    saveSet("set.txt");
    EXPECT_EQ(dialogs.messages,
              (std::vector<Message>{Message::NothingChanged, Message::NothingChanged}));
    EXPECT_TRUE(dialogs.messageDetails.back().contains("no tab holds a change to write"));
    EXPECT_TRUE(dialogs.saveFilters.isEmpty());
    EXPECT_FALSE(QFile::exists(work("set.txt")));
}

TEST_F(ChangesViewTest, AnOutputOntoOneOfItsInputsIsRefusedAndTheFileKept) {
    open("fw.bin");
    changeAll();
    // Read before the outputs run, so that the comparison at the end would notice a truncated or
    // rewritten source file.
    const Bytes tone = ReadBytes(workPath("tone.mmf"));
    // The two outputs aim at different kinds of input: the opened image itself, and the ringtone
    // file that one of the pending changes was read from.
    writeAll("fw.bin");
    saveSet("tone.mmf");
    EXPECT_EQ(dialogs.messages,
              (std::vector<Message>{Message::OperationFailed, Message::OperationFailed}));
    EXPECT_TRUE(dialogs.messageDetails[0].contains(shown("fw.bin")))
        << ToStd(dialogs.messageDetails[0]);
    EXPECT_TRUE(dialogs.messageDetails[1].contains(shown("tone.mmf")))
        << ToStd(dialogs.messageDetails[1]);
    EXPECT_EQ(ReadBytes(workPath("fw.bin")), demo);
    EXPECT_EQ(ReadBytes(workPath("tone.mmf")), tone);
}

// A file that does not parse must leave both places alone where a set can end up: the list of
// pending changes and the image in memory.
TEST_F(ChangesViewTest, AChangeSetFileThatCannotBeReadSaysWhereAndAppliesNothing) {
    open("fw.bin");
    showView();
    writeFile("work/bad.txt", "not a change set\r\n");
    applySet("bad.txt");
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::OperationFailed});
    EXPECT_TRUE(dialogs.messageDetails.back().contains(shown("bad.txt")))
        << ToStd(dialogs.messageDetails.back());
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(inMemory(), demo);
}

// For an .axf the write entry changes the image in memory and enables Save, with no S-record file
// and no dialog. The file on disk follows when Save is triggered.
TEST_F(ChangesViewTest, AnArmImageIsPatchedOnceForSave) {
    open("fw.axf");
    changeAll();
    writeAll();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::PatchedInMemory});
    EXPECT_TRUE(dialogs.saveFilters.isEmpty());
    EXPECT_TRUE(window->saveEnabled());
    // Kept from before the save, to be compared with the file afterwards. That it differs from the
    // demo image rules out a pass in which nothing was patched.
    const Bytes patchedImage = inMemory();
    EXPECT_NE(patchedImage, demo);
    action(kSaveButton)->trigger();
    EXPECT_EQ(ReadBytes(workPath("fw.axf")), patchedImage);
    // The replaced picture went in as its own patch takes it: nothing of it is left pending.
    EXPECT_EQ(pictureList()->topLevelItem(1)->data(kReplacedColumn, Qt::CheckStateRole),
              QVariant());
}

// Takes one group of changes along two routes, straight to an S-record file and through a saved
// change set, and expects the same bytes from both. The copies hold the same demo bytes as the
// first image, so the set's original bytes match and no question is asked.
TEST_F(ChangesViewTest, ASavedChangeSetAppliedToAFreshCopyGivesTheSameBytes) {
    open("fw.bin");
    changeAll();
    saveSet("set.txt");
    writeAll("tabs.s3");
    ASSERT_EQ(dialogs.messages, (std::vector<Message>{Message::Succeeded, Message::S3FileWritten}));
    EXPECT_EQ(dialogs.saveFilters.front(), "Change sets (*.txt)");
    const S3Data written = s3Data("tabs.s3");
    // Leaves the tabs with nothing pending, so that whatever the view lists from here on comes
    // from the applied set.
    untickAll();

    // A raw copy: the set's changes wait in the view, under the set's name, and go out alike.
    dialogs.messages.clear();
    open("copy.bin");
    showView();
    EXPECT_TRUE(rows().empty());
    applySet("set.txt");
    EXPECT_TRUE(dialogs.messages.empty()) << ToStd(dialogs.messageDetails.value(0));
    ASSERT_EQ(rows().size(), 3u);
    // The rows are sorted by address, so the string at 0x1001A comes first. Its origin is now the
    // set's file name instead of the tab, while its label is the one it was saved with.
    EXPECT_EQ(rows()[0][0], "set.txt");
    EXPECT_EQ(rows()[0][1], kStringLabel);
    EXPECT_EQ(inMemory(), demo) << "a raw image stays as opened";
    writeAll("set.s3");
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::S3FileWritten});
    EXPECT_EQ(s3Data("set.s3"), written);

    // An ARM copy: patched at once, and Save writes it.
    dialogs.messages.clear();
    open("copy.axf");
    EXPECT_TRUE(rows().empty()) << "the set applied to the image before goes with it";
    applySet("set.txt");
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::PatchedInMemory});
    EXPECT_TRUE(window->saveEnabled());
    action(kSaveButton)->trigger();
    // The saved file has to equal the demo image with the direct output's bytes laid over it, so a
    // change outside those addresses would fail as well.
    EXPECT_EQ(ReadBytes(workPath("copy.axf")), patched(demo, written));
}

// A set of three changes on a small image, the middle one's original bytes changed in the copy
// it is applied to.
class MismatchTest : public ChangesViewTest {
protected:
    void SetUp() override {
        ChangesViewTest::SetUp();
        // A small image of 0x400 bytes replaces the demo image here. The set records the same
        // length and describes its three changes against these bytes.
        image = vantrix::testing::Counting(0x400);
        ChangeSet set;
        set.imageLength = 0x400;
        set.changes = {ChangeOf(image, 0x10, Bytes(4, 0xA1), "first"),
                       ChangeOf(image, 0x100, Bytes(4, 0xB2), "second"),
                       ChangeOf(image, 0x200, Bytes(4, 0xC3), "third")};
        Failure failure;
        ASSERT_TRUE(WriteChangeSetFile(set, workPath("set.txt"), {}, failure));
        other = image;
        // One byte inside the second change's range, 0x100 to 0x103, is enough to make it a
        // mismatch. The ranges of the first and third change stay as the set expects them.
        other[0x102] = 0xEE;
    }
    // The image holding the first and the third change, not the second.
    Bytes matchingApplied() const {
        // Starts from the altered copy, so 0x102 keeps its 0xEE and the second change's 0xB2
        // appears nowhere.
        Bytes bytes = other;
        std::fill_n(bytes.begin() + 0x10, 4, 0xA1);
        std::fill_n(bytes.begin() + 0x200, 4, 0xC3);
        return bytes;
    }

    Bytes image;
    Bytes other;
};

TEST_F(MismatchTest, TheMismatchIsListedAndNothingAppliedUnlessTheUserSaysSo) {
    // Runs the same steps on a raw and an ARM image, since an accepted set stays pending in one
    // and is patched into the other at once.
    for (const QString& name : {QStringLiteral("other.bin"), QStringLiteral("other.axf")}) {
        SCOPED_TRACE(ToStd(name));
        // The dialogs outlive a round of the loop, so the records of the first round are cleared
        // before the second is counted.
        dialogs.messages.clear();
        dialogs.applyQuestions.clear();
        dialogs.applyCounts.clear();
        open(name, other);
        showView();

        applySet("set.txt"); // answered No
        ASSERT_EQ(dialogs.applyQuestions.size(), 1);
        // One of the set's three changes does not match. The question names it with an inclusive
        // range: four bytes from 0x100 end at 0x103.
        EXPECT_EQ(dialogs.applyCounts.back(), std::make_pair(1, 3));
        EXPECT_TRUE(dialogs.applyQuestions.back().startsWith("second (0x00000100 to 0x00000103)"))
            << ToStd(dialogs.applyQuestions.back());
        EXPECT_FALSE(dialogs.applyQuestions.back().contains("first"));
        EXPECT_TRUE(rows().empty());
        EXPECT_EQ(inMemory(), other);
        EXPECT_FALSE(window->saveEnabled());

        // Serves a single question. The second round's first attempt finds no answer queued and
        // counts as No again.
        dialogs.applyAnswers = {true};
        applySet("set.txt");
        if (name.endsWith("bin")) {
            const std::vector<QStringList> listed = rows();
            ASSERT_EQ(listed.size(), 2u);
            EXPECT_EQ(listed[0][1], "first");
            EXPECT_EQ(listed[1][1], "third");
            EXPECT_EQ(inMemory(), other);
            writeAll("matching.s3");
            // The file holds only what is pending, so it is laid over the altered copy before
            // comparing. The bytes at 0x100 to 0x103 have to come out as they were.
            EXPECT_EQ(patched(other, s3Data("matching.s3")), matchingApplied());
        } else {
            EXPECT_TRUE(rows().empty());
            EXPECT_EQ(inMemory(), matchingApplied());
            EXPECT_TRUE(window->saveEnabled());
        }
    }
}

TEST_F(MismatchTest, ASetOfWhichNothingMatchesIsRefusedWithoutAQuestion) {
    Bytes none = other;
    // Spoils the first byte of the first and of the third change. The second is already spoiled at
    // 0x102, so none of the three is left to apply and there is nothing to ask about.
    none[0x10] = none[0x200] = 0xEE;
    open("none.bin", none);
    showView();
    applySet("set.txt");
    EXPECT_TRUE(dialogs.applyQuestions.isEmpty());
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::OperationFailed});
    const QString details = dialogs.messageDetails.back();
    EXPECT_TRUE(details.contains("3 of the 3 changes")) << ToStd(details);
    for (const char* label : {"first", "second", "third"})
        EXPECT_TRUE(details.contains(label)) << label;
    EXPECT_TRUE(rows().empty());
}

TEST_F(MismatchTest, OnlyTheSelectedAppliedChangesAreRemoved) {
    // The unaltered image matches all three changes, so the set is applied whole and without a
    // question.
    open("small.bin", image);
    showView();
    applySet("set.txt");
    ASSERT_EQ(rows().size(), 3u);
    // Emits the menu's signal without opening it, so that the entry's state is read as it would be
    // when the user opens the menu on the current selection.
    const auto removeEnabled = [this] {
        emit widget<QMenu>(kChangesPopup)->aboutToShow();
        return action(kRemoveAppliedEntry)->isEnabled();
    };
    EXPECT_FALSE(removeEnabled()) << "nothing selected";
    // Row 1 is the second change, since the rows ascend by address. Taking the middle one shows
    // that its neighbours on both sides are kept.
    view()->topLevelItem(1)->setSelected(true);
    ASSERT_TRUE(removeEnabled());
    action(kRemoveAppliedEntry)->trigger();
    const std::vector<QStringList> listed = rows();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0][1], "first");
    EXPECT_EQ(listed[1][1], "third");
}

} // namespace
} // namespace vantrix::test

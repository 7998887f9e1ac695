// The S-record tab driven through its widgets: both conversions, their messages, the enabled
// states of the mode buttons and the start/stop button of the S-record to binary conversion.
#include "window/srecord/s3_to_bin_panel.h"
#include "window/srecord/srecord_tab.h"

#include "common/counting_bytes.h"
#include "common/s_record_text.h"
#include "common/temp_folder.h"
#include "image/image_state.h"
#include "scripted_dialogs.h"
#include "settings/language_texts.h"
#include "settings/message_catalogue.h"
#include "settings/settings.h"
#include "window/qt_text.h"
#include "window/srecord/srecord_controls.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

using testing::Counting;
using testing::kS3HeaderLine;
using testing::kS3TerminatorLine;
using testing::ReadBytes;
using testing::ReadText;
using testing::S3File;
using testing::S3Record;
using testing::WriteBytes;
using testing::WriteText;

// Takes a by value, so the caller's bytes stay as they are while b is appended to the copy.
// Expected outputs are put together with it: Concat(Counting(10), Bytes(6, 0xEE)) gives the 16
// bytes that fill 0x1000 to 0x100F.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Holds one tab over a fresh folder, settings and scripted dialogs, with no main window around it.
// A test fills the path boxes, clicks a button, then reads the outcome from the files on disk,
// from what dialogs recorded and from the state of the widgets.
class SRecordTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text stored under the button's own name is the caption it wears while a conversion
        // runs. At rest it shows "s3->bin", which does not come from these texts.
        texts.set(kS3ToBinButton, "Stop");
        texts.set("ConvertStoppedStr", "Stopped %1");
        texts.set("Filter1", "S-record files (*.s3 *.sre)");
        texts.set("Filter3", "Binary files (*.bin)");
        // Differs from any caption the tab might start with, so seeing it on the option later
        // proves that the language was applied.
        texts.set(kWithFillOption, "Everything");
        // Error texts that show which key was taken and what filled each placeholder.
        for (const char* key :
             {"ConvertReadFailedStr", "ConvertBadRecordStr", "ConvertAddressLimitStr",
              "ConvertFileLimitStr", "ConvertAddressBoxStr", "ConvertEmptyInputStr",
              "ConvertWriteFailedStr"})
            texts.set(key, std::string(key) + "|%1|%2|%3");
        // Comes after the texts are set; a test that changes a text later calls it again. An error
        // now reads like "ConvertBadRecordStr|file|3|reason", which the tests split at the bars
        // into key, file, line and reason.
        tab.applyLanguage(texts);
    }

    // Finds a control by its object name, at any depth below the tab. A missing one is reported by
    // name, but the null pointer is still returned: ASSERT would need a function that returns
    // void.
    template <typename T = QWidget> T* widget(const char* name) {
        T* found = tab.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    S3ToBinPanel* s3ToBin() { return widget<S3ToBinPanel>(kS3ToBinFrame); }
    // click() runs the connected slots before it returns, so a conversion started here has ended
    // by the next line of the test. A disabled button ignores it.
    void click(const char* name) { widget<QAbstractButton>(name)->click(); }
    // setText() replaces the whole text, bypasses the box's validator and works on a disabled box
    // too. Tests of what a box accepts therefore use insert() or key clicks instead.
    void type(const char* name, const QString& text) { widget<QLineEdit>(name)->setText(text); }

    QString folder() const { return ToQt(dir.path()); }
    // A file of the test folder as the user types it and the tab names it: with backslashes
    // on Windows.
    QString path(const QString& name) const {
        return QDir::toNativeSeparators(ToQt(dir.File(ToStd(name))));
    }
    void writeFile(const QString& name, std::string_view bytes) {
        WriteText(ToStd(path(name)), bytes);
    }
    void writeFile(const QString& name, const Bytes& bytes) {
        WriteBytes(ToStd(path(name)), bytes);
    }
    bool exists(const QString& name) const { return QFile::exists(path(name)); }
    std::string readText(const QString& name) const { return ReadText(ToStd(path(name))); }
    Bytes readBytes(const QString& name) const { return ReadBytes(ToStd(path(name))); }

    // The state every ending of an S-record to binary conversion leaves.
    void expectS3ToBinIdle() {
        EXPECT_FALSE(s3ToBin()->running());
        EXPECT_EQ(widget<QAbstractButton>(kS3ToBinButton)->text(), "s3->bin");
        // isHidden() tells the widget's own state even though most tests never show the tab;
        // isVisible() would be false for a child of an unshown tab whether or not the conversion
        // had hidden it.
        EXPECT_TRUE(widget(kS3ToBinProgress)->isHidden());
        EXPECT_TRUE(widget(kLastAddressBox)->isHidden());
        EXPECT_EQ(widget<QProgressBar>(kS3ToBinProgress)->value(), 0);
    }

    testing::TempFolder dir;
    // Its ImagePath names the open image, which a conversion must not overwrite.
    ImageState state;
    // The open and save dialogs start in the folders kept here, and the tab writes the chosen
    // folder back, so tests both set these values and read them afterwards.
    WorkbenchSettings settings;
    // With replaceAnswers empty the replace question is answered No. A test that expects an
    // existing output to be overwritten has to queue a true for that run.
    test::ScriptedDialogs dialogs;
    LanguageTexts texts;
    // Declared last because it is built from the members above and works with them during its
    // life: members are constructed in this order and destroyed in reverse, so the tab goes first.
    SRecordTab tab{state, settings, dialogs};
};

TEST_F(SRecordTabTest, StartsIdleWithTheDefaultsAndNamedControls) {
    // The lookup is the whole check here: widget() fails the test with the name of a control it
    // cannot find.
    for (const char* name : {kOpenS3Button,       kS3PathBox,
                             kWithFillOption,     kDataOnlyOption,
                             kFillByteBox,        kFillByteCaption,
                             kFillBytePrefix,     kS3ToBinButton,
                             kS3ToBinProgress,    kLastAddressBox,
                             kOpenBinButton,      kBinPathBox,
                             kAllAddressesOption, kPartialAddressesOption,
                             kFillDataOption,     kRangeStartBox,
                             kRangeEndBox,        kRangeFillBox,
                             kRangeStartPrefix,   kRangeEndPrefix,
                             kRangeFillPrefix,    kRangeStartCaption,
                             kRangeEndCaption,    kRangeFillCaption,
                             kBinToS3Button})
        widget(name);
    EXPECT_EQ(tab.objectName(), kSRecordTab);
    expectS3ToBinIdle();
    EXPECT_TRUE(widget<QAbstractButton>(kWithFillOption)->isChecked());
    EXPECT_TRUE(widget<QAbstractButton>(kAllAddressesOption)->isChecked());
    EXPECT_EQ(widget<QLineEdit>(kFillByteBox)->text(), "00");
    EXPECT_EQ(widget<QLineEdit>(kRangeFillBox)->text(), "00");
    // The texts of SetUp have no entry for this button, so the built-in caption stays, while the
    // fill option below shows the text it was given.
    EXPECT_EQ(widget<QAbstractButton>(kBinToS3Button)->text(), "bin->s3");
    EXPECT_EQ(widget<QAbstractButton>(kWithFillOption)->text(), "Everything");
}

TEST_F(SRecordTabTest, ModeButtonsSetTheEnabledStates) {
    struct Case {
        const char* button;
        bool rangeBoxes;
        bool openBinFile;
    };
    // All addresses is the mode the tab starts in, so it comes last: by then the range boxes were
    // enabled and the click has to disable them again. Fill data reads no input file, which is why
    // it alone turns the open button off.
    for (const Case& c :
         {Case{kPartialAddressesOption, true, true}, Case{kFillDataOption, true, false},
          Case{kAllAddressesOption, false, true}}) {
        SCOPED_TRACE(c.button);
        click(c.button);
        for (const char* name :
             {kRangeEndBox, kRangeStartBox, kRangeFillBox, kRangeStartPrefix, kRangeEndPrefix,
              kRangeFillPrefix, kRangeStartCaption, kRangeEndCaption, kRangeFillCaption})
            EXPECT_EQ(widget(name)->isEnabled(), c.rangeBoxes) << name;
        EXPECT_EQ(widget(kOpenBinButton)->isEnabled(), c.openBinFile);
    }
    // Same order as above: the default, with fill, is clicked second so that it has a disabled box
    // to enable.
    for (const auto& [button, enabled] :
         {std::pair{kDataOnlyOption, false}, {kWithFillOption, true}}) {
        click(button);
        for (const char* name : {kFillByteBox, kFillByteCaption, kFillBytePrefix})
            EXPECT_EQ(widget(name)->isEnabled(), enabled) << button << " " << name;
    }
}

TEST_F(SRecordTabTest, OpenButtonsFillThePathAndRememberTheFolder) {
    settings.S3SavePath = "/start/s3";
    settings.MobileFilePath = "/start/bin";
    // One answer for each of the first two clicks, S-record file first. The queue is empty after
    // that, so the second pair of clicks meets cancelled dialogs.
    dialogs.openAnswers = {"/data/in/fw.s3", "/data/bin/fw.bin"};
    const auto expectChosen = [&] {
        EXPECT_EQ(widget<QLineEdit>(kS3PathBox)->text(),
                  QDir::toNativeSeparators("/data/in/fw.s3"));
        EXPECT_EQ(widget<QLineEdit>(kBinPathBox)->text(),
                  QDir::toNativeSeparators("/data/bin/fw.bin"));
        // The setting keeps the folder without the file name and with forward slashes, while the
        // box above shows the whole path with the platform's separators.
        EXPECT_EQ(settings.S3SavePath, "/data/in");
        EXPECT_EQ(settings.MobileFilePath, "/data/bin");
    };
    click(kOpenS3Button);
    click(kOpenBinButton);
    expectChosen();
    // Compared before the cancelled clicks, because those record a start folder and a filter of
    // their own. Each button starts in its own setting, not in the folder the other one used last.
    EXPECT_EQ(dialogs.openFolders, QStringList({"/start/s3", "/start/bin"}));
    EXPECT_EQ(dialogs.openFilters,
              QStringList({QString::fromStdString(CatalogueFilter(1, texts)),
                           QString::fromStdString(CatalogueFilter(3, texts))}));

    // Cancelled dialogs change nothing.
    click(kOpenS3Button);
    click(kOpenBinButton);
    expectChosen();
    EXPECT_TRUE(dialogs.messages.empty());
}

// ---- S-record file to binary file ----

TEST_F(SRecordTabTest, S3ToBinConvertsBesideTheInput) {
    const std::string twoRecords = S3File(0, Counting(32));
    // The first data address is 2. With fill, bytes 0 and 1 become FF and the file has six bytes;
    // data only writes the four data bytes.
    const std::string atTwo =
        kS3HeaderLine + S3Record(2, {0x11, 0x22, 0x33, 0x44}) + kS3TerminatorLine;
    // The records cover 0x100 to 0x101 and 0x104, leaving a hole at 0x102 and 0x103. With fill the
    // output has 0x105 bytes: 0x100 zeros, AA BB, two zeros, CC. Data only closes both gaps and
    // leaves three bytes.
    const std::string withHole =
        kS3HeaderLine + S3Record(0x100, {0xAA, 0xBB}) + S3Record(0x104, {0xCC}) + kS3TerminatorLine;
    struct Case {
        const char* input;
        std::string text;
        bool dataOnly;
        const char* fill;
        const char* output;
        Bytes expected;
    };
    // The names matter as much as the bytes: .s3 and .sre both give way to .bin, fw.new.s3 loses
    // just its last suffix and becomes fw.new.bin, and a name without a suffix gets .bin added.
    const Case cases[] = {
        {"two.s3", twoRecords, false, "00", "two.bin", Counting(32)},
        {"two.sre", twoRecords, true, "00", "two.bin", Counting(32)},
        {"at2.s3", atTwo, false, "FF", "at2.bin", {0xFF, 0xFF, 0x11, 0x22, 0x33, 0x44}},
        {"at2.s3", atTwo, true, "FF", "at2.bin", {0x11, 0x22, 0x33, 0x44}},
        {"fw.new.s3", withHole, false, "00", "fw.new.bin",
         Concat(Bytes(0x100, 0x00), {0xAA, 0xBB, 0x00, 0x00, 0xCC})},
        {"data", withHole, true, "00", "data.bin", {0xAA, 0xBB, 0xCC}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + (c.dataOnly ? " data only" : " with fill"));
        writeFile(c.input, c.text);
        writeFile(c.output, Bytes(1000, 0x5A)); // a longer older output leaves no trace
        dialogs.messages.clear();
        dialogs.messageDetails.clear();
        dialogs.replaceQuestions.clear();
        // Assigned rather than appended, so each run has exactly one Yes and nothing left over
        // from the case before.
        dialogs.replaceAnswers = {true};
        type(kS3PathBox, path(c.input));
        type(kFillByteBox, c.fill);
        // Clicked in each case because the tab keeps its mode from one run to the next. The fill
        // box may still be disabled by a data-only case when it is typed into above, which
        // setText() does not mind.
        click(c.dataOnly ? kDataOnlyOption : kWithFillOption);
        click(kS3ToBinButton);
        EXPECT_EQ(readBytes(c.output), c.expected);
        // Comparing the whole list also proves that the question was asked once and named the
        // output, not the input.
        EXPECT_EQ(dialogs.replaceQuestions, QStringList{path(c.output)});
        EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::S3Converted});
        EXPECT_EQ(dialogs.messageDetails, QStringList{path(c.output)}) << "the box names it";
        expectS3ToBinIdle();
    }
}

TEST_F(SRecordTabTest, S3ToBinFailuresShowWhichFileLineAndReason) {
    struct Case {
        const char* name;
        const char* input; // written to "in.s3" unless null
        QString text1;
        const char* key;
        QString file; // the file the box names
        int line;
    };
    const std::string highAddress = kS3HeaderLine + S3Record(0xA0020000, {1}) + kS3TerminatorLine;
    // The count 15 is hexadecimal and promises 21 bytes: four of address, sixteen of data and one
    // checksum. The line holds six, the address and AA BB.
    const std::string truncated = kS3HeaderLine + "S31500000000AABB\r\n" + kS3TerminatorLine;
    const std::string backwards =
        kS3HeaderLine + S3Record(0x10, {1, 2}) + S3Record(0x08, {3}) + kS3TerminatorLine;
    const std::string good = S3File(0, Counting(4));
    // One flipped digit in the checksum of the second data record (line 3).
    std::string flipped = S3Record(0x10, {5, 6, 7});
    // The record ends in two line-end characters, so size() - 3 is the last digit of the checksum.
    // Here the record is S30800000010050607D5: 08+10+05+06+07 is 2A, and its complement is D5. The
    // index is 19 and the digit there is 5.
    const std::size_t lastDigit = flipped.size() - 3;
    const char rightDigit = flipped[lastDigit];
    // Whatever the right digit is, the new one differs from it: 0 becomes 1 and anything else
    // becomes 0. In this record D5 turns into D0.
    flipped[lastDigit] = rightDigit == '0' ? '1' : '0';
    const std::string badChecksum =
        kS3HeaderLine + S3Record(0, {1, 2}) + flipped + kS3TerminatorLine;
    // A folder of that name cannot be opened as a file for writing, so the write fails on each
    // platform without touching permissions.
    QDir(folder()).mkdir("blocked.bin"); // a folder where the output should go
    QDir(folder()).mkdir("adir.s3");
    const Case cases[] = {
        {"missing input", nullptr, path("absent.s3"), "ConvertReadFailedStr", path("absent.s3"), 0},
        {"folder as input", nullptr, path("adir.s3"), "ConvertReadFailedStr", path("adir.s3"), 0},
        {"address above 7FFFFFFF", highAddress.c_str(), path("in.s3"), "ConvertAddressLimitStr",
         path("in.s3"), 2},
        {"record shorter than its count", truncated.c_str(), path("in.s3"), "ConvertBadRecordStr",
         path("in.s3"), 2},
        {"record below the previous end", backwards.c_str(), path("in.s3"), "ConvertBadRecordStr",
         path("in.s3"), 3},
        {"wrong checksum", badChecksum.c_str(), path("in.s3"), "ConvertBadRecordStr", path("in.s3"),
         3},
        {"output cannot be written", good.c_str(), path("blocked.s3"), "ConvertWriteFailedStr",
         path("blocked.bin"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is stored under the file name found in text1, which is in.s3 for the record
        // cases and blocked.s3 for the last one. A null input leaves the path missing, or the
        // folder made above.
        if (c.input)
            writeFile(QFileInfo(c.text1).fileName(), std::string(c.input));
        writeFile("in.bin", std::string("older")); // an older output stays as it was
        dialogs.messages.clear();
        dialogs.errors.clear();
        // With a Yes queued, "older" surviving in in.bin shows that the failed conversion spared
        // it, not that the user declined.
        dialogs.replaceAnswers = {true};
        type(kS3PathBox, c.text1);
        click(kS3ToBinButton);
        EXPECT_EQ(readText("in.bin"), "older");
        EXPECT_FALSE(exists("absent.bin"));
        EXPECT_TRUE(dialogs.messages.empty()) << "no success message";
        // ASSERT, because front() on the next line needs an entry.
        ASSERT_EQ(dialogs.errors.size(), 1);
        const QStringList parts = dialogs.errors.front().split('|');
        // Exactly four parts also means that neither the file name nor the reason may contain a
        // bar.
        ASSERT_EQ(parts.size(), 4) << dialogs.errors.front().toStdString();
        EXPECT_EQ(parts[0], c.key);
        EXPECT_EQ(parts[1], c.file);
        EXPECT_EQ(parts[2].toInt(), c.line);
        EXPECT_FALSE(parts[3].isEmpty()) << "the reason is told";
        if (std::string(c.name) == "wrong checksum") {
            // Takes both checksum digits as they stand in the file, D0, and rebuilds the right
            // pair from the first digit and the saved one, D5. The reason has to contain both
            // values.
            const QString found = QString::fromStdString(flipped.substr(lastDigit - 1, 2));
            const QString expected = found.left(1) + QChar(rightDigit);
            EXPECT_TRUE(parts[3].contains(found) && parts[3].contains(expected))
                << parts[3].toStdString();
        }
        expectS3ToBinIdle();
    }

    // An empty path, or one naming a folder, asks for a file first.
    for (const QString& text1 : {QString(), folder() + '/'}) {
        // Neither path has a file name, which counts as nothing chosen: a catalogue message
        // appears and the error box stays away.
        dialogs.messages.clear();
        dialogs.errors.clear();
        type(kS3PathBox, text1);
        click(kS3ToBinButton);
        EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::NoS3FileChosen});
        EXPECT_TRUE(dialogs.errors.empty());
        expectS3ToBinIdle();
    }
}

// A language file from before the error texts existed has them empty: the box still names the
// file, the line and the reason.
TEST_F(SRecordTabTest, ErrorBoxesOfALanguageWithoutTheirTextsStillTell) {
    writeFile("in.s3", kS3HeaderLine + "S31500000000AABB\r\n" + kS3TerminatorLine);
    // An empty set of texts replaces the one SetUp applied, so the tab has to build its error
    // boxes without a translated pattern.
    tab.applyLanguage(LanguageTexts());
    type(kS3PathBox, path("in.s3"));
    click(kS3ToBinButton);
    click(kPartialAddressesOption);
    type(kRangeStartBox, "80000000");
    type(kRangeEndBox, "80000010");
    // The binary path box is still empty at this point, so the error about the start address also
    // shows that the range is checked before the file name.
    click(kBinToS3Button);
    ASSERT_EQ(dialogs.errors.size(), 2);
    EXPECT_TRUE(dialogs.errors[0].startsWith(path("in.s3") + ":2: "))
        << dialogs.errors[0].toStdString();
    // Longer than the prefix alone means that a reason follows it. The wording is left open.
    EXPECT_GT(dialogs.errors[0].size(), (path("in.s3") + ":2: ").size());
    EXPECT_EQ(dialogs.errors[1], "0x80000000 > 0x7FFFFFFF");
}

TEST_F(SRecordTabTest, ErrorBoxesSpeakTheAppliedLanguage) {
    // Leaves out %2, since a language may choose not to mention the line. The check below ends at
    // the second colon because the reason after it may vary with the system.
    texts.set("ConvertReadFailedStr", "无法读取文件 %1：%3。");
    tab.applyLanguage(texts);
    type(kS3PathBox, path("absent.s3"));
    click(kS3ToBinButton);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.front().startsWith(QString::fromUtf8("无法读取文件 ") +
                                                  path("absent.s3") + QString::fromUtf8("：")))
        << dialogs.errors.front().toStdString();
}

// A conversion long enough to be stopped from inside its own event processing.
class SRecordTabStopTest : public SRecordTabTest {
protected:
    // Each record takes 48 characters: S3, two digits of count, eight of address, 32 of data, two
    // of checksum and the line end. The run has to be long enough that the conversion processes
    // events before it is done.
    static constexpr std::size_t kRecords = 100'000; // a 4.8 MB input, a 1.6 MB output
    static constexpr qint64 kFullSize = kRecords * 16;

    void SetUp() override {
        SRecordTabTest::SetUp();
        // Built once for the whole test program because it is large; each test still writes its
        // own copy, as each has its own folder.
        static const std::string big = S3File(0, Counting(kFullSize));
        writeFile("big.s3", big);
        type(kS3PathBox, path("big.s3"));
    }

    // Starts the conversion; whileRunning runs once from the conversion's event processing.
    void runWith(const std::function<void()>& whileRunning) {
        // Can be a local taken by reference: the click below returns after the conversion has
        // ended, and the timer fires during it.
        bool ran = false;
        // Queued before the click, the zero timer cannot fire until someone processes events. The
        // click blocks until the conversion is over, so the conversion itself has to do that, and
        // the body then runs in the middle of it.
        QTimer::singleShot(0, &tab, [&] {
            ran = true;
            EXPECT_TRUE(s3ToBin()->running());
            EXPECT_EQ(widget<QAbstractButton>(kS3ToBinButton)->text(), "Stop");
            EXPECT_FALSE(widget(kS3ToBinProgress)->isHidden());
            EXPECT_FALSE(widget(kLastAddressBox)->isHidden());
            // The address of the record converted last, as the record spells it.
            const QString address = widget<QLineEdit>(kLastAddressBox)->text();
            EXPECT_TRUE(address.startsWith("0x") && address.size() == 10) << address.toStdString();
            // Comes after the checks, since most callers press the button here and so end the
            // state that was just examined.
            whileRunning();
        });
        click(kS3ToBinButton);
        EXPECT_TRUE(ran) << "the conversion never let events run";
    }
    qint64 outputSize() const { return QFileInfo(path("big.bin")).size(); }
};

TEST_F(SRecordTabStopTest, PressDuringTheRunStopsItAndTheNextPressStartsAnew) {
    struct Case {
        const char* name;
        std::function<void()> during;
    };
    // Each action runs once, inside the conversion's event processing, and has to leave the same
    // result: a stopped run, no output file, no message.
    const Case cases[] = {
        {"one press", [this] { click(kS3ToBinButton); }},
        // A second press before the stopped run has unwound must not start another run on
        // the same files.
        {"double press",
         [this] {
             click(kS3ToBinButton);
             click(kS3ToBinButton);
         }},
        // The button stops the run even after its path box was cleared meanwhile.
        {"press after clearing the path",
         [this] {
             type(kS3PathBox, "");
             click(kS3ToBinButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Typed again for each case because the last one clears the box.
        type(kS3PathBox, path("big.s3"));
        dialogs.messages.clear();
        runWith(c.during);
        EXPECT_FALSE(exists("big.bin")) << "a stopped conversion leaves no cut file";
        EXPECT_TRUE(dialogs.messages.empty());
        // Holds for the cleared path box too, so the output name must have been settled when the
        // run began and not read from the box at the end.
        EXPECT_EQ(widget<QLabel>(kS3ToBinStatus)->text(), "Stopped " + path("big.bin"))
            << "the tab says it stopped";
        expectS3ToBinIdle();
    }

    // No replace answer is queued: the stopped runs left no big.bin, so there is nothing to ask
    // about. A leftover file would bring up the question, get No, and fail the comparison below.
    type(kS3PathBox, path("big.s3"));
    click(kS3ToBinButton);
    EXPECT_EQ(readBytes("big.bin"), Counting(kFullSize));
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::S3Converted});
    expectS3ToBinIdle();
}

TEST_F(SRecordTabStopTest, AStopOverAnOlderOutputKeepsItWhole) {
    const Bytes older = Counting(1000);
    writeFile("big.bin", older);
    // The user agreed to the replacement and the run did start, so the old 1000 bytes can survive
    // only if the output stays untouched until a conversion completes.
    dialogs.replaceAnswers = {true};
    runWith([this] { click(kS3ToBinButton); });
    EXPECT_EQ(readBytes("big.bin"), older);
    EXPECT_EQ(widget<QLabel>(kS3ToBinStatus)->text(), "Stopped " + path("big.bin"));
    // The next run starts without the old word.
    dialogs.replaceAnswers = {false};
    // Declined at the question, this run converts nothing, yet it must already have cleared the
    // "Stopped" text of the run before.
    click(kS3ToBinButton);
    EXPECT_EQ(widget<QLabel>(kS3ToBinStatus)->text(), "");
}

TEST_F(SRecordTabStopTest, TheProgressRowKeepsItsPlaceSoNothingMoves) {
    tab.resize(600, 400);
    tab.show();
    // Lays the widgets out at once instead of waiting for a posted layout event; without it the
    // geometry read next could be out of date.
    tab.layout()->activate();
    const QRect idle = widget(kBinToS3Frame)->geometry();
    QRect running;
    runWith([&] {
        // The progress bar and address box have just appeared. Activating the layout here makes
        // any shift they cause show up before the position is read.
        tab.layout()->activate();
        running = widget(kBinToS3Frame)->geometry();
        click(kS3ToBinButton);
    });
    EXPECT_EQ(running, idle);
}

// Before the first record is converted the address box shows nothing, not 0x00000000: a first
// record far up makes a long hole to fill before it.
TEST_F(SRecordTabStopTest, TheAddressBoxStaysEmptyUntilARecordIsConverted) {
    // 0x04000000 is 67,108,864, so with the default fill mode 64 MiB of filling come before the
    // first data byte, and events are processed while no record has been converted yet.
    writeFile("high.s3", kS3HeaderLine + S3Record(0x04000000, {1, 2}) + kS3TerminatorLine);
    type(kS3PathBox, path("high.s3"));
    bool ran = false;
    // Does the same as runWith, which cannot be used here because it expects an address in the box
    // already.
    QTimer::singleShot(0, &tab, [&] {
        ran = true;
        EXPECT_TRUE(s3ToBin()->running());
        EXPECT_FALSE(widget(kLastAddressBox)->isHidden());
        EXPECT_EQ(widget<QLineEdit>(kLastAddressBox)->text(), QString());
        click(kS3ToBinButton);
    });
    click(kS3ToBinButton);
    EXPECT_TRUE(ran) << "the hole was filled without letting events run";
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.errors.empty());
    expectS3ToBinIdle();
}

TEST_F(SRecordTabStopTest, LanguageAppliedDuringTheRunKeepsTheRunningCaption) {
    runWith([&] {
        // Changes the caption while it is on display: the button has to go from "Stop" to "Halt"
        // and not fall back to its idle text.
        texts.set(kS3ToBinButton, "Halt");
        tab.applyLanguage(texts);
        EXPECT_EQ(widget<QAbstractButton>(kS3ToBinButton)->text(), "Halt");
        click(kS3ToBinButton);
    });
    expectS3ToBinIdle();
}

// ---- Binary file or fill range to S-record file ----

TEST_F(SRecordTabTest, AnExistingOutputIsReplacedOnlyWhenTheUserSaysSo) {
    // Both outputs, fw.bin and ten.s3, exist beforehand and no replace answer is queued, so each
    // conversion asks once and is told No.
    writeFile("fw.s3", S3File(0, Counting(4)));
    writeFile("fw.bin", std::string("made by hand"));
    writeFile("ten.bin", Counting(10));
    writeFile("ten.s3", std::string("a ringtone plan's output"));
    type(kS3PathBox, path("fw.s3"));
    click(kS3ToBinButton);
    click(kAllAddressesOption);
    type(kBinPathBox, path("ten.bin"));
    click(kBinToS3Button);
    EXPECT_EQ(dialogs.replaceQuestions, (QStringList{path("fw.bin"), path("ten.s3")}));
    EXPECT_EQ(readText("fw.bin"), "made by hand");
    EXPECT_EQ(readText("ten.s3"), "a ringtone plan's output");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.errors.empty());
    // Declining is not stopping: the status stays empty and neither a message nor an error
    // appears.
    EXPECT_EQ(widget<QLabel>(kS3ToBinStatus)->text(), "");
    expectS3ToBinIdle();
}

TEST_F(SRecordTabTest, NeverOntoTheOpenImageOrTheInputItself) {
    writeFile("demo.s3", S3File(0, Counting(4)));
    writeFile("demo.bin", std::string("the open image"));
    writeFile("odd.s3", std::string("binary bytes named .s3"));
    // Makes demo.bin, the output that demo.s3 would get, the open image.
    state.ImagePath = path("demo.bin").toStdString();
    type(kS3PathBox, path("demo.s3"));
    click(kS3ToBinButton);
    click(kAllAddressesOption);
    type(kBinPathBox, path("odd.s3")); // bin->s3 would write odd.s3 beside odd.s3
    click(kBinToS3Button);
    EXPECT_TRUE(dialogs.replaceQuestions.isEmpty()) << "refused before any question";
    ASSERT_EQ(dialogs.errors.size(), 2);
    for (const auto& [error, file] : {std::pair{dialogs.errors[0], path("demo.bin")},
                                      std::pair{dialogs.errors[1], path("odd.s3")}}) {
        const QStringList parts = error.split('|');
        ASSERT_EQ(parts.size(), 4) << error.toStdString();
        EXPECT_EQ(parts[0], "ConvertWriteFailedStr");
        EXPECT_EQ(parts[1], file);
        // The applied text holds nothing but its key and placeholders, so these words have to
        // arrive as the reason in %3.
        EXPECT_TRUE(parts[3].contains("never replaces it")) << parts[3].toStdString();
    }
    EXPECT_EQ(readText("demo.bin"), "the open image");
    EXPECT_EQ(readText("odd.s3"), "binary bytes named .s3");
}

TEST_F(SRecordTabTest, BinToS3WritesEachMode) {
    struct Case {
        const char* name;
        const char* mode;
        const char* input;
        const char* start;
        const char* end;
        const char* fill;
        const char* output;
        std::string expected;
    };
    // The end address belongs to the range. 1000 to 100F is 16 bytes, so the ten of the file are
    // followed by six EE; 1000 to 1003 is four, so the rest of the file is dropped; 0 to 1F is 32
    // bytes of pure fill.
    const Case cases[] = {
        {"all addresses", kAllAddressesOption, "fw.bin", "", "", "00", "fw.s3",
         S3File(0, Counting(20))},
        {"partial, file padded", kPartialAddressesOption, "ten.bin", "00001000", "0000100F", "EE",
         "ten.s3", S3File(0x1000, Concat(Counting(10), Bytes(6, 0xEE)))},
        {"partial, first bytes only", kPartialAddressesOption, "ten.bin", "0x1000", "1003", "EE",
         "ten.s3", S3File(0x1000, Counting(4))},
        {"fill data", kFillDataOption, "ten.bin", "0", "1F", "FF", "chosen.s3",
         S3File(0, Bytes(32, 0xFF))},
    };
    writeFile("fw.bin", Counting(20));
    writeFile("ten.bin", Counting(10));
    settings.MobileFilePath = "/elsewhere";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        // Set for each case but taken by the fill mode alone; the other modes write beside their
        // input and leave it unused.
        dialogs.saveAnswers = {path("chosen.s3")};
        // Needed by the third case, whose ten.s3 was already written by the second.
        dialogs.replaceAnswers = {true};
        click(c.mode);
        type(kBinPathBox, path(c.input));
        type(kRangeStartBox, c.start);
        type(kRangeEndBox, c.end);
        type(kRangeFillBox, c.fill);
        click(kBinToS3Button);
        EXPECT_EQ(readText(c.output), c.expected);
        EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::S3FileWritten});
    }
    // Only the fill mode asks where to write, starting in and then remembering its folder.
    EXPECT_EQ(dialogs.saveFolders, QStringList{"/elsewhere"});
    EXPECT_EQ(dialogs.saveFilters, QStringList{QString::fromStdString(CatalogueFilter(1, texts))});
    EXPECT_EQ(settings.MobileFilePath, folder().toStdString());
}

// What a user types or pastes into the address and fill boxes: hex digits only, a "0x" prefix
// and blanks dropped, never cut to fit.
TEST_F(SRecordTabTest, HexBoxesTakeDigitsOnlyAndDropAPastedPrefix) {
    struct Case {
        const char* box;
        const char* pasted;
        const char* shown;
    };
    // An address box takes up to eight digits and a fill box two. A paste that does not fit is
    // refused whole, so nine digits leave nothing rather than the first eight. One prefix is
    // dropped, a second one is not, and the case of the digits is kept.
    const Case cases[] = {
        {kRangeStartBox, "0x00001000", "00001000"},
        {kRangeStartBox, "0X7fffFFFF", "7fffFFFF"},
        {kRangeEndBox, " 1F \n", "1F"},
        {kRangeEndBox, "123456789", ""},
        {kRangeStartBox, "xyz", ""},
        {kRangeStartBox, "12G4", ""},
        {kRangeStartBox, "0x0x10", ""},
        {kRangeFillBox, "0xFF", "FF"},
        {kRangeFillBox, "FFF", ""},
        {kFillByteBox, "0x5a", "5a"},
        {kFillByteBox, "-1", ""},
    };
    // Enables the range boxes: a disabled widget ignores the key clicks sent at the end.
    click(kPartialAddressesOption);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- " + c.pasted);
        auto* box = widget<QLineEdit>(c.box);
        // The fill boxes start with "00", and insert() adds to what is there. Starting empty, a
        // refused paste shows as an empty box.
        box->clear();
        box->insert(QString::fromLatin1(c.pasted)); // as a paste does
        EXPECT_EQ(box->text(), c.shown);
    }
    // Typed key by key, a character that is no hex digit is refused and the rest stays.
    auto* start = widget<QLineEdit>(kRangeStartBox);
    start->clear();
    // 1 is taken, g refused, 0 taken, z refused, 0 taken, which leaves 100.
    QTest::keyClicks(start, "1g0z0");
    EXPECT_EQ(start->text(), "100");
}

// Pasting listed addresses converts exactly what the boxes then show.
TEST_F(SRecordTabTest, PastedPrefixedAddressesWriteWhereTheySay) {
    writeFile("ten.bin", Counting(10));
    click(kPartialAddressesOption);
    type(kBinPathBox, path("ten.bin"));
    for (const auto& [box, text] :
         {std::pair{kRangeStartBox, "0x00001000"}, {kRangeEndBox, "0x0000100F"}}) {
        // Uses insert() and not type(), so the prefixed text passes through the validation a real
        // paste meets.
        widget<QLineEdit>(box)->clear();
        widget<QLineEdit>(box)->insert(text);
    }
    type(kRangeFillBox, "EE");
    click(kBinToS3Button);
    // Both ends count: 0x1000 to 0x100F is 16 bytes, ten from the file and six of fill.
    EXPECT_EQ(readText("ten.s3"), S3File(0x1000, Concat(Counting(10), Bytes(6, 0xEE))));
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::S3FileWritten});
}

TEST_F(SRecordTabTest, BinToS3NamesTheOutputAfterTheInput) {
    // The name has no suffix to replace, so .s3 is added to it. The mode is the default one, all
    // addresses, which starts at 0.
    writeFile("image", Counting(3));
    type(kBinPathBox, path("image"));
    click(kBinToS3Button);
    EXPECT_EQ(readText("image.s3"), S3File(0, Counting(3)));
}

TEST_F(SRecordTabTest, BinToS3RefusesBadInputWithItsMessage) {
    struct Case {
        const char* name;
        const char* mode;
        const char* start;
        const char* end;
        QString text19;
        std::optional<Message> message; // nullopt: none
        QString error;                  // "" : none; else the box's key and what its %1 holds
    };
    writeFile("fw.bin", Counting(20));
    writeFile("empty.bin", Bytes{});
    writeFile("blocked.bin", Counting(20));
    QDir(folder()).mkdir("blocked.s3"); // a folder where the output should go
    const QString fw = path("fw.bin");
    // The range cases alternate between the two modes that use the boxes, as both must apply the
    // same rules: start and end given, neither above 7FFFFFFF, and the end strictly above the
    // start, so 10 to 10 is refused.
    const Case cases[] = {
        {"no start", kPartialAddressesOption, "", "10", fw, Message::EnterStartAddress, ""},
        {"no end", kFillDataOption, "10", "", fw, Message::EnterEndAddress, ""},
        {"end equal to start", kPartialAddressesOption, "00000010", "00000010", fw,
         Message::EndNotAboveStart, ""},
        {"end below start", kFillDataOption, "20", "10", fw, Message::EndNotAboveStart, ""},
        {"start above 7FFFFFFF", kPartialAddressesOption, "80000000", "80000010", fw, std::nullopt,
         "ConvertAddressBoxStr|80000000"},
        {"end above 7FFFFFFF", kFillDataOption, "10", "FFFFFFFF", fw, std::nullopt,
         "ConvertAddressBoxStr|FFFFFFFF"},
        {"no binary file", kAllAddressesOption, "", "", "", Message::NoBinaryFileChosen, ""},
        {"path without a file name", kPartialAddressesOption, "0", "10", folder() + '/',
         Message::NoBinaryFileChosen, ""},
        {"missing binary file", kAllAddressesOption, "", "", path("absent.bin"), std::nullopt,
         "ConvertReadFailedStr|" + path("absent.bin")},
        {"empty binary file", kAllAddressesOption, "", "", path("empty.bin"), std::nullopt,
         "ConvertEmptyInputStr|" + path("empty.bin")},
        {"output cannot be written", kAllAddressesOption, "", "", path("blocked.bin"), std::nullopt,
         "ConvertWriteFailedStr|" + path("blocked.s3")},
        {"fill data save cancelled", kFillDataOption, "0", "10", fw, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        dialogs.errors.clear();
        // A refusal below can then not be the result of a declined replacement.
        dialogs.replaceAnswers = {true};
        click(c.mode);
        type(kRangeStartBox, c.start);
        type(kRangeEndBox, c.end);
        type(kBinPathBox, c.text19);
        click(kBinToS3Button);
        // Compared as a whole list, so a case that expects an error or a cancelled dialog also
        // proves that no success message was shown. The save queue is never filled in this test,
        // which is what cancels the last case.
        EXPECT_EQ(dialogs.messages,
                  c.message ? std::vector<Message>{*c.message} : std::vector<Message>{});
        if (c.error.isEmpty()) {
            EXPECT_TRUE(dialogs.errors.empty());
        } else {
            ASSERT_EQ(dialogs.errors.size(), 1);
            // The added bar closes the value of %1: the file or address has to match in full, not
            // just begin the same way.
            EXPECT_TRUE(dialogs.errors.front().startsWith(c.error + '|'))
                << dialogs.errors.front().toStdString();
        }
        // fw.s3 is where fw.bin would be converted to, so it must be missing after each refusal.
        EXPECT_FALSE(exists("fw.s3"));
    }
}

} // namespace
} // namespace vantrix

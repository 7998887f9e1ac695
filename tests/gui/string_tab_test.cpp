// The strings tab on the demo image: search in both encodings, adding rows, ticking them, the
// popup's entries and both outputs, with the refusals that keep files and the image whole.
#include "shell_fixture.h"
#include "window/main_window_controls.h"
#include "window/strings/string_controls.h"
#include "window/strings/string_tab.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace vantrix::test {
namespace {

// First record of the S3 files expected here. The count byte 06 covers two address bytes, three
// data bytes and the checksum; 06+00+00+48+44+52 is E4, whose complement is the closing 1B. The
// line ends in CR LF, and the output is compared byte for byte, so a plain LF would fail.
const std::string kHeader = "S00600004844521B\r\n";
// The closing S7 record: count 05, a four-byte address and the checksum, where 05+A0+02+00+00
// gives A7 and its complement is 58.
const std::string kTerminator = "S705A002000058\r\n";

// Strings of the demo image: "Settings" and "设置" in the handset form, "Settings" (twice)
// and "中文" in GBK.
constexpr const char* kHandsetSettings = "0001001A";
// Starts 18 bytes after kHandsetSettings. The lower address is why its row comes second in the
// sorted list, although fillHandsetRows adds it first.
constexpr const char* kHandsetSetup = "0001002C";
constexpr const char* kSingleByteSettings = "00011008";
constexpr const char* kSingleByteSettingsAgain = "00011043";
constexpr const char* kSingleByteChinese = "0001102B";

// Tests drive the tab through its widgets and menu actions, and dialogs are answered from queues
// filled beforehand. Each test calls start() first, then opens an image; search() makes a string
// current, add() turns it into a row, and tick() selects the row for an output.
class StringTabTest : public ShellTest {
protected:
    // Both test languages with the words of the new text's counter, whichever applies.
    void SetUp() override {
        ShellTest::SetUp();
        LanguageContent texts = EnglishTexts();
        // The tests compare the counter as a whole text with %1 filled in, such as "Bytes left:
        // 8", so changing these words means changing those expectations too.
        texts["String"]["NewTextRoomStr"] = "Bytes left: %1";
        texts["String"]["NewTextOverStr"] = "Bytes too many: %1";
        writeLanguage("English.ini", texts);
        writeLanguage("Chinese.ini", texts);
    }

    // The demo image the build writes beside the test program, copied into the program
    // folder under name and opened.
    void openDemo(const QString& name) {
        const QString demo = QCoreApplication::applicationDirPath() + "/demo/demo.bin";
        ASSERT_TRUE(QFile::exists(demo)) << "the build writes the demo image: " << ToStd(demo);
        // QFile::copy refuses to overwrite, so a file left under this name has to go first or the
        // copy below fails.
        QFile::remove(folder.file(name));
        ASSERT_TRUE(QFile::copy(demo, folder.file(name)));
        // The answer must be queued before the entry is triggered, since the open dialog takes it
        // during the trigger.
        dialogs.openAnswers.push_back(folder.file(name));
        action(kOpenEntry)->trigger();
        // A failed ASSERT in a helper leaves only the helper, so the calling test still runs on
        // and may report further failures that follow from this one.
        ASSERT_TRUE(tabs()->isTabEnabled(1));
    }

    // An image of name holding bytes at offset, in fill bytes that are never zero, opened.
    void openImage(const QString& name, std::size_t offset, const std::string& bytes) {
        // With no zero in the fill, a string ends only at a zero inside bytes, which the caller
        // must therefore supply. The offset must not exceed 0x400, or replace throws; bytes
        // running past the end would make the image longer.
        std::string image(0x400, '\x55');
        image.replace(offset, bytes.size(), bytes);
        writeFile(ToStd(name), image);
        dialogs.openAnswers.push_back(folder.file(name));
        action(kOpenEntry)->trigger();
        ASSERT_TRUE(tabs()->isTabEnabled(1));
    }

    QLineEdit* box(const char* name) const { return widget<QLineEdit>(name); }
    QString bytesLeft() const { return widget<QLabel>(kNewTextRoom)->text(); }
    QTreeWidget* list() const { return widget<QTreeWidget>(kReplacementList); }

    // From the start unless a test walks through a pass.
    void search(const QString& text, bool singleByte = false, bool fromStart = true) {
        // Text and options are all set before the click, because the press works on what they hold
        // then. Setting the same values again does not begin a new pass, which is what lets
        // repeated calls with fromStart false walk from one occurrence to the next.
        widget<QCheckBox>(kFromStartBox)->setChecked(fromStart);
        box(kSearchTextBox)->setText(text);
        widget<QRadioButton>(singleByte ? kSingleByteSearchOption : kHandsetSearchOption)
            ->setChecked(true);
        widget<QPushButton>(kSearchButton)->click();
    }
    // The found string's start, end and size, and the count.
    std::vector<QString> results() const {
        // Start and end are eight hex digits, and the end is the string's last byte, not the one
        // after it. The size is in two-byte units for the handset form and in bytes for GBK: 16
        // handset bytes show "8", and so do 8 GBK bytes.
        return {box(kFoundStartBox)->text(), box(kFoundEndBox)->text(), box(kFoundSizeBox)->text(),
                box(kFoundCountBox)->text()};
    }
    // The new text applies to the string the last search found, so a search has to come first. A
    // refused add leaves that string current, and another add can follow without searching again.
    void add(const QString& newText) {
        box(kNewTextBox)->setText(newText);
        widget<QPushButton>(kAddToListButton)->click();
    }
    // Gives start, end, new text and size. Column 0 is left out because it holds the tick, which
    // is read through checkState.
    std::vector<QString> rowCells(int row) const {
        const QTreeWidgetItem* item = list()->topLevelItem(row);
        return {item->text(1), item->text(2), item->text(3), item->text(4)};
    }
    // Rows are counted in the sorted order by address, not in the order they were added.
    void tick(int row) { list()->topLevelItem(row)->setCheckState(0, Qt::Checked); }
    // Emits the menu's signal by name without showing the menu, which would wait for input. The
    // entries' states are brought up to date for the popup, so entriesEnabled calls this before
    // reading them.
    void openPopup() { QMetaObject::invokeMethod(widget<QMenu>(kReplacementMenu), "aboutToShow"); }
    // Remove, remove all, and the output entry a raw image shows.
    std::vector<bool> entriesEnabled() {
        openPopup();
        return {action(kRemoveReplacementsEntry)->isEnabled(),
                action(kRemoveAllReplacementsEntry)->isEnabled(),
                action(kStringsS3Entry)->isEnabled()};
    }
    // Queues the file name, then triggers the output. If the output is refused before its save
    // dialog, the name stays in the queue and a later save dialog could take it.
    void writeS3(const QString& name) {
        dialogs.saveAnswers.push_back(folder.file(name));
        action(kStringsS3Entry)->trigger();
    }

    // Found "Settings" (handset) and "设置" (handset), replaced by "Options" and "选项".
    void fillHandsetRows() {
        // The string with the higher address is added first on purpose: the list then has to sort,
        // giving "Settings" as row 0 and "设置" as row 1. Both rows start unticked.
        search(QStringLiteral("设置"));
        add(QStringLiteral("选项"));
        search(QStringLiteral("Settings"));
        add(QStringLiteral("Options"));
    }
};

// A pass is the run of presses with the same text and encoding. Its end is reported once, and the
// press after that begins again at the first occurrence.
TEST_F(StringTabTest, PressesWalkThroughThePassAndStartOver) {
    start();
    openDemo("demo.bin");
    const QString first = kSingleByteSettings;
    const QString second = kSingleByteSettingsAgain;
    const auto press = [this] { search("Settings", true, false); };
    press();
    EXPECT_EQ(results(), (std::vector<QString>{first, "0001100F", "8", "1"}));
    EXPECT_EQ(bytesLeft(), "Bytes left: 8");
    // The string at 00011043 is 8 bytes long, so its last byte is at 11043 + 8 - 1 = 1104A.
    press();
    EXPECT_EQ(results(), (std::vector<QString>{second, "0001104A", "8", "2"}));
    press();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::TextNotFound});
    // The end of the pass clears the found string but keeps the count, which then tells how many
    // occurrences the pass had.
    EXPECT_EQ(results(), (std::vector<QString>{"", "", "", "2"}));
    press();
    EXPECT_EQ(results(), (std::vector<QString>{first, "0001100F", "8", "1"}));

    // From the start, every press finds the first occurrence again.
    search("Settings", true);
    // The count stays at 1 because each press from the start is a new pass; a count of 2 would
    // mean that the second press had gone on from the first.
    search("Settings", true);
    EXPECT_EQ(results(), (std::vector<QString>{first, "0001100F", "8", "1"}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "busy pointer left on";
}

TEST_F(StringTabTest, FindsChineseInBothEncodings) {
    start();
    openDemo("demo.bin");
    search(QStringLiteral("设置"));
    // Two characters of two bytes each show the size 2, while the counter speaks of bytes and
    // shows 4. In GBK below, size and bytes are the same number.
    EXPECT_EQ(results(), (std::vector<QString>{kHandsetSetup, "0001002F", "2", "1"}));
    EXPECT_EQ(bytesLeft(), "Bytes left: 4");
    search(QStringLiteral("中文"), true);
    EXPECT_EQ(results(), (std::vector<QString>{kSingleByteChinese, "0001102E", "4", "1"}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(StringTabTest, ANewTextOrEncodingStartsANewPassFromTheImageStart) {
    start();
    openDemo("demo.bin");
    // This leaves a handset search position behind, so that the next search changes both text and
    // encoding.
    search(QStringLiteral("设置"), false, false);
    search("Settings", true, false);
    search("Settings", true, false);
    EXPECT_EQ(results(), (std::vector<QString>{kSingleByteSettingsAgain, "0001104A", "8", "2"}));
    // "Welcome" lies before all of them: the previous text's position must not hide it.
    search("Welcome", false, false);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(results(), (std::vector<QString>{"00010000", "0001000D", "7", "1"}));
    // The same text in the other encoding is a new pass too.
    search("Welcome", true, false);
    // This occurrence lies after the handset one, so the address alone would not reveal a
    // continued pass; the count of 1 does.
    EXPECT_EQ(results(), (std::vector<QString>{"00011000", "00011006", "7", "1"}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(StringTabTest, TheNewTextShowsItsRoomAndIsNeverCut) {
    start();
    openDemo("demo.bin");
    search("Settings");
    box(kNewTextBox)->setText("Options");
    // "Options" takes 7 × 2 = 14 of the 16 bytes, leaving 2. The longer text below has 16
    // characters, so 32 bytes, which is 16 too many.
    EXPECT_EQ(bytesLeft(), "Bytes left: 2");
    box(kNewTextBox)->setText("Options and more");
    EXPECT_EQ(bytesLeft(), "Bytes too many: 16");
    box(kNewTextBox)->setText("Options");
    search(QStringLiteral("设置"));
    EXPECT_EQ(box(kNewTextBox)->text(), "Options") << "the typed text stays whole";
    // The counter follows the found string as well as the typed text: the same 14 bytes now face a
    // string of 4, so 10 are too many.
    EXPECT_EQ(bytesLeft(), "Bytes too many: 10");
    search("absent");
    EXPECT_EQ(bytesLeft(), "") << "no string found, no room to show";
}

TEST_F(StringTabTest, AddRefusesATextThatDoesNotFitItsString) {
    start();
    openDemo("demo.bin");
    search(QStringLiteral("中文"), true); // four bytes in GBK
    add(QStringLiteral("选项设置"));      // four characters, eight bytes
    // Messages pile up over a test, so comparing the whole list also proves that nothing else was
    // reported before. Where earlier messages are expected, the tests look at lastMessage()
    // instead.
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::NewTextTooLong});
    EXPECT_TRUE(dialogs.messageDetails.back().contains(
        QStringLiteral("string at 0x0001102B \"中文\" → \"选项设置\": the new text needs at "
                       "least 8 bytes, the string holds 4")))
        << ToStd(dialogs.messageDetails.back());
    EXPECT_TRUE(
        dialogs.messageDetails.back().contains(QDir::toNativeSeparators(folder.file("demo.bin"))));
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    // Two GBK characters fill the four bytes exactly. The refused text did not cost the found
    // string its place, so no new search is needed.
    add(QStringLiteral("选项"));
    EXPECT_EQ(list()->topLevelItemCount(), 1);
}

// Handset text is replaced in two-byte units, so a string of five bytes cannot be filled. The
// search still shows it, and the refusal comes with the add. In the image below, the literal is
// split after each \xA1 because A and B are hex digits and would otherwise be read as part of the
// escape.
TEST_F(StringTabTest, AnOddHandsetStringIsRefusedWhenAdded) {
    start();
    // "AB" in the handset form and one byte more before the zero: five bytes, size 2.5.
    openImage("odd.bin", 0x100,
              std::string("\xA1"
                          "A"
                          "\xA1"
                          "B"
                          "\x4E",
                          5) +
                  '\0');
    search("AB");
    // The found string runs on to the byte before the zero, past the searched "AB": 0x100 to 0x104
    // is five bytes, and half of that is 2.5.
    EXPECT_EQ(results(), (std::vector<QString>{"00000100", "00000104", "2.5", "1"}));
    add("ab");
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::NotForThisImage});
    EXPECT_TRUE(dialogs.messageDetails.back().contains(
        "the string at 0x00000100 holds 5 bytes, an odd number"))
        << ToStd(dialogs.messageDetails.back());
    EXPECT_EQ(list()->topLevelItemCount(), 0);
}

TEST_F(StringTabTest, MissingInputGivesItsMessageAndAddsNothing) {
    start();
    openDemo("demo.bin");
    search("");
    EXPECT_EQ(dialogs.lastMessage(), Message::NoSearchText);
    // The failed search left no string to replace, so even a proper new text is refused. The
    // second case below has a string but no text, and ends in the same message.
    add("x");
    EXPECT_EQ(dialogs.lastMessage(), Message::NothingToAdd) << "nothing found yet";
    search("Settings");
    add("");
    EXPECT_EQ(dialogs.lastMessage(), Message::NothingToAdd) << "no new text";
    EXPECT_EQ(list()->topLevelItemCount(), 0);
}

TEST_F(StringTabTest, RowsArePaddedSortedAndOfferedByThePopup) {
    start();
    openDemo("demo.bin");
    EXPECT_EQ(entriesEnabled(), (std::vector<bool>{false, false, false}));
    fillHandsetRows();
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    // "Options" has 7 characters for a place of 8, so the row shows it with one space added;
    // otherwise the last character of "Settings" would remain in the image.
    EXPECT_EQ(rowCells(0), (std::vector<QString>{kHandsetSettings, "00010029", "Options ", "8"}));
    EXPECT_EQ(rowCells(1),
              (std::vector<QString>{kHandsetSetup, "0001002F", QStringLiteral("选项"), "2"}));
    EXPECT_EQ(list()->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // Removing needs only rows in the list, while the output entry needs at least one ticked row.
    EXPECT_EQ(entriesEnabled(), (std::vector<bool>{true, true, false}));
    tick(1);
    EXPECT_EQ(entriesEnabled(), (std::vector<bool>{true, true, true}));

    // Remove with nothing highlighted changes nothing; with a row highlighted, only that row
    // goes and the other keeps its tick.
    list()->clearSelection();
    // The highlight, not the tick, decides what is removed: row 1 is ticked here and still stays.
    action(kRemoveReplacementsEntry)->trigger();
    EXPECT_EQ(list()->topLevelItemCount(), 2);
    list()->topLevelItem(0)->setSelected(true);
    action(kRemoveReplacementsEntry)->trigger();
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    EXPECT_EQ(list()->topLevelItem(0)->checkState(0), Qt::Checked);
    action(kRemoveAllReplacementsEntry)->trigger();
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(entriesEnabled(), (std::vector<bool>{false, false, false}));
}

TEST_F(StringTabTest, TickedRowsGoToAnS3FileAndIntoAnArmImage) {
    start();
    openDemo("demo.bin");
    fillHandsetRows();
    search("Settings", true);
    // Found in GBK at 00011008, above both handset strings, so this becomes row 2 and the ticks on
    // rows 0 and 1 below miss it.
    add("Setup"); // unticked: not written
    ASSERT_EQ(list()->topLevelItemCount(), 3);
    tick(0);
    tick(1);

    // Copied, not referenced, because the comparison after the output must see the bytes as they
    // were before it.
    const std::vector<std::uint8_t> before(window->imageState().ImageBytes.begin(),
                                           window->imageState().ImageBytes.end());
    writeS3("strings.s3");
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::S3FileWritten});
    // One S3 record for each ticked row. The first has count 15 hex, or 21: four address bytes, 16
    // data bytes and the checksum. ASCII characters appear as A1 and their code, so "O" is A14F,
    // and the padding space is A120. Chinese ones are their UTF-16 value, high byte first, so "选"
    // is 9009.
    EXPECT_EQ(readFile("strings.s3"), kHeader +
                                          "S3150001001AA14FA170A174A169A16FA16EA173A120BB\r\n" +
                                          "S3090001002C900998791F\r\n" + kTerminator);
    EXPECT_EQ(window->settings().S3SavePath, ToStd(folder.path()));
    EXPECT_FALSE(action(kSaveButton)->isEnabled()) << "a raw image is not changed";
    EXPECT_TRUE(std::equal(before.begin(), before.end(), window->imageState().ImageBytes.begin()));

    // The list stays when another image is opened; the ARM image is patched in memory.
    openDemo("demo.axf");
    ASSERT_EQ(list()->topLevelItemCount(), 3);
    action(kStringsArmEntry)->trigger();
    EXPECT_EQ(dialogs.lastMessage(), Message::PatchedInMemory);
    EXPECT_TRUE(action(kSaveButton)->isEnabled());
    const auto& image = window->imageState().ImageBytes;
    const std::vector<std::uint8_t> options = {0xA1, 'O', 0xA1, 'p', 0xA1, 't', 0xA1, 'i',
                                               0xA1, 'o', 0xA1, 'n', 0xA1, 's', 0xA1, ' '};
    // The addresses shown in the list serve directly as indexes into the image bytes. The
    // comparison covers the padding space too, up to 0x10029.
    EXPECT_TRUE(std::equal(options.begin(), options.end(), image.begin() + 0x1001A));
    const std::vector<std::uint8_t> chinese = {0x90, 0x09, 0x98, 0x79};
    EXPECT_TRUE(std::equal(chinese.begin(), chinese.end(), image.begin() + 0x1002C));
    EXPECT_EQ(image[0x11008], 'S') << "the unticked row is not applied";
}

TEST_F(StringTabTest, ARowThatDoesNotFitRefusesTheWholeOutputBeforeTheSaveDialog) {
    start();
    openDemo("demo.bin");
    fillHandsetRows();
    tick(0);
    tick(1);
    // The output encoding is chosen apart from the one used for searching. In the single-byte form
    // the padded "Options" gives 8 bytes, which cannot cover the 16 bytes the handset string
    // occupies.
    widget<QRadioButton>(kSingleByteOutputOption)->setChecked(true); // found in the handset form
    action(kStringsS3Entry)->trigger();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::StringsNotWritten});
    // A save dialog that is shown leaves its filter in this list, so an empty list means that none
    // was opened.
    EXPECT_TRUE(dialogs.saveFilters.isEmpty()) << "refused before a file name is asked for";
    EXPECT_TRUE(dialogs.messageDetails.back().contains(
        "string at 0x0001001A \"Settings\" → \"Options\": the new text gives 8 bytes, fewer "
        "than the 16 of the string"))
        << ToStd(dialogs.messageDetails.back());
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(0)) << "the refused row is shown";

    openDemo("demo.axf");
    // Taken after the ARM image is opened, since opening replaces the bytes. Both the rows and the
    // chosen output encoding carry over from the raw image.
    const auto before = window->imageState().ImageBytes;
    action(kStringsArmEntry)->trigger();
    EXPECT_EQ(dialogs.lastMessage(), Message::StringsNotWritten);
    EXPECT_TRUE(window->imageState().ImageBytes == before) << "no row is half applied";
    EXPECT_FALSE(action(kSaveButton)->isEnabled());
}

TEST_F(StringTabTest, TwoRowsOnOneStringAreRefusedNamingBoth) {
    start();
    openDemo("demo.bin");
    search("Settings");
    add("Options");
    // Adding twice for one string is allowed and gives two rows; the clash is found only at the
    // output, and only between ticked rows.
    add("Setup");
    tick(0);
    tick(1);
    action(kStringsS3Entry)->trigger();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::StringsNotWritten});
    EXPECT_TRUE(dialogs.saveFilters.isEmpty());
    const QString both = "string at 0x0001001A \"Settings\" → \"Options\" and string at "
                         "0x0001001A \"Settings\" → \"Setup\" both write the byte at 0x0001001A";
    EXPECT_TRUE(dialogs.messageDetails.back().contains(both))
        << ToStd(dialogs.messageDetails.back());
    // Rows with the same address keep the order they were added in, and the later of the two is
    // the one shown to the user.
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(1));

    // An edit that starts inside the other's string: the same.
    action(kRemoveAllReplacementsEntry)->trigger();
    search("Settings");
    add("Options");
    // "ettings" starts one handset character, two bytes, into "Settings": 0x1001A + 2 = 0x1001C.
    // That is the first byte both rows would write, and the one the message must name.
    search("ettings", false, false);
    add("XY");
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    tick(0);
    tick(1);
    action(kStringsS3Entry)->trigger();
    EXPECT_EQ(dialogs.lastMessage(), Message::StringsNotWritten);
    EXPECT_TRUE(dialogs.messageDetails.back().contains("both write the byte at 0x0001001C"))
        << ToStd(dialogs.messageDetails.back());

    openDemo("demo.axf");
    // Without a full check ahead of the first write, row 0 would already be in memory when the
    // clash with row 1 came up.
    const auto before = window->imageState().ImageBytes;
    action(kStringsArmEntry)->trigger();
    EXPECT_EQ(dialogs.lastMessage(), Message::StringsNotWritten);
    EXPECT_TRUE(dialogs.messageDetails.back().contains("both write the byte at 0x0001001C"));
    EXPECT_TRUE(window->imageState().ImageBytes == before) << "neither row is applied";
    EXPECT_FALSE(action(kSaveButton)->isEnabled());
}

TEST_F(StringTabTest, NoTickedRowIsRefusedBeforeTheSaveDialog) {
    start();
    openDemo("demo.bin");
    fillHandsetRows();
    // The popup offers neither output then; the handlers refuse it all the same.
    auto* tab = widget<StringTab>(kStringTab);
    // Called directly, since the popup's disabled entry is not the only guard: the output itself
    // must check for ticks.
    tab->writeS3File();
    ASSERT_EQ(dialogs.messages, std::vector<Message>{Message::StringsNotWritten});
    EXPECT_TRUE(dialogs.messageDetails.back().contains("no row of the replacement list is ticked"));
    EXPECT_TRUE(dialogs.saveFilters.isEmpty());

    openDemo("demo.axf");
    tab->patchArmImage();
    EXPECT_EQ(dialogs.lastMessage(), Message::StringsNotWritten);
    EXPECT_FALSE(action(kSaveButton)->isEnabled()) << "nothing was patched";
}

TEST_F(StringTabTest, AFailedWriteSaysWhyAndKeepsEveryFile) {
    start();
    openDemo("demo.bin");
    fillHandsetRows();
    tick(0);
    const std::string image = readFile("demo.bin");
    // The save dialog is answered with the image's own name. Writing there would replace the image
    // with S-records, so the file is read beforehand and compared afterwards.
    writeS3("demo.bin"); // the open image itself
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::StringsNotWritten});
    EXPECT_TRUE(dialogs.messageDetails.back().contains("this job reads the file"))
        << ToStd(dialogs.messageDetails.back());
    EXPECT_EQ(readFile("demo.bin"), image);

    // The folder does not exist, so the file cannot be created. The message has to name the full
    // path in the platform's own separators.
    writeS3("no-folder/strings.s3");
    EXPECT_EQ(dialogs.lastMessage(), Message::StringsNotWritten);
    EXPECT_TRUE(dialogs.messageDetails.back().contains(
        QDir::toNativeSeparators(folder.file("no-folder/strings.s3"))))
        << ToStd(dialogs.messageDetails.back());
}

TEST_F(StringTabTest, CancelledSaveDialogWritesNothing) {
    start();
    openDemo("demo.bin");
    fillHandsetRows();
    tick(0);
    action(kStringsS3Entry)->trigger(); // no answer queued: cancelled
    // One filter shows that the dialog did open, so it was the missing answer that stopped the
    // output and not an earlier refusal. Cancelling gives no message.
    EXPECT_EQ(dialogs.saveFilters.size(), 1);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(QDir(folder.path()).entryList({"*.s3"}, QDir::Files).size(), 0);
}

} // namespace
} // namespace vantrix::test

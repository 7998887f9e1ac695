// The pictures tab driven through its widgets: table files, the preview with its offset and
// frame number, stepping, the animation's states with the timer driven by hand, the popup's
// rules, export and S-record output. Also: every BMP depth the writers produce opens in Qt's
// reader with the pixels the handset format holds.
#include "common/platform_files.h"
#include "window/pictures/picture_tab.h"

#include "common/ordinary_user.h"
#include "common/temp_folder.h"
#include "image/image_state.h"
#include "pictures/bmp_writer.h"
#include "scripted_dialogs.h"
#include "settings/language_texts.h"
#include "settings/settings.h"
#include "window/pictures/picture_controls.h"
#include "window/pictures/picture_outputs.h"
#include "window/pictures/picture_preview.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- the writers' files in Qt's reader ----

QImage Read(const BmpFile& file) {
    // The check does not stop the caller: a refused file still goes to Qt, comes back as a null
    // image, and the caller's ASSERT on the size ends the test.
    EXPECT_EQ(file.status, BmpStatus::Written);
    return QImage::fromData(file.bytes.data(), static_cast<int>(file.bytes.size()), "BMP");
}

TEST(BmpInQtReader, EveryDepthShowsTheHandsetPixels) {
    Palette palette{};
    // Palette entries take four bytes each, with blue at byte 0, green at byte 1 and red at byte
    // 2, so entry 1's red is byte 6 and entry 2's green is byte 9.
    palette[4 * 1 + 2] = 0xFF; // entry 1 red
    palette[4 * 2 + 1] = 0xFF; // entry 2 green
    struct Case {
        const char* what;
        Bytes source;
        int depth;
        QRgb left, right; // the two pixels of a 2 x 2 picture's top row; the bottom row is black
    };
    // Each source holds the top row first. Depth 4 has the left pixel in the high nibble: 0x12 is
    // entry 1, then entry 2. Depth 8 does not use the palette here: 0x03 is red and 0xE0 blue.
    // Depth 12 packs two pixels in three bytes, F00 then 0F0. Depth 16 is little-endian: 0x00,
    // 0xF8 is 0xF800, red. Depth 24 goes blue, green, red.
    const Case cases[] = {
        {"depth 4", {0x12, 0x00}, 4, qRgb(255, 0, 0), qRgb(0, 255, 0)},
        {"depth 8", {0x03, 0xE0, 0, 0}, 8, qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"depth 12", {0xF0, 0x00, 0xF0, 0, 0, 0}, 12, qRgb(255, 0, 0), qRgb(0, 255, 0)},
        {"depth 16", {0x00, 0xF8, 0xE0, 0x07, 0, 0, 0, 0}, 16, qRgb(248, 0, 0), qRgb(0, 252, 0)},
        {"depth 24",
         {0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0},
         24,
         qRgb(255, 0, 0),
         qRgb(0, 0, 255)},
    };
    for (const Case& c : cases) {
        const QImage image = Read(WriteBmpFile(c.source, 0, 2, 2, c.depth, palette));
        // A null image has size 0 x 0, so stopping here keeps the pixel reads below inside the
        // picture.
        ASSERT_EQ(image.size(), QSize(2, 2)) << c.what;
        // Qt shifts the 5- and 6-bit fields of depth 16 into place: full red is 248.
        EXPECT_EQ(image.pixel(0, 0), c.left) << c.what;
        EXPECT_EQ(image.pixel(1, 0), c.right) << c.what;
        // BMP files usually store the bottom row first. A writer that got the row order wrong
        // would put the coloured pixels here.
        EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 0)) << c.what;
    }
}

// The 768 bytes are 8 bands of 96, one byte per row and 8 pixels wide. Bands count from the right:
// band 7 covers columns 0 to 7 and band 0 columns 56 to 63. Within a byte the high bit is the
// leftmost pixel, so 0x01 in band 0, byte 95 lands at x 63, y 95.
TEST(BmpInQtReader, MonochromeBandsRunDownTheColumns) {
    Bytes bands(768, 0);
    bands[7 * 96 + 0] = 0x80;  // band 7, byte 0: the top left pixel
    bands[0 * 96 + 95] = 0x01; // band 0, byte 95: the bottom right pixel
    const QImage image = Read(WriteMonoBmpFile(bands, 0, 64, 96));
    ASSERT_EQ(image.size(), QSize(64, 96));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(63, 95), qRgb(255, 255, 255));
    // The direct neighbours of the two lit pixels stay black, which pins both the bit within the
    // byte and the row.
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(63, 94), qRgb(0, 0, 0));
}

// ---- the tab ----

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The main window's Save button, as far as a tab sees it.
class ToolbarSave : public ShellAccess {
public:
    void setSaveEnabled(bool enabled) override { enabled_ = enabled; }
    bool saveEnabled() const override { return enabled_; }

private:
    bool enabled_ = false;
};

// Each test gets a fresh fixture: one tab over an image, settings and scripted dialogs that the
// test can change while the tab is alive. Tests put answers into the dialogs, call the tab or its
// widgets, then read back the messages, the widgets and the files in the temporary folder.
class PictureTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile("16.dat", std::string(64, '\0'));
        // 1.25 MiB of a recognisable pattern, so every frame differs from its neighbours.
        state.ImageBytes.resize(0x140000);
        // The low byte of i alone would repeat every 256 bytes, and frames lie at multiples of
        // that. Mixing in the higher bytes tells them apart: the byte at 0x100000 is 0x10, the one
        // at 0x10A000 is 0xB0.
        for (std::size_t i = 0; i < state.ImageBytes.size(); ++i)
            state.ImageBytes[i] = static_cast<std::uint8_t>(i ^ (i >> 8) ^ (i >> 16));
        // The S-record entry in the popup shows for this type only, so the fixture starts from the
        // type that allows every output.
        state.ImageType = kTypeBin;
        state.ImageLoaded = true;
        settings.TableSavePath = ToStd(folderPath());

        // These four headings also become the labels in a saved table, such as "Frames: 3", so the
        // expected file text in the tests depends on them.
        texts.set("Listview5Header4", "Frames");
        texts.set("Listview5Header5", "Bytes");
        texts.set("Listview5Header6", "Size");
        texts.set("Listview5Header7", "Depth");
        texts.set("BmpFormatStr", "no such depth");
        texts.set("BmpFormatTitle", "Depth");
        // %1 takes the line number or the reason. The message details compared in the tests are
        // built from these two patterns.
        texts.set("FailureLineStr", "Line: %1");
        texts.set("FailureReasonStr", "Reason: %1");
        tab = std::make_unique<PictureTab>(state, settings, dialogs, shell, folderPath(), codePage);
        tab->applyLanguage(texts);
    }

    static std::string ToStd(const QString& text) { return text.toStdString(); }
    QString folderPath() const { return Q(temp.path()); }
    QString filePath(const QString& name) const { return Q(path(ToStd(name))); }
    std::string path(const std::string& name) const { return temp.File(name); }
    void writeFile(const std::string& name, std::string_view bytes) {
        testing::WriteText(path(name), bytes);
    }
    std::string readFile(const std::string& name) const { return testing::ReadText(path(name)); }

    // Opens a table file of these lines through the Open button.
    void loadTable(const std::string& lines) {
        // Each call replaces the same t.txt, so a test that loads twice no longer has its first
        // table on disk.
        writeFile("t.txt", lines);
        dialogs.openAnswers.push_back(Q(path("t.txt")));
        tab->openTable();
    }
    // A click on row index: it becomes current, which shows it; a click on the current row
    // shows it again.
    void clickRow(int index) {
        // Making the current item current again emits no change signal in Qt, so that case has to
        // call the tab directly. The index must be that of an existing row.
        QTreeWidgetItem* item = list()->topLevelItem(index);
        if (item == list()->currentItem())
            tab->showCurrentRow();
        else
            list()->setCurrentItem(item);
    }
    // One tick of the animation timer, when it runs.
    void tick() {
        // A stopped timer would not fire, so a tick after the end of an animation does nothing
        // here either. Tests can therefore tick more often than there are frames and see where the
        // animation stopped.
        if (timer()->isActive())
            tab->advanceAnimation();
    }

    // Looks a child up by its object name, at any depth. T may be any QObject type, so timers,
    // menus and actions are found the same way as widgets. A wrong name or type records a failure
    // and returns null, which the callers do not check before use.
    template <typename T = QWidget> T* widget(const char* name) const {
        T* found = tab->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QTreeWidget* list() const { return widget<QTreeWidget>(kPictureList); }
    QTimer* timer() const { return widget<QTimer>(kAnimationTimer); }
    QString offsetText() const { return widget<QLineEdit>(kFrameOffsetBox)->text(); }
    QString frameText() const { return widget<QLineEdit>(kFrameNumberBox)->text(); }
    // Returns a reference to the preview's own picture, which changes with the next frame shown.
    // Copy it to compare frames.
    const QImage& shown() const { return widget<PicturePreview>(kPreviewBox)->picture(); }
    // Which of Play, Pause, Stop, Next and Previous are enabled, as "PpSNV" with '-' for off.
    std::string buttons() const {
        // This local string hides the fixture's image state of the same name. After a table is
        // loaded the result is "P--NV": Play, Next and Previous on, Pause and Stop off.
        std::string state;
        const std::pair<const char*, char> all[] = {{kPlayButton, 'P'},
                                                    {kPauseButton, 'p'},
                                                    {kStopPlayButton, 'S'},
                                                    {kNextFrameButton, 'N'},
                                                    {kPreviousFrameButton, 'V'}};
        for (const auto& [name, letter] : all)
            state += widget<QAbstractButton>(name)->isEnabled() ? letter : '-';
        return state;
    }

    testing::TempFolder temp;
    ToolbarSave shell;
    ImageState state;
    WorkbenchSettings settings;
    CodePage codePage;
    LanguageTexts texts;
    test::ScriptedDialogs dialogs;
    // Declared last so that it is destroyed first: the state, settings, dialogs and texts it was
    // given are still alive while the tab goes away.
    std::unique_ptr<PictureTab> tab;
};

// One frame is 128 * 160 * 2 = 40960 bytes, or 0xA000. The three frames start at 0x100000,
// 0x10A000 and 0x114000 and end at 0x11E000, inside the fixture's 0x140000 bytes.
const std::string kWallpaper = "001 wall 0X00100000 f 3 b 40960 s 128*160 d 16\r\n";

TEST_F(PictureTabTest, OpeningATableFillsTheListAndEnablesStepping) {
    EXPECT_EQ(buttons(), "-----");
    // With this box ticked, the size column holds the computed size in place of the table's own "b
    // 1": 5 * 3 pixels of 4 bits are 60 bits, or 7.5 bytes.
    widget<QCheckBox>(kComputeSizeBox)->setChecked(true);
    loadTable("\r\n" + kWallpaper + "002 small 0X12AB00 f 1 b 1 s 5*3 d 4\r\n");
    // The table began with an empty line, which gives neither a row nor an error.
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    const QTreeWidgetItem* small = list()->topLevelItem(1);
    EXPECT_EQ(small->text(0), "002");
    EXPECT_EQ(small->text(2), "0X12AB00");
    EXPECT_EQ(small->text(4), "8"); // computed: 7.5 rounds to even
    EXPECT_EQ(buttons(), "P--NV");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.openFolders.front(), folderPath());

    loadTable(kWallpaper + "002 broken 0X10\r\n");
    // One unreadable line refuses the whole table. The good first row is not kept, and the rows of
    // the table opened before are gone too, which is why the buttons go off again.
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(buttons(), "-----");
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::PictureTableUnreadable});
    // The details name the file, the line and what is wrong with it.
    EXPECT_EQ(dialogs.messageDetails.back(),
              QDir::toNativeSeparators(Q(path("t.txt"))) +
                  "\nLine: 2\nReason: the line has 3 fields separated by single "
                  "spaces; eleven are needed (number, name, start, then a label "
                  "before each of frames, bytes, size and depth)");

    // With no answer left, the scripted dialog acts as if the user had cancelled it.
    dialogs.openAnswers.clear();
    tab->openTable(); // cancelled: nothing changes, no message
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(PictureTabTest, SavingWritesTheCaptionsAndTheAddressOffset) {
    tab->saveTable();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::TableEmpty});
    EXPECT_TRUE(dialogs.saveFilters.isEmpty()); // no dialog for an empty list

    loadTable("7 logo 0X00100000 f 3 b 2048 s 32*32 d 16\r\n");
    // The address offset is read as hexadecimal: 0x00100000 plus 0x100 gives the 0X00100100 in the
    // saved file.
    widget<QLineEdit>(kAddressOffsetBox)->setText("100");
    dialogs.saveAnswers.push_back(Q(path("saved.txt")));
    tab->saveTable();
    // The row number 7 of the loaded table comes out as 001, and the one-letter labels are
    // replaced by the captions of the current language.
    EXPECT_EQ(readFile("saved.txt"),
              "001 logo\t 0X00100100\t Frames: 3\t Bytes: 2048\t Size: 32*32\t Depth: 16\t\r\n");
    EXPECT_EQ(dialogs.lastMessage(), Message::PictureTableSaved);
    EXPECT_EQ(list()->topLevelItem(0)->text(2), "0X00100000"); // the list keeps its offsets

    // A save that cannot be done says why before asking for a file.
    widget<QLineEdit>(kAddressOffsetBox)->setText("7FFFFFFF");
    tab->saveTable();
    EXPECT_EQ(dialogs.lastMessage(), Message::OperationFailed);
    EXPECT_EQ(dialogs.messageDetails.back(),
              "Reason: row 001 (logo): the start offset 0X00100000 plus the address offset "
              "7FFFFFFF exceeds 7FFFFFFF");
    // saveFilters gains an entry for each save dialog shown. It still holds one, from the
    // successful save, so the refused save asked for no file.
    EXPECT_EQ(dialogs.saveFilters.size(), 1);

    // A failed write names the file; the older file stays.
    widget<QLineEdit>(kAddressOffsetBox)->setText("");
    // An existing folder as the target makes the write fail whatever rights the user running the
    // tests has.
    QDir(folderPath()).mkdir("sub");
    dialogs.saveAnswers.push_back(Q(path("sub")));
    tab->saveTable();
    EXPECT_EQ(dialogs.lastMessage(), Message::OperationFailed);
    EXPECT_EQ(dialogs.messageDetails.back(),
              QDir::toNativeSeparators(Q(path("sub"))) + "\nReason: it is a folder, not a file");
    EXPECT_EQ(readFile("saved.txt").substr(0, 20), "001 logo\t 0X00100100");
}

// The three outputs, table, S-record file and picture export, each get a target that is the open
// image's own path. All must refuse it and leave the file's content alone.
TEST_F(PictureTabTest, NoOutputReplacesTheOpenImage) {
    writeFile("fw.bin", "the image");
    state.ImagePath = path("fw.bin");
    loadTable("001 logo 0X10 f 1 b 4 s 2*1 d 16\r\n");
    // The S-record output works on selected rows. Without a selection it would return silently
    // before it reached the check on the path.
    list()->topLevelItem(0)->setSelected(true);
    const QString refusal = QDir::toNativeSeparators(Q(path("fw.bin"))) +
                            "\nReason: this job reads the file, or the workbench has it open: "
                            "an output never replaces it";

    dialogs.saveAnswers.push_back(Q(path("fw.bin")));
    tab->saveTable();
    EXPECT_EQ(dialogs.lastMessage(), Message::OperationFailed);
    EXPECT_EQ(dialogs.messageDetails.back(), refusal);

    dialogs.saveAnswers.push_back(Q(path("fw.bin")));
    tab->outputs().writeS3File();
    EXPECT_EQ(dialogs.lastMessage(), Message::OperationFailed);
    EXPECT_EQ(dialogs.messageDetails.back(), refusal);

    // An export into the image's folder whose frame would take the image's name.
    QFile::rename(Q(path("fw.bin")), Q(path("logo-01.bmp")));
    // Frame files are named after the row with a two-digit frame number, so row "logo" would write
    // logo-01.bmp, which is now the path of the open image.
    state.ImagePath = path("logo-01.bmp");
    dialogs.folderAnswers.push_back(folderPath() + '/');
    tab->outputs().exportAll();
    EXPECT_EQ(dialogs.lastMessage(), Message::OperationFailed);
    EXPECT_EQ(dialogs.messageDetails.back(),
              QDir::toNativeSeparators(Q(path("logo-01.bmp"))) +
                  "\nReason: this job reads the file, or the workbench has it open: an output "
                  "never replaces it");
    EXPECT_EQ(readFile("logo-01.bmp"), "the image");
    // Exactly three messages, all failures: none of the three outputs reported success as well.
    EXPECT_EQ(dialogs.messages, std::vector<Message>(3, Message::OperationFailed));
}

TEST_F(PictureTabTest, SavedTablesReadBackUnderEveryShippedLanguage) {
    // The second name holds bytes outside ASCII, so the round trip also depends on the name being
    // converted to text and back without loss.
    const std::string lines = "001 logo 0X00100000 f 3 b 2048 s 32*32 d 16\r\n"
                              "002 \xCD\xBC\xB1\xEA 0X00200000 f 1 b 768 s 64*96 d 1\r\n";
    loadTable(lines);
    // Copies the text of every cell. Opening a table replaces the rows, so the items themselves
    // cannot be kept for comparison.
    const auto cells = [this] {
        std::vector<QStringList> all;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            QStringList row;
            for (int column = 0; column < list()->columnCount(); ++column)
                row.push_back(list()->topLevelItem(i)->text(column));
            all.push_back(row);
        }
        return all;
    };
    const std::vector<QStringList> loaded = cells();
    const QStringList languages =
        QDir(QStringLiteral(VANTRIX_DATA_DIR "/language")).entryList({"*.ini"}, QDir::Files);
    // With no language files the loop below would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(languages.isEmpty());
    for (const QString& language : languages) {
        // A copy: applying a language adds missing keys to its file.
        const QString copy = filePath(language);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VANTRIX_DATA_DIR "/language/") + language, copy));
        // From here the saved labels are in this language. The reader has to accept them, although
        // the table it first read used single letters.
        tab->applyLanguage(ApplyLanguage(ToStd(copy), codePage));
        dialogs.saveAnswers.push_back(Q(path("saved.txt")));
        tab->saveTable();
        // A failed save would leave the previous language's saved.txt in place, and reading that
        // back would look like success. The test therefore stops here.
        ASSERT_EQ(dialogs.lastMessage(), Message::PictureTableSaved) << ToStd(language);
        dialogs.openAnswers.push_back(Q(path("saved.txt")));
        tab->openTable();
        // Each round saves what the previous round read. Comparing with the first load, not with
        // the last one, also catches small changes that add up.
        EXPECT_EQ(cells(), loaded) << ToStd(language) << ": " << readFile("saved.txt");
    }
}

TEST_F(PictureTabTest, RowClickAndSteppingShowFramesWithTheirOffsets) {
    loadTable(kWallpaper);
    // The click still makes the row current, so the next clickRow(0) takes the other branch and
    // asks the tab to show the current row again.
    state.ImageLoaded = false;
    clickRow(0);
    EXPECT_TRUE(shown().isNull()); // nothing before an image is open
    EXPECT_EQ(frameText(), "");

    state.ImageLoaded = true;
    clickRow(0);
    EXPECT_EQ(offsetText(), "0x100000");
    EXPECT_EQ(frameText(), "1");
    ASSERT_EQ(shown().size(), QSize(128, 160));
    // A copy, because shown() refers to the preview's own picture. A reference would later compare
    // the picture with itself.
    const QImage first = shown();

    tab->nextFrame();
    // One frame further: 0x100000 + 0xA000.
    EXPECT_EQ(offsetText(), "0x10A000");
    EXPECT_EQ(frameText(), "2");
    EXPECT_NE(shown(), first);

    // Frame 1 back to frame 0, then one before the start: 0x100000 - 0xA000 = 0xF6000. Stepping
    // does not stop at the first frame.
    tab->previousFrame();
    tab->previousFrame();
    EXPECT_EQ(offsetText(), "0xF6000"); // the bytes before the picture
    EXPECT_EQ(frameText(), "0");
    // The frame counter starts at 0 while the number box shows the counter plus one, so -1 appears
    // as "0".
    EXPECT_EQ(tab->animation().currentFrame(), -1);

    clickRow(0);
    EXPECT_EQ(shown(), first);
    EXPECT_EQ(tab->animation().currentFrame(), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PictureTabTest, AnimationFollowsItsStateTable) {
    loadTable("001 anim 0X00001000 f 3 b 512 s 16*16 d 16\r\n");
    clickRow(0);
    EXPECT_EQ(buttons(), "P--NV");
    // Collects the number box after each tick: "1231" means that four ticks showed frames 0, 1, 2
    // and 0. A tick that changes nothing repeats the last number.
    const auto tickFrames = [this](int ticks) {
        std::string seen;
        for (int i = 0; i < ticks; ++i) {
            tick();
            seen += ToStd(frameText());
        }
        return seen;
    };

    // The row click has already shown frame 0, yet the first tick shows it again: Play starts from
    // the first frame, not the one after it.
    tab->play();
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(buttons(), "-pSNV");
    EXPECT_EQ(tickFrames(4), "1231"); // frames 0, 1, 2, then 0 again and the pass is over
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(buttons(), "P--NV");

    widget<QCheckBox>(kRepeatBox)->setChecked(true);
    tab->play();
    // Two full passes and the first frame of a third. With repeat on, the return to frame 0 no
    // longer stops the timer.
    EXPECT_EQ(tickFrames(7), "1231231");
    EXPECT_TRUE(timer()->isActive());

    // Pause: ticks do nothing, the timer runs on; Play resumes with the next frame.
    tab->pause();
    EXPECT_EQ(buttons(), "P-SNV");
    EXPECT_TRUE(timer()->isActive());
    // The timer is still active, so these ticks do reach the tab. It is the paused state that
    // keeps frame 1 in place.
    EXPECT_EQ(tickFrames(2), "11");
    tab->play();
    EXPECT_EQ(tickFrames(1), "2");

    // Stop: timer off, frame 0 next, the preview keeps the last frame shown.
    tab->stop();
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(buttons(), "Pp-NV"); // Pause is left as it was
    EXPECT_EQ(frameText(), "2");
    tab->play();
    EXPECT_EQ(tickFrames(1), "1");

    widget<QSlider>(kSpeedSlider)->setValue(3);
    // Slider position 3 gives 300 milliseconds between frames.
    EXPECT_EQ(timer()->interval(), 300);
}

TEST_F(PictureTabTest, AFrameThatCannotBeDrawnStopsTheAnimationWithOneMessage) {
    // Row 1 has a depth that no writer draws, row 2 a width above the limit of 16384. The first is
    // reported through the error box with its own title, the second through the general failure
    // message.
    loadTable("001 deep 0X1000 f 5 b 4 s 2*2 d 32\r\n002 huge 0 f 2 b 4 s 20000*2 d 16\r\n");
    const QString deep = "no such depth\n\nReason: row 001 (deep): pictures of depth \"32\" cannot "
                         "be drawn; the depth must be 1, 4, 8, 12, 16 or 24";
    clickRow(0);
    EXPECT_EQ(dialogs.errors, QStringList{deep}); // a row click says so each time
    EXPECT_EQ(dialogs.errorTitles, QStringList{"Depth"});
    tab->play();
    for (int i = 0; i < 5; ++i)
        tick();
    // One error from the click and one from the animation. The first failed frame stops the timer,
    // so the remaining ticks add no further boxes.
    EXPECT_EQ(dialogs.errors, QStringList({deep, deep}));
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(buttons(), "P--NV");

    clickRow(1);
    EXPECT_EQ(dialogs.messages,
              std::vector<Message>{Message::OperationFailed}); // a size the writers refuse
    EXPECT_EQ(dialogs.messageDetails.back(),
              "Reason: row 002 (huge): the size \"20000*2\" is zero, negative or too large (at "
              "most 16384 pixels a side and 256 MiB a picture)");
    // The number box shows the first frame even though its picture was refused.
    EXPECT_EQ(frameText(), "1");
}

TEST_F(PictureTabTest, PreviewGrowsWithTheTabFittingLargePicturesAndZoomingSmallOnesWhole) {
    // The third row gives 0 bytes and is still expected to show at its full 256*400, so drawing
    // goes by the size and depth columns, not by the byte count.
    loadTable("001 mono 0X2000 f 1 b 768 s 64*96 d 1\r\n"
              "002 icon 0X3000 f 1 b 2048 s 32*32 d 16\r\n"
              "003 big 0X4000 f 1 b 0 s 256*400 d 24\r\n");
    auto* preview = widget<PicturePreview>(kPreviewBox);
    // The scale the preview should choose: the smaller of the two ratios, rounded down to a whole
    // factor unless it is below 1. In a box of 200 x 300, 64*96 gives 3.125 and so 3, while
    // 256*400 gives 0.78 and 0.75 and stays at 0.75.
    const auto fit = [](QSize box, QSize picture) {
        const double factor = std::min(static_cast<double>(box.width()) / picture.width(),
                                       static_cast<double>(box.height()) / picture.height());
        return factor >= 1 ? std::floor(factor) : factor;
    };
    const QSize pictures[] = {{64, 96}, {32, 32}, {256, 400}};
    tab->show();
    // A default QSize is -1 x -1, so in the first round any real preview size counts as changed
    // and as larger.
    QSize before;
    for (const QSize tabSize : {QSize(700, 480), QSize(1400, 1000)}) {
        tab->resize(tabSize);
        // The new tab size reaches the preview through the layout, which needs events to run, so
        // the check waits for it.
        QTRY_VERIFY(preview->size() != before);
        const QSize box = preview->size();
        EXPECT_TRUE(box.width() > before.width() && box.height() > before.height())
            << "the preview grows with the tab";
        EXPECT_GE(box.width(), 128) << "the handsets' largest pictures fit whole at 1x";
        EXPECT_GE(box.height(), 160);
        for (int row = 0; row < 3; ++row) {
            clickRow(row);
            EXPECT_EQ(shown().size(), pictures[row]);
            EXPECT_DOUBLE_EQ(preview->scale(), fit(box, pictures[row])) << row;
        }
        before = box;
    }
    clickRow(1);
    EXPECT_GE(preview->scale(), 8) << "32*32 is enlarged by a whole factor";
    tab->resize(700, 480);
    clickRow(2);
    QTRY_VERIFY(preview->scale() < 1); // 256*400 is reduced to fit
    clickRow(0);                       // depth 1 is drawn by the monochrome writer
    EXPECT_EQ(shown().format(), QImage::Format_Mono);
}

TEST_F(PictureTabTest, TheZoomMenuAndCtrlWheelChooseWholeFactorsAndFitting) {
    loadTable("001 icon 0X3000 f 1 b 2048 s 32*32 d 16\r\n");
    tab->resize(900, 600);
    tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    clickRow(0);
    auto* preview = widget<PicturePreview>(kPreviewBox);
    const double fitted = preview->scale();
    // The last wheel step below goes from 1 back to fitting. That can be seen only if the fitted
    // scale differs from 1.
    ASSERT_GE(fitted, 4);
    // Returns all ticked entries, so comparing with a list of one name also proves that no second
    // entry stayed ticked.
    const auto checked = [this] {
        QStringList names;
        for (QAction* entry : widget<QMenu>(kPreviewZoomMenu)->actions())
            if (entry->isChecked())
                names << entry->objectName();
        return names;
    };
    EXPECT_EQ(checked(), QStringList{kZoomFitEntry});

    widget<QAction>(kZoom2Entry)->trigger();
    EXPECT_EQ(preview->scale(), 2);
    EXPECT_EQ(checked(), QStringList{kZoom2Entry});
    // One wheel notch is 120 units in Qt. The event goes straight to the preview, so the position
    // of the real mouse does not matter.
    const auto wheel = [&](int notches, Qt::KeyboardModifiers modifiers) {
        const QPoint at = preview->rect().center();
        QWheelEvent event(at, preview->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(preview, &event);
    };
    // Starts at the factor 2 chosen from the menu. Turning up goes to 4 and 8 and stays at 8;
    // turning down goes through 4, 2 and 1 and then back to fitting.
    const struct {
        int notches;
        double scale;
    } steps[] = {{1, 4}, {1, 8}, {1, 8}, {-1, 4}, {-1, 2}, {-1, 1}, {-1, fitted}};
    for (const auto& step : steps) {
        wheel(step.notches, Qt::ControlModifier);
        EXPECT_EQ(preview->scale(), step.scale);
    }
    // The scale alone could match by chance, so the mode is checked as well.
    EXPECT_EQ(preview->zoom(), PicturePreview::kFit);
    wheel(1, Qt::NoModifier);
    EXPECT_EQ(preview->zoom(), PicturePreview::kFit) << "the wheel alone scrolls";

    // A zoom larger than the box scrolls.
    loadTable("001 wall 0X0 f 1 b 40960 s 128*160 d 16\r\n");
    clickRow(0);
    widget<QAction>(kZoom8Entry)->trigger();
    auto* area = widget<QScrollArea>(kPreviewArea);
    // At 8x the picture is 1280 pixels high, more than the whole 600 pixel tab. The scroll range
    // follows once the layout has run, hence the wait.
    QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
    EXPECT_GE(preview->height(), 160 * 8);
    widget<QAction>(kZoomFitEntry)->trigger();
    QTRY_COMPARE(area->verticalScrollBar()->maximum(), 0);
}

TEST_F(PictureTabTest, PopupEntriesFollowTheListAndTheImageType) {
    auto* exportSelected = widget<QAction>(kExportSelectedPicturesEntry);
    auto* s3 = widget<QAction>(kPicturesS3Entry);
    tab->outputs().updateEntries();
    EXPECT_FALSE(exportSelected->isEnabled());
    // The type is already the one that allows S-records, so it is the empty list that hides the
    // entry.
    EXPECT_FALSE(s3->isVisible());

    loadTable(kWallpaper);
    for (const char* type : {kTypeBin, kTypeArm, kTypeOther, ""}) {
        state.ImageType = type;
        tab->outputs().updateEntries();
        EXPECT_TRUE(exportSelected->isEnabled()) << type;
        EXPECT_TRUE(widget<QAction>(kExportAllPicturesEntry)->isEnabled()) << type;
        // Going through std::string compares the characters. Comparing the two pointers would test
        // addresses.
        EXPECT_EQ(s3->isVisible(), std::string(type) == kTypeBin) << type;
    }
}

TEST_F(PictureTabTest, ExportWritesEveryFrameOfTheChosenRows) {
    loadTable("001 logo 0X1000 f 3 b 2048 s 32*32 d 16\r\n"
              "002 mono 0X2000 f 1 b 768 s 64*96 d 1\r\n");
    QDir(folderPath()).mkdir("out");
    const QString out = filePath("out") + '/';

    list()->topLevelItem(1)->setSelected(true);
    dialogs.folderAnswers.push_back(out);
    tab->outputs().exportSelected();
    // Only the selected row is written, although the list also holds "logo".
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{"mono-01.bmp"});
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::PicturesExported});
    EXPECT_EQ(settings.PictureSavePath, ToStd(out));

    dialogs.folderAnswers.push_back(out);
    tab->outputs().exportAll();
    // mono-01.bmp was there from the first export. Writing it again raises no message, since it is
    // not the open image.
    EXPECT_EQ(QDir(out).entryList(QDir::Files),
              (QStringList{"logo-01.bmp", "logo-02.bmp", "logo-03.bmp", "mono-01.bmp"}));
    EXPECT_EQ(dialogs.lastMessage(), Message::PicturesExported);
    EXPECT_FALSE(widget<QProgressBar>(kPictureExportProgress)->isVisible());
    // The second dialog started in the folder that the first export remembered in the settings.
    EXPECT_EQ(dialogs.chooseFolderStarts.back(), out);

    tab->outputs().exportAll(); // cancelled: the remembered folder stays
    EXPECT_EQ(settings.PictureSavePath, ToStd(out));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// The export lets events run after each file; opening another image meanwhile frees the bytes
// it draws from, so it stops there (the sanitizers would see any frame read after that). A
// second export asked for meanwhile is refused before it asks for a folder.
TEST_F(PictureTabTest, AnExportStopsWhenTheImageIsReplacedAndRunsAlone) {
    loadTable("001 logo 0X1000 f 3 b 2048 s 32*32 d 16\r\n");
    QDir(folderPath()).mkdir("out");
    const QString out = filePath("out") + '/';
    // Two answers, so that a second export would find a folder if it got as far as asking. The
    // count of dialogs below shows that it did not.
    dialogs.folderAnswers = {out, out};
    bool ran = false;
    // A zero timer runs as soon as events are processed, which is inside the exportAll call below,
    // after its first file.
    QTimer::singleShot(0, tab.get(), [&] {
        ran = true;
        tab->outputs().exportAll();
        // The new buffer has the same size, so the frames would still lie within the image. The
        // export has to notice the replacement itself.
        state.ImageBytes = ImageBuffer(state.ImageBytes.size(), 0); // as opening another does
    });
    tab->outputs().exportAll();
    ASSERT_TRUE(ran) << "the export never let events run";
    EXPECT_EQ(dialogs.chooseFolderStarts.size(), 1);
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{"logo-01.bmp"});
    EXPECT_TRUE(dialogs.messages.empty()) << "no success message";
    EXPECT_FALSE(widget<QProgressBar>(kPictureExportProgress)->isVisible());
}

TEST_F(PictureTabTest, ARefusedRowStopsTheExportBeforeTheFolderIsAsked) {
    QDir(folderPath()).mkdir("out");
    const QString out = filePath("out") + '/';
    struct Case {
        const char* what;
        std::string table;
        QString details;
    };
    // In the last case a different row stands between the two "logo" rows, so comparing neighbours
    // would not be enough. Row 001 writes logo-01 and logo-02, row 003 logo-01 again, and the
    // message names that first shared file.
    const Case cases[] = {
        {"a name leaving the folder", "001 ../up 0 f 1 b 4 s 1*1 d 16\r\n",
         "Reason: row 001 (../up): the name holds a path separator or \"..\", so its files would "
         "leave the chosen folder"},
        {"no frames", "001 logo 0 f 1 b 4 s 1*1 d 16\r\n002 none 0 f 0 b 4 s 1*1 d 16\r\n",
         "Reason: row 002 (none): the frame count \"0\" is not a positive number, so the row has "
         "no frame"},
        // The second row's files would replace the first one's.
        {"one name twice",
         "001 logo 0 f 2 b 4 s 1*1 d 16\r\n002 icon 0 f 1 b 4 s 1*1 d 16\r\n"
         "003 logo 0X10 f 1 b 4 s 1*1 d 16\r\n",
         "Reason: rows 001 (logo) and 003 (logo) would both write logo-01.bmp; give the rows "
         "different names"},
    };
    for (const Case& c : cases) {
        loadTable(c.table);
        // Assigned, not appended: a refused export leaves its answer unused, and the answers would
        // otherwise pile up from case to case.
        dialogs.folderAnswers = {out};
        tab->outputs().exportAll();
        EXPECT_EQ(dialogs.lastMessage(), Message::OperationFailed) << c.what;
        EXPECT_EQ(dialogs.messageDetails.back(), c.details) << c.what;
        EXPECT_EQ(dialogs.chooseFolderStarts.size(), 0) << c.what;
        EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty()) << c.what;
    }

    // A depth no writer draws keeps the writers' own box, naming the row; nothing is written,
    // the other rows' frames neither.
    loadTable("001 logo 0 f 1 b 4 s 1*1 d 16\r\n002 deep 0 f 1 b 4 s 1*1 d 32\r\n");
    tab->outputs().exportAll();
    // An unsupported depth is reported through errors with its own title, not through messages as
    // in the cases above.
    EXPECT_EQ(dialogs.errors,
              QStringList{"no such depth\n\nReason: row 002 (deep): pictures of depth \"32\" "
                          "cannot be drawn; the depth must be 1, 4, 8, 12, 16 or 24"});
    EXPECT_EQ(dialogs.errorTitles, QStringList{"Depth"});
    EXPECT_EQ(dialogs.chooseFolderStarts.size(), 0);
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
}

TEST_F(PictureTabTest, AnExportIntoAReadOnlyFolderNamesTheFileAndTheFolder) {
    if (!vantrix::testing::kPermissionBits)
        GTEST_SKIP() << "no permission bits for folders here";
    loadTable("001 logo 0 f 1 b 4 s 1*1 d 16\r\n");
    QDir(folderPath()).mkdir("locked");
    const QString locked = filePath("locked");
    // The other user must be able to pass through the outer folder to reach the locked one, so
    // everyone gets read and execute rights here.
    QFile::setPermissions(folderPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ExeOther | QFile::ReadOther);
    // Nobody may write here, not even the owner. Reading and entering stay allowed, so creating
    // the file is the step that fails.
    QFile::setPermissions(locked,
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    dialogs.folderAnswers.push_back(locked + '/');
    // The suite may run as root, who writes into any folder: the export runs as a user.
    const int code = vantrix::testing::RunAsOrdinaryUser([&] {
        tab->outputs().exportAll();
        return dialogs.messages == std::vector<Message>{Message::OperationFailed} &&
                       dialogs.messageDetails.back() == locked +
                                                            "/logo-01.bmp\nReason: the folder " +
                                                            locked + " does not allow new files"
                   ? 0
                   : 1;
    });
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(QDir(locked).entryList(QDir::Files).isEmpty());
}

TEST_F(PictureTabTest, SRecordOutputWritesTheSelectedRegions) {
    loadTable("001 a 0X10 f 2 b 4 s 2*1 d 16\r\n"
              "002 b 0X40 f 1 b 4 s 2*1 d 16\r\n"
              "003 c 0X80 f 1 b 4 s 2*1 d 16\r\n");
    tab->outputs().writeS3File(); // nothing selected: no dialog, no file, no message
    EXPECT_TRUE(dialogs.saveFilters.isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());

    // The middle row stays unselected, so its address 0x40 must not appear in the file.
    list()->topLevelItem(0)->setSelected(true);
    list()->topLevelItem(2)->setSelected(true);
    dialogs.saveAnswers.push_back(Q(path("out.s3")));
    tab->outputs().writeS3File();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::S3FileWritten});
    const std::string text = readFile("out.s3");
    // The header record with its line end is 18 characters. Its bytes 06, 00, 00, 48, 44 and 52
    // add up to E4, and the checksum is the complement, 1B.
    EXPECT_EQ(text.substr(0, 18), "S00600004844521B\r\n");
    // The length counts address, data and checksum. Row a has two frames of 4 bytes, so 4 + 8 + 1
    // = 13, or 0D, in one record; row c has one frame, so 4 + 4 + 1 = 09.
    EXPECT_NE(text.find("\r\nS30D00000010"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nS30900000080"), std::string::npos) << text;
    EXPECT_EQ(text.find("S30900000040"), std::string::npos) << text;
    EXPECT_EQ(settings.S3SavePath, ToStd(folderPath()));

    // A region outside the image is refused, naming the row, before a file is asked for.
    state.ImageBytes.resize(0x82);
    // The last byte is now at 0x81. Row a, 0x10 to 0x17, still fits, but row c needs bytes up to
    // 0x83, and that one row refuses the whole output.
    tab->outputs().writeS3File();
    EXPECT_EQ(dialogs.lastMessage(), Message::OperationFailed);
    EXPECT_EQ(dialogs.messageDetails.back(),
              "Reason: row 003 (c): its frames (00000080 to 00000083) reach past the end of the "
              "image, which ends before 00000082");
    // Still the one dialog of the successful output above.
    EXPECT_EQ(dialogs.saveFilters.size(), 1);
}

// Real mouse and key events go to the list here, where the other tests use clickRow. This covers
// the way from the list's signals to the preview.
TEST_F(PictureTabTest, MouseAndKeyboardChooseRowsAsInAnyList) {
    loadTable(kWallpaper + "002 next 0X00110000 f 1 b 2048 s 32*32 d 16\r\n");
    tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    const auto click = [this](int row) {
        // The name column's start: the row's full width lies beyond the narrow list.
        const QRect at = list()->visualItemRect(list()->topLevelItem(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(10, at.center().y()));
    };
    click(0);
    EXPECT_EQ(offsetText(), "0x100000");
    tab->nextFrame();
    EXPECT_EQ(frameText(), "2");
    // The current row does not change with this click, so the tab must react to the click as such
    // to return to frame 0.
    click(0); // the shown row again: back to its first frame
    EXPECT_EQ(frameText(), "1");
    // Moves the current row down by one. The new row is shown without any click.
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(offsetText(), "0x110000");
    EXPECT_EQ(shown().size(), QSize(32, 32));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PictureTabTest, DoubleClickOnARowShowsTheHint) {
    loadTable(kWallpaper);
    // The signal is emitted directly, so no single click comes first and the hint is the only
    // message to expect.
    emit list()->itemDoubleClicked(list()->topLevelItem(0), 0);
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::ClickRowToShow});
}

} // namespace
} // namespace vantrix

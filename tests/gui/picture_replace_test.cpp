// Replacing pictures in a started window: a picture file into the frame shown or into every
// frame of an animation, the mark on the row and the preview of the new picture, ticks and
// undo, the refusals before any file is chosen or written, the S-record file of a raw image
// (read by srec_cat where installed) and the patch of an ARM image that Save writes.
#include "common/counting_bytes.h"
#include "common/gif_files.h"
#include "common/s_record_text.h"
#include "shell_fixture.h"
#include "window/main_window_controls.h"
#include "window/pictures/picture_controls.h"
#include "window/pictures/picture_outputs.h"
#include "window/pictures/picture_preview.h"
#include "window/pictures/picture_replacer.h"
#include "window/pictures/picture_tab.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vantrix::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using vantrix::testing::Counting;
using vantrix::testing::ReadBytes;
using vantrix::testing::S3DataOf;
using vantrix::testing::WriteBytes;

constexpr int kReplacedColumn = 7;
constexpr std::size_t kImageSize = 0x2000;

// Frames of 32 bytes at 0x1000 (three), a row on logo's third frame, a row past the image's
// end, and an animation of three 3 x 2 frames in depth 24.
const std::string kTable = "001 logo 0X00001000 f 3 b 32 s 4*4 d 16\r\n"
                           "002 near 0X00001030 f 1 b 32 s 4*4 d 16\r\n"
                           "003 tail 0X00001FF0 f 1 b 32 s 4*4 d 16\r\n"
                           "004 anim 0X00000100 f 3 b 18 s 3*2 d 24\r\n";

// A picture file of flat colours: the left half of each row left, the right half right.
QImage Halves(int width, int height, QRgb left, QRgb right) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x < width / 2 ? left : right);
    return image;
}

// The handset's 16-bit words of a picture of full and empty channels only, little-endian.
Bytes Depth16(const QImage& image) {
    Bytes bytes;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const unsigned word =
                (qRed(pixel) >> 3) << 11 | (qGreen(pixel) >> 2) << 5 | qBlue(pixel) >> 3;
            bytes.push_back(static_cast<std::uint8_t>(word));
            bytes.push_back(static_cast<std::uint8_t>(word >> 8));
        }
    return bytes;
}

class PictureReplaceTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The language applied at start, the first listed.
        LanguageContent texts = ChineseTexts();
        texts["String"]["ReplacedMarkStr"] = "Frames %1 from %2";
        texts["String"]["FailureReasonStr"] = "Reason: %1";
        texts["String"]["BackgroundTitleStr"] = "Background";
        texts["Filter"]["Filter1"] = "S-records (*.s3)";
        texts["Filter"]["Filter8"] = "Pictures (*.png *.bmp *.gif)";
        writeLanguage("Chinese.ini", texts);
        start();
        tab = window->findChild<PictureTab*>(QString::fromLatin1(kPictureTab));
        ASSERT_NE(tab, nullptr);
        QDir(folder.root()).mkdir("work");
    }

    QString work(const QString& name) const { return folder.root() + "/work/" + name; }
    // A file of work/ as a failure box names it: with backslashes on Windows.
    QString shownWork(const QString& name) const { return QDir::toNativeSeparators(work(name)); }
    std::string workPath(const QString& name) const { return ToStd(work(name)); }

    // Opens an image of counting bytes named name, then the table.
    void openImage(const QString& name, std::size_t size = kImageSize) {
        image = Counting(size);
        WriteBytes(workPath(name), image);
        window->openImage(work(name));
        ASSERT_EQ(window->imageState().ImagePath, workPath(name));
        writeFile("table.txt", kTable);
        dialogs.openAnswers.push_back(folder.file("table.txt"));
        tab->openTable();
        ASSERT_EQ(list()->topLevelItemCount(), 4);
    }
    QString savePicture(const QString& name, const QImage& picture) const {
        EXPECT_TRUE(picture.save(work(name)));
        return work(name);
    }

    // A click on row: it becomes current, which shows its first frame; a click on the current
    // row shows it again.
    void choose(int row) {
        if (item(row) == list()->currentItem())
            tab->showCurrentRow();
        else
            list()->setCurrentItem(item(row));
    }
    // Presses button, the open dialog answered with file (none: no answer queued).
    void press(const char* button, const QString& file = QString()) {
        if (!file.isEmpty())
            dialogs.openAnswers.push_back(file);
        widget<QPushButton>(button)->click();
    }
    // The popup's entry after the popup was opened.
    QAction* entry(const char* name) {
        emit tab->outputs().aboutToShow();
        return action(name);
    }

    QTreeWidget* list() const { return widget<QTreeWidget>(kPictureList); }
    const QImage& shown() const { return widget<PicturePreview>(kPreviewBox)->picture(); }
    QTreeWidgetItem* item(int row) const { return list()->topLevelItem(row); }
    bool marked(int row) const {
        return item(row)->data(kReplacedColumn, Qt::CheckStateRole).isValid();
    }

    PictureTab* tab = nullptr;
    Bytes image;
};

TEST_F(PictureReplaceTest, TheShownFrameIsReplacedShownAndWrittenAsAnSRecordFile) {
    openImage("fw.bin");
    choose(0);
    const QImage first = shown();
    tab->nextFrame();
    EXPECT_TRUE(widget<QPushButton>(kReplaceFramesButton)->isEnabled()); // three frames
    EXPECT_FALSE(widget<QPushButton>(kUndoReplacementButton)->isEnabled());

    const QImage picture = Halves(4, 4, qRgb(255, 0, 0), qRgb(0, 0, 255));
    press(kReplacePictureButton, savePicture("pic.png", picture));
    EXPECT_TRUE(dialogs.messages.empty()) << ToStd(dialogs.messageDetails.value(0));
    EXPECT_EQ(dialogs.openFilters.back(), "Pictures (*.png *.bmp *.gif)");
    EXPECT_EQ(window->settings().PictureSavePath, ToStd(folder.root() + "/work"));

    // The preview shows the new picture in the frame's place, as the handset shows it.
    EXPECT_EQ(widget<QLineEdit>(kFrameNumberBox)->text(), "2");
    EXPECT_EQ(widget<QLineEdit>(kFrameOffsetBox)->text(), "0x1020");
    ASSERT_EQ(shown().size(), QSize(4, 4));
    EXPECT_EQ(shown().pixel(0, 0), qRgb(248, 0, 0));
    EXPECT_EQ(shown().pixel(3, 3), qRgb(0, 0, 248));
    EXPECT_EQ(item(0)->checkState(kReplacedColumn), Qt::Checked);
    EXPECT_EQ(item(0)->text(kReplacedColumn), "pic.png");
    EXPECT_EQ(item(0)->toolTip(kReplacedColumn), "Frames 2 from pic.png");
    EXPECT_FALSE(marked(1));
    EXPECT_TRUE(widget<QPushButton>(kUndoReplacementButton)->isEnabled());
    tab->previousFrame();
    EXPECT_EQ(shown(), first) << "frame 1 stays the image's own";

    EXPECT_FALSE(entry(kReplacedArmEntry)->isVisible());
    ASSERT_TRUE(entry(kReplacedS3Entry)->isVisible());
    ASSERT_TRUE(entry(kReplacedS3Entry)->isEnabled());
    dialogs.saveAnswers.push_back(work("out.s3"));
    entry(kReplacedS3Entry)->trigger();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::S3FileWritten});
    EXPECT_EQ(dialogs.saveFilters.back(), "S-records (*.s3)");

    const Bytes frame = Depth16(picture);
    std::map<std::uint32_t, std::uint8_t> expected;
    for (std::size_t i = 0; i < frame.size(); ++i)
        expected[0x1020 + static_cast<std::uint32_t>(i)] = frame[i];
    EXPECT_EQ(S3DataOf(vantrix::testing::ReadText(workPath("out.s3"))), expected);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), window->imageState().ImageBytes.begin()))
        << "the image in memory stays as opened";
    EXPECT_TRUE(vantrix::testing::SrecCatReads(workPath("out.s3")));
}

TEST_F(PictureReplaceTest, AnAnimationIsReplacedWholeIntoAnArmImageThatSaveWrites) {
    openImage("fw.axf");
    choose(3);
    WriteBytes(workPath("anim.gif"), vantrix::testing::kThreeFrameGif);
    press(kReplaceFramesButton, work("anim.gif"));
    EXPECT_TRUE(dialogs.messages.empty()) << ToStd(dialogs.messageDetails.value(0));
    EXPECT_EQ(item(3)->toolTip(kReplacedColumn), "Frames 1-3 from anim.gif");
    EXPECT_FALSE(entry(kReplacedS3Entry)->isVisible());

    ASSERT_TRUE(entry(kReplacedArmEntry)->isVisible());
    entry(kReplacedArmEntry)->trigger();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::PatchedInMemory});
    EXPECT_TRUE(window->saveEnabled());
    // The image holds the frames now: the row is no longer marked, and nothing to undo.
    EXPECT_FALSE(marked(3));
    EXPECT_EQ(item(3)->text(kReplacedColumn), "");
    EXPECT_FALSE(widget<QPushButton>(kUndoReplacementButton)->isEnabled());

    action(kSaveButton)->trigger();
    EXPECT_EQ(dialogs.lastMessage(), Message::ImageSaved);
    // Red, green and blue frames, each pixel blue, green, red.
    Bytes expected = image;
    const std::uint8_t pixels[3][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}};
    for (std::size_t frame = 0; frame < 3; ++frame)
        for (std::size_t pixel = 0; pixel < 6; ++pixel)
            std::copy_n(pixels[frame], 3, expected.begin() + 0x100 + 18 * frame + 3 * pixel);
    EXPECT_EQ(ReadBytes(workPath("fw.axf")), expected);
}

TEST_F(PictureReplaceTest, RefusalsComeBeforeAFileIsChosenOrWrittenAndChangeNothing) {
    openImage("fw.bin");
    const QString pic = savePicture("pic.png", Halves(4, 4, qRgb(255, 0, 0), qRgb(0, 0, 255)));
    const QString wide = savePicture("wide.png", Halves(4, 2, qRgb(255, 0, 0), qRgb(255, 0, 0)));
    choose(0);
    tab->nextFrame();
    press(kReplacePictureButton, pic); // logo's frame 2, 0x1020 to 0x103F
    ASSERT_TRUE(dialogs.messages.empty());

    const QString image = shownWork("fw.bin");
    struct Case {
        const char* what;
        int row;
        int steps; // frames stepped on from the first
        const char* button;
        QString file; // the answer to the open dialog; none: it must not be asked
        QString details;
    };
    const Case cases[] = {
        {"a picture of another size", 0, 0, kReplacePictureButton, wide,
         shownWork("wide.png") +
             "\nReason: row 001 (logo): the picture is 4*2 pixels, the row's are 4*4; give a "
             "picture of that size, or have it fitted"},
        {"a single picture for every frame", 0, 0, kReplaceFramesButton, pic,
         shownWork("pic.png") +
             "\nReason: row 001 (logo): the file holds 1 frames, the row 3; a file of several "
             "frames fills every frame of the row, or the frames from the one chosen"},
        {"a frame past the row", 0, 3, kReplacePictureButton, QString(),
         "Reason: row 001 (logo): it has no frame 4; its frames are 1 to 3"},
        {"a region outside the image", 2, 0, kReplacePictureButton, QString(),
         image + "\nReason: picture 003 frame 1 lies outside the image (0x00001FF0 to "
                 "0x0000200F; the image ends before 0x00002000)"},
        {"a second replacement on the first one's bytes", 1, 0, kReplacePictureButton, QString(),
         image + "\nReason: picture 001 frame 2 ← pic.png and picture 002 frame 1 both write the "
                 "byte at 0x00001030; only one value can go there"},
    };
    for (const Case& c : cases) {
        dialogs.messages.clear();
        const qsizetype asked = dialogs.openFilters.size();
        choose(c.row);
        for (int i = 0; i < c.steps; ++i)
            tab->nextFrame();
        press(c.button, c.file);
        EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::OperationFailed}) << c.what;
        EXPECT_EQ(dialogs.messageDetails.back(), c.details) << c.what;
        EXPECT_EQ(dialogs.openFilters.size(), asked + (c.file.isEmpty() ? 0 : 1)) << c.what;
        dialogs.openAnswers.clear();
        EXPECT_EQ(item(0)->toolTip(kReplacedColumn), "Frames 2 from pic.png") << c.what;
        EXPECT_FALSE(marked(1) || marked(2)) << c.what;
    }

    // Fitted, the wide picture is centred on the background chosen.
    EXPECT_FALSE(widget<QCheckBox>(kDitherBox)->isChecked());
    widget<QCheckBox>(kFitPictureBox)->setChecked(true);
    dialogs.colourAnswers.push_back(QColor(0, 255, 0));
    widget<QPushButton>(kBackgroundButton)->click();
    EXPECT_EQ(dialogs.colourStarts, QList<QColor>{QColor(0, 0, 0)}); // black at first
    EXPECT_EQ(dialogs.colourTitles, QStringList{"Background"});
    dialogs.messages.clear();
    choose(0);
    press(kReplacePictureButton, wide);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(item(0)->toolTip(kReplacedColumn), "Frames 1-2 from wide.png, pic.png");
    EXPECT_EQ(shown().pixel(0, 0), qRgb(0, 252, 0));
    EXPECT_EQ(shown().pixel(0, 1), qRgb(248, 0, 0));
    EXPECT_EQ(shown().pixel(3, 3), qRgb(0, 252, 0));

    // An image opened since that ends within a replaced frame: refused before the save dialog.
    WriteBytes(workPath("short.bin"), Counting(0x1030));
    window->openImage(work("short.bin"));
    entry(kReplacedS3Entry)->trigger();
    EXPECT_EQ(dialogs.lastMessage(), Message::OperationFailed);
    EXPECT_EQ(dialogs.messageDetails.back(),
              shownWork("short.bin") + "\nReason: picture 001 frame 2 ← pic.png lies outside the "
                                       "image (0x00001020 to 0x0000103F; the image ends before "
                                       "0x00001030)");
    EXPECT_TRUE(dialogs.saveFilters.isEmpty());
}

TEST_F(PictureReplaceTest, TicksAndUndoDecideWhatThePreviewAndTheOutputsTake) {
    openImage("fw.bin");
    choose(0);
    const QImage original = shown();
    press(kReplacePictureButton,
          savePicture("pic.png", Halves(4, 4, qRgb(255, 0, 0), qRgb(0, 0, 255))));
    const QImage replaced = shown();
    ASSERT_NE(replaced, original);

    item(0)->setCheckState(kReplacedColumn, Qt::Unchecked); // as the user unticks it
    EXPECT_EQ(shown(), original);
    EXPECT_FALSE(entry(kReplacedS3Entry)->isEnabled());
    tab->replacer().writeS3File();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::OperationFailed});
    EXPECT_EQ(dialogs.messageDetails.back(),
              "Reason: no replaced picture is ticked: replace a picture with Replace picture... "
              "and tick its row first");
    EXPECT_TRUE(dialogs.saveFilters.isEmpty());

    item(0)->setCheckState(kReplacedColumn, Qt::Checked);
    EXPECT_EQ(shown(), replaced);
    EXPECT_TRUE(entry(kReplacedS3Entry)->isEnabled());

    action(kUndoReplacementEntry)->trigger();
    EXPECT_EQ(shown(), original);
    EXPECT_FALSE(marked(0));
    EXPECT_EQ(item(0)->toolTip(kReplacedColumn), "");
    EXPECT_FALSE(widget<QPushButton>(kUndoReplacementButton)->isEnabled());
    EXPECT_FALSE(entry(kReplacedS3Entry)->isEnabled());

    // Another table takes the rows and their replacements with it.
    press(kReplacePictureButton, work("pic.png"));
    ASSERT_TRUE(marked(0));
    dialogs.openAnswers.push_back(folder.file("table.txt"));
    tab->openTable();
    EXPECT_FALSE(marked(0));
    EXPECT_FALSE(tab->replacer().replacements().replaced(0));
}

} // namespace
} // namespace vantrix::test

// Start-up and the exit sequence of the main window, through its widgets and the scripted
// dialogs: first start, the settings written at exit, the save question and its answers.
#include "common/s_record_text.h"
#include "shell_fixture.h"
#include "window/main_window_controls.h"
#include "window/ringtones/ringtone_controls.h"
#include "window/srecord/srecord_controls.h"
#include "window/strings/string_controls.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <vector>

namespace vantrix::test {
namespace {

class StartupExitTest : public ShellTest {};

// The key names of a file, in file order.
std::vector<std::string> KeysInOrder(const std::string& bytes) {
    std::vector<std::string> keys;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(at, end - at);
        if (const auto eq = line.find('='); eq != std::string::npos)
            keys.push_back(line.substr(0, eq));
        else if (!line.empty() && line.front() == '[')
            keys.push_back(line.substr(0, line.find(']') + 1));
        at = end + 1;
    }
    return keys;
}

TEST_F(StartupExitTest, FirstStartShowsTheInitialStateAndExitWritesEverySetting) {
    start();
    EXPECT_EQ(window->objectName(), kMainWindow);
    EXPECT_EQ(window->windowTitle(), "VANTRIX Mobile Phone DIY V1.11");
    EXPECT_EQ(tabs()->count(), 5);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    const std::vector<bool> enabled = {true, false, false, true, true};
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_EQ(tabs()->isTabEnabled(tab), enabled[tab]) << "tab " << tab;
    EXPECT_EQ(tabs()->widget(3)->objectName(), kSRecordTab);
    EXPECT_FALSE(action(kSaveButton)->isEnabled());
    EXPECT_TRUE(action(kOpenButton)->isEnabled());
    EXPECT_FALSE(lampIsGreen());
    EXPECT_FALSE(action(kPlanArmEntry)->isVisible());
    EXPECT_FALSE(action(kStringsArmEntry)->isVisible());
    EXPECT_EQ(action(kOpenButton)->toolTip(), "Open Mobile File");
    EXPECT_EQ(action(kSaveButton)->toolTip(), "Save axf File");
    EXPECT_EQ(action(kExitButton)->toolTip(), "Exit");

    const std::string folderText = ToStd(folder.path());
    const WorkbenchSettings& settings = window->settings();
    for (const std::string* path :
         {&settings.MobileFilePath, &settings.RingSavePath, &settings.PictureSavePath,
          &settings.S3SavePath, &settings.TableSavePath})
        EXPECT_EQ(*path, folderText);

    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.exitQuestions, 0); // nothing unsaved, nothing asked
    for (const char* key : {"mmf File Path", "Mobile File Path", "Ring Save Path",
                            "Picture Save Path", "S3 Save Path", "Table Save Path"})
        EXPECT_EQ(setting("File Path", key), folderText) << key;
    EXPECT_EQ(setting("Language", "Language"), "Chinese.ini");
    // Written for the first time: "Language" first, then the folders in reading order.
    const std::vector<std::string> expected = {
        "[Language]",     "Language",          "[File Path]",  "mmf File Path",  "Mobile File Path",
        "Ring Save Path", "Picture Save Path", "S3 Save Path", "Table Save Path"};
    std::vector<std::string> keys = KeysInOrder(readFile("vantrix.ini"));
    // The optional "Options" keys are read too; they are not part of the order above.
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                              [](const std::string& key) {
                                  return key == "[Options]" || key == "Code Page" ||
                                         key == "Homepage" || key == "Window Geometry";
                              }),
               keys.end());
    EXPECT_EQ(keys, expected);
}

TEST_F(StartupExitTest, StoredFoldersComeBackAndEmptyOnesFallBackToTheProgramFolder) {
    writeFile("vantrix.ini", "[File Path]\r\nMobile File Path=/images\r\nRing Save Path=\r\n"
                             "Picture Save Path=/pictures/\r\n");
    start();
    const WorkbenchSettings& settings = window->settings();
    EXPECT_EQ(settings.MobileFilePath, "/images");
    EXPECT_EQ(settings.PictureSavePath, "/pictures/");
    EXPECT_EQ(settings.RingSavePath, ToStd(folder.path()));
    EXPECT_EQ(settings.S3SavePath, ToStd(folder.path()));
}

// Every way of closing runs the one exit sequence: with unsaved patches each one asks.
TEST_F(StartupExitTest, MenuToolbarAndTitleBarCloseAllAskBeforeLeaving) {
    start();
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {kExitEntry, [this] { action(kExitEntry)->trigger(); }},
        {"toolbar Exit", [this] { action(kExitButton)->trigger(); }},
        {"title bar", [this] { window->close(); }},
    };
    window->show();
    window->setSaveEnabled(true);
    QFile::remove(folder.iniPath());
    for (const auto& [name, close] : ways) {
        const int asked = dialogs.exitQuestions;
        dialogs.exitAnswers = {ExitAnswer::Cancel};
        close();
        EXPECT_EQ(dialogs.exitQuestions, asked + 1) << name;
        EXPECT_TRUE(window->isVisible()) << name;
    }
    EXPECT_FALSE(QFile::exists(folder.iniPath())) << "Cancel must not write the settings";
}

// Closing the window while an S-record conversion lets events run stops the conversion: it
// must not go on behind the closed window and end with its success message.
TEST_F(StartupExitTest, ClosingDuringAConversionStopsIt) {
    constexpr int kRecords = 100'000; // 16 zero bytes each
    std::string input;
    input.reserve(kRecords * 48);
    for (int i = 0; i < kRecords; ++i)
        input +=
            testing::S3Record(static_cast<std::uint32_t>(i) * 16, std::vector<std::uint8_t>(16, 0));
    writeFile("big.s3", input);
    start();
    window->show();
    widget<QLineEdit>(kS3PathBox)->setText(folder.file("big.s3"));

    bool closed = false;
    QTimer::singleShot(0, window.get(), [this, &closed] { closed = window->close(); });
    widget<QAbstractButton>(kS3ToBinButton)->click();

    EXPECT_TRUE(closed);
    EXPECT_TRUE(dialogs.messages.empty()) << "the stopped conversion reported success";
    EXPECT_LT(QFileInfo(folder.file("big.bin")).size(), qint64{kRecords} * 16);
    EXPECT_EQ(widget<QAbstractButton>(kS3ToBinButton)->text(), "s3->bin");
}

// The answers to the exit question, with an ARM image whose file on disk differs from memory.
struct ExitCase {
    const char* name;
    ExitAnswer answer;
    bool saveFails;    // the image file was removed, so the write fails
    bool leaveAnyway;  // answer to the question after a failed save
    bool closes;       // the window ends
    bool fileRestored; // memory reached the file
    bool settingsWritten;
};

void PrintTo(const ExitCase& c, std::ostream* out) {
    *out << c.name;
}

class ExitAnswerTest : public ShellTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitAnswerTest, AnswerDecidesSavingSettingsAndClosing) {
    const ExitCase& c = GetParam();
    const std::string original(64, '\x5A');
    writeFile("image.axf", original);
    start();
    window->show();
    window->openImage(folder.file("image.axf"));
    ASSERT_EQ(window->imageState().ImageType, kTypeArm);
    writeFile("image.axf", std::string(64, '\x00')); // the disk copy now differs
    if (c.saveFails)
        QFile::remove(folder.file("image.axf"));
    window->setSaveEnabled(true); // as the ARM output of a tab does after patching
    ASSERT_TRUE(setting("Language", "Language").has_value()); // start-up adds missing keys
    QFile::remove(folder.iniPath());

    dialogs.exitAnswers = {c.answer};
    dialogs.leaveAnswers = {c.leaveAnyway};
    const bool closed = window->close();

    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(dialogs.exitQuestions, 1);
    EXPECT_EQ(dialogs.leaveQuestions, c.saveFails ? 1 : 0);
    EXPECT_TRUE(dialogs.messages.empty()) << "saving at exit confirms nothing";
    if (!c.saveFails) {
        EXPECT_EQ(readFile("image.axf") == original, c.fileRestored);
    }
    EXPECT_EQ(QFile::exists(folder.iniPath()), c.settingsWritten);
    if (!c.closes) {
        EXPECT_TRUE(window->saveEnabled()) << "the patches are still unsaved";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ExitAnswerTest,
    ::testing::Values(ExitCase{"Yes", ExitAnswer::Yes, false, false, true, true, true},
                      ExitCase{"No", ExitAnswer::No, false, false, true, false, true},
                      ExitCase{"Cancel", ExitAnswer::Cancel, false, false, false, false, false},
                      ExitCase{"YesSaveFailsLeave", ExitAnswer::Yes, true, true, true, false, true},
                      ExitCase{"YesSaveFailsStay", ExitAnswer::Yes, true, false, false, false,
                               false}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vantrix::test

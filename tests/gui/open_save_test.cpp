// Opening an image through the Open dialog (types, version probes, every failure) and saving
// an ARM image from the toolbar.
#include "shell_fixture.h"
#include "window/main_window_controls.h"
#include "window/ringtones/ringtone_controls.h"
#include "window/strings/string_controls.h"

namespace vantrix::test {
namespace {

// n filler bytes with text placed at the given offsets.
std::string ImageWith(std::size_t size,
                      std::initializer_list<std::pair<std::size_t, std::string>> parts) {
    // The filler is not ASCII, so a marker can be found only where a row places one.
    std::string bytes(size, '\xEE');
    // Each text overwrites as many bytes as it is long. One that runs past the end lengthens the
    // result: the 14 characters of "VersionString:" at 60 turn 64 bytes into 74.
    for (const auto& [at, text] : parts)
        bytes.replace(at, text.size(), text);
    return bytes;
}

// Drives the window through its actions and the scripted dialogs. Answers have to be queued before
// the action is triggered, since the dialog asks for them while the action runs.
class OpenImageTest : public ShellTest {
protected:
    // Opens name through the dialog, as menuopen does.
    void open(const std::string& name) {
        // Named as the platform writes files (backslashes on Windows): the image's path is the
        // engine's all the same.
        dialogs.openAnswers.push_back(QDir::toNativeSeparators(folder.file(Q(name))));
        // trigger() returns when the opening is over, whether it succeeded or not, so the pointer
        // can be checked right after it.
        action(kOpenEntry)->trigger();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "busy pointer left on";
    }
    // In Chinese, the language these tests start with.
    QString unknownVersion() const { return Q(ChineseTexts().at("String").at("StatusBar1Str3")); }
    // A byte patched into the open ARM image, as a tab's output into the image does.
    void patchOpenImage(std::size_t offset, std::uint8_t value) {
        // The window hands out its state as const, so the cast is needed to write into it. at()
        // throws for an offset past the image's end.
        const_cast<ImageState&>(window->imageState()).ImageBytes.at(offset) = value;
        // Writing the byte directly tells the window nothing, so Save has to be switched on by
        // hand. This is also what makes the window ask before it opens another image.
        window->setSaveEnabled(true);
    }
};

// A row gives the file's name and bytes; the other fields are what the window must show once it is
// open.
struct OpenCase {
    const char* name;
    const char* file;
    std::string bytes;
    const char* type;
    const char* version; // nullptr: the "unknown version" text
    bool s3Shown;
    bool armShown;
    std::vector<Message> messages;
};

// GoogleTest finds this by its name and prints a failing row by its label instead of dumping its
// bytes.
void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.name;
}

class OpenTypeTest : public OpenImageTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenTypeTest, TypeVersionPanelsTabsAndOutputEntries) {
    const OpenCase& c = GetParam();
    writeFile(c.file, c.bytes);
    start();
    open(c.file);

    const ImageState& state = window->imageState();
    EXPECT_EQ(dialogs.messages, c.messages);
    EXPECT_EQ(state.ImageType, c.type);
    // A file of the other type is kept as the current image, with path, bytes and panels filled,
    // but does not count as loaded.
    EXPECT_EQ(state.ImageLoaded, std::string(c.type) != kTypeOther);
    // Forward slashes, although the dialog answered with the platform's own separators.
    EXPECT_EQ(state.ImagePath, ToStd(folder.file(Q(c.file))));
    EXPECT_EQ(state.ImageBytes.size(), c.bytes.size());
    EXPECT_EQ(window->settings().MobileFilePath, ToStd(folder.path()));
    EXPECT_EQ(panel(6), c.file);
    EXPECT_EQ(panel(4), c.version ? QString::fromLatin1(c.version) : unknownVersion());
    EXPECT_TRUE(lampIsGreen());
    // The tabs open up for every type, the other one included; it is the output entries below that
    // depend on the type.
    EXPECT_TRUE(tabs()->isTabEnabled(1));
    EXPECT_TRUE(tabs()->isTabEnabled(2));
    EXPECT_EQ(action(kPlanS3Entry)->isVisible(), c.s3Shown);
    EXPECT_EQ(action(kStringsS3Entry)->isVisible(), c.s3Shown);
    EXPECT_EQ(action(kPlanArmEntry)->isVisible(), c.armShown);
    EXPECT_EQ(action(kStringsArmEntry)->isVisible(), c.armShown);
    // A freshly opened image has no change to save.
    EXPECT_FALSE(action(kSaveButton)->isEnabled());
}

// The version stands 17 bytes after the start of "VersionString:" (100 and 117) or 12 bytes before
// "Rev S" (40 and 28). The first row holds both markers: 12 before its "Rev S" at 150 lies only
// filler, so the expected V1.23.45 shows that "VersionString:" decides. The second row's
// upper-case extension counts as a raw image too.
INSTANTIATE_TEST_SUITE_P(
    Types, OpenTypeTest,
    ::testing::Values(
        OpenCase{"RawWithVersionString",
                 "fw.bin",
                 ImageWith(200, {{100, "VersionString:"}, {117, "V1.23.45"}, {150, "Rev S"}}),
                 kTypeBin,
                 "V1.23.45",
                 true,
                 false,
                 {}},
        OpenCase{"UpperCaseRawWithRevS",
                 "dump.BIN",
                 ImageWith(64, {{28, "R2.00.01"}, {40, "Rev S"}}),
                 kTypeBin,
                 "R2.00.01",
                 true,
                 false,
                 {}},
        OpenCase{
            "ArmWithoutMarker", "image.axf", ImageWith(64, {}), kTypeArm, nullptr, false, true, {}},
        OpenCase{"Other",
                 "notes.txt",
                 ImageWith(64, {}),
                 kTypeOther,
                 nullptr,
                 false,
                 false,
                 {Message::NotForThisImage}}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST_F(OpenImageTest, DialogGetsFilterAndFolderAndCancelChangesNothing) {
    start();
    action(kOpenButton)->trigger(); // nothing queued: the user cancels
    // Fatal, because the next lines index the lists by 0.
    ASSERT_EQ(dialogs.openFilters.size(), 1);
    EXPECT_EQ(dialogs.openFilters[0], Q(ChineseTexts().at("Filter").at("Filter5")));
    EXPECT_EQ(dialogs.openFolders[0], folder.path());
    EXPECT_TRUE(dialogs.messages.empty());
    // Cancelling leaves the window as it was at the start, with no image and the tab still
    // disabled.
    EXPECT_TRUE(window->imageState().ImagePath.empty());
    EXPECT_FALSE(tabs()->isTabEnabled(1));
}

// The failures keep the previous image current; each row opens after a good raw image.
struct FailureCase {
    // Also the test's name in GoogleTest, so it must be unique and made of letters and digits.
    const char* name;
    const char* file;
    // An empty string is not the same as nullopt: it creates a file of length 0, which has a
    // message of its own.
    std::optional<std::string> bytes; // nullopt: the file does not exist
    Message message;
    Reason reason;                   // named below the message, with the file
    // For the two version failures this is the marker's offset in eight hex digits, as 0000002C
    // for 44.
    std::vector<std::string> values; // of the reason
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

// Each row is opened on top of a good image, so a failure that clears or half replaces the state
// shows up.
class OpenFailureTest : public OpenImageTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(OpenFailureTest, ShowsTheMessageAndKeepsThePreviousState) {
    const FailureCase& c = GetParam();
    // Its 200 bytes and its readable version differ from what any failing row could leave behind.
    const std::string good = ImageWith(200, {{100, "VersionString:"}, {117, "V1.23.45"}});
    writeFile("good.bin", good);
    if (c.bytes)
        writeFile(c.file, *c.bytes);
    start();
    open("good.bin");
    ASSERT_TRUE(dialogs.messages.empty());
    // Switched on so that a failed opening that turned Save off would be noticed. It also brings
    // up the question about unsaved changes, hence the answer queued next.
    window->setSaveEnabled(true);
    dialogs.exitAnswers = {ExitAnswer::No}; // go on without saving the open image

    open(c.file);
    const ImageState& state = window->imageState();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{c.message});
    // Named as the platform writes files: with backslashes on Windows.
    const std::string file = ToStd(QDir::toNativeSeparators(folder.file(c.file)));
    // Built from the window's own texts, so the check does not depend on the wording of the
    // language applied.
    EXPECT_EQ(ToStd(dialogs.messageDetails.at(0)),
              FailureDetails({c.reason, file, 0, c.values}, window->languageTexts()));
    // Checks the file's name apart from FailureDetails, which made the expected text above.
    EXPECT_TRUE(
        dialogs.messageDetails.at(0).contains(QDir::toNativeSeparators(folder.file(c.file))));
    // From here on everything must still describe good.bin: bytes, path, type, panels, entries and
    // the Save state.
    EXPECT_EQ(state.ImageBytes.size(), good.size());
    EXPECT_EQ(state.ImagePath, ToStd(folder.file("good.bin")));
    EXPECT_EQ(state.ImageType, kTypeBin);
    EXPECT_TRUE(state.ImageLoaded);
    EXPECT_EQ(panel(6), "good.bin");
    EXPECT_EQ(panel(4), "V1.23.45");
    EXPECT_TRUE(lampIsGreen()) << "the open image is still there";
    EXPECT_TRUE(action(kPlanS3Entry)->isVisible());
    EXPECT_TRUE(action(kSaveButton)->isEnabled()) << "a failed opening keeps the Save state";
    EXPECT_EQ(window->settings().MobileFilePath, ToStd(folder.path()));
}

// The last two rows have a marker whose version cannot lie inside the image. "Rev S" at 5 would
// put it at 5 - 12, before the start. "VersionString:" at 44 puts it at 61, where eight characters
// would end at 69 in an image of 64 bytes.
INSTANTIATE_TEST_SUITE_P(
    Failures, OpenFailureTest,
    ::testing::Values(
        FailureCase{
            "EmptyFile", "empty.axf", std::string(), Message::EmptyInput, Reason::FileEmpty, {}},
        FailureCase{"MissingFile",
                    "gone.axf",
                    std::nullopt,
                    Message::OperationFailed,
                    Reason::NotFound,
                    {}},
        FailureCase{"RevSTooNearTheStart",
                    "early.axf",
                    ImageWith(64, {{5, "Rev S"}}),
                    Message::OperationFailed,
                    Reason::VersionBeforeImageStart,
                    {"00000005"}},
        FailureCase{"VersionStringTooNearTheEnd",
                    "late.axf",
                    ImageWith(64, {{44, "VersionString:"}}),
                    Message::OperationFailed,
                    Reason::VersionPastImageEnd,
                    {"0000002C"}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(OpenImageTest, OpeningAnotherImageAsksAboutUnsavedPatchesFirst) {
    const struct {
        const char* name;
        ExitAnswer answer;
        // The two images differ in length, so the size alone tells which is open: 64 for a.axf, 32
        // for b.axf.
        std::size_t openLength; // the image open afterwards
        bool aSaved;
    } cases[] = {
        {"cancel keeps the patched image", ExitAnswer::Cancel, 64, false},
        {"no drops the patches", ExitAnswer::No, 32, false},
        {"yes saves them first", ExitAnswer::Yes, 32, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewritten in each round, since the round that answers yes leaves its patch in a.axf.
        writeFile("a.axf", ImageWith(64, {}));
        writeFile("b.axf", ImageWith(32, {}));
        // The old window goes before the dialogs it was using are reset, and start() then builds a
        // new one.
        window.reset();
        dialogs = ScriptedDialogs();
        start();
        open("a.axf");
        patchOpenImage(0, 0x5A); // an unsaved change
        dialogs.exitAnswers = {c.answer};
        open("b.axf");
        // Asked exactly once for the opening, whatever the answer.
        EXPECT_EQ(dialogs.exitQuestions, 1);
        EXPECT_EQ(window->imageState().ImageBytes.size(), c.openLength);
        // Only cancelling leaves the change pending. After the other answers b.axf is open and
        // unchanged.
        EXPECT_EQ(action(kSaveButton)->isEnabled(), c.answer == ExitAnswer::Cancel);
        // On disk the first byte is still the filler 0xEE unless the patch was saved.
        EXPECT_EQ(readFile("a.axf")[0] == '\x5A', c.aSaved);
    }
}

TEST_F(OpenImageTest, AFailedOpeningKeepsThePatchesThatSaveWrites) {
    writeFile("a.axf", ImageWith(64, {}));
    // The marker at 60 would put the version at 77, past the end of the file, so this opening is
    // refused after the question has been answered.
    writeFile("b.bin", ImageWith(64, {{60, "VersionString:"}}));
    start();
    open("a.axf");
    patchOpenImage(0, 0x5A);
    dialogs.exitAnswers = {ExitAnswer::No};
    open("b.bin");
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::OperationFailed});
    // Emptied so that the next comparison sees the message of the save alone.
    dialogs.messages.clear();
    // "No" dropped nothing yet: the refused file left the patched image open.
    EXPECT_EQ(window->imageState().ImagePath, ToStd(folder.file("a.axf")));
    EXPECT_EQ(panel(6), "a.axf");
    // Save must write to the image that stayed open, not to the file that was refused.
    action(kSaveButton)->trigger();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::ImageSaved});
    EXPECT_EQ(readFile("a.axf")[0], '\x5A');
    EXPECT_EQ(readFile("b.bin"), ImageWith(64, {{60, "VersionString:"}}));
}

class SaveImageTest : public OpenImageTest {};

TEST_F(SaveImageTest, ToolbarSaveWritesMemoryBackAndConfirms) {
    const std::string original = ImageWith(64, {{10, "payload"}});
    writeFile("image.axf", original);
    start();
    open("image.axf");
    // The file is zeroed behind the window's back, so the original bytes can come back only from
    // memory.
    writeFile("image.axf", std::string(64, '\0'));
    // Opening leaves Save disabled, and triggering a disabled action does nothing.
    window->setSaveEnabled(true);
    action(kSaveButton)->trigger();
    EXPECT_EQ(readFile("image.axf"), original);
    EXPECT_EQ(dialogs.messages, std::vector<Message>{Message::ImageSaved});
    EXPECT_TRUE(dialogs.errors.isEmpty());
    // A successful save leaves nothing pending.
    EXPECT_FALSE(action(kSaveButton)->isEnabled());
}

TEST_F(SaveImageTest, FailedToolbarSaveSaysSoAndKeepsSaveEnabled) {
    writeFile("image.axf", ImageWith(64, {}));
    start();
    open("image.axf");
    // With its file gone the save has to fail, since it writes only into a file that exists.
    QFile::remove(folder.file("image.axf"));
    window->setSaveEnabled(true);
    action(kSaveButton)->trigger();
    EXPECT_TRUE(dialogs.messages.empty()) << "no success message for a failed save";
    // A failed save is reported as an error text, not as one of the messages; fatal because the
    // text is indexed below.
    ASSERT_EQ(dialogs.errors.size(), 1);
    // The language's text (the first file, Chinese, is applied at a first start) and the file.
    EXPECT_TRUE(dialogs.errors[0].startsWith(QString::fromUtf8("保存失败。")));
    EXPECT_TRUE(dialogs.errors[0].contains(QDir::toNativeSeparators(folder.file("image.axf"))));
    // The image in memory is still unsaved, so the user can try again.
    EXPECT_TRUE(action(kSaveButton)->isEnabled());
    EXPECT_FALSE(QFile::exists(folder.file("image.axf"))) << "saving never creates the file";
}

} // namespace
} // namespace vantrix::test

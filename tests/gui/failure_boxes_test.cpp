// The boxes of failures with the shipped language files: the message, then the file, the line
// and the reason, every word from the language chosen (no English reason in the Chinese window).

#include "common/platform_files.h"
#include "program_folder.h"
#include "scripted_dialogs.h"
#include "settings/ini_file.h"
#include "settings/language_texts.h"
#include "settings/message_catalogue.h"
#include "window/main_window.h"
#include "window/qt_text.h"
#include "window/srecord/srecord_controls.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace vantrix::test {
namespace {

// The texts of a shipped language file, read without writing to it.
LanguageTexts Shipped(const char* file) {
    IniDocument doc;
    EXPECT_EQ(LoadIni(std::string(VANTRIX_DATA_DIR "/language/") + file, CodePage(), doc),
              IniLoad::Loaded);
    LanguageTexts texts;
    for (const LanguageKey& k : LanguageKeys())
        texts.set(k.key, doc.get(k.section, k.key).value_or(""));
    return texts;
}

// Latin letters in text once the file names, numbers and the few names a user knows as they
// are (FIFO) are taken out: none may be left in the Chinese window.
std::string LatinLeft(std::string text, const std::string& file) {
    for (const std::string& allowed :
         {file, std::string("FIFO"), std::string("7FFFFFFF"), std::string("VersionString")})
        for (std::size_t at; !allowed.empty() && (at = text.find(allowed)) != std::string::npos;)
            text.erase(at, allowed.size());
    std::string letters;
    for (const char c : text)
        if (std::isalpha(static_cast<unsigned char>(c)))
            letters += c;
    return letters;
}

class FailureBoxesTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>(folder.folders(), dialogs);
        ASSERT_TRUE(window->chooseLanguage(QString::fromLatin1(GetParam())));
        texts = Shipped((std::string(GetParam()) + ".ini").c_str());
        ASSERT_FALSE(texts.empty());
    }
    void TearDown() override {
        dialogs.exitAnswers = {ExitAnswer::No};
        window->close();
    }
    std::string path(const std::string& name) const { return ToStd(folder.file(Q(name))); }
    static QString Q(const std::string& text) { return QString::fromStdString(text); }

    // The box's lines below the message for failure, in the language's own words.
    std::string expectedDetails(const Failure& failure) const {
        // The file as the platform writes it: with backslashes on Windows.
        const std::string file = ToStd(QDir::toNativeSeparators(ToQt(failure.file)));
        std::vector<std::string> lines = {FillPlaceholders(texts.text("FailureFileStr"), {file})};
        if (failure.line > 0)
            lines.push_back(
                FillPlaceholders(texts.text("FailureLineStr"), {std::to_string(failure.line)}));
        lines.push_back(FillPlaceholders(
            texts.text("FailureReasonStr"),
            {FillPlaceholders(texts.text(WordsOf(failure.reason).key), failure.values)}));
        std::string details;
        for (const std::string& line : lines)
            details.append(details.empty() ? "" : "\n").append(line);
        return details;
    }

    ProgramFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    LanguageTexts texts;
};

TEST_P(FailureBoxesTest, AFailedOpeningSaysWhichFileAndWhyInTheLanguage) {
    const std::string fifo = testing::MakePipe(path("pipe.bin"));
    ASSERT_FALSE(fifo.empty());
    std::filesystem::create_directory(path("folder.bin"));
    if (testing::kSymbolicLinks) // else dangling.bin is missing, as the link's target is
        std::filesystem::create_symlink(path("gone.bin"), path("dangling.bin"));
    std::ofstream(path("empty.bin")).close();
    std::ofstream(path("huge.bin")).close();
    testing::GrowSparse(path("huge.bin"), std::uint64_t{3} << 30);
    std::ofstream(path("late.axf")) << std::string(40, '\0') << "VersionString:";
    const struct {
        std::string file;
        Message message;
        Reason reason;
        std::vector<std::string> values;
    } cases[] = {
        {fifo, Message::OperationFailed, Reason::IsPipe, {}},
        {path("folder.bin"), Message::OperationFailed, Reason::IsFolder, {}},
        {testing::kDeviceName, Message::OperationFailed, Reason::IsDevice, {}},
        {path("missing.bin"), Message::OperationFailed, Reason::NotFound, {}},
        {path("dangling.bin"), Message::OperationFailed, Reason::NotFound, {}},
        {path("empty.bin"), Message::EmptyInput, Reason::FileEmpty, {}},
        {path("huge.bin"), Message::OperationFailed, Reason::FileLongerThan, {"2147483647"}},
        {path("late.axf"), Message::OperationFailed, Reason::VersionPastImageEnd, {"00000028"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        dialogs.messages.clear();
        dialogs.messageDetails.clear();
        window->openImage(Q(c.file));
        ASSERT_EQ(dialogs.messages, std::vector<Message>{c.message});
        const std::string details = ToStd(dialogs.messageDetails.front());
        EXPECT_EQ(details, expectedDetails({c.reason, c.file, 0, c.values}));
        if (std::string(GetParam()) == "Chinese") {
            EXPECT_EQ(LatinLeft(details, ToStd(QDir::toNativeSeparators(Q(c.file)))), "")
                << details;
        }
    }
}

TEST_P(FailureBoxesTest, AConversionsFailureNamesFileLineAndReasonInTheLanguage) {
    // Line 2 holds one wrong digit in its checksum: 4F where 4C belongs.
    std::ofstream(path("bad.s3"), std::ios::binary)
        << "S00600004844521B\r\nS30900000000112233444F\r\n";
    auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(kS3PathBox));
    box->setText(Q(path("bad.s3")));
    window->findChild<QPushButton*>(QString::fromLatin1(kS3ToBinButton))->click();
    ASSERT_EQ(dialogs.errors.size(), 1);
    const std::string reason =
        FillPlaceholders(texts.text("ReasonS3ChecksumMismatch"), {"4F", "4C"});
    EXPECT_EQ(ToStd(dialogs.errors.front()),
              FillPlaceholders(texts.text("ConvertBadRecordStr"),
                               {ToStd(QDir::toNativeSeparators(Q(path("bad.s3")))), "2", reason}));
    if (std::string(GetParam()) == "Chinese") {
        // The values are hex digits; the words around them are the language's.
        EXPECT_EQ(LatinLeft(texts.text("ReasonS3ChecksumMismatch"), ""), "") << reason;
    }
    EXPECT_FALSE(std::filesystem::exists(path("bad.bin")));
}

INSTANTIATE_TEST_SUITE_P(Languages, FailureBoxesTest, ::testing::Values("English", "Chinese"));

} // namespace
} // namespace vantrix::test

/*
 * Checks the small text file that carries a request to open files and choose a language. What
 * FormatInstanceRequest writes must come back equal through ReadInstanceRequest, and anything
 * malformed must be refused as a whole, with the reason, file and line. Reading takes a path, so
 * the cases are first written to a temporary folder. Which file names count as requests is tested
 * apart from their content.
 */
#include "settings/instance_request.h"

#include "common/temp_folder.h"

#include <gtest/gtest.h>

namespace vantrix {
namespace {

using testing::TempFolderTest;
using testing::WriteText;

class InstanceRequestTest : public TempFolderTest {
protected:
    // One fixed name serves all cases: each call replaces the previous file, and the tests can
    // compare failure.file with this path.
    RequestRead readText(std::string_view bytes) {
        WriteText(path("vantrix-request-x.txt"), bytes);
        return ReadInstanceRequest(path("vantrix-request-x.txt"));
    }
};

// A line break inside a path would end its line early, so it must be escaped, and so must '%'
// itself: "%25 100%" would otherwise come back as "% 100%" or be refused.
TEST_F(InstanceRequestTest, EveryPathAndLanguageReadsBackAsWritten) {
    const InstanceRequest requests[] = {
        {},                                    // only comes to the front
        {{"/home/u/fw.bin"}, ""},              //
        {{"/a b/%25 100%.axf", "/x"}, "中文"}, // escapes and spaces, two files
        {{"/line\nbreak\r/fw.bin"}, "Eng%lish"},
        {{"C:/firmware/fw.bin"}, ""}, // a drive's path
    };
    for (const InstanceRequest& request : requests) {
        const RequestRead read = readText(FormatInstanceRequest(request));
        EXPECT_FALSE(read.failure) << EnglishText(read.failure);
        EXPECT_EQ(read.request, request);
    }
    EXPECT_EQ(FormatInstanceRequest({{"/fw.bin"}, "English"}),
              "vantrix-request 1\r\nopen=/fw.bin\r\nlanguage=English\r\n");
    // Written by hand with LF ends and a blank line, it reads as well.
    EXPECT_EQ(readText("vantrix-request 1\nopen=/fw.bin\n\n").request.open,
              std::vector<std::string>{"/fw.bin"});
}

TEST_F(InstanceRequestTest, AnythingElseIsRefusedNamingTheFileAndLine) {
    const struct {
        // A std::string with an explicit length, because one case contains a NUL that would end a
        // plain literal.
        std::string bytes;
        Reason reason;
        std::int64_t line;
    } cases[] = {
        {"", Reason::RequestNotARequest, 1},
        {"vantrix-request 2\r\nopen=/fw.bin\r\n", Reason::RequestNotARequest, 1},
        {std::string("\xFF\xFE\0binary", 9), Reason::RequestNotARequest, 1},
        {"vantrix-request 1\r\nopen=fw.bin\r\n", Reason::RequestLineBad, 2}, // not a whole path
        {"vantrix-request 1\r\nopen=/a%41\r\n", Reason::RequestLineBad, 2},  // no such escape
        {"vantrix-request 1\r\nopen=/a%2\r\n", Reason::RequestLineBad, 2},
        {"vantrix-request 1\r\n\r\nclose=/fw.bin\r\n", Reason::RequestLineBad, 3},
        {"vantrix-request 1\r\nlanguage=\r\n", Reason::RequestLineBad, 2},
        {"vantrix-request 1\r\nlanguage=A\r\nlanguage=B\r\n", Reason::RequestLineBad, 3},
        {"vantrix-request 1\r\n" + std::string(kMaxRequestSize, 'x'), Reason::FileLongerThan, 0},
    };
    for (const auto& c : cases) {
        const RequestRead read = readText(c.bytes);
        EXPECT_EQ(read.failure.reason, c.reason) << c.bytes.substr(0, 40);
        EXPECT_EQ(read.failure.line, c.line) << c.bytes.substr(0, 40);
        EXPECT_EQ(read.failure.file, path("vantrix-request-x.txt"));
        EXPECT_EQ(read.request, InstanceRequest{}) << "nothing of a refused request is done";
    }
    std::filesystem::create_directory(path("vantrix-request-folder.txt"));
    EXPECT_EQ(ReadInstanceRequest(path("vantrix-request-folder.txt")).failure.reason,
              Reason::IsFolder);
}

// The first refused name has nothing between prefix and suffix; the others lack the prefix or end
// differently.
TEST(InstanceRequestName, HasThePrefixAUniquePartAndTheSuffix) {
    EXPECT_TRUE(IsRequestFileName("vantrix-request-4711-1a2b.txt"));
    for (const char* other : {"vantrix-request-.txt", "vantrix.lock", "vantrix-request-1.tmp",
                              ".vantrix-12-abcdefgh.tmp", "vantrix.ini"})
        EXPECT_FALSE(IsRequestFileName(other)) << other;
}

} // namespace
} // namespace vantrix

// What an output does with Windows' own ways: attributes, read-only files, names that differ
// in letter case or separators only, pipes.

#include "files/output_file.h"
#include "files/regular_file.h"

#include "common/platform_files.h"
#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <windows.h>

namespace vantrix {
namespace {

using testing::ReadText;
using testing::TempFolder;

// Takes a path as the engine names it, UTF-8 with '/', and gives the wide call its native form.
DWORD AttributesOf(const std::string& path) {
    return ::GetFileAttributesW(NativePath(path).c_str());
}

TEST(WindowsOutputFile, AnExistingFileKeepsItsAttributes) {
    TempFolder folder;
    const std::string target = folder.Write("image.axf", "x");
    // A newly made file is not hidden by default, so a replacement that dropped the older file's
    // attributes would fail the check below.
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(::SetFileAttributesW(NativePath(target).c_str(), kept));
    ASSERT_TRUE(WriteWholeFile(target, std::string_view("y")));
    EXPECT_EQ(ReadText(target), "y");
    // Masked with kept, so that other attributes the system may set do not matter.
    EXPECT_EQ(AttributesOf(target) & kept, kept);
}

TEST(WindowsOutputFile, AReadOnlyFileIsKept) {
    TempFolder folder;
    const std::string golden = folder.Write("golden.s3", "keep");
    ASSERT_TRUE(::SetFileAttributesW(NativePath(golden).c_str(), FILE_ATTRIBUTE_READONLY));
    // The question asked beforehand and the write itself must agree: both say no to a read-only
    // file.
    EXPECT_FALSE(UserMayWrite(golden));
    Failure failure;
    EXPECT_FALSE(WriteWholeFile(golden, std::string_view("x"), {}, &failure));
    EXPECT_EQ(failure.reason, Reason::OutputWriteProtected);
    EXPECT_EQ(ReadText(golden), "keep");
    ::SetFileAttributesW(NativePath(golden).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(folder.Listing(), "golden.s3");
}

TEST(WindowsOutputFile, AnInputSpelledOtherwiseIsTheSameFile) {
    TempFolder folder;
    const std::string image = folder.Write("fw.bin", "image bytes");
    std::string upper = image;
    // The whole path is raised, folders included. The cast to unsigned char matters because
    // toupper is undefined for negative values, which bytes above 127 would be as plain char.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::string backslashes = image;
    std::replace(backslashes.begin(), backslashes.end(), '/', '\\');
    for (const std::string& spelling : {upper, backslashes}) {
        OutputFile out;
        EXPECT_FALSE(out.open(spelling, {image})) << spelling;
        // Another spelling of an input gives OutputIsInput; the same spelling gives
        // OutputIsItsOwnInput, as the general output tests check.
        EXPECT_EQ(out.failure().reason, Reason::OutputIsInput);
    }
    EXPECT_EQ(ReadText(image), "image bytes");
}

TEST(WindowsOutputFile, APipeIsNoTarget) {
    // Only the part after the last '/' is used, so nothing is made on drive C: the name returned
    // has the form //./pipe/vantrix-test-, process id, counter, out.s3.
    const std::string pipe = testing::MakePipe("C:/out.s3");
    ASSERT_FALSE(pipe.empty());
    Failure failure;
    // The pipe has free instances and could be opened, so the refusal must come from its kind and
    // not from a failed open.
    EXPECT_FALSE(WriteWholeFile(pipe, std::string_view("x"), {}, &failure));
    EXPECT_EQ(failure.reason, Reason::NotRegularFile) << EnglishText(failure);
}

} // namespace
} // namespace vantrix

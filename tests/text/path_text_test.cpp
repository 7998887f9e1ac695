/*
 * Checks the path and token helpers with literal tables, mostly one input beside the result
 * expected of it. A path is split at its last slash, an extension at the last dot of the file
 * name, and a path without a slash yields neither name nor folder.
 */
#include "text/path_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrix {
namespace {

struct PathCase {
    std::string path;
    std::string fileName;
    std::string folder;
};

TEST(PathText, FileNameAndFolderSplitAtTheLastSlash) {
    const PathCase cases[] = {
        {"/fw/image.bin", "image.bin", "/fw"},
        {"/image.bin", "image.bin", ""},
        {"image.bin", "", ""},
        {"/fw/", "", "/fw"},
        {"", "", ""},
        {"/", "", ""},
        {"C:\\fw\\image.bin", "", ""}, // a backslash is an ordinary character
        {"/fw/a\\b.bin", "a\\b.bin", "/fw"},
        {"/固件/图像.bin", "图像.bin", "/固件"}, // multi-byte names stay whole
    };
    // An empty folder alone does not separate "/image.bin" from "image.bin"; the file name, empty
    // only for the second, does.
    for (const auto& c : cases) {
        EXPECT_EQ(FileNameOf(c.path), c.fileName) << c.path;
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
    }
}

// The order of the two steps shows in " \t A": trimming spaces leaves "\t A", then dropping the
// tab leaves " A". The reverse order would give "A".
TEST(PathText, DelTabTrimsOuterSpacesThenDropsEveryTab) {
    const std::pair<std::string, std::string> cases[] = {
        {" \t A", " A"}, // outer space trimmed, tab removed, inner space kept
        {"A\tB", "AB"},     {"  A B  ", "A B"},
        {"\t A \t", " A "}, // tabs at the ends shield the spaces from the trim
        {"   ", ""},        {"", ""},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Del_TAb(value), expected) << '[' << value << ']';
    }
}

TEST(PathText, BaseNameDropsTheLastExtensionOnly) {
    EXPECT_EQ(BaseNameOf("image.bin"), "image");
    EXPECT_EQ(BaseNameOf("image"), "image");
    EXPECT_EQ(BaseNameOf("a.b.s3"), "a.b");
    EXPECT_EQ(BaseNameOf("image."), "image");
    EXPECT_EQ(BaseNameOf(".ini"), "");
}

TEST(PathText, SiblingWithExtensionReplacesTheExtensionInTheSameFolder) {
    EXPECT_EQ(SiblingWithExtension("/fw/image.s3", ".bin"), "/fw/image.bin");
    EXPECT_EQ(SiblingWithExtension("/fw/image", ".bin"), "/fw/image.bin");
    // The dot in the folder's name must not count as an extension, or the result would be cut to
    // "/fw.s3".
    EXPECT_EQ(SiblingWithExtension("/fw.d/image", ".s3"), "/fw.d/image.s3");
    EXPECT_EQ(SiblingWithExtension("/image.bin", ".s3"), "/image.s3");
    EXPECT_EQ(SiblingWithExtension("/固件/图像.s3", ".bin"), "/固件/图像.bin");
    EXPECT_EQ(SiblingWithExtension("/fw/", ".bin"), "");
    EXPECT_EQ(SiblingWithExtension("image.s3", ".bin"), "");
}

} // namespace
} // namespace vantrix

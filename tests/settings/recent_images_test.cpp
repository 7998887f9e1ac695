/*
 * Covers the list of recently opened images, first in memory and then in the ini file.
 * RememberRecentImage orders and limits the list; WriteRecentImages stores it as numbered keys in
 * one section, and ReadRecentImages rebuilds it from them. The file tests share one ini file with
 * other settings, which must survive each write.
 */
#include "settings/recent_images.h"

#include "common/temp_folder.h"
#include "settings/ini_file.h"

#include <gtest/gtest.h>

namespace vantrix {
namespace {

using testing::ReadText;
using testing::TempFolderTest;
using testing::WriteText;

using Images = std::vector<std::string>;

TEST(RememberRecentImage, PutsThePathFirstOnceAndKeepsTen) {
    Images images;
    // Twelve paths go in, so the two oldest drop out: the list runs from /fw12.bin down to
    // /fw3.bin, which makes ten.
    for (int i = 1; i <= 12; ++i)
        RememberRecentImage(images, "/fw" + std::to_string(i) + ".bin");
    ASSERT_EQ(images.size(), kMaxRecentImages);
    EXPECT_EQ(images.front(), "/fw12.bin");
    EXPECT_EQ(images.back(), "/fw3.bin");
    // /fw7.bin is already in the list, so it moves to the front and nothing is dropped.
    RememberRecentImage(images, "/fw7.bin");
    EXPECT_EQ(images.size(), kMaxRecentImages);
    EXPECT_EQ(images[0], "/fw7.bin");
    EXPECT_EQ(images[1], "/fw12.bin");
    EXPECT_EQ(std::count(images.begin(), images.end(), "/fw7.bin"), 1);
}

class RecentImagesTest : public TempFolderTest {};

TEST_F(RecentImagesTest, TheListReadsBackAsWrittenAndAShorterOneLeavesNoOlderEntry) {
    const std::string ini = path("vantrix.ini");
    WriteText(ini, "[Language]\r\nLanguage=English.ini\r\n");
    EXPECT_TRUE(ReadRecentImages(ini, CodePage()).empty());
    EXPECT_EQ(ReadText(ini), "[Language]\r\nLanguage=English.ini\r\n") << "reading adds nothing";

    // The paths cover non-ASCII names, a space, and an equals sign inside the value, which must
    // not be taken for the one after the key.
    const Images images = {"/home/u/fw.bin", "/home/u/固件/中文.axf", "/a b/=c.bin"};
    ASSERT_TRUE(WriteRecentImages(ini, CodePage(), images));
    EXPECT_EQ(ReadRecentImages(ini, CodePage()), images);
    // Image2 and Image3 from the longer list must go, or they would reappear behind the single new
    // entry.
    ASSERT_TRUE(WriteRecentImages(ini, CodePage(), Images{"/only.bin"}));
    EXPECT_EQ(ReadRecentImages(ini, CodePage()), Images{"/only.bin"});
    ASSERT_TRUE(WriteRecentImages(ini, CodePage(), Images{}));
    EXPECT_TRUE(ReadRecentImages(ini, CodePage()).empty());
    IniDocument doc;
    ASSERT_EQ(LoadIni(ini, CodePage(), doc), IniLoad::Loaded);
    EXPECT_EQ(doc.get("Language", "Language"), "English.ini") << "the other settings stay";
}

TEST_F(RecentImagesTest, WhatTheFileCannotKeepWholeIsLeftOut) {
    const std::string ini = path("vantrix.ini");
    const std::string longest = "/" + std::string(kIniValueLimit - 1, 'a');
    // The leading slash counts towards the limit: the first path is one byte too long, while
    // longest fits exactly. The emoji, the trailing space and the surrounding quotes would not
    // survive storing and reading. Such paths are skipped, and the write still succeeds.
    const Images images = {"/" + std::string(kIniValueLimit, 'a'),
                           longest,
                           "/emoji-\xF0\x9F\x98\x80.bin",
                           "/ends in a space ",
                           "\"/quoted\"",
                           "/fw.bin"};
    ASSERT_TRUE(WriteRecentImages(ini, CodePage(), images));
    EXPECT_EQ(ReadRecentImages(ini, CodePage()), (Images{longest, "/fw.bin"}));

    // Hand-edited: gaps and repeats are passed over.
    WriteText(ini,
              "[Recent Images]\r\nImage1=/a.bin\r\nImage2=\r\nImage3=/a.bin\r\nImage4=/b.bin\r\n");
    EXPECT_EQ(ReadRecentImages(ini, CodePage()), (Images{"/a.bin", "/b.bin"}));
}

} // namespace
} // namespace vantrix

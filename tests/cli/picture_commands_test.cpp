// vantrix-cli pictures: BMP export and S-record output of a picture table's rows.

#include "cli_fixture.h"

#include "pictures/picture_frame.h"
#include "pictures/picture_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vantrix::testing;
using vantrix::PictureRow;

class PicturesCliTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        image.resize(0x3000);
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
        WriteBytes(Path("fw.bin"), image);
        fs::create_directory(Path("out"));
    }

    void table(const std::string& text) { WriteFileText(Path("t.txt"), text); }

    // The BMP the engine draws for frame of the table's row.
    std::string frame(const std::string& line, int frameIndex, bool computeSize = false) const {
        const vantrix::PictureTableLoad load =
            vantrix::ParsePictureTable(line, computeSize, vantrix::CodePage(), "line");
        EXPECT_TRUE(load.ok());
        const vantrix::FrameDrawing drawing =
            vantrix::DrawFrame(image, load.rows.at(0), frameIndex, palette());
        return {drawing.bmp.begin(), drawing.bmp.end()};
    }

    static vantrix::Palette palette() {
        const std::string bytes = ReadFileText(fs::path(VANTRIX_CLI).parent_path() / "16.dat");
        vantrix::Palette p{};
        std::copy_n(bytes.begin(), std::min(bytes.size(), p.size()), p.begin());
        return p;
    }

    std::string listing(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Path(folder)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string all;
        for (const std::string& name : names)
            all += (all.empty() ? "" : " ") + name;
        return all;
    }

    std::vector<std::uint8_t> image;
};

const std::string kLogo =
    "001 logo\t 0X00000100\t Frames: 3\t Bytes: 2048\t Size: 32*32\t Depth: 16\t\r\n";
const std::string kMono = "002 mono 0X2000 f 1 b 768 s 64*96 d 1\r\n";
const std::string kIcon = "003 icon 0X2400 f 1 b 8 s 4*4 d 4\r\n";

TEST_F(PicturesCliTest, ExportsEveryFramePrintingItsPath) {
    table(kLogo + "\r\n" + kMono + kIcon);
    const CliRun run = Run({"pictures", "t.txt", "fw.bin", "-o", "out"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "out/logo-01.bmp\nout/logo-02.bmp\nout/logo-03.bmp\nout/mono-01.bmp\n"
                       "out/icon-01.bmp\n");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ReadFileText(Path("out/logo-0" + std::to_string(k + 1) + ".bmp")),
                  frame(kLogo, k));
    EXPECT_EQ(ReadFileText(Path("out/mono-01.bmp")), frame(kMono, 0));
    // The palette comes from the program's folder, as the window reads it.
    const std::string icon = ReadFileText(Path("out/icon-01.bmp"));
    EXPECT_EQ(icon, frame(kIcon, 0));
    const vantrix::Palette p = palette();
    EXPECT_EQ(icon.substr(54, 64), std::string(p.begin(), p.end()));
}

TEST_F(PicturesCliTest, ComputeSizeStepsFramesByTheComputedSize) {
    const std::string line = "001 a 0X100 f 2 b 1 s 4*2 d 24\r\n";
    table(line);
    ASSERT_EQ(Run({"pictures", "t.txt", "fw.bin", "-o", "out", "--compute-size"}).exitCode, 0);
    EXPECT_EQ(ReadFileText(Path("out/a-02.bmp")), frame(line, 1, true));
    EXPECT_NE(frame(line, 1, true), frame(line, 1, false));
}

TEST_F(PicturesCliTest, WritesTheRegionsOfAllRowsAsOneSRecordFile) {
    table("001 a 0X00000010 f 2 b 4 s 2*1 d 16\r\n"
          "002 b 20 f 1 b 3 s 1*1 d 24\r\n");
    const CliRun run = Run({"pictures", "t.txt", "fw.bin", "--s3", "out.s3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string text = ReadFileText(Path("out.s3"));
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> all;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            all.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return all;
    }();
    ASSERT_EQ(lines.size(), 4u) << text;
    EXPECT_EQ(lines[0], "S00600004844521B");
    EXPECT_EQ(lines[1].substr(0, 12), "S30D00000010"); // 8 bytes from 0x10
    EXPECT_EQ(lines[2].substr(0, 12), "S30800000020"); // the whole cell "20" is the start
    EXPECT_EQ(lines[3], "S705A002000058");
}

TEST_F(PicturesCliTest, FailuresWriteNothing) {
    struct Case {
        const char* what;
        std::string table;
        std::vector<std::string> args;
        int exitCode;
        const char* inMessage;
    };
    const Case cases[] = {
        {"a line lacking fields",
         kLogo + "002 broken 0X10\r\n",
         {"-o", "out"},
         1,
         "t.txt: line 2:"},
        {"the same for S-records",
         kLogo + "002 broken 0X10\r\n",
         {"--s3", "o.s3"},
         1,
         "t.txt: line 2:"},
        {"a name leaving the folder",
         kLogo + "002 ../up 0 f 1 b 4 s 1*1 d 16\r\n",
         {"-o", "out"},
         1,
         "../up"},
        {"a size beyond the bound",
         kLogo + "002 big 0 f 1 b 4 s 20000*2 d 16\r\n",
         {"-o", "out"},
         1,
         "big"},
        {"a region past the image",
         kLogo + "002 far 0X2FFF f 1 b 2 s 1*1 d 16\r\n",
         {"--s3", "o.s3"},
         1,
         "far"},
        {"neither output", kLogo, {}, 2, "-o DIR"},
        {"both outputs", kLogo, {"-o", "out", "--s3", "o.s3"}, 2, "excludes"},
        {"a missing folder", kLogo, {"-o", "nowhere"}, 1, "nowhere"},
    };
    for (const Case& c : cases) {
        table(c.table);
        std::vector<std::string> args = {"pictures", "t.txt", "fw.bin"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = Run(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.inMessage), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_EQ(listing("out"), "") << c.what;
        EXPECT_FALSE(fs::exists(Path("o.s3"))) << c.what;
    }
}

TEST_F(PicturesCliTest, ARowOfUnknownDepthStopsTheExportBeforeAnyFile) {
    table("001 odd 0 f 2 b 4 s 1*1 d 32\r\n" + kMono);
    const CliRun run = Run({"pictures", "t.txt", "fw.bin", "-o", "out"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("t.txt: row 001 (odd)"), std::string::npos) << run.err;
    EXPECT_EQ(listing("out"), "");
}

TEST_F(PicturesCliTest, NoOutputReplacesTheImageOrTheTable) {
    table(kMono);
    // A second name of the table where the frame would go.
    fs::create_symlink("../t.txt", Path("out/mono-01.bmp"));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"t.txt", "fw.bin", "--s3", "fw.bin"},
          std::vector<std::string>{"t.txt", "fw.bin", "--s3", "t.txt"},
          std::vector<std::string>{"t.txt", "fw.bin", "-o", "out"}}) {
        std::vector<std::string> all = {"pictures"};
        all.insert(all.end(), args.begin(), args.end());
        const CliRun run = Run(all);
        EXPECT_EQ(run.exitCode, 2) << args.back();
        EXPECT_NE(run.err.find("which this job reads: an output never replaces its input"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(ReadBytes(Path("fw.bin")), image);
        EXPECT_EQ(ReadFileText(Path("t.txt")), kMono);
    }
}

} // namespace

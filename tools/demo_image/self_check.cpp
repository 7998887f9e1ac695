/*
 * Reads the three written files back from disk and compares them with the DemoImage they were made
 * from. CheckDemoFiles loads the files, splits the two tables into lines and passes everything to
 * one check per kind of content. The checks work on the bytes read back, and each appends its
 * findings to one shared problem list instead of throwing, so a single run can report several
 * faults. An empty list means success.
 */
#include "self_check.h"

#include "text.h"

#include "ringtones/tone_scan.h"
#include "text/hex_text.h"
#include "text/number_text.h"
#include "text/path_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace vantrix::demo {

namespace {

// Only a failed open gives nullopt; an empty file gives an empty vector, which the later checks
// then judge.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The table files hold code page text while DemoImage keeps UTF-8, so expected names and notes are
// converted here before they are compared.
std::string codePageText(const std::string& utf8) {
    const std::vector<std::uint8_t> bytes = CodePageBytes(utf8);
    return std::string(bytes.begin(), bytes.end());
}

// Accepts a number only if it fills the whole text: an empty string, "64*" or a value followed by
// a tab gives nullopt.
std::optional<long> decimal(const std::string& text) {
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The lines of a table file; a text after the last CR LF is reported as a problem.
std::vector<std::string> tableLines(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                    std::vector<std::string>& problems) {
    const std::string text(bytes.begin(), bytes.end());
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Each round resumes 2 characters after the CR LF found. If the file ends in CR LF, from
    // finishes equal to the text size; anything beyond it is an unterminated line, which is
    // reported and not added to the result.
    for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2) {
        lines.push_back(text.substr(from, end - from));
    }
    if (from != text.size()) {
        problems.push_back(name + ": the last line does not end in CR LF");
    }
    return lines;
}

void checkTones(const std::vector<std::string>& lines, const std::vector<std::uint8_t>& image,
                const DemoImage& demo, std::vector<std::string>& problems) {
    SearchState search;
    const std::vector<vantrix::ToneRow> scanned = vantrix::ScanTones(image, search);
    // All three counts must agree before the loop below may use one index for the table lines, the
    // scanned rows and demo.tones.
    if (scanned.size() != lines.size() || lines.size() != demo.tones.size()) {
        problems.push_back("the scan lists " + std::to_string(scanned.size()) +
                           " ringtones, the tone table " + std::to_string(lines.size()));
        return;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> f = SplitAtSpaces(lines[i]);
        const vantrix::ToneRow& s = scanned[i];
        // The field numbers follow from ToneTableLine and count empty fields. The leading space
        // makes f[0] empty and the double space before the caption makes f[6] empty, so the start
        // is f[3], the end f[5], the size f[8] and the note f[9]. The size test comes first so
        // that a short line is never indexed out of range.
        const bool same = f.size() >= 10 && f[1] == s.number && Del_TAb(f[3]) == s.start &&
                          Del_TAb(f[5]) == s.end && Del_TAb(f[8]) == s.size &&
                          Del_TAb(f[9]) == codePageText(demo.tones[i].note);
        if (!same) {
            problems.push_back("tone table line " + std::to_string(i + 1) +
                               " does not read back as the ringtone the scan finds at " + s.start);
        }
    }
}

// Bytes per frame as the workbench computes them from size and depth, ties to even.
long computedFrameBytes(const std::string& size, const std::string& depth) {
    const auto star = size.find('*');
    const auto w = decimal(size.substr(0, star));
    const auto h = star == std::string::npos ? std::nullopt : decimal(size.substr(star + 1));
    const auto d = decimal(depth);
    if (!w || !h || !d) {
        return -1;
    }
    return static_cast<long>(RoundHalfEven(static_cast<double>(*w * *h * *d) / 8.0));
}

void checkPictures(const std::vector<std::string>& lines, const std::vector<std::uint8_t>& image,
                   const DemoImage& demo, std::vector<std::string>& problems) {
    if (lines.size() != demo.pictures.size()) {
        problems.push_back("the picture table has " + std::to_string(lines.size()) + " lines for " +
                           std::to_string(demo.pictures.size()) + " pictures");
        return;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> t = SplitAtSpaces(lines[i]);
        const PlacedPicture& p = demo.pictures[i];
        const std::string where = "picture table line " + std::to_string(i + 1);
        // PictureTableLine yields 11 fields, with captions at the odd positions from 3 to 9 and
        // their values at 4, 6, 8 and 10. The values carry a trailing tab from the line format,
        // which must be gone before the comparisons here and the calls to decimal below can
        // succeed.
        if (t.size() < 11 || Del_TAb(t[1]) != codePageText(p.row.name) ||
            Del_TAb(t[2]) != "0X" + HexPad(p.row.offset, 8)) {
            problems.push_back(where + " does not name " + p.row.name + " at its offset");
            continue;
        }
        const auto frames = decimal(Del_TAb(t[4]));
        const auto frameBytes = decimal(Del_TAb(t[6]));
        if (!frames || !frameBytes ||
            *frameBytes != computedFrameBytes(Del_TAb(t[8]), Del_TAb(t[10]))) {
            problems.push_back(where + ": bytes per frame disagree with size and depth");
            continue;
        }
        const auto length = static_cast<std::size_t>(*frames * *frameBytes);
        // The order of these tests matters: the length must match and the range must fit in the
        // image before std::equal walks the image from the offset. The length covers all frames,
        // so for the ball it is 8 * 4608 = 36864 bytes.
        if (length != p.bytes.size() || p.row.offset + length > image.size() ||
            !std::equal(p.bytes.begin(), p.bytes.end(), image.begin() + p.row.offset)) {
            problems.push_back(where + " does not cover the bytes of " + p.row.name);
        }
    }
}

void checkVersion(const std::vector<std::uint8_t>& image, std::vector<std::string>& problems) {
    const char* marker = "VersionString:";
    const auto at = std::search(image.begin(), image.end(), marker, marker + std::strlen(marker));
    // The marker has 14 characters and three bytes follow it, so the text starts at 17; its 8
    // characters end at 25. The distance test keeps at + 25 within the image.
    if (at == image.end() || image.end() - at < 25 || !std::equal(at + 17, at + 25, kVersion)) {
        problems.push_back(std::string("the version probe does not find ") + kVersion);
    }
}

void checkStrings(const std::vector<std::uint8_t>& image, const DemoImage& demo,
                  std::vector<std::string>& problems) {
    for (const PlacedString& s : demo.strings) {
        const auto start = image.begin() + s.offset;
        // The first zero byte must come right after the encoded text. An encoding that contained a
        // zero byte itself would therefore be reported too, in either string form.
        const auto zero = std::find(start, image.end(), std::uint8_t{0});
        if (static_cast<std::size_t>(zero - start) != s.bytes.size() ||
            !std::equal(s.bytes.begin(), s.bytes.end(), start)) {
            problems.push_back("the string \"" + s.text + "\" does not end where it should");
        }
    }
}

} // namespace

std::vector<std::string> CheckDemoFiles(const std::string& folder, const DemoImage& demo) {
    std::vector<std::string> problems;
    const auto image = readFile(folder + "/" + kImageFile);
    const auto tones = readFile(folder + "/" + kToneTableFile);
    const auto pictures = readFile(folder + "/" + kPictureTableFile);
    // Returns at once because the checks below dereference all three results.
    if (!image || !tones || !pictures) {
        return {"cannot read back the files written to " + folder};
    }
    // A mismatch is noted but does not end the run, so the later messages can show which content
    // is affected.
    if (*image != demo.bytes) {
        problems.push_back(std::string(kImageFile) + " does not hold the image built");
    }
    checkTones(tableLines(kToneTableFile, *tones, problems), *image, demo, problems);
    checkPictures(tableLines(kPictureTableFile, *pictures, problems), *image, demo, problems);
    checkVersion(*image, problems);
    checkStrings(*image, demo, problems);
    return problems;
}

} // namespace vantrix::demo

/*
 * Writes a built demo image to disk with its tone table, picture table and replacement tones, and
 * removes the same set by name. A file added to the writer must be added to the remover too, or a
 * failed run would leave it behind.
 */
#include "demo_files.h"

#include "smaf.h"
#include "tables.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace vantrix::demo {

namespace {

void writeImage(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing first brings out errors still held in the buffer, so this one test covers a failed
    // open, write or flush.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

void WriteDemoFiles(const std::string& folder, const DemoImage& demo) {
    std::filesystem::create_directories(folder);
    writeImage(folder + "/" + kImageFile, demo.bytes);
    std::vector<std::string> lines;
    for (const ToneRow& row : demo.tones) {
        lines.push_back(ToneTableLine(row));
    }
    WriteTableFile(folder + "/" + kToneTableFile, lines);
    lines.clear();
    for (const PlacedPicture& p : demo.pictures) {
        lines.push_back(PictureTableLine(p.row));
    }
    WriteTableFile(folder + "/" + kPictureTableFile, lines);
    std::uint8_t seed = 0xA0; // other bodies than the image's tones
    for (const ReplacementTone& tone : kReplacementTones) {
        writeImage(folder + "/" + tone.name, MakeSmaf(tone.size, seed++));
    }
}

void RemoveDemoFiles(const std::string& folder) {
    // Passing an error code keeps remove() from throwing, so one missing file does not stop the
    // removal of the rest. The folder itself stays.
    std::error_code ignored;
    for (const char* name : {kImageFile, kToneTableFile, kPictureTableFile}) {
        std::filesystem::remove(folder + "/" + name, ignored);
    }
    for (const ReplacementTone& tone : kReplacementTones) {
        std::filesystem::remove(folder + "/" + tone.name, ignored);
    }
}

} // namespace vantrix::demo

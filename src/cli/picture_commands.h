#pragma once
// vantrix-cli pictures and replace-picture: the picture tab's export, S-record output and
// picture replacement from a terminal, on the same engine calls. The table is read in the code
// page given (GBK by default), the palette from the program's folder, as the window reads them.

#include "cli/command.h"
#include "text/code_page.h"

#include <string>
#include <vector>

namespace vantrix::cli {

struct PicturesRequest {
    std::string table;
    std::string image;
    std::string outFolder; // -o: every frame as a BMP file here
    std::string s3Path;    // --s3: the regions of all rows as one S-record file
    bool computeSize = false;
    std::string codePage = kDefaultCodePage;
};

struct ReplacePictureRequest {
    std::string image;
    std::string table;
    std::vector<std::string> pairs; // NUMBER[:FRAME]=FILE
    std::string out;
    bool fit = false;
    std::string background = "000000"; // RRGGBB
    bool dither = false;
    bool computeSize = false;
    std::string codePage = kDefaultCodePage;
};

// Prints each exported file's path. Every row is checked before anything is written: a
// malformed table (named with its line) or a refused row (named with the table) writes
// nothing and exits 1. An output that would replace the image or the table is bad usage
// (exit 2), refused before any work, as is --s3 for an image that is not a raw one.
int RunPictures(const PicturesRequest& request);

// Puts the frames of PNG, BMP and GIF files into the frames of the table's rows: an S-record
// file of the replaced frames for a raw image, a patched copy for an ARM image. NUMBER is a
// row number of the table's first column; FRAME (from 1) takes the file's frames from there
// on, and without it a file of several frames fills every frame of the row, a single picture
// the first. Every pair is checked, every file read and encoded, and the whole list checked
// before anything is written; a refused pair writes nothing and exits 1. A malformed pair or
// colour, and an output onto an input, are bad usage (exit 2).
int RunReplacePicture(const ReplacePictureRequest& request);

// pictures and replace-picture.
void AddPictureCommands(CLI::App& app, Commands& commands);

} // namespace vantrix::cli

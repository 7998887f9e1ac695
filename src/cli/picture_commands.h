#pragma once
// vantrix-cli pictures: the picture tab's export and S-record output from a terminal, on the
// same engine calls. The table is read in the code page given (GBK by default), the palette
// from the program's folder, as the window reads them.

#include "cli/command.h"
#include "text/code_page.h"

#include <string>

namespace vantrix::cli {

struct PicturesRequest {
    std::string table;
    std::string image;
    std::string outFolder; // -o: every frame as a BMP file here
    std::string s3Path;    // --s3: the regions of all rows as one S-record file
    bool computeSize = false;
    std::string codePage = kDefaultCodePage;
};

// Prints each exported file's path. Every row is checked before anything is written: a
// malformed table (named with its line) or a refused row (named with the table) writes
// nothing and exits 1. An output that would replace the image or the table is bad usage
// (exit 2), refused before any work, as is --s3 for an image that is not a raw one.
int RunPictures(const PicturesRequest& request);

// pictures.
void AddPictureCommands(CLI::App& app, Commands& commands);

} // namespace vantrix::cli

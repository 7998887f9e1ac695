#pragma once
// vantrix-cli pictures: the picture tab's export and S-record output from a terminal, on the
// same engine calls. The table is read in the default code page, the palette from the
// program's folder, as the window reads them.

#include "cli/command.h"

#include <string>

namespace vantrix::cli {

struct PicturesRequest {
    std::string table;
    std::string image;
    std::string outFolder; // -o: every frame as a BMP file here
    std::string s3Path;    // --s3: the regions of all rows as one S-record file
    bool computeSize = false;
};

// Prints each exported file's path. A malformed table is an error naming the file and line,
// and nothing is written. Rows whose depth no writer draws are skipped with a warning, and
// the exit code is then 1.
int RunPictures(const PicturesRequest& request);

// pictures.
void AddPictureCommands(CLI::App& app, Commands& commands);

} // namespace vantrix::cli

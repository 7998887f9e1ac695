#pragma once
// The ringtone commands of vantrix-cli on the engine the window's ringtones tab uses: list a
// tone table file, export ringtones as .mmf files, and write replaced ringtones (an S-record
// file for a raw image, a patched copy of an ARM image). Tone table files are text in the code
// page given by --code-page (GBK by default), as the window's settings file chooses.

#include "cli/command.h"
#include "ringtones/tone_scan.h"

#include <span>
#include <string>
#include <vector>

namespace vantrix::cli {

// The caption of the size column that the English language file gives, repeated on every line
// of a tone table file written here.
inline constexpr const char* kEnglishSizeCaption = "Size";

// Writes rows (the scan of imagePath) as the tone table file at path, as the window saves it
// in English; the file never replaces the image. An empty table or a failed write is
// reported; kExitOk or kExitFailure.
int WriteToneTable(std::span<const ToneRow> rows, const std::string& imagePath,
                   const std::string& path, const std::string& codePage);

// tones, export and replace.
void AddToneCommands(CLI::App& app, Commands& commands);

} // namespace vantrix::cli

/*
 * Lists the ringtones of a firmware image or the offsets where a byte pattern matches, and
 * registers both jobs as subcommands. Each job opens the image in pieces, hands a SearchState to
 * the search and gathers its rows in an OutputBuffer, which must be finished before the exit code
 * is known. They differ when the image stops giving bytes: the scan checks for that before
 * printing and lists nothing, while the pattern search prints the offsets already found and then
 * fails.
 */
#include "cli/image_commands.h"

#include "cli/cli_error.h"
#include "cli/hex_argument.h"
#include "cli/image_input.h"
#include "cli/output_buffer.h"
#include "cli/tone_commands.h"
#include "image/find_hex_pattern.h"
#include "image/row_number.h"
#include "ringtones/tone_scan.h"
#include "text/hex_text.h"

#include <memory>

namespace vantrix::cli {

int RunScan(const std::string& imagePath, const std::string& tablePath,
            const std::string& codePage) {
    // Comes before the image is opened, so that a table path naming the image is refused before
    // any scanning.
    if (!tablePath.empty())
        RefuseOutputOntoInput(tablePath, {imagePath});
    const std::unique_ptr<ImageFilePieces> image = OpenImagePieces(imagePath);
    if (!image)
        return kExitFailure;
    SearchState search;
    const std::vector<ToneRow> rows = ScanTones(*image, search);
    if (image->failure())
        return Fail(image->failure());
    OutputBuffer out;
    for (const ToneRow& row : rows) {
        out.append(row.number);
        out.append("\t");
        out.append(row.start);
        out.append("\t");
        out.append(row.end);
        out.append("\t");
        out.append(row.size);
        out.append("\n");
    }
    if (rows.size() >= static_cast<std::size_t>(kMaxListRows))
        Warn(imagePath + ": the tone table is full at " + std::to_string(kMaxListRows) +
             " rows; tones after the last row are not listed");
    // Success needs both outputs. The table file is written first, so it can exist even when
    // standard output then fails; that run still returns kExitFailure. When printing went well,
    // the result of WriteToneTable decides.
    if (!tablePath.empty()) {
        const int written = WriteToneTable(rows, imagePath, tablePath, codePage);
        return FinishOutput(out) == kExitOk ? written : kExitFailure;
    }
    return FinishOutput(out);
}

int RunFind(const std::string& imagePath, const std::string& pattern) {
    CheckHexPattern(pattern);
    const std::unique_ptr<ImageFilePieces> image = OpenImagePieces(imagePath);
    if (!image)
        return kExitFailure;
    SearchState search;
    OutputBuffer out;
    // The same SearchState must serve the whole loop: each call goes on from what the previous one
    // left in it, and a fresh one per turn would give the first match again.
    while (FindHexPattern(*image, pattern, search)) {
        out.append(HexPad(static_cast<std::uint32_t>(search.FoundPos), 8));
        out.append("\n");
    }
    return FinishSearchOutput(out, *image);
}

void AddImageCommands(CLI::App& app, Commands& commands) {
    // CLI11 keeps references to these strings and fills them while parsing, after this function
    // has returned. They are therefore on the heap, and each callback holds its own shared
    // pointers to them.
    auto scanImage = std::make_shared<std::string>();
    CLI::App* scanCmd =
        app.add_subcommand("scan", "List the SMAF ringtones of an image: number, start, end, size");
    scanCmd->add_option("IMAGE", *scanImage, "firmware image")->required();
    auto scanTable = std::make_shared<std::string>();
    auto scanCodePage = std::make_shared<std::string>(kDefaultCodePage);
    scanCmd->add_option("--table", *scanTable, "also write the rows as this tone table file");
    scanCmd->add_option("--code-page", *scanCodePage, "code page of that file (default GBK)");

    auto findImage = std::make_shared<std::string>();
    auto findPattern = std::make_shared<std::string>();
    CLI::App* findCmd = app.add_subcommand(
        "find", "List the offsets of every match of a byte pattern (from offset 1 on)");
    findCmd->add_option("IMAGE", *findImage, "firmware image")->required();
    findCmd->add_option("HEX", *findPattern, "bytes as hex text, e.g. 4D4D4D44")->required();

    commands.push_back({scanCmd, [scanImage, scanTable, scanCodePage] {
                            return RunScan(*scanImage, *scanTable, *scanCodePage);
                        }});
    commands.push_back(
        {findCmd, [findImage, findPattern] { return RunFind(*findImage, *findPattern); }});
}

} // namespace vantrix::cli

/*
 * Exports the pictures a table describes, as BMP files or one S-record file, and puts picture
 * files back into an image. Both commands settle the arguments first, then load the table and
 * check its rows, and write last, so a mistake in the request costs no image work. Bad arguments
 * leave as a UsageError, while failures of files and rows are reported here and become an exit
 * code. The list of input files built early in each command travels on to the writing step, which
 * gets it to keep its output off them.
 */
#include "cli/picture_commands.h"

#include "cli/cli_error.h"
#include "cli/code_page_argument.h"
#include "cli/image_input.h"
#include "cli/output_buffer.h"
#include "files/native_path.h"
#include "files/program_location.h"
#include "image/image_file.h"
#include "image/image_state.h"
#include "pictures/palette_file.h"
#include "pictures/picture_export.h"
#include "pictures/picture_replacement.h"
#include "pictures/picture_table.h"
#include "settings/program_folders.h"
#include "text/number_text.h"
#include "text/path_text.h"
#include "window/picture_files/picture_file_replacement.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace vantrix::cli {

namespace {

// The palette of the program's data folder, found as the window finds it.
Palette ProgramPalette() {
    // When the program's folder is unknown there is no data folder to look in, and a
    // default-constructed Palette is used instead.
    const std::string program = ThisProgramFolder();
    if (program.empty())
        return Palette{};
    const ProgramFolders folders = FindProgramFolders(program);
    return LoadPalette(JoinPath(folders.dataFolder, kPaletteFileName));
}

// A refused row is named with the table it comes from.
int FailInTable(Failure failure, const std::string& table) {
    // A failure that already names a file, such as one that could not be read, keeps that name.
    if (failure.file.empty())
        failure.file = table;
    return Fail(failure);
}

// Why folder cannot take the exported files, or none.
Failure FolderFailure(const std::string& folder) {
    // With an error_code, status() does not throw; trouble shows in the returned status, which the
    // two tests below read. It also follows symbolic links, so a link to a folder is accepted.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(NativePath(folder), error);
    if (!std::filesystem::exists(status))
        return {Reason::NotFound, folder, 0, {}};
    if (!std::filesystem::is_directory(status))
        return {Reason::NotAFolder, folder, 0, {}};
    return {};
}

// Checks in order of cost: the plan can refuse a row from the table alone, then every path of the
// plan is compared with the inputs, and only after that is the image loaded whole.
int Export(const PicturesRequest& request, const std::vector<PictureRow>& rows,
           const ProtectedFiles& inputs) {
    const PictureExportPlan plan = PlanPictureExport(rows);
    if (!plan.ok())
        return FailInTable(plan.failure, request.table);
    // A dry walk over the file names the plan will produce. An output that would land on the image
    // or the table throws here, before the first BMP file is written, rather than halfway through
    // the export.
    ForEachExportFile(plan, request.outFolder,
                      [&inputs](const std::string& path, const ExportRow&, std::int64_t) {
                          RefuseOutputOntoInput(path, inputs);
                          return true;
                      });
    const std::optional<ImageBuffer> image = LoadImage(request.image);
    if (!image)
        return kExitFailure;

    const PictureExport result =
        ExportPictures(*image, plan, request.outFolder, ProgramPalette(), inputs);
    // The files written are listed even when the export stopped on a failure, which then sets the
    // exit code.
    return ListWrittenFiles(result.written, result.failure);
}

int WriteS3(const PicturesRequest& request, const std::vector<PictureRow>& rows,
            const ProtectedFiles& inputs) {
    const std::optional<ImageBuffer> image = LoadImage(request.image);
    if (!image)
        return kExitFailure;
    // The plan serves as a check alone: it lives for this statement, and the writer below works
    // from the rows again. A refusal here is about a row and so is named with the table, whereas a
    // later write failure is reported as it comes.
    if (const PicturesS3Plan plan = PlanPicturesS3(*image, rows); !plan.ok())
        return FailInTable(plan.failure, request.table);
    const Failure failure = WritePicturesS3(*image, rows, request.s3Path, inputs);
    return failure ? Fail(failure) : kExitOk;
}

struct PicturePair {
    std::string number; // as given, for messages
    std::int32_t row = 0;
    // Empty when the pair gave no frame, which TargetFrames must be able to tell from an explicit
    // frame 1.
    std::optional<std::int64_t> frame;
    std::string file;
};

// "NUMBER[:FRAME]=FILE"; a UsageError when it is not of that form.
PicturePair ParsePicturePair(const std::string& pair) {
    // The split is at the first equals sign and the colon is looked for to its left only, so a
    // file name may hold both. For 12:3=C:/a=b.png the number is 12, the frame 3 and the file
    // C:/a=b.png. A pair with nothing on one side, such as 12= or =a.png, is refused, which also
    // ensures that the file name is not empty when its last character is read below.
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == pair.size())
        throw UsageError(pair + ": expected NUMBER[:FRAME]=FILE");
    const std::string target = pair.substr(0, equals);
    const std::size_t colon = target.find(':');
    // Without a colon the position is npos, and substr then takes the whole target as the number.
    PicturePair parsed{target.substr(0, colon), 0, std::nullopt, pair.substr(equals + 1)};
    const std::optional<std::int32_t> row = ParseDecimalNumber(parsed.number);
    if (!row)
        throw UsageError(pair + ": the row number \"" + parsed.number +
                         "\" is not a decimal number");
    parsed.row = *row;
    if (colon != std::string::npos) {
        const std::string frameText = target.substr(colon + 1);
        const std::optional<std::int32_t> frame = ParseDecimalNumber(frameText);
        if (!frame || *frame < 1)
            throw UsageError(pair + ": the frame \"" + frameText +
                             "\" is not a frame number (they count from 1)");
        parsed.frame = *frame;
    }
    if (parsed.file.back() == '/')
        throw UsageError(parsed.file + " has no file name");
    return parsed;
}

// RRGGBB, six hex digits; a UsageError otherwise.
std::uint32_t ParseColour(const std::string& text, const char* option) {
    // The strict test is needed because stoul alone would take a sign, leading spaces or a 0x
    // prefix. After it the conversion cannot throw and the value is at most FFFFFF; FF8000 gives
    // 16744448. The lambda takes an unsigned char because isxdigit is undefined for negative
    // values.
    if (text.size() != 6 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); }))
        throw UsageError(std::string(option) + ": \"" + text +
                         "\" is not a colour RRGGBB of six hex digits");
    return static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
}

// How a command reads its table, as the pictures tab loads one.
void AddTableOptions(CLI::App* command, bool& computeSize, std::string& codePage) {
    // The parser keeps references to computeSize and codePage, so both must outlive the parse; the
    // callers pass members of a request held by a shared pointer.
    command->add_flag("--compute-size", computeSize,
                      "bytes per frame from width * height * depth / 8, not the table's column");
    command->add_option("--code-page", codePage, "code page of the table file (default GBK)");
}

} // namespace

// Runs from cheap checks to costly work: argument forms, then the table's rows and frames, then
// opening the image, then decoding the pictures, then writing. Every replacement is encoded and
// held before the output is begun, so a bad last picture leaves no half-made result.
int RunReplacePicture(const ReplacePictureRequest& request) {
    const std::string type = WritableImageType(request.image);
    std::vector<PicturePair> pairs;
    for (const std::string& pair : request.pairs)
        pairs.push_back(ParsePicturePair(pair));
    const PictureReplaceOptions options{
        request.fit, ParseColour(request.background, "--background"), request.dither};
    const CodePage codePage = ParseCodePage(request.codePage);
    // The image has to stay first, because WriteReplacedImage takes the front entry as the image's
    // name in its messages. The picture files are added so that the output cannot replace one of
    // them either.
    ProtectedFiles inputs = {request.image, request.table};
    for (const PicturePair& pair : pairs)
        inputs.push_back(pair.file);
    RefuseOutputOntoInput(request.out, inputs);

    // Every pair's row and frame first: a typo is told before any picture is decoded.
    const PictureTableLoad table = LoadPictureTable(request.table, request.computeSize, codePage);
    if (!table.ok())
        return Fail(table.failure);
    // Filled by index, so targets[i] belongs to pairs[i] here and in the decoding loop below.
    std::vector<FrameTarget> targets(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const PictureRow* row = FindPictureRow(table.rows, pairs[i].row);
        if (!row)
            return Fail({Reason::PictureRowNotFound, request.table, 0, {pairs[i].number}});
        if (Failure failure = TargetFrames(*row, pairs[i].frame, targets[i]))
            return FailInTable(failure, request.table);
    }
    ImageToChange image;
    if (!OpenImageToChange(request.image, type, image))
        return kExitFailure;

    const Palette palette = ProgramPalette();
    std::vector<Replacement> replacements;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Each call adds to the one list, so the frames of all pairs are checked together for
        // overlap when the image is written.
        if (Failure failure = AppendPictureFileReplacements(targets[i], pairs[i].file, palette,
                                                            options, replacements))
            return Fail(failure);
    }
    return WriteReplacedImage(image, replacements, inputs, request.out);
}

int RunPictures(const PicturesRequest& request) {
    // The two are equal when both are empty or both are given, and each of these is refused. The
    // parser excludes giving both, but giving neither gets this far.
    if (request.outFolder.empty() == request.s3Path.empty())
        throw UsageError("give one of -o DIR and --s3 OUT");
    const CodePage codePage = ParseCodePage(request.codePage);
    const ProtectedFiles inputs = {request.image, request.table};
    // The name is tested for this output only, as the BMP export takes an image of any name. The
    // folder, in turn, is checked only for the export.
    if (!request.s3Path.empty()) {
        // As in the window: the S-record output exists for raw images only.
        if (TypeOfPath(request.image) != kTypeBin)
            throw UsageError(request.image + ": the S-record output is for a raw image (a name "
                                             "ending in n, as .bin)");
        RefuseOutputOntoInput(request.s3Path, inputs);
    } else if (const Failure folder = FolderFailure(request.outFolder)) {
        return Fail(folder);
    }

    const PictureTableLoad table = LoadPictureTable(request.table, request.computeSize, codePage);
    if (!table.ok())
        return Fail(table.failure);
    if (table.rows.empty())
        return Fail({Reason::PictureTableNoRows, request.table, 0, {}});
    return request.s3Path.empty() ? Export(request, table.rows, inputs)
                                  : WriteS3(request, table.rows, inputs);
}

// Each command binds its options to a request on the heap, shared with its callback, since parsing
// and running happen after this function returns. Note the order of the positional arguments,
// which are filled as declared: pictures takes TABLE before IMAGE, replace-picture takes IMAGE
// before TABLE.
void AddPictureCommands(CLI::App& app, Commands& commands) {
    auto request = std::make_shared<PicturesRequest>();
    CLI::App* command = app.add_subcommand(
        "pictures", "Export every frame of a picture table's rows as BMP files (-o), or write "
                    "the image bytes the rows cover as one S-record file (--s3)");
    command->add_option("TABLE", request->table, "picture table file")->required();
    command->add_option("IMAGE", request->image, "firmware image")->required();
    CLI::Option* out =
        command->add_option("-o,--output", request->outFolder, "folder of the BMP files");
    // Excluding is all that is declared here; that one of the two must be present is left to
    // RunPictures.
    command->add_option("--s3", request->s3Path, "S-record file (raw images only)")->excludes(out);
    AddTableOptions(command, request->computeSize, request->codePage);
    commands.push_back({command, [request] { return RunPictures(*request); }});

    auto replace = std::make_shared<ReplacePictureRequest>();
    CLI::App* replaceCmd = app.add_subcommand(
        "replace-picture",
        "Put the frames of PNG, BMP and GIF files into picture rows of a table: an S-record file "
        "of the replaced frames for a raw image, the patched image for an ARM image");
    replaceCmd->add_option("IMAGE", replace->image, "firmware image")->required();
    replaceCmd->add_option("TABLE", replace->table, "picture table file")->required();
    // Being a list, PAIR takes the positional words that remain, so it is declared after IMAGE and
    // TABLE.
    replaceCmd
        ->add_option("PAIR", replace->pairs,
                     "NUMBER[:FRAME]=FILE: the row of that number, from that frame (from 1) on; "
                     "without it a file of several frames fills every frame of the row")
        ->required();
    replaceCmd->add_option("-o,--output", replace->out, "the file to write")->required();
    replaceCmd->add_flag("--fit", replace->fit,
                         "scale a picture of another size to the row's, its aspect kept, centred "
                         "on the background");
    replaceCmd->add_option("--background", replace->background,
                           "RRGGBB behind transparent pixels and around a fitted picture "
                           "(default 000000, black)");
    replaceCmd->add_flag("--dither", replace->dither,
                         "Floyd-Steinberg dithering for depths 8, 4 and 1");
    AddTableOptions(replaceCmd, replace->computeSize, replace->codePage);
    commands.push_back({replaceCmd, [replace] { return RunReplacePicture(*replace); }});
}

} // namespace vantrix::cli

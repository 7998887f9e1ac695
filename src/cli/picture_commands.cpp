#include "cli/picture_commands.h"

#include "cli/cli_error.h"
#include "cli/image_input.h"
#include "cli/output_buffer.h"
#include "pictures/palette_file.h"
#include "pictures/picture_export.h"
#include "pictures/picture_table.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace vantrix::cli {

namespace {

// The palette beside the program, as the window finds it in its own folder.
Palette ProgramPalette() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return Palette{};
    return LoadPalette((program.parent_path() / kPaletteFileName).string());
}

int Export(std::span<const std::uint8_t> image, const std::vector<PictureRow>& rows,
           const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return Fail(folder + ": no such folder");
    const PictureExport result = ExportPictures(image, rows, folder, ProgramPalette());
    OutputBuffer out;
    for (const std::string& path : result.written) {
        out.append(path);
        out.append("\n");
    }
    const bool printed = out.finish();
    for (const std::size_t i : result.skipped)
        Warn("row " + rows[i].number + " (" + rows[i].name + "): depth \"" + rows[i].depth +
             "\" is none of 1, 4, 8, 12, 16 and 24; its frames were not exported");
    if (result.status != ExportStatus::Exported)
        return Fail(result.error);
    if (!printed)
        return Fail("cannot write to standard output");
    return result.skipped.empty() ? kExitOk : kExitFailure;
}

} // namespace

int RunPictures(const PicturesRequest& request) {
    if (request.outFolder.empty() == request.s3Path.empty())
        throw UsageError("give one of -o DIR and --s3 OUT");
    const PictureTableLoad table = LoadPictureTable(request.table, request.computeSize, CodePage());
    if (!table.ok())
        return Fail(table.failure);

    const std::optional<ImageBuffer> image = LoadImage(request.image);
    if (!image)
        return kExitFailure;

    if (!request.outFolder.empty())
        return Export(*image, table.rows, request.outFolder);
    const PicturesS3 result = WritePicturesS3(*image, table.rows, request.s3Path);
    return result.status == PicturesS3Status::Written ? kExitOk : Fail(result.error);
}

void AddPictureCommands(CLI::App& app, Commands& commands) {
    auto request = std::make_shared<PicturesRequest>();
    CLI::App* command = app.add_subcommand(
        "pictures", "Export every frame of a picture table's rows as BMP files (-o), or write "
                    "the image bytes the rows cover as one S-record file (--s3)");
    command->add_option("TABLE", request->table, "picture table file")->required();
    command->add_option("IMAGE", request->image, "firmware image")->required();
    CLI::Option* out =
        command->add_option("-o,--output", request->outFolder, "folder of the BMP files");
    command->add_option("--s3", request->s3Path, "S-record file")->excludes(out);
    command->add_flag("--compute-size", request->computeSize,
                      "bytes per frame from width * height * depth / 8, not the table's column");
    commands.push_back({command, [request] { return RunPictures(*request); }});
}

} // namespace vantrix::cli

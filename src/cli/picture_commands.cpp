#include "cli/picture_commands.h"

#include "cli/cli_error.h"
#include "cli/code_page_argument.h"
#include "cli/image_input.h"
#include "cli/output_buffer.h"
#include "image/image_file.h"
#include "image/image_state.h"
#include "pictures/palette_file.h"
#include "pictures/picture_export.h"
#include "pictures/picture_table.h"
#include "settings/program_folders.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace vantrix::cli {

namespace {

// The palette of the program's data folder, found as the window finds it.
Palette ProgramPalette() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return Palette{};
    const ProgramFolders folders = FindProgramFolders(program.parent_path().string());
    return LoadPalette((std::filesystem::path(folders.dataFolder) / kPaletteFileName).string());
}

// A refused row is named with the table it comes from.
int FailInTable(Failure failure, const std::string& table) {
    if (failure.file.empty())
        failure.file = table;
    return Fail(failure);
}

// Why folder cannot take the exported files, or none.
Failure FolderFailure(const std::string& folder) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (!std::filesystem::exists(status))
        return {Reason::NotFound, folder, 0, {}};
    if (!std::filesystem::is_directory(status))
        return {Reason::NotAFolder, folder, 0, {}};
    return {};
}

int Export(const PicturesRequest& request, const std::vector<PictureRow>& rows,
           const ProtectedFiles& inputs) {
    const PictureExportPlan plan = PlanPictureExport(rows);
    if (!plan.ok())
        return FailInTable(plan.failure, request.table);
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
    OutputBuffer out;
    for (const std::string& path : result.written) {
        out.append(path);
        out.append("\n");
    }
    const bool printed = out.finish();
    if (result.failure)
        return Fail(result.failure);
    return printed ? kExitOk : Fail("cannot write to standard output");
}

int WriteS3(const PicturesRequest& request, const std::vector<PictureRow>& rows,
            const ProtectedFiles& inputs) {
    const std::optional<ImageBuffer> image = LoadImage(request.image);
    if (!image)
        return kExitFailure;
    if (const PicturesS3Plan plan = PlanPicturesS3(*image, rows); !plan.ok())
        return FailInTable(plan.failure, request.table);
    const Failure failure = WritePicturesS3(*image, rows, request.s3Path, inputs);
    return failure ? Fail(failure) : kExitOk;
}

} // namespace

int RunPictures(const PicturesRequest& request) {
    if (request.outFolder.empty() == request.s3Path.empty())
        throw UsageError("give one of -o DIR and --s3 OUT");
    const CodePage codePage = ParseCodePage(request.codePage);
    const ProtectedFiles inputs = {request.image, request.table};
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

void AddPictureCommands(CLI::App& app, Commands& commands) {
    auto request = std::make_shared<PicturesRequest>();
    CLI::App* command = app.add_subcommand(
        "pictures", "Export every frame of a picture table's rows as BMP files (-o), or write "
                    "the image bytes the rows cover as one S-record file (--s3)");
    command->add_option("TABLE", request->table, "picture table file")->required();
    command->add_option("IMAGE", request->image, "firmware image")->required();
    CLI::Option* out =
        command->add_option("-o,--output", request->outFolder, "folder of the BMP files");
    command->add_option("--s3", request->s3Path, "S-record file (raw images only)")->excludes(out);
    command->add_flag("--compute-size", request->computeSize,
                      "bytes per frame from width * height * depth / 8, not the table's column");
    command->add_option("--code-page", request->codePage,
                        "code page of the table file (default GBK)");
    commands.push_back({command, [request] { return RunPictures(*request); }});
}

} // namespace vantrix::cli

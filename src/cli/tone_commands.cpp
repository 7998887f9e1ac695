#include "cli/tone_commands.h"

#include "cli/cli_error.h"
#include "cli/code_page_argument.h"
#include "cli/image_input.h"
#include "cli/output_buffer.h"
#include "files/regular_file.h"
#include "image/image_file.h"
#include "image/path_text.h"
#include "ringtones/plan_output.h"
#include "ringtones/tone_export.h"
#include "ringtones/tone_plan.h"
#include "ringtones/tone_table_file.h"
#include "strings/code_page.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace vantrix::cli {

namespace {

struct ToneSource {
    std::string table; // empty: scan the image
    std::string codePage = kDefaultCodePage;
};

// The rows of the table file, or of a scan of image; nullopt after reporting why not.
std::optional<std::vector<ToneRow>> ToneRowsOf(std::span<const std::uint8_t> image,
                                               const ToneSource& source) {
    if (source.table.empty()) {
        SearchState search;
        return ScanTones(image, search);
    }
    ToneTableRead read = ReadToneTableFile(source.table, ParseCodePage(source.codePage));
    if (!read.ok) {
        Fail(read.error);
        return std::nullopt;
    }
    return std::move(read.rows);
}

void AddToneSourceOptions(CLI::App* command, ToneSource& source) {
    command->add_option("--table", source.table,
                        "take the rows from this tone table file instead of a scan");
    command->add_option("--code-page", source.codePage,
                        "code page of the tone table file (default GBK)");
}

struct ExportRequest {
    std::string image;
    std::string out;
    std::vector<std::string> numbers;
    ToneSource source;
};

struct ReplaceRequest {
    std::string image;
    std::vector<std::string> pairs;
    std::string out;
    ToneSource source;
};

// Indices of the rows numbered as given (every row when none is), in table order.
std::vector<std::size_t> SelectRows(const std::vector<ToneRow>& rows,
                                    const std::vector<std::string>& numbers) {
    std::vector<std::size_t> indices;
    for (const std::string& number : numbers) {
        bool found = false;
        for (const ToneRow& row : rows)
            found = found || row.number == number;
        if (!found)
            throw std::runtime_error("no tone row is numbered " + number);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        bool wanted = numbers.empty();
        for (const std::string& number : numbers)
            wanted = wanted || rows[i].number == number;
        if (wanted)
            indices.push_back(i);
    }
    return indices;
}

int RunTones(const std::string& tablePath, const std::string& codePage) {
    const ToneTableRead read = ReadToneTableFile(tablePath, ParseCodePage(codePage));
    if (!read.ok)
        return Fail(read.error);
    OutputBuffer out;
    for (const ToneRow& row : read.rows) {
        for (const std::string* cell : {&row.number, &row.start, &row.end, &row.size}) {
            out.append(*cell);
            out.append("\t");
        }
        out.append(row.note);
        out.append("\n");
    }
    return FinishOutput(out);
}

int RunExport(const ExportRequest& request) {
    const std::optional<ImageBuffer> image = LoadImage(request.image);
    if (!image)
        return kExitFailure;
    const std::optional<std::vector<ToneRow>> rows = ToneRowsOf(*image, request.source);
    if (!rows)
        return kExitFailure;
    if (rows->empty())
        return Fail((request.source.table.empty() ? request.image : request.source.table) +
                    ": no tone rows to export");
    std::vector<std::size_t> indices;
    try {
        indices = SelectRows(*rows, request.numbers);
    } catch (const std::runtime_error& e) {
        return Fail(e.what());
    }
    const ExportResult result = ExportTones(*image, *rows, indices, request.out);
    OutputBuffer out;
    for (const std::string& path : result.written) {
        out.append(path);
        out.append("\n");
    }
    const bool printed = out.finish();
    if (result.status != ExportStatus::Ok)
        return Fail(result.error);
    return printed ? kExitOk : Fail("cannot write to standard output");
}

// "NUMBER=FILE" as a plan row: that tone's slot, that file as it is now, ticked.
PlanRow PairRow(const std::string& pair, const std::vector<ToneRow>& rows) {
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == pair.size())
        throw UsageError(pair + ": expected NUMBER=FILE");
    const std::string number = pair.substr(0, equals);
    const std::string file = pair.substr(equals + 1);
    const ToneRow* tone = nullptr;
    for (const ToneRow& row : rows)
        if (!tone && row.number == number)
            tone = &row;
    if (!tone)
        throw std::runtime_error("no tone row is numbered " + number);
    const std::string name = file.find('/') == std::string::npos ? file : FileNameOf(file);
    if (name.empty())
        throw UsageError(file + " has no file name");
    PlanRow row;
    row.number = number;
    row.slot = SlotEntryText(*tone);
    row.folder = file.find('/') == std::string::npos ? "." : FolderOf(file);
    if (row.folder.empty())
        row.folder = "/";
    const OpenedFile opened = OpenRegularFile(file);
    if (!opened)
        throw std::runtime_error(EnglishText(opened.failure));
    row.file = FileEntryText(name, std::to_string(opened.size));
    row.ticked = true;
    return row;
}

int RunReplace(const ReplaceRequest& request) {
    const std::string type = TypeOfPath(request.image);
    if (type != kTypeBin && type != kTypeArm)
        return Fail(request.image +
                    ": neither a raw image (name ending in n) nor an ARM image (ending in f)");
    RefuseOutputOntoInput(request.out, {request.image, request.source.table});

    std::optional<ImageBuffer> image = LoadImage(request.image);
    if (!image)
        return kExitFailure;
    ImageState state;
    state.ImageBytes = std::move(*image);
    const std::optional<std::vector<ToneRow>> rows = ToneRowsOf(state.ImageBytes, request.source);
    if (!rows)
        return kExitFailure;

    Plan plan;
    try {
        for (const std::string& pair : request.pairs)
            plan.push_back(PairRow(pair, *rows));
    } catch (const UsageError&) {
        throw; // a malformed pair is bad usage
    } catch (const std::runtime_error& e) {
        return Fail(e.what());
    }

    const bool raw = type == kTypeBin;
    const PreparedPlan prepared =
        PreparePlan(plan, raw ? PlanTarget::S3File : PlanTarget::ArmImage, state.ImageLength());
    if (prepared.failure != PlanFailure::None)
        return Fail(prepared.error);
    return WriteReplacedImage(state, raw, prepared.replacements,
                              {request.image, request.source.table}, request.out);
}

} // namespace

int WriteToneTable(std::span<const ToneRow> rows, const std::string& path,
                   const std::string& codePage) {
    if (rows.empty())
        return Fail(path + ": the tone table is empty, so no table file was written");
    std::string error;
    if (!WriteToneTableFile(path, rows, kEnglishSizeCaption, ParseCodePage(codePage), error))
        return Fail(error);
    return kExitOk;
}

void AddToneCommands(CLI::App& app, Commands& commands) {
    auto tonesTable = std::make_shared<std::string>();
    auto tonesCodePage = std::make_shared<std::string>(kDefaultCodePage);
    CLI::App* tonesCmd = app.add_subcommand(
        "tones", "List the rows of a tone table file: number, start, end, size, note");
    tonesCmd->add_option("TABLE", *tonesTable, "tone table file")->required();
    tonesCmd->add_option("--code-page", *tonesCodePage, "code page of the file (default GBK)");

    auto exportRequest = std::make_shared<ExportRequest>();
    CLI::App* exportCmd = app.add_subcommand(
        "export", "Write ringtones as OUT-NUMBER.mmf files, byte for byte; prints each path");
    exportCmd->add_option("IMAGE", exportRequest->image, "firmware image")->required();
    exportCmd->add_option("OUT", exportRequest->out, "name the files are made from, e.g. tone.mmf")
        ->required();
    exportCmd->add_option("NUMBER", exportRequest->numbers, "row numbers to export (default all)");
    AddToneSourceOptions(exportCmd, exportRequest->source);

    auto replaceRequest = std::make_shared<ReplaceRequest>();
    CLI::App* replaceCmd = app.add_subcommand(
        "replace", "Put .mmf files into ringtone slots (the rest of a slot zero): an S-record "
                   "file of the slots for a raw image, the patched image for an ARM image");
    replaceCmd->add_option("IMAGE", replaceRequest->image, "firmware image")->required();
    replaceCmd->add_option("PAIR", replaceRequest->pairs, "NUMBER=FILE, one per slot")->required();
    replaceCmd->add_option("-o,--output", replaceRequest->out, "the file to write")->required();
    AddToneSourceOptions(replaceCmd, replaceRequest->source);

    commands.push_back(
        {tonesCmd, [tonesTable, tonesCodePage] { return RunTones(*tonesTable, *tonesCodePage); }});
    commands.push_back({exportCmd, [exportRequest] { return RunExport(*exportRequest); }});
    commands.push_back({replaceCmd, [replaceRequest] { return RunReplace(*replaceRequest); }});
}

} // namespace vantrix::cli

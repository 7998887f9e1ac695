/*
 * Implements three subcommands: listing a tone table, exporting ringtones out of an image, and
 * writing new ones into it. AddToneCommands binds the parser's options to request structs, and the
 * matching Run function later reads them and returns the exit code. Export and replace share their
 * first half: they get an image, take the rows from a table file or a scan through ToneRowsOf, and
 * look numbers up with RowsByNumber. From there export picks row indices and replace builds a
 * plan, and both check the whole job and the output names against the inputs before anything is
 * written.
 */
#include "cli/tone_commands.h"

#include "cli/cli_error.h"
#include "cli/code_page_argument.h"
#include "cli/image_input.h"
#include "cli/output_buffer.h"
#include "files/regular_file.h"
#include "ringtones/plan_output.h"
#include "ringtones/tone_export.h"
#include "ringtones/tone_plan.h"
#include "ringtones/tone_table_file.h"
#include "text/code_page.h"
#include "text/path_text.h"

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace vantrix::cli {

namespace {

struct ToneSource {
    std::string table; // empty: scan the image
    std::string codePage = kDefaultCodePage;
};

// The rows of the table file, or of a scan of image; nullopt after reporting why not.
std::optional<std::vector<ToneRow>> ToneRowsOf(ImageSource& image, const ToneSource& source) {
    if (source.table.empty()) {
        SearchState search;
        std::vector<ToneRow> rows = ScanTones(image, search);
        // A read error during the scan is asked of the image afterwards; rows found up to it are
        // dropped, so a partial list is not taken for the whole one.
        if (image.failure()) {
            Fail(image.failure());
            return std::nullopt;
        }
        return rows;
    }
    // Only a table file is text in a code page, so the name is parsed on this path alone.
    ToneTableRead read = ReadToneTableFile(source.table, ParseCodePage(source.codePage));
    if (read.failure) {
        Fail(read.failure);
        return std::nullopt;
    }
    // read.rows is a member, which a plain return would copy.
    return std::move(read.rows);
}

void AddToneSourceOptions(CLI::App* command, ToneSource& source) {
    command->add_option("--table", source.table,
                        "take the rows from this tone table file instead of a scan");
    command->add_option("--code-page", source.codePage,
                        "code page of the tone table file (default GBK)");
}

// The files a command reads: the image, and the table when one is given.
ProtectedFiles InputsOf(const std::string& image, const ToneSource& source) {
    ProtectedFiles inputs{image};
    if (!source.table.empty())
        inputs.push_back(source.table);
    return inputs;
}

// What names the rows in failures: the table they come from, or the image scanned.
const std::string& RowSourceOf(const std::string& image, const ToneSource& source) {
    // The result refers to one of the two arguments, so both must outlive it.
    return source.table.empty() ? image : source.table;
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

// The first row of each number: a replace of thousands of slots looks each up at once.
class RowsByNumber {
public:
    // Keys are views into the rows' own number strings and rows_ is a reference, so the vector
    // must outlive this object and stay unchanged meanwhile. emplace leaves an existing key alone:
    // with rows numbered 1, 2, 2 the key 2 keeps index 1.
    explicit RowsByNumber(const std::vector<ToneRow>& rows) : rows_(rows) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            first_.emplace(rows[i].number, i);
    }
    // The first row numbered number, or nullptr.
    const ToneRow* find(const std::string& number) const {
        const auto at = first_.find(number);
        return at == first_.end() ? nullptr : &rows_[at->second];
    }

private:
    const std::vector<ToneRow>& rows_;
    std::unordered_map<std::string_view, std::size_t> first_;
};

// Indices of the rows numbered as given (every row when none is), in table order; a failure
// naming a number that no row holds.
Failure SelectRows(const std::vector<ToneRow>& rows, const std::vector<std::string>& numbers,
                   const std::string& source, std::vector<std::size_t>& indices) {
    const RowsByNumber byNumber(rows);
    // All numbers are looked up before an index is added, so a failure leaves indices as it came
    // in.
    for (const std::string& number : numbers)
        if (!byNumber.find(number))
            return {Reason::NoToneNumbered, source, 0, {number}};
    // Walking the rows, not the numbers, gives table order and takes a row once even if its number
    // was asked for twice: 5 3 5 selects the rows numbered 3 and 5 as the table lists them. Rows
    // that share a wanted number are all taken, not just the first.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        bool wanted = numbers.empty();
        for (const std::string& number : numbers)
            wanted = wanted || rows[i].number == number;
        if (wanted)
            indices.push_back(i);
    }
    return {};
}

int RunTones(const std::string& tablePath, const std::string& codePage) {
    const ToneTableRead read = ReadToneTableFile(tablePath, ParseCodePage(codePage));
    if (read.failure)
        return Fail(read.failure);
    OutputBuffer out;
    for (const ToneRow& row : read.rows) {
        // Pointers spare copies of the cells. The note comes last, with no tab after it, so a row
        // has four tabs: 1, 0x10, 0x2F, 32 and then its note.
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
    ImageInMemory inMemory(*image);
    const std::optional<std::vector<ToneRow>> rows = ToneRowsOf(inMemory, request.source);
    if (!rows)
        return kExitFailure;
    const std::string& source = RowSourceOf(request.image, request.source);
    if (rows->empty())
        return Fail({Reason::NoToneRows, source, 0, {}});
    std::vector<std::size_t> indices;
    if (Failure failure = SelectRows(*rows, request.numbers, source, indices))
        return Fail(failure);
    if (Failure failure =
            CheckExport(*rows, indices, static_cast<std::int64_t>(image->size()), request.image))
        return Fail(failure);
    const ProtectedFiles inputs = InputsOf(request.image, request.source);
    // Each name is compared with the image and the table first, so a clash ends the job before it
    // has written something.
    for (const std::string& name : ExportFileNames(*rows, indices, request.out))
        RefuseOutputOntoInput(name, inputs);

    const ExportResult result = ExportTones(*image, *rows, indices, request.out, inputs);
    OutputBuffer out;
    for (const std::string& path : result.written) {
        out.append(path);
        out.append("\n");
    }
    // The list is flushed before the failure is looked at: an export that stopped partway still
    // prints the paths it did write. If both went wrong, the export's failure is the one reported.
    const bool printed = out.finish();
    if (result.failure)
        return Fail(result.failure);
    return printed ? kExitOk : Fail("cannot write to standard output");
}

struct Pair {
    std::string number;
    std::string file;
};

// "NUMBER=FILE"; a UsageError when it is not of that form.
Pair ParsePair(const std::string& pair) {
    // The first '=' splits the pair, so a file name may hold more of them: 3=a=b.mmf gives number
    // 3 and file a=b.mmf. An empty side, as in =b.mmf or 3=, is refused, which also makes back()
    // below valid.
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == pair.size())
        throw UsageError(pair + ": expected NUMBER=FILE");
    Pair parsed{pair.substr(0, equals), pair.substr(equals + 1)};
    if (parsed.file.back() == '/')
        throw UsageError(parsed.file + " has no file name");
    return parsed;
}

// The pair as a plan row: that tone's slot, that file as it is now, ticked.
Failure PairRow(const Pair& pair, const RowsByNumber& rows, const std::string& source,
                PlanRow& row) {
    const ToneRow* tone = rows.find(pair.number);
    if (!tone)
        return {Reason::NoToneNumbered, source, 0, {pair.number}};
    const bool inFolder = pair.file.find('/') != std::string::npos;
    // Opening the file here proves that it is a regular file and gives its size for the entry
    // text; the bytes are read later, through ReadPlanRow.
    const OpenedFile opened = OpenRegularFile(pair.file);
    if (!opened)
        return opened.failure;
    row.number = pair.number;
    row.slot = SlotEntryText(*tone);
    // A bare name is read as given; "/x.mmf" lies in the root.
    row.folder = inFolder ? FolderOf(pair.file) : "";
    if (inFolder && row.folder.empty())
        row.folder = "/";
    row.file =
        FileEntryText(inFolder ? FileNameOf(pair.file) : pair.file, std::to_string(opened.size));
    row.ticked = true;
    return {};
}

int RunReplace(const ReplaceRequest& request) {
    const std::string type = WritableImageType(request.image);
    std::vector<Pair> pairs;
    for (const std::string& pair : request.pairs)
        pairs.push_back(ParsePair(pair));
    // The output is held against all inputs, the replacement files included, before the image is
    // opened.
    ProtectedFiles inputs = InputsOf(request.image, request.source);
    for (const Pair& pair : pairs)
        inputs.push_back(pair.file);
    RefuseOutputOntoInput(request.out, inputs);

    ImageToChange image;
    if (!OpenImageToChange(request.image, type, image))
        return kExitFailure;
    const std::optional<std::vector<ToneRow>> rows = ToneRowsOf(*image.source, request.source);
    if (!rows)
        return kExitFailure;

    Plan plan(pairs.size());
    const RowsByNumber byNumber(*rows);
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (Failure failure =
                PairRow(pairs[i], byNumber, RowSourceOf(request.image, request.source), plan[i]))
            return Fail(failure);
    const CheckedPlan checked = CheckPlan(plan, image.source->length(), request.image);
    if (checked.failure)
        return Fail(checked.failure);
    std::vector<std::uint8_t> bytes;
    // One buffer serves all rows: each call overwrites bytes, so a returned span holds only until
    // the next call. A failed read is handed back through the failure argument.
    const auto bytesOf = [&](std::size_t index, Failure& failure) {
        failure = ReadPlanRow(checked, index, bytes);
        return std::span<const std::uint8_t>(bytes);
    };
    return WriteReplacedImage(image, checked.extents, bytesOf, inputs, request.out);
}

} // namespace

int WriteToneTable(std::span<const ToneRow> rows, const std::string& imagePath,
                   const std::string& path, const std::string& codePage) {
    if (rows.empty())
        return Fail({Reason::NoToneRows, imagePath, 0, {}});
    Failure failure;
    if (!WriteToneTableFile(path, rows, kEnglishSizeCaption, ParseCodePage(codePage), {imagePath},
                            failure))
        return Fail(failure);
    return kExitOk;
}

// The parser keeps references to these strings and fills them when it parses, after this function
// has returned. Hence the shared pointers: each lambda in commands holds a copy that keeps its
// request alive, so commands must last until parsing and the chosen run are over.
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

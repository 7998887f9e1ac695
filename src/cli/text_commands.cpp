/*
 * Finds the strings of an image that hold a text, and replaces strings at given offsets by new
 * texts. Searching prints each hit as it is found from an image read in pieces. Replacing parses
 * all edits, turns them into rows sorted by start, checks the rows as a whole, and only then hands
 * their extents to WriteReplacedImage with a callback that makes each row's bytes on demand. The
 * start offsets the first command prints are the ones the second takes. Both use the same encoding
 * and code page options, which must match for a string to be read the same way.
 */
#include "cli/text_commands.h"

#include "cli/cli_error.h"
#include "cli/code_page_argument.h"
#include "cli/hex_argument.h"
#include "cli/image_input.h"
#include "cli/output_buffer.h"
#include "files/regular_file.h"
#include "image/replacements.h"
#include "strings/string_rows.h"
#include "strings/string_search.h"
#include "text/hex_text.h"

#include <memory>

namespace vantrix::cli {

namespace {

TextEncoding EncodingOf(const TextOptions& options) {
    return options.singleByte ? TextEncoding::SingleByte : TextEncoding::Handset;
}

// Here what names the argument in the message: the word TEXT for a search, the whole edit for a
// replacement.
void CheckText(const std::string& text, const std::string& what) {
    if (!IsUtf8(text))
        throw UsageError(what + " is not UTF-8 text");
}

struct Edit {
    std::int32_t offset = 0;
    std::string text;
};

// Splits at the first equals sign, so the text may contain more of them: 00001A2B=a=b gives offset
// 6699 and the text a=b. An empty text after the sign is not refused here. The whole argument goes
// into each message, so the user can tell which of several edits is meant.
Edit ParseEdit(const std::string& argument) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos)
        throw UsageError(argument + ": an edit is OFFSET=TEXT");
    Edit edit{static_cast<std::int32_t>(
                  ParseHexAddress(argument.substr(0, equals), argument + ": OFFSET")),
              argument.substr(equals + 1)};
    CheckText(edit.text, argument);
    return edit;
}

// The list row of one edit, as the add button makes it after a search, or why there is none.
RowToAdd RowOf(const Edit& edit, ImageSource& image, TextEncoding encoding,
               const CodePage& codePage, const std::string& imagePath) {
    const StringAtOffset string = StringAt(image, edit.offset, imagePath);
    // Without a string at the offset there is nothing to build a row from, so the failure goes
    // back with an empty row and the caller must test it first.
    if (string.failure)
        return {string.failure, {}};
    return MakeRowToAdd(string.found, encoding, edit.text, image, codePage, imagePath);
}

} // namespace

int RunFindText(const std::string& imagePath, const std::string& text, const TextOptions& options) {
    // The argument checks and the code page come before the image is opened, so bad usage is told
    // even when the image cannot be read.
    if (text.empty())
        throw UsageError("TEXT is empty");
    CheckText(text, "TEXT");
    const CodePage codePage = ParseCodePage(options.codePage);
    const TextEncoding encoding = EncodingOf(options);
    const std::unique_ptr<ImageFilePieces> image = OpenImagePieces(imagePath);
    if (!image)
        return kExitFailure;

    StringFinder finder(*image, TextPattern(text, encoding, codePage));
    SearchState search;
    int count = 0;
    OutputBuffer out;
    // The loop ends both when no string is left and when the image stops giving bytes;
    // FinishSearchOutput tells the two apart by the image's failure.
    while (const std::optional<FoundString> found = finder.next(search, count)) {
        out.append(HexPad(static_cast<std::uint32_t>(found->start), 8));
        out.append("\t");
        out.append(HexPad(static_cast<std::uint32_t>(found->end()), 8));
        out.append("\t");
        out.append(SizeText(*found, encoding));
        out.append("\n");
    }
    return FinishSearchOutput(out, *image);
}

int RunReplaceText(const std::string& imagePath, const std::vector<std::string>& edits,
                   const std::string& out, const TextOptions& options) {
    const CodePage codePage = ParseCodePage(options.codePage);
    const TextEncoding encoding = EncodingOf(options);
    // All edits are parsed before the image is opened, so a malformed last edit stops the command
    // before any reading.
    std::vector<Edit> parsed;
    for (const std::string& argument : edits)
        parsed.push_back(ParseEdit(argument));
    const std::string type = WritableImageType(imagePath);
    RefuseOutputOntoInput(out, {imagePath});

    ImageToChange image;
    if (!OpenImageToChange(imagePath, type, image))
        return kExitFailure;

    // The list's order: sorted by start, an edit of a repeated start after its twin.
    std::vector<StringRow> rows;
    // Holds the start of every row in the same order, as the list RowInsertIndex searches. Both
    // lists must be inserted into at the same index: with starts 100 and 300 held, 200 goes to
    // index 1 in each.
    std::vector<std::string> starts;
    for (const Edit& edit : parsed) {
        RowToAdd added = RowOf(edit, *image.source, encoding, codePage, imagePath);
        if (added.failure)
            return Fail(added.failure);
        const auto at = static_cast<std::ptrdiff_t>(RowInsertIndex(starts, added.row.start));
        // Comes before the row is moved from in the next statement, while its start is still there
        // to copy.
        starts.insert(starts.begin() + at, added.row.start);
        rows.insert(rows.begin() + at, std::move(added.row));
    }
    const CheckedRows checked =
        CheckReplacementRows(rows, encoding, codePage, *image.source, imagePath);
    if (checked.failure)
        return Fail(checked.failure);
    // The rows were built and checked by reading through the source, so its failure is looked at
    // once more before anything is written from those results.
    if (image.source->failure())
        return Fail(image.source->failure());

    // A short text padded to a long string is as long as the string: made one row at a time.
    std::vector<std::uint8_t> bytes;
    // Makes the bytes of one row when the writer asks for them. The row is local to the call, so
    // its bytes are moved to the vector outside, which keeps the returned span valid until the
    // next call overwrites it. The index must mean the same row in rows and in checked.extents.
    const auto bytesOf = [&](std::size_t index, Failure& failure) {
        PreparedRow row =
            PrepareReplacement(rows[index], encoding, codePage, image.source->length(),
                               checked.extents[index].label, imagePath);
        failure = std::move(row.failure);
        bytes = std::move(row.replacement.bytes);
        return std::span<const std::uint8_t>(bytes);
    };
    // The callback refers to locals of this function, which is fine because the writing is done
    // within this call.
    return WriteReplacedImage(image, checked.extents, bytesOf, {imagePath}, out);
}

void AddTextCommands(CLI::App& app, Commands& commands) {
    // One options object serves both subcommands. They cannot disturb each other, as main lets at
    // most one command be given per run.
    auto options = std::make_shared<TextOptions>();
    const auto addTextOptions = [options](CLI::App* command) {
        command->add_flag("--single-byte", options->singleByte,
                          "the code page's own form (English characters) instead of the "
                          "handset's 16-bit form (Chinese characters)");
        command->add_option("--code-page", options->codePage,
                            "code page the texts are encoded with, an ICU converter name "
                            "(default GBK)");
    };

    auto findImage = std::make_shared<std::string>();
    auto findText = std::make_shared<std::string>();
    CLI::App* findCmd = app.add_subcommand(
        "find-text", "List the strings holding a text: start, end and size of each occurrence "
                     "that a zero byte ends");
    findCmd->add_option("IMAGE", *findImage, "firmware image")->required();
    findCmd->add_option("TEXT", *findText, "the text to find")->required();
    addTextOptions(findCmd);

    auto replaceImage = std::make_shared<std::string>();
    auto edits = std::make_shared<std::vector<std::string>>();
    auto out = std::make_shared<std::string>();
    CLI::App* replaceCmd = app.add_subcommand(
        "replace-text", "Replace strings by new texts padded with spaces to their size: an "
                        "S-record file of them for a raw image, the patched image for an ARM "
                        "image");
    replaceCmd->add_option("IMAGE", *replaceImage, "firmware image (.bin or .axf)")->required();
    replaceCmd->add_option("EDIT", *edits, "OFFSET=TEXT, OFFSET the start find-text prints")
        ->required();
    replaceCmd->add_option("-o,--output", *out, "the S-record file or the patched image")
        ->required();
    addTextOptions(replaceCmd);

    commands.push_back({findCmd, [findImage, findText, options] {
                            return RunFindText(*findImage, *findText, *options);
                        }});
    commands.push_back({replaceCmd, [replaceImage, edits, out, options] {
                            return RunReplaceText(*replaceImage, *edits, *out, *options);
                        }});
}

} // namespace vantrix::cli

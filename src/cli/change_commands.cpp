#include "cli/change_commands.h"

#include "changes/change_apply.h"
#include "changes/change_set_file.h"
#include "changes/image_diff.h"
#include "cli/cli_error.h"
#include "cli/code_page_argument.h"
#include "cli/image_input.h"
#include "cli/output_buffer.h"
#include "image/image_file.h"
#include "pictures/picture_table.h"
#include "ringtones/tone_table_file.h"
#include "text/hex_text.h"

#include <memory>
#include <optional>

namespace vantrix::cli {

namespace {

struct DiffRequest {
    std::string original;
    std::string changed;
    std::string out;
    std::string toneTable;
    std::string pictureTable;
    std::string codePage = kDefaultCodePage;
};

struct ChangeSetRequest {
    std::string changes;
    std::string image;
    std::string out;
    bool s3 = false;
};

int RunDiff(const DiffRequest& request) {
    ProtectedFiles inputs{request.original, request.changed};
    for (const std::string* table : {&request.toneTable, &request.pictureTable})
        if (!table->empty())
            inputs.push_back(*table);
    RefuseOutputOntoInput(request.out, inputs);
    LabelSources sources{std::nullopt, {}, ParseCodePage(request.codePage)};

    // The tables first: a fault in one is found before the images are read.
    if (!request.toneTable.empty()) {
        ToneTableRead read = ReadToneTableFile(request.toneTable, sources.codePage);
        if (read.failure)
            return Fail(read.failure);
        sources.tones = std::move(read.rows);
    }
    if (!request.pictureTable.empty()) {
        PictureTableLoad load = LoadPictureTable(request.pictureTable, false, sources.codePage);
        if (!load.ok())
            return Fail(load.failure);
        sources.pictures = std::move(load.rows);
    }
    const ImageDiff diff = DiffImageFiles(request.original, request.changed, sources);
    if (diff.failure)
        return Fail(diff.failure);
    Failure failure;
    return WriteChangeSetFile(diff.set, request.out, inputs, failure) ? kExitOk : Fail(failure);
}

// apply and revert: every change checked against the image, then the image with the changes
// made, or an S-record file of their bytes.
int RunChangeSet(const ChangeSetRequest& request, ChangeDirection direction) {
    // As in the window: S-record files are for raw images.
    if (request.s3 && TypeOfPath(request.image) != kTypeBin)
        throw UsageError(request.image + ": the S-record output is for a raw image (a name "
                                         "ending in n, as .bin)");
    const ProtectedFiles inputs{request.changes, request.image};
    RefuseOutputOntoInput(request.out, inputs);
    const ChangeSetRead read = ReadChangeSetFile(request.changes);
    if (read.failure)
        return Fail(read.failure);
    std::optional<ImageBuffer> image = LoadImage(request.image);
    if (!image)
        return kExitFailure;

    const std::vector<Failure> mismatches =
        MismatchedChanges(read.set, *image, direction, request.image);
    if (!mismatches.empty()) {
        for (const Failure& mismatch : mismatches)
            Warn(EnglishText(mismatch));
        return Fail(
            ChangesRefusedFailure(mismatches.size(), read.set.changes.size(), request.image));
    }
    const bool toOriginal = direction == ChangeDirection::Revert;
    if (!toOriginal && !IsImageOfChangeSet(read.set, *image))
        Warn(request.image + ": not the image the change set was made from (another length or "
                             "SHA-256), but every change found its original bytes");

    Failure failure;
    if (request.s3)
        return WriteChangesS3(read.set.changes, direction, request.out, inputs, failure)
                   ? kExitOk
                   : Fail(failure);
    ApplyChanges(read.set.changes, *image, direction);
    if (toOriginal && !IsImageOfChangeSet(read.set, *image))
        Warn(request.out + ": not the image the change set was made from (another length or "
                           "SHA-256), but every change found its new bytes");
    return WriteWholeFile(request.out, *image, inputs, &failure) ? kExitOk : Fail(failure);
}

int RunChanges(const std::string& path) {
    const ChangeSetRead read = ReadChangeSetFile(path);
    if (read.failure)
        return Fail(read.failure);
    OutputBuffer out;
    for (const Change& change : read.set.changes) {
        out.append(EscapedLabel(change.label));
        out.append("\t");
        out.append(OffsetText(change.address));
        out.append("-");
        out.append(OffsetText(change.end() - 1));
        out.append("\t");
        out.append(std::to_string(change.size()));
        out.append("\n");
    }
    return FinishOutput(out);
}

} // namespace

void AddChangeCommands(CLI::App& app, Commands& commands) {
    auto diff = std::make_shared<DiffRequest>();
    CLI::App* diffCmd = app.add_subcommand(
        "diff", "Write every range where two images of one length differ as a change set file, "
                "each labelled with what lies there (ringtone slot, picture frame, string)");
    diffCmd->add_option("ORIGINAL", diff->original, "the image as it was")->required();
    diffCmd->add_option("CHANGED", diff->changed, "the image as it is now")->required();
    diffCmd->add_option("-o,--output", diff->out, "the change set file")->required();
    diffCmd->add_option("--table", diff->toneTable,
                        "label ringtones from this tone table file instead of a scan of ORIGINAL");
    diffCmd->add_option("--pictures", diff->pictureTable,
                        "label picture frames from this picture table file");
    diffCmd->add_option("--code-page", diff->codePage,
                        "code page of the table files and of single-byte strings (default GBK)");

    const auto addSetCommand = [&](const char* name, const char* description,
                                   ChangeDirection direction, bool s3) {
        auto request = std::make_shared<ChangeSetRequest>();
        CLI::App* command = app.add_subcommand(name, description);
        command->add_option("CHANGES", request->changes, "change set file")->required();
        command->add_option("IMAGE", request->image, "firmware image")->required();
        command->add_option("-o,--output", request->out, "the file to write")->required();
        if (s3)
            command->add_flag("--s3", request->s3,
                              "write the new bytes as an S-record file instead of a patched copy "
                              "(raw images only)");
        commands.push_back(
            {command, [request, direction] { return RunChangeSet(*request, direction); }});
    };

    commands.push_back({diffCmd, [diff] { return RunDiff(*diff); }});
    addSetCommand("apply",
                  "Make the changes of a change set in a copy of an image, once every change "
                  "finds its original bytes there; one that does not refuses the whole set",
                  ChangeDirection::Apply, true);
    addSetCommand("revert",
                  "Undo the changes of a change set in a copy of an image, once every change "
                  "finds its new bytes there; one that does not refuses the whole set",
                  ChangeDirection::Revert, false);
    auto listPath = std::make_shared<std::string>();
    CLI::App* listCmd = app.add_subcommand(
        "changes", "List the changes of a change set file, one line each: label, range, size");
    listCmd->add_option("CHANGES", *listPath, "change set file")->required();
    commands.push_back({listCmd, [listPath] { return RunChanges(*listPath); }});
}

} // namespace vantrix::cli

#include "cli/convert_commands.h"

#include "cli/cli_error.h"
#include "cli/hex_argument.h"
#include "srecord/s3_convert.h"
#include "text/path_text.h"

#include <memory>
#include <string_view>

namespace vantrix::cli {

namespace {

// The output beside in: its folder, its base name, ext. A bare file name has no folder part
// for the path helpers, so it is taken relative to the current folder.
std::string OutputBeside(const std::string& in, std::string_view ext) {
    const std::string path = in.find('/') == std::string::npos ? "./" + in : in;
    std::string out = SiblingWithExtension(path, ext);
    if (out.empty())
        throw UsageError(in + " has no file name");
    return out;
}

// "FILE[: line N]: what is wrong". A range whose end is not above its start is bad usage:
// the window refuses it before converting.
int ReportConversion(const ConvertResult& result) {
    if (result.ok())
        return kExitOk;
    if (result.status == ConvertStatus::BadRange)
        throw UsageError(EnglishText(result.failure));
    return Fail(result.failure);
}

} // namespace

int RunBin2S3(const Bin2S3Request& request) {
    BinToS3Options options{.fill = ParseHexByte(request.fill, "--fill")};
    if (request.partial) {
        options.mode = BinToS3Mode::PartialAddresses;
        options.start = ParseHexAddress(request.start, "--start");
        options.end = ParseHexAddress(request.end, "--end");
    }
    const std::string out = request.out.empty() ? OutputBeside(request.in, ".s3") : request.out;
    return ReportConversion(BinToS3(request.in, out, options));
}

int RunFill2S3(const Fill2S3Request& request) {
    const BinToS3Options options{.mode = BinToS3Mode::FillData,
                                 .start = ParseHexAddress(request.start, "--start"),
                                 .end = ParseHexAddress(request.end, "--end"),
                                 .fill = ParseHexByte(request.fill, "--fill")};
    return ReportConversion(BinToS3({}, request.out, options));
}

int RunS32Bin(const S32BinRequest& request) {
    const S3ToBinOptions options{.mode = request.dataOnly ? S3ToBinMode::DataOnly
                                                          : S3ToBinMode::WithFill,
                                 .fill = ParseHexByte(request.fill, "--fill"),
                                 .verifyChecksums = !request.ignoreChecksums,
                                 .requireComplete = request.verify};
    const std::string out = request.out.empty() ? OutputBeside(request.in, ".bin") : request.out;
    return ReportConversion(S3ToBin(request.in, out, options));
}

void AddConvertCommands(CLI::App& app, Commands& commands) {
    auto bin2s3 = std::make_shared<Bin2S3Request>();
    CLI::App* bin2s3Cmd = app.add_subcommand(
        "bin2s3", "Binary file to S-record file: all of it from address 0, or into the range "
                  "--start..--end (fill byte where the file is shorter)");
    bin2s3Cmd->add_option("IN", bin2s3->in, "binary file")->required();
    CLI::Option* start = bin2s3Cmd->add_option("--start", bin2s3->start, "first address, hex");
    CLI::Option* end = bin2s3Cmd->add_option("--end", bin2s3->end, "last address, hex, inclusive");
    start->needs(end);
    end->needs(start);
    bin2s3Cmd->add_option("--fill", bin2s3->fill, "fill byte, hex (default 00)");
    bin2s3Cmd->add_option("-o,--output", bin2s3->out, "S-record file (default: IN's name, .s3)");

    auto fill2s3 = std::make_shared<Fill2S3Request>();
    CLI::App* fill2s3Cmd = app.add_subcommand(
        "fill2s3", "S-record file filling the range --start..--end with one byte value");
    fill2s3Cmd->add_option("--start", fill2s3->start, "first address, hex")->required();
    fill2s3Cmd->add_option("--end", fill2s3->end, "last address, hex, inclusive")->required();
    fill2s3Cmd->add_option("--fill", fill2s3->fill, "the byte, hex")->required();
    fill2s3Cmd->add_option("-o,--output", fill2s3->out, "S-record file")->required();

    auto s32bin = std::make_shared<S32BinRequest>();
    CLI::App* s32binCmd = app.add_subcommand(
        "s32bin", "S-record file to binary file: a memory image from address 0 with the holes "
                  "filled, or the records' data only");
    s32binCmd->add_option("IN", s32bin->in, "S-record file")->required();
    CLI::Option* dataOnly =
        s32binCmd->add_flag("--data-only", s32bin->dataOnly, "the data one after the other");
    s32binCmd->add_option("--fill", s32bin->fill, "fill byte of the holes, hex (default 00)")
        ->excludes(dataOnly);
    CLI::Option* ignore = s32binCmd->add_flag(
        "--ignore-checksums", s32bin->ignoreChecksums,
        "take every record's data as it stands (checksums and digits are checked by default)");
    s32binCmd
        ->add_flag("--verify", s32bin->verify,
                   "also demand a termination record and at least one data record")
        ->excludes(ignore);
    s32binCmd->add_option("-o,--output", s32bin->out, "binary file (default: IN's name, .bin)");

    commands.push_back({bin2s3Cmd, [bin2s3, start] {
                            bin2s3->partial = start->count() > 0;
                            return RunBin2S3(*bin2s3);
                        }});
    commands.push_back({fill2s3Cmd, [fill2s3] { return RunFill2S3(*fill2s3); }});
    commands.push_back({s32binCmd, [s32bin] { return RunS32Bin(*s32bin); }});
}

} // namespace vantrix::cli

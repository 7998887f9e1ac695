#include "cli/convert_commands.h"

#include "cli/cli_error.h"
#include "cli/hex_argument.h"
#include "image/path_text.h"
#include "srecord/s3_convert.h"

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

std::string LineOf(const ConvertResult& result) {
    return result.line > 0 ? ": line " + std::to_string(result.line) : std::string();
}

// "FILE[: line N]: what is wrong", FILE being the output for a write failure, else the input.
// A range whose end is not above its start is bad usage: the window refuses it before
// converting.
int ReportConversion(const ConvertResult& result, const std::string& in, const std::string& out) {
    if (result.ok())
        return kExitOk;
    if (result.status == ConvertStatus::BadRange)
        throw UsageError(result.detail);
    const bool aboutOutput = in.empty() || result.status == ConvertStatus::CannotWrite ||
                             result.status == ConvertStatus::Stopped;
    return Fail((aboutOutput ? out : in) + LineOf(result) + ": " +
                (result.detail.empty() ? "conversion failed" : result.detail));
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
    return ReportConversion(BinToS3(request.in, out, options), request.in, out);
}

int RunFill2S3(const Fill2S3Request& request) {
    const BinToS3Options options{.mode = BinToS3Mode::FillData,
                                 .start = ParseHexAddress(request.start, "--start"),
                                 .end = ParseHexAddress(request.end, "--end"),
                                 .fill = ParseHexByte(request.fill, "--fill")};
    return ReportConversion(BinToS3({}, request.out, options), {}, request.out);
}

int RunS32Bin(const S32BinRequest& request) {
    const S3ToBinOptions options{.mode = request.dataOnly ? S3ToBinMode::DataOnly
                                                          : S3ToBinMode::WithFill,
                                 .fill = ParseHexByte(request.fill, "--fill"),
                                 .verifyChecksums = request.verify};
    const std::string out = request.out.empty() ? OutputBeside(request.in, ".bin") : request.out;
    return ReportConversion(S3ToBin(request.in, out, options), request.in, out);
}

} // namespace vantrix::cli

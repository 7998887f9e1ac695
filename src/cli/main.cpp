// vantrix-cli: the workbench's conversions, ringtone scan and byte search from a terminal.

#include "cli/cli_error.h"
#include "cli/convert_commands.h"
#include "cli/image_commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>

using namespace vantrix::cli;

int main(int argc, char** argv) {
    CLI::App app{"Converts between binary and S-record files, lists the SMAF ringtones of a "
                 "firmware image and finds byte patterns in it.",
                 "vantrix-cli"};
    // At most one command; none is reported below, so that an unknown word is named as such.
    app.require_subcommand(0, 1);

    Bin2S3Request bin2s3;
    CLI::App* bin2s3Cmd = app.add_subcommand(
        "bin2s3", "Binary file to S-record file: all of it from address 0, or into the range "
                  "--start..--end (fill byte where the file is shorter)");
    bin2s3Cmd->add_option("IN", bin2s3.in, "binary file")->required();
    CLI::Option* start = bin2s3Cmd->add_option("--start", bin2s3.start, "first address, hex");
    CLI::Option* end = bin2s3Cmd->add_option("--end", bin2s3.end, "last address, hex, inclusive");
    start->needs(end);
    end->needs(start);
    bin2s3Cmd->add_option("--fill", bin2s3.fill, "fill byte, hex (default 00)");
    bin2s3Cmd->add_option("-o,--output", bin2s3.out, "S-record file (default: IN's name, .s3)");

    Fill2S3Request fill2s3;
    CLI::App* fill2s3Cmd = app.add_subcommand(
        "fill2s3", "S-record file filling the range --start..--end with one byte value");
    fill2s3Cmd->add_option("--start", fill2s3.start, "first address, hex")->required();
    fill2s3Cmd->add_option("--end", fill2s3.end, "last address, hex, inclusive")->required();
    fill2s3Cmd->add_option("--fill", fill2s3.fill, "the byte, hex")->required();
    fill2s3Cmd->add_option("-o,--output", fill2s3.out, "S-record file")->required();

    S32BinRequest s32bin;
    CLI::App* s32binCmd = app.add_subcommand(
        "s32bin", "S-record file to binary file: a memory image from address 0 with the holes "
                  "filled, or the records' data only");
    s32binCmd->add_option("IN", s32bin.in, "S-record file")->required();
    CLI::Option* dataOnly =
        s32binCmd->add_flag("--data-only", s32bin.dataOnly, "the data one after the other");
    s32binCmd->add_option("--fill", s32bin.fill, "fill byte of the holes, hex (default 00)")
        ->excludes(dataOnly);
    s32binCmd->add_flag("--verify", s32bin.verify, "check every record's checksum");
    s32binCmd->add_option("-o,--output", s32bin.out, "binary file (default: IN's name, .bin)");

    std::string scanImage;
    CLI::App* scanCmd =
        app.add_subcommand("scan", "List the SMAF ringtones of an image: number, start, end, size");
    scanCmd->add_option("IMAGE", scanImage, "firmware image")->required();

    std::string findImage;
    std::string findPattern;
    CLI::App* findCmd = app.add_subcommand(
        "find", "List the offsets of every match of a byte pattern (from offset 1 on)");
    findCmd->add_option("IMAGE", findImage, "firmware image")->required();
    findCmd->add_option("HEX", findPattern, "bytes as hex text, e.g. 4D4D4D44")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help exits 0; every other parse error is bad usage.
        return app.exit(e) == 0 ? kExitOk : kExitUsage;
    }

    try {
        if (app.get_subcommands().empty())
            throw UsageError("a command is required: bin2s3, fill2s3, s32bin, scan or find");
        if (*bin2s3Cmd) {
            bin2s3.partial = start->count() > 0;
            return RunBin2S3(bin2s3);
        }
        if (*fill2s3Cmd)
            return RunFill2S3(fill2s3);
        if (*s32binCmd)
            return RunS32Bin(s32bin);
        if (*scanCmd)
            return RunScan(scanImage);
        return RunFind(findImage, findPattern);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "vantrix-cli: %s\nRun with --help for more information.\n", e.what());
        return kExitUsage;
    }
}

#pragma once
// The three conversions of vantrix-cli: the same engine calls as the window's S-record tab.
// Arguments arrive as typed; hex values are read here (see hex_argument.h).

#include "cli/command.h"

#include <string>

namespace vantrix::cli {

struct Bin2S3Request {
    std::string in;
    std::string out;      // empty: beside in, with the extension .s3
    bool partial = false; // --start and --end given
    std::string start;
    std::string end;
    std::string fill;
};

struct Fill2S3Request {
    std::string out;
    std::string start;
    std::string end;
    std::string fill;
};

struct S32BinRequest {
    std::string in;
    std::string out; // empty: beside in, with the extension .bin
    bool dataOnly = false;
    bool ignoreChecksums = false;
    bool verify = false; // demand a termination record and data as well
    std::string fill;
};

// Each returns the exit code; failures are on stderr. Bad argument values throw UsageError.
int RunBin2S3(const Bin2S3Request& request);
int RunFill2S3(const Fill2S3Request& request);
int RunS32Bin(const S32BinRequest& request);

// bin2s3, fill2s3 and s32bin.
void AddConvertCommands(CLI::App& app, Commands& commands);

} // namespace vantrix::cli

// vantrix-cli: the workbench's jobs from a terminal, on the same engine code as the window.

#include "cli/change_commands.h"
#include "cli/cli_error.h"
#include "cli/convert_commands.h"
#include "cli/image_commands.h"
#include "cli/picture_commands.h"
#include "cli/text_commands.h"
#include "cli/tone_commands.h"
#include "files/console.h"
#include "files/temporary_files.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

using namespace vantrix::cli;

int main(int argc, char** argv) {
    CLI::App app{"The workbench's jobs on handset firmware images from a terminal: S-record "
                 "conversions, SMAF ringtones (scan, tone tables, export, replace), texts in "
                 "both encodings (find, replace), pictures of a picture table (BMP export, "
                 "S-record output, replacement from PNG, BMP and GIF files), change sets (diff, "
                 "apply, revert) and byte-pattern search.",
                 "vantrix-cli"};
    app.set_version_flag("--version", std::string("vantrix-cli ") + VANTRIX_VERSION);
    // Options begin with '-' on every platform: "/x" is a path (Windows' CLI11 takes it for an
    // option by default).
    app.allow_windows_style_options(false);
    // At most one command; none is reported below, so that an unknown word is named as such.
    app.require_subcommand(0, 1);

    Commands commands;
    AddConvertCommands(app, commands);
    AddImageCommands(app, commands);
    AddTextCommands(app, commands);
    AddPictureCommands(app, commands);
    AddToneCommands(app, commands);
    AddChangeCommands(app, commands);

    vantrix::RemoveTemporaryFilesOnSignals();
    vantrix::UseUtf8Console();
    // Arguments in UTF-8 on every platform, so that file names in any script reach the engine.
    std::vector<std::string> arguments = vantrix::CommandLineArguments(argc, argv);
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    try {
        app.parse(static_cast<int>(pointers.size()), pointers.data());
    } catch (const CLI::ParseError& e) {
        // --help exits 0; every other parse error is bad usage.
        return app.exit(e) == 0 ? kExitOk : kExitUsage;
    }

    try {
        for (const Command& command : commands) {
            if (*command.app)
                return command.run();
        }
        std::string names;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            names += (i == 0                     ? ""
                      : i + 1 == commands.size() ? " or "
                                                 : ", ") +
                     commands[i].app->get_name();
        }
        throw UsageError("a command is required: " + names);
    } catch (const UsageError& e) {
        // Through Warn, so that control characters of an argument come out escaped.
        Warn(e.what());
        std::fputs("Run with --help for more information.\n", stderr);
        return kExitUsage;
    }
}

#pragma once
// The read-only commands on a firmware image: the ringtone scan and the byte-pattern search.
// Their rows go to stdout through one large buffer.

#include "cli/command.h"
#include "text/code_page.h"

#include <string>

namespace vantrix::cli {

// One line per tone row: number, start, end and size, tab-separated. With a tablePath, the
// rows are also written there as a tone table file (see tone_commands.h).
int RunScan(const std::string& imagePath, const std::string& tablePath = {},
            const std::string& codePage = kDefaultCodePage);

// One line per match of the hex pattern: its offset as eight hex digits, in search order.
// An invalid pattern throws UsageError.
int RunFind(const std::string& imagePath, const std::string& pattern);

// scan and find.
void AddImageCommands(CLI::App& app, Commands& commands);

} // namespace vantrix::cli

#pragma once
// The text search and the string replacement of the strings tab, from a terminal.

#include "cli/command.h"

#include <string>
#include <vector>

namespace vantrix::cli {

struct TextOptions {
    bool singleByte = false; // the code page's form instead of the handset form
    std::string codePage;    // an ICU converter name; empty: the default (GBK)
};

// One line per occurrence that a zero byte ends: start, end and size, tab-separated, as the
// tab shows them. A bad text or code page throws UsageError.
int RunFindText(const std::string& imagePath, const std::string& text, const TextOptions& options);

// Each edit is OFFSET=TEXT: the string starting at OFFSET (up to its zero byte) takes TEXT,
// padded with spaces to its size. A raw image gives the S-record file of the replaced strings
// at out; an ARM image gives the patched image at out. Any refused edit: an error, no out.
int RunReplaceText(const std::string& imagePath, const std::vector<std::string>& edits,
                   const std::string& out, const TextOptions& options);

// find-text and replace-text.
void AddTextCommands(CLI::App& app, Commands& commands);

} // namespace vantrix::cli

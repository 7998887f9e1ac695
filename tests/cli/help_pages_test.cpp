// The command tables of the help pages say what vantrix-cli --help says: every command, and
// each of its options in its row, so that a new command or option cannot be left out.

#include "cli_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vantrix::testing;

// The lines of the section of a --help text that starts with the line heading.
std::vector<std::string> SectionLines(const std::string& help, const std::string& heading) {
    std::vector<std::string> lines;
    std::istringstream in(help);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != ' ')
            inside = line == heading;
        else if (inside && line.size() > 2 && line[2] != ' ')
            lines.push_back(line.substr(2));
    }
    return lines;
}

// Each option line's names ("-o,--output TEXT" gives -o and --output), -h and --help left out.
std::vector<std::vector<std::string>> OptionNames(const std::string& help) {
    std::vector<std::vector<std::string>> options;
    for (const std::string& line : SectionLines(help, "Options:")) {
        std::vector<std::string> names;
        std::istringstream parts(line.substr(0, line.find(' ')));
        for (std::string name; std::getline(parts, name, ',');)
            names.push_back(name);
        if (names.front() != "-h")
            options.push_back(names);
    }
    return options;
}

// The rows of a page's command table (the first table of its command line section): each
// command's name and the text of its first cell.
std::map<std::string, std::string> CommandRows(const std::string& page) {
    std::map<std::string, std::string> rows;
    const std::size_t section = page.find("<h2 id=\"cli\">");
    const std::size_t end = page.find("</table>", section);
    const std::string open = "<tr><td><code>";
    for (std::size_t at = page.find(open, section); at < end; at = page.find(open, at)) {
        at += open.size();
        std::string cell = page.substr(at, page.find("</code>", at) - at);
        std::replace(cell.begin(), cell.end(), '\n', ' ');
        rows[cell.substr(0, cell.find(' '))] = " " + cell + " ";
    }
    return rows;
}

// True when cell shows name as a word of its own ("--fill", not "--fill-range").
bool ShowsOption(const std::string& cell, const std::string& name) {
    for (std::size_t at = cell.find(name); at != std::string::npos; at = cell.find(name, at + 1)) {
        const char before = cell[at - 1];
        const char after = cell[at + name.size()];
        if (std::string(" [(|").find(before) != std::string::npos &&
            std::string(" ])|").find(after) != std::string::npos)
            return true;
    }
    return false;
}

class HelpPagesTest : public CliTest {};

TEST_F(HelpPagesTest, EveryPageTablesEachCommandWithAllItsOptions) {
    const CliRun top = Run({"--help"});
    ASSERT_EQ(top.exitCode, 0);
    std::set<std::string> commands;
    for (const std::string& line : SectionLines(top.out, "Subcommands:"))
        commands.insert(line.substr(0, line.find(' ')));
    ASSERT_GE(commands.size(), 10u) << top.out;

    for (const char* page : {"English", "Chinese"}) {
        const std::map<std::string, std::string> rows = CommandRows(
            ReadText(std::string(VANTRIX_TEST_DATA) + "/../../data/help/" + page + ".html"));
        std::set<std::string> tabled;
        for (const auto& [command, cell] : rows)
            tabled.insert(command);
        EXPECT_EQ(tabled, commands) << page;
        for (const auto& [command, cell] : rows) {
            if (!commands.contains(command))
                continue;
            const CliRun help = Run({command, "--help"});
            for (const std::vector<std::string>& names : OptionNames(help.out)) {
                const bool shown = std::any_of(names.begin(), names.end(), [&](const auto& name) {
                    return ShowsOption(cell, name);
                });
                EXPECT_TRUE(shown) << page << ": " << command << " " << names.back()
                                   << " is not in its row:" << cell;
            }
        }
    }
}

} // namespace

/*
 * Builds what a dialog shows from a number: the number is appended to a key prefix, the key is
 * looked up in the language texts passed in, and a fixed table adds the title number and icon.
 * File-dialog filters take the same lookup and are then rewritten for Qt if they hold a bar. No
 * state is kept between calls.
 */
#include "app/message_catalogue.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace vantrix {
namespace {

struct Row {
    int title; // n of MsgTitle<n>; 0 for a number that shows nothing
    MessageIcon icon;
};

constexpr MessageIcon W = MessageIcon::Warning;
constexpr MessageIcon C = MessageIcon::Critical;
constexpr MessageIcon I = MessageIcon::Information;

// Index 0 stands for message 1. The text of message n is always MsgStr<n>.
constexpr std::array<Row, 39> kCatalogue = {{
    {1, W}, {1, C}, {1, W}, {1, W}, {1, W}, {2, I}, {1, C}, {1, C}, {2, I}, {2, I}, // 1-10
    {1, W}, {1, C}, {2, I}, {0, I}, {5, I}, {2, I}, {1, W}, {2, I}, {1, W}, {2, I}, // 11-20
    {2, I}, {1, W}, {2, I}, {1, W}, {3, W}, {6, W}, {3, W}, {1, C}, {1, C}, {1, C}, // 21-30
    {1, W}, {3, I}, {3, I}, {1, I}, {0, I}, {3, W}, {3, W}, {1, C}, {1, I},         // 31-39
}};

std::string numbered(std::string_view prefix, int n) {
    return std::string(prefix) + std::to_string(n);
}

// "desc|pat;pat|desc|pat" to "desc (pat pat);;desc (pat)".
std::string qtFilterOf(std::string_view classic) {
    std::vector<std::string_view> parts;
    for (std::size_t pos = 0;;) {
        const std::size_t bar = classic.find('|', pos);
        // After the last bar, bar is npos; npos - pos still reaches past the end, so substr takes
        // the whole rest.
        parts.push_back(classic.substr(pos, bar - pos));
        if (bar == std::string_view::npos)
            break;
        pos = bar + 1;
    }
    std::string out;
    // Even parts are descriptions, odd ones their patterns: "Text|*.txt;*.ini|" splits into three
    // parts and gives "Text (*.txt *.ini)". A last description without a partner gets empty
    // patterns.
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        std::string patterns(i + 1 < parts.size() ? parts[i + 1] : std::string_view());
        std::replace(patterns.begin(), patterns.end(), ';', ' ');
        if (parts[i].empty() && patterns.empty())
            continue; // the trailing bar some classic filters end with
        // Testing out instead of i keeps a skipped first pair from leaving a leading separator.
        if (!out.empty())
            out += ";;";
        out += parts[i];
        if (!patterns.empty())
            out += " (" + patterns + ")";
    }
    return out;
}

} // namespace

std::optional<CatalogueMessage> CatalogueMessageFor(int number, const LanguageTexts& texts) {
    if (number < 1 || number > static_cast<int>(kCatalogue.size()))
        return std::nullopt;
    // Message 26 lies at index 25, {6, W}: it takes MsgStr26, MsgTitle6 and the warning icon.
    const Row& row = kCatalogue[static_cast<std::size_t>(number - 1)];
    if (row.title == 0)
        return std::nullopt;
    return CatalogueMessage{texts.text(numbered("MsgStr", number)),
                            texts.text(numbered("MsgTitle", row.title)), row.icon};
}

CatalogueMessage ExitQuestion(const LanguageTexts& texts) {
    return {texts.text(numbered("MsgStr", kExitQuestionNumber)), texts.text("MsgTitle7"),
            MessageIcon::Information};
}

std::string CatalogueFilter(int number, const LanguageTexts& texts) {
    if (number < 1 || number > 7)
        return {};
    const std::string& filter = texts.text(numbered("Filter", number));
    return filter.find('|') == std::string::npos ? filter : qtFilterOf(filter);
}

} // namespace vantrix

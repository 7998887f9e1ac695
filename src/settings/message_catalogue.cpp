/*
 * Turns message numbers, file filters and failures into the words shown to the user, taken from
 * the LanguageTexts passed in. A number becomes a key such as MsgStr7, and an absent message text
 * comes back empty. Filters in the bar-separated form are split, cleaned and rebuilt in Qt's form.
 * Failure texts are built line by line and fall back to a bare value or the English reason, so a
 * failure is described even without a language file.
 */
#include "settings/message_catalogue.h"


#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace vantrix {
namespace {

// One message's title number and icon. Rows 14 and 35 have title 0, for which CatalogueMessageFor
// returns nothing.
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

// The number is written without leading zeros, as the language file's keys have it: "MsgStr" and 7
// give "MsgStr7".
std::string numbered(std::string_view prefix, int n) {
    return std::string(prefix) + std::to_string(n);
}

// The patterns of a classic pair, in Qt's form: separated by spaces, and "*.*" (every file
// where the form comes from) as "*", which here also matches names without a dot.
std::string qtPatternsOf(std::string_view classic) {
    std::string out;
    // A separator at the very end leaves pos equal to the size, which gives one last empty piece;
    // after a piece that runs to the end, pos is size + 1 and the loop stops.
    for (std::size_t pos = 0; pos <= classic.size();) {
        std::size_t end = classic.find_first_of("; ", pos);
        if (end == std::string_view::npos)
            end = classic.size();
        std::string_view pattern = classic.substr(pos, end - pos);
        if (pattern == "*.*")
            pattern = "*";
        // Two separators in a row leave an empty piece between them: "*.bmp; *.gif" splits into
        // "*.bmp", "" and "*.gif" and comes out as "*.bmp *.gif".
        if (!pattern.empty()) {
            if (!out.empty())
                out += ' ';
            out += pattern;
        }
        pos = end + 1;
    }
    return out;
}

// A description that already ends in its patterns, "S-record files (*.s3)", keeps its words
// and shows the real patterns in their place; other descriptions get them appended.
std::string describedFilter(std::string_view description, const std::string& patterns) {
    std::string out(description);
    // Without patterns the description stays as it is, rather than gaining an empty "()".
    if (patterns.empty())
        return out;
    const std::size_t open = out.rfind('(');
    // Only a last bracket holding a wildcard counts as patterns. "Pictures (all)" with "*.bmp"
    // therefore keeps its bracket and becomes "Pictures (all) (*.bmp)".
    if (!out.empty() && out.back() == ')' && open != std::string::npos &&
        out.find_first_of("*?", open) != std::string::npos) {
        out.erase(open);
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
    }
    return out + " (" + patterns + ")";
}

// "desc|pat;pat|desc|pat" to "desc (pat pat);;desc (pat)".
std::string qtFilterOf(std::string_view classic) {
    std::vector<std::string_view> parts;
    for (std::size_t pos = 0;;) {
        const std::size_t bar = classic.find('|', pos);
        // Without a further bar the count is larger than what remains, and substr takes the rest.
        parts.push_back(classic.substr(pos, bar - pos));
        if (bar == std::string_view::npos)
            break;
        pos = bar + 1;
    }
    std::string out;
    // Parts go in pairs of description and patterns; a last description without a partner gets
    // empty patterns. "Tones|*.mid;*.mmf|All|*.*" becomes "Tones (*.mid *.mmf);;All (*)".
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        const std::string patterns =
            qtPatternsOf(i + 1 < parts.size() ? parts[i + 1] : std::string_view());
        if (parts[i].empty() && patterns.empty())
            continue; // the trailing bar some classic filters end with
        // Testing out rather than i keeps a skipped pair from leaving a stray separator.
        if (!out.empty())
            out += ";;";
        out += describedFilter(parts[i], patterns);
    }
    return out;
}

} // namespace

// Names stand in the order of the message numbers, name n at index n - 1, so a new one must go at
// its number's place.
std::string_view MessageName(Message message) {
    static constexpr std::array<std::string_view, 39> kNames = {
        "EmptyInput",        "OperationFailed",        "NoImageOpen",         "TableEmpty",
        "FileInUse",         "ToneTableSaved",         "ToneTableUnreadable", "NoRingtoneSelected",
        "RingtonesExported", "S3FileWritten",          "NoPlanRowTicked",     "ReplacementTooLarge",
        "PatchedInMemory",   "NotAvailable",           "OperationFinished",   "PictureTableSaved",
        "StringsNotWritten", "PicturesExported",       "CheckValues",         "Succeeded",
        "ImageSaved",        "NotForThisImage",        "S3Converted",         "NoS3FileChosen",
        "NothingToAdd",      "TextNotFound",           "NoSearchText",        "EnterStartAddress",
        "EnterEndAddress",   "EndNotAboveStart",       "NoBinaryFileChosen",  "NoFurtherOccurrence",
        "HelpFileMissing",   "NothingChanged",         "SaveBeforeLeaving",   "ValueNotValid",
        "NewTextTooLong",    "PictureTableUnreadable", "ClickRowToShow",
    };
    const int n = static_cast<int>(message);
    if (n >= 1 && n <= static_cast<int>(kNames.size()))
        return kNames[static_cast<std::size_t>(n - 1)];
    // The returned view needs storage that outlives the call. The next unlisted number on the same
    // thread overwrites it, so copy the name to keep it.
    static thread_local std::string other;
    other = "Message" + std::to_string(n);
    return other;
}

// Message 6, for example, uses row 5, {2, I}: the text MsgStr6 under MsgTitle2 with the
// information icon. A text absent from the language still gives a message, only with empty words.
std::optional<CatalogueMessage> CatalogueMessageFor(int number, const LanguageTexts& texts) {
    if (number < 1 || number > static_cast<int>(kCatalogue.size()))
        return std::nullopt;
    const Row& row = kCatalogue[static_cast<std::size_t>(number - 1)];
    if (row.title == 0)
        return std::nullopt;
    return CatalogueMessage{texts.text(numbered("MsgStr", number)),
                            texts.text(numbered("MsgTitle", row.title)), row.icon};
}

// Goes round the table, since no row there uses title 7 and a row with title 0 would give no
// message.
CatalogueMessage ExitQuestion(const LanguageTexts& texts) {
    return {texts.text(numbered("MsgStr", kExitQuestionNumber)), texts.text("MsgTitle7"),
            MessageIcon::Information};
}

std::string CatalogueFilter(int number, const LanguageTexts& texts) {
    if (number < 1 || number > 8)
        return {};
    const std::string& filter = texts.text(numbered("Filter", number));
    // A text without a bar is returned unchanged, which covers both an absent filter and one
    // already in Qt's form.
    return filter.find('|') == std::string::npos ? filter : qtFilterOf(filter);
}

std::string FailureDetails(const Failure& failure, const LanguageTexts& texts) {
    if (!failure)
        return {};
    std::string details;
    // Appends one line, with a line break only between lines. An empty form counts as "%1", so the
    // value itself still shows.
    const auto line = [&](std::string_view key, std::string_view value) {
        const std::string& form = texts.text(key);
        details += (details.empty() ? "" : "\n") +
                   FillPlaceholders(form.empty() ? std::string_view("%1") : form, {value});
    };
    if (!failure.file.empty())
        details = FileDetails(failure.file, texts);
    // Lines count from 1; zero or less adds no line.
    if (failure.line > 0)
        line("FailureLineStr", std::to_string(failure.line));
    // The reason arrives with its own values filled in and goes whole into the %1 of this form.
    line("FailureReasonStr", ReasonText(failure, texts));
    return details;
}

std::string FileDetails(const std::string& file, const LanguageTexts& texts) {
    const std::string& form = texts.text("FailureFileStr");
    return FillPlaceholders(form.empty() ? std::string_view("%1") : form, {file});
}

// The translated and the English text are filled from the same values, so a translation must use
// the placeholder numbers with the same meaning as the English one.
std::string ReasonText(const Failure& failure, const LanguageTexts& texts) {
    const ReasonWords& words = WordsOf(failure.reason);
    const std::string& text = texts.text(words.key);
    return FillPlaceholders(text.empty() ? std::string_view(words.english) : text, failure.values);
}

} // namespace vantrix

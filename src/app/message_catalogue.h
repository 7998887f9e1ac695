#pragma once
// The numbered messages the user sees, and the file-dialog filters. Texts and titles come from
// the current language (section "String"); the icon is fixed per number.

#include "app/language_texts.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace vantrix {

enum class MessageIcon { Warning, Critical, Information };

struct CatalogueMessage {
    std::string text;
    std::string title;
    MessageIcon icon;
};

inline constexpr int kExitQuestionNumber = 35;

// Message number (1..39) in the current language. nullopt, meaning show nothing, for numbers
// outside 1..39, for 14 (no text, title or icon is defined for it) and for 35 (the exit
// question, see ExitQuestion). Texts a language did not supply are empty.
std::optional<CatalogueMessage> CatalogueMessageFor(int number, const LanguageTexts& texts);

// The exit question asked while an ARM image has unsaved patches: text MsgStr35, title
// MsgTitle7, Yes/No/Cancel buttons, information icon.
CatalogueMessage ExitQuestion(const LanguageTexts& texts);

// File-dialog filter n (1..7) as a Qt name filter, e.g.
//   "S-record files (*.s3 *.sre);;All files (*)".
// Language files hold filters in the classic form of description and pattern pairs, all
// separated by '|' (patterns within a pair by ';'), as the shipped ones do:
//   "S-record files (*.s3;*.sre)|*.s3;*.sre|All files (*.*)|*.*"
// which comes out as the example above; a filter without '|' is taken as Qt's form already and
// passes unchanged. Empty for other numbers or an absent key.
std::string CatalogueFilter(int number, const LanguageTexts& texts);

// text with each %1..%9 replaced by the value of that number, in one pass: a value holding a
// '%' is never read again, and a marker without a value (or a text that leaves some value
// out) stays as it is.
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values);

} // namespace vantrix

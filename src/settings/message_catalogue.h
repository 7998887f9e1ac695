#pragma once
// The numbered messages the user sees, and the file-dialog filters. Texts and titles come from
// the current language (section "String"); the icon is fixed per number.

#include "files/failure.h"
#include "settings/language_texts.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace vantrix {

enum class MessageIcon { Warning, Critical, Information };

// The catalogue's messages by name; the value is the number of its texts (MsgStr<n>).
enum class Message : int {
    EmptyInput = 1,
    OperationFailed = 2,
    NoImageOpen = 3,
    TableEmpty = 4,
    FileInUse = 5,
    ToneTableSaved = 6,
    ToneTableUnreadable = 7,
    NoRingtoneSelected = 8,
    RingtonesExported = 9,
    S3FileWritten = 10,
    NoPlanRowTicked = 11,
    ReplacementTooLarge = 12,
    PatchedInMemory = 13,
    NotAvailable = 14,
    OperationFinished = 15,
    PictureTableSaved = 16,
    StringsNotWritten = 17,
    PicturesExported = 18,
    CheckValues = 19,
    Succeeded = 20,
    ImageSaved = 21,
    NotForThisImage = 22,
    S3Converted = 23,
    NoS3FileChosen = 24,
    NothingToAdd = 25,
    TextNotFound = 26,
    NoSearchText = 27,
    EnterStartAddress = 28,
    EnterEndAddress = 29,
    EndNotAboveStart = 30,
    NoBinaryFileChosen = 31,
    NoFurtherOccurrence = 32,
    HelpFileMissing = 33,
    NothingChanged = 34,
    SaveBeforeLeaving = 35,
    ValueNotValid = 36,
    NewTextTooLong = 37,
    PictureTableUnreadable = 38,
    ClickRowToShow = 39,
};

// The enumerator's name ("NoImageOpen"), for test output and logs; "Message<n>" for others.
std::string_view MessageName(Message message);

struct CatalogueMessage {
    std::string text;
    std::string title;
    MessageIcon icon;
};

inline constexpr int kExitQuestionNumber = static_cast<int>(Message::SaveBeforeLeaving);

// Message number (1..39) in the current language. nullopt, meaning show nothing, for numbers
// outside 1..39, for 14 (no text, title or icon is defined for it) and for 35 (the exit
// question, see ExitQuestion). Texts a language did not supply are empty.
std::optional<CatalogueMessage> CatalogueMessageFor(int number, const LanguageTexts& texts);
inline std::optional<CatalogueMessage> CatalogueMessageFor(Message message,
                                                           const LanguageTexts& texts) {
    return CatalogueMessageFor(static_cast<int>(message), texts);
}

// The exit question asked while an ARM image has unsaved patches: text MsgStr35, title
// MsgTitle7, Yes/No/Cancel buttons, information icon.
CatalogueMessage ExitQuestion(const LanguageTexts& texts);

// File-dialog filter n (1..8) as a Qt name filter, e.g.
//   "S-record files (*.s3 *.sre);;All files (*)".
// Language files hold filters in the classic form of description and pattern pairs, all
// separated by '|' (patterns within a pair by ';'), as the shipped ones do:
//   "S-record files (*.s3;*.sre)|*.s3;*.sre|All files (*.*)|*.*"
// which comes out as the example above; a filter without '|' is taken as Qt's form already and
// passes unchanged. Empty for other numbers or an absent key.
std::string CatalogueFilter(int number, const LanguageTexts& texts);

// "File: %1" (FailureFileStr) for file: the line of a box that names the file an operation
// wrote.
std::string FileDetails(const std::string& file, const LanguageTexts& texts);

// The failure's reason in the language's words (section "Reason") with its values filled in;
// the English words where the language has no text for it.
std::string ReasonText(const Failure& failure, const LanguageTexts& texts);

// What failed, in the language's words, one line each: "File: %1" (FailureFileStr), "Line: %1"
// (FailureLineStr) where there is one, and "Reason: %1" (FailureReasonStr) holding the reason's
// text of section "Reason" with its values. A reason without a text in the language falls back
// to its English words, so a box never hides what happened. Empty for no failure.
std::string FailureDetails(const Failure& failure, const LanguageTexts& texts);

} // namespace vantrix

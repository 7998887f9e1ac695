#pragma once
// The rows of the string replacement list and the bytes each row writes. A row holds its cells
// as the list shows them; the outputs read the numbers back from those texts. Every check that
// needs no file name is here, so that the window runs it before its save dialog and the
// command line before it writes.

#include "files/failure.h"
#include "image/image_source.h"
#include "image/replacements.h"
#include "strings/string_search.h"
#include "text/code_page.h"
#include "text/text_encoding.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix {

struct StringRow {
    std::string start;   // 8 hex digits
    std::string end;     // 8 hex digits, the last byte before the zero
    std::string newText; // already padded with spaces to the size
    std::string size;    // as SizeText gives it ("3", "2.5")
};

// text followed by spaces up to the size rounded half to even, in characters; unchanged when
// it is that long already.
std::string PadNewText(std::string_view text, std::string_view sizeText);

// The row the add button makes from the found string and the typed new text.
StringRow MakeStringRow(const FoundString& found, TextEncoding encoding, std::string_view typed);

// How messages name the string of size bytes at start that is to take newText:
//   string at 0x0001001A "Settings" → "Options"
// its present text as image holds it in encoding (left out when it lies outside the image)
// and the new text without its padding, each cut short with "…" when long.
std::string StringLabel(std::int64_t start, std::int64_t size, std::string_view newText,
                        ImageSource& image, TextEncoding encoding, const CodePage& codePage);

// The row the add button makes, once found can take the typed text in the encoding it was
// found in; else the failure that says why: StringOddLength (a handset string of an odd byte
// count, which no text fills) or StringTextTooLong.
struct RowToAdd {
    Failure failure;
    StringRow row;
};
RowToAdd MakeRowToAdd(const FoundString& found, TextEncoding encoding, std::string_view typed,
                      ImageSource& image, const CodePage& codePage, const std::string& imagePath);
RowToAdd MakeRowToAdd(const FoundString& found, TextEncoding encoding, std::string_view typed,
                      std::span<const std::uint8_t> image, const CodePage& codePage,
                      const std::string& imagePath);

// Where a row starting at start joins rows kept sorted by start: after the rows of the same
// start, so that adding the same string twice keeps the order of adding.
std::size_t RowInsertIndex(const std::vector<std::string>& starts, std::string_view start);

struct PreparedRow {
    Failure failure;         // none when the row can be written
    Replacement replacement; // the string's start and exactly its bytes, labelled
};

// The bytes that replace the row's string (end - start + 1 of them), new text encoded in the
// output encoding; only padding spaces may be cut off. The label quotes the string in the
// encoding its size cell tells it was found in. Failures: StringTextTooLong,
// StringTextTooShort (the encoding is not the one the string was found in), or
// ReplacementOutsideImage for cells that name no range.
PreparedRow PrepareReplacement(const StringRow& row, TextEncoding encoding,
                               const CodePage& codePage, ImageSource& image,
                               const std::string& imagePath);

// PrepareReplacement past the label, which the row was given when it was checked: for an
// output that makes each row's bytes again when it writes it. imageLength is the image's.
PreparedRow PrepareReplacement(const StringRow& row, TextEncoding encoding,
                               const CodePage& codePage, std::int64_t imageLength,
                               std::string label, const std::string& imagePath);

struct PreparedRows {
    Failure failure;                       // none when every row can be written
    std::optional<std::size_t> refused;    // the row the failure is about, when one is
    std::vector<Replacement> replacements; // one per row, in row order, when all can be written
};

// Every check of an output before anything is asked or written: there is a row, every row's
// replacement is prepared, and the strings lie inside the image with no two touching one
// byte (of two, refused is the one later in the list).
PreparedRows PrepareReplacements(std::span<const StringRow> rows, TextEncoding encoding,
                                 const CodePage& codePage, std::span<const std::uint8_t> image,
                                 const std::string& imagePath);

struct CheckedRows {
    Failure failure;                        // none when every row can be written
    std::optional<std::size_t> refused;     // the row the failure is about, when one is
    std::vector<ReplacementExtent> extents; // one per row, in row order, labelled
};

// Every check of PrepareReplacements, keeping where each replacement goes instead of its bytes,
// so that an output can make them one row at a time (PrepareReplacement with the label).
CheckedRows CheckReplacementRows(std::span<const StringRow> rows, TextEncoding encoding,
                                 const CodePage& codePage, ImageSource& image,
                                 const std::string& imagePath);

} // namespace vantrix

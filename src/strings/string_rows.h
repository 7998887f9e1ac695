#pragma once
// The rows of the string replacement list and the bytes each row writes. A row holds its cells
// as the list shows them; the outputs read the numbers back from those texts.

#include "image/replacements.h"
#include "strings/code_page.h"
#include "strings/string_search.h"
#include "strings/text_encoding.h"

#include <cstddef>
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

// Where a row starting at start joins rows kept sorted by start: after the rows of the same
// start, so that adding the same string twice keeps the order of adding.
std::size_t RowInsertIndex(const std::vector<std::string>& starts, std::string_view start);

enum class RowFit {
    Fits,       // the bytes fill the string exactly, or only padding spaces are cut off
    Shorter,    // fewer bytes than the string: its tail would keep old bytes
    DoesNotFit, // longer, and cutting would drop text or split a character
};

struct PreparedRow {
    RowFit fit = RowFit::Fits;
    Replacement replacement; // the string's start and exactly its bytes, when it fits
};

// The bytes that replace the row's string (end - start + 1 of them), new text encoded in the
// output encoding.
PreparedRow PrepareReplacement(const StringRow& row, TextEncoding encoding,
                               const CodePage& codePage);

struct PreparedRows {
    std::vector<Replacement> replacements; // one per row, in row order, when all fit
    std::optional<std::size_t> refused;    // index of the first row that does not fit
    RowFit why = RowFit::Fits;
};

// Every row prepared before anything is written, so that no output applies part of a list.
PreparedRows PrepareReplacements(std::span<const StringRow> rows, TextEncoding encoding,
                                 const CodePage& codePage);

// English words on why a row was refused.
std::string RefusalText(RowFit fit);

} // namespace vantrix

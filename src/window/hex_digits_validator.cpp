/*
 * Strips blanks and a 0x prefix from typed or pasted text, then checks the digits left. It works
 * on copies, so rejected input and its cursor stay untouched.
 */
#include "window/hex_digits_validator.h"

#include <algorithm>

namespace vantrix {

namespace {

bool IsHexDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Removes count characters at from, keeping the cursor on the same character.
void RemoveAt(QString& text, int& cursor, int from, int count) {
    text.remove(from, count);
    // Removing 2 characters at 0 moves a cursor at 5 to 3; one at 1 lies inside the removed part
    // and stops at 0.
    if (cursor > from)
        cursor = std::max(from, cursor - count);
}

} // namespace

HexDigitsValidator::HexDigitsValidator(int maxDigits, QObject* parent)
    : QValidator(parent), maxDigits_(maxDigits) {}

QValidator::State HexDigitsValidator::validate(QString& input, int& pos) const {
    QString text = input;
    int cursor = pos;
    int end = static_cast<int>(text.size());
    while (end > 0 && text[end - 1].isSpace())
        --end;
    RemoveAt(text, cursor, end, static_cast<int>(text.size()) - end);
    int blanks = 0;
    while (blanks < text.size() && text[blanks].isSpace())
        ++blanks;
    RemoveAt(text, cursor, 0, blanks);
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        RemoveAt(text, cursor, 0, 2);
    // The limit counts only what is left: with 8 digits allowed, 0x0040A1F0 passes. Empty text
    // passes too, so the field can be cleared.
    if (text.size() > maxDigits_ || !std::all_of(text.begin(), text.end(), IsHexDigit))
        return Invalid;
    input = text;
    pos = std::min(cursor, static_cast<int>(text.size()));
    return Acceptable;
}

} // namespace vantrix

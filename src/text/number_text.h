#pragma once
// The two number conventions of list cells and computed sizes: rounding to the nearest
// integer with ties to the even neighbour, and the decimal number a text starts with.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrix {

// x rounded to the nearest integer, an exact half to the even neighbour (2.5 -> 2, 3.5 -> 4),
// as std::nearbyint does under the default rounding mode. The caller narrows the result.
double RoundHalfEven(double x);

// The decimal number at the start of text, after leading spaces and tabs: an optional sign,
// digits with an optional fraction, and an optional exponent ("12abc" -> 12, " -2.5" -> -2.5,
// "1e3" -> 1000). 0 when the text does not start with a number.
double LeadingDecimal(std::string_view text);

// A count or size as a table file gives it, read strictly: one to ten decimal digits, nothing
// else (no sign, no space, no fraction), at most 2147483647. nullopt for any other text, so
// that a typo is refused instead of becoming a number.
std::optional<std::int32_t> ParseDecimalNumber(std::string_view text);

} // namespace vantrix

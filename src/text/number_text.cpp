#include "text/number_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace vantrix {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    return i;
}

} // namespace

double RoundHalfEven(double x) {
    // The default rounding mode is to nearest, ties to even; nothing here ever changes it.
    return std::nearbyint(x);
}

double LeadingDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissaStart = i;
    std::size_t end = SkipDigits(text, i);
    bool anyDigit = end > mantissaStart;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, end + 1);
        anyDigit = anyDigit || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!anyDigit) {
        return 0.0;
    }
    // An exponent counts only when digits follow it: "2e" is 2, "2e3" is 2000.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t j = end + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        const std::size_t exponentEnd = SkipDigits(text, j);
        if (exponentEnd > j) {
            end = exponentEnd;
        }
    }
    double value = 0.0; // stays 0 when the number is out of the range of a double
    std::from_chars(text.data() + mantissaStart, text.data() + end, value);
    return negative ? -value : value;
}

std::optional<std::int32_t> ParseDecimalNumber(std::string_view text) {
    if (text.empty() || text.size() > 10 || SkipDigits(text, 0) != text.size()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
    }
    if (value > 0x7FFFFFFF) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace vantrix

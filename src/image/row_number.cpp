/*
 * Formats row numbers through a 16-byte buffer, enough for any 32-bit int.
 */
#include "image/row_number.h"

#include <cstdio>

namespace vantrix {

std::string FormatRowNumber(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

} // namespace vantrix

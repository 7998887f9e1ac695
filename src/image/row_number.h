#pragma once
// Conventions of every list the tabs show: rows are numbered from "001", and row indices are
// 16-bit, so a list holds at most 32767 rows.

#include <string>

namespace vantrix {

inline constexpr int kMaxListRows = 32767;

// number in decimal, zero-padded to at least three digits: 1 -> "001", 1000 -> "1000".
std::string FormatRowNumber(int number);

} // namespace vantrix

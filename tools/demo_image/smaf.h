#pragma once
// Synthetic SMAF ringtones: a valid file header and chunk structure around a pattern body.
// The workbench's scan needs only the "MMMD" magic and the big-endian length after it
// (the file's size minus 8).

#include <cstdint>
#include <vector>

namespace vantrix::demo {

// The smallest file that holds the header, a contents-info chunk and a track chunk.
inline constexpr std::uint32_t kSmafMinSize = 29;

// A SMAF file of exactly size bytes; seed varies the body between tones. Two neighbouring
// body bytes always differ, so the body never holds the magic. Throws std::invalid_argument
// below kSmafMinSize.
std::vector<std::uint8_t> MakeSmaf(std::uint32_t size, std::uint8_t seed);

} // namespace vantrix::demo

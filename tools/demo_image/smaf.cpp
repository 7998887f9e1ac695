/*
 * Builds a SMAF file front to back in one vector: file header, contents chunk, then a track chunk
 * filled up to the requested size.
 */
#include "smaf.h"

#include <stdexcept>

namespace vantrix::demo {

namespace {

// The array of 5 is four characters plus the terminating zero, which is left out.
void appendTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

void appendBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

} // namespace

std::vector<std::uint8_t> MakeSmaf(std::uint32_t size, std::uint8_t seed) {
    if (size < kSmafMinSize) {
        throw std::invalid_argument("a SMAF file needs at least 29 bytes");
    }
    std::vector<std::uint8_t> out;
    out.reserve(size);
    appendTag(out, "MMMD");
    // Both lengths exclude their own 8-byte tag and length: 2304 bytes give 2296 here and 2275 for
    // the track.
    appendBigEndian32(out, size - 8);
    appendTag(out, "CNTI"); // contents info: class, type, code type, status, counts
    appendBigEndian32(out, 5);
    out.insert(out.end(), {0x00, 0x01, 0x00, 0x00, 0x00});
    appendTag(out, "MTR\x01"); // score track 1 fills the rest of the file
    appendBigEndian32(out, size - kSmafMinSize);
    for (std::uint32_t i = 0; out.size() < size; ++i) {
        // The remainder keeps body bytes within 0x20..0x7E. At the minimum size the loop adds
        // nothing.
        out.push_back(static_cast<std::uint8_t>(0x20 + (seed * 13U + i * 5U) % 0x5F));
    }
    return out;
}

} // namespace vantrix::demo

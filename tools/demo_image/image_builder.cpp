/*
 * Collects content into an erased image and records what lies where. A placement is checked
 * against the image size and the earlier regions before a byte is copied, so a refused one changes
 * nothing.
 */
#include "image_builder.h"

#include <algorithm>
#include <stdexcept>

namespace vantrix::demo {

ImageBuilder::ImageBuilder(std::uint32_t size, std::uint8_t erased) : bytes_(size, erased) {}

void ImageBuilder::place(std::uint32_t offset, std::span<const std::uint8_t> bytes,
                         std::string what) {
    // In 32 bits, 0xFFFFFFF0 + 0x20 would wrap to 0x10 and pass the check.
    const std::uint64_t end = std::uint64_t{offset} + bytes.size();
    if (end > bytes_.size()) {
        throw std::logic_error(what + " reaches past the end of the image");
    }
    for (const Region& r : regions_) {
        // Ranges are half-open: 4 to 8 and 8 to 16 touch without overlapping.
        if (offset < std::uint64_t{r.offset} + r.length && r.offset < end) {
            throw std::logic_error(what + " overlaps " + r.what);
        }
    }
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + offset);
    regions_.push_back({offset, static_cast<std::uint32_t>(bytes.size()), std::move(what)});
}

std::vector<Region> ImageBuilder::regions() const {
    std::vector<Region> sorted = regions_;
    std::sort(sorted.begin(), sorted.end(),
              [](const Region& a, const Region& b) { return a.offset < b.offset; });
    return sorted;
}

} // namespace vantrix::demo

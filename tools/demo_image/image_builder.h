#pragma once
// A flash image under construction: erased (0xFF) bytes into which the content is placed
// at fixed offsets. It refuses content that would overlap other content or leave the image,
// so that a slip in the layout fails the build instead of corrupting a picture or a tone.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantrix::demo {

struct Region {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    std::string what; // UTF-8 description for the layout listing
};

class ImageBuilder {
public:
    explicit ImageBuilder(std::uint32_t size, std::uint8_t erased = 0xFF);

    // Copies bytes to offset. Throws std::logic_error when they overlap a placed region or
    // reach past the end of the image.
    void place(std::uint32_t offset, std::span<const std::uint8_t> bytes, std::string what);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // In ascending offset order.
    std::vector<Region> regions() const;

private:
    std::vector<std::uint8_t> bytes_;
    std::vector<Region> regions_;
};

} // namespace vantrix::demo

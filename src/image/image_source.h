#pragma once
// The bytes of an image wherever they are: the image in memory (the window's), or its file
// read a piece at a time (vantrix-cli's; see image_file_pieces.h). The searches take either,
// so the window and the command line run the same code.

#include "files/failure.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace vantrix {

class ImageSource {
public:
    virtual ~ImageSource() = default;

    virtual std::int64_t length() const = 0;

    // The bytes from offset on: at least min(want, length() - offset) of them, often more (up
    // to the end of what is at hand). Valid until the next call. Empty for an offset outside
    // the image and once failure() is set.
    virtual std::span<const std::uint8_t> bytesAt(std::int64_t offset, std::size_t want) = 0;

    // Why bytes stopped coming before the end (the file cannot be read, or changed its
    // length while it was read); none while all is well.
    virtual const Failure& failure() const = 0;
};

// An image held whole in memory: every call gives all of it from offset on.
class ImageInMemory final : public ImageSource {
public:
    explicit ImageInMemory(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::int64_t length() const override { return static_cast<std::int64_t>(bytes_.size()); }
    std::span<const std::uint8_t> bytesAt(std::int64_t offset, std::size_t) override {
        if (offset < 0 || offset >= length())
            return {};
        return bytes_.subspan(static_cast<std::size_t>(offset));
    }
    const Failure& failure() const override { return none_; }

private:
    std::span<const std::uint8_t> bytes_;
    Failure none_;
};

} // namespace vantrix

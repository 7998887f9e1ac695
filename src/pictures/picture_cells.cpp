/*
 * Turns the text cells of a picture row into checked numbers. A cell is parsed to a double, then
 * RoundedTo brings it into its integer type or gives nullopt. ReadPictureLayout fails as a whole
 * if the start, frame bytes or size fails, while a bad depth only becomes 0.
 */
#include "pictures/picture_cells.h"

#include "text/hex_text.h"
#include "text/number_text.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace vantrix {

template <typename T> std::optional<T> RoundedTo(double x) {
    // Rounding comes before the range check: 32767.5 rounds to 32768 and is refused for 16 bits.
    // The negated test also catches NaN, for which every comparison is false.
    const double rounded = RoundHalfEven(x);
    if (!(rounded >= static_cast<double>(std::numeric_limits<T>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<T>::max())))
        return std::nullopt;
    return static_cast<T>(rounded);
}

// The template body is only in this file, so each type used elsewhere needs its line here.
template std::optional<std::int16_t> RoundedTo<std::int16_t>(double);
template std::optional<std::int32_t> RoundedTo<std::int32_t>(double);

namespace {

struct SizeParts {
    double width = 0;
    double height = 0;
};

// The two numbers of "width*height"; nullopt without a "*". Text after a second "*" is ignored.
std::optional<SizeParts> SplitSize(std::string_view size) {
    const std::size_t star = size.find('*');
    if (star == std::string_view::npos)
        return std::nullopt;
    std::string_view height = size.substr(star + 1);
    // "64*96*2" gives height "96"; without a second star the whole rest is kept.
    height = height.substr(0, height.find('*'));
    return SizeParts{LeadingDecimal(size.substr(0, star)), LeadingDecimal(height)};
}

std::int16_t DepthOf(const std::string& depth) {
    return RoundedTo<std::int16_t>(LeadingDecimal(depth)).value_or(0);
}

} // namespace

std::optional<std::int32_t> StartOffsetOf(const PictureRow& row) {
    return ParseHexNumber(row.start);
}

std::optional<PictureLayout> ReadPictureLayout(const PictureRow& row) {
    const std::optional<std::int32_t> start = StartOffsetOf(row);
    const std::optional<std::int32_t> frameBytes =
        RoundedTo<std::int32_t>(LeadingDecimal(row.frameBytes));
    const std::optional<SizeParts> size = SplitSize(row.size);
    if (!start || !frameBytes || !size)
        return std::nullopt;
    const std::optional<std::int32_t> width = RoundedTo<std::int32_t>(size->width);
    const std::optional<std::int32_t> height = RoundedTo<std::int32_t>(size->height);
    if (!width || !height)
        return std::nullopt;
    return PictureLayout{*start, *frameBytes, *width, *height, DepthOf(row.depth)};
}

double FrameCountOf(const PictureRow& row) {
    return LeadingDecimal(row.frames);
}

std::optional<std::int32_t> ComputedFrameBytes(const std::string& size, const std::string& depth) {
    const std::optional<SizeParts> parts = SplitSize(size);
    if (!parts)
        return std::nullopt;
    // Only the product is rounded, not the parts: 5 * 3 * 4 / 8 = 7.5 gives 8.
    return RoundedTo<std::int32_t>(parts->width * parts->height * LeadingDecimal(depth) / 8.0);
}

} // namespace vantrix

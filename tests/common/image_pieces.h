#pragma once
// An image written to a file and opened to be read in pieces of the size a test chooses, so
// that bytes can be put across piece boundaries.

#include "common/temp_folder.h"
#include "image/image_file_pieces.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vantrix::testing {

inline std::unique_ptr<ImageFilePieces> OpenPieces(const TempFolder& folder,
                                                   std::span<const std::uint8_t> bytes,
                                                   std::size_t pieceBytes,
                                                   const std::string& name = "image.bin") {
    const std::string path = folder.Write(
        name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return ImageFilePieces::Open(path, pieceBytes).image;
}

} // namespace vantrix::testing

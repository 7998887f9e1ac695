// Arbitrary bytes as an image whose strings are replaced: finding the string at an offset taken
// from the input, checking a new text (also from the input) against it in both forms, quoting
// it in messages and preparing the rows of an output must survive all of them.

#include "strings/string_rows.h"
#include "text/hex_text.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrix;
    const std::span<const std::uint8_t> image(data, size);
    const CodePage gbk;
    const std::string text(reinterpret_cast<const char*>(data), size < 12 ? size : 12);
    const std::int32_t start = size > 0 ? data[0] % static_cast<std::int32_t>(size) : 0;
    std::vector<StringRow> rows;
    for (const TextEncoding encoding : {TextEncoding::Handset, TextEncoding::SingleByte}) {
        const StringAtOffset string = StringAt(image, start, "fuzz.bin");
        if (string.failure)
            continue;
        RowToAdd added = MakeRowToAdd(string.found, encoding, text, image, gbk, "fuzz.bin");
        if (!added.failure)
            rows.push_back(std::move(added.row));
        // Whatever the cells say, also a range that runs past the image.
        rows.push_back({HexPad(static_cast<std::uint32_t>(start), 8),
                        HexPad(static_cast<std::uint32_t>(start + string.found.length + 3), 8),
                        text, "1.5"});
    }
    for (const TextEncoding encoding : {TextEncoding::Handset, TextEncoding::SingleByte})
        PrepareReplacements(rows, encoding, gbk, image, "fuzz.bin");
    return 0;
}

// Arbitrary bytes as a picture table file: parsing with and without computed sizes must
// neither crash nor yield rows that do not save and read back to the same cells; each parsed
// row's cells feed the number readings and the frame drawing, whose sizes stay bounded.

#include "pictures/picture_cells.h"
#include "pictures/picture_frame.h"
#include "pictures/picture_table.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrix;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CodePage gbk;
    const std::uint8_t image[64] = {};
    for (const bool computeSize : {false, true}) {
        const PictureTableLoad load = ParsePictureTable(bytes, computeSize, gbk, "fuzz.txt");
        if (!load.ok() && !load.rows.empty())
            std::abort();
        for (const PictureRow& row : load.rows) {
            // Keep the drawing small: only the table's own small sizes are drawn.
            const std::optional<PictureLayout> layout = ReadPictureLayout(row);
            if (layout && layout->width <= 64 && layout->height <= 64) {
                const FrameDrawing drawing = DrawFrame(image, *layout, -1, {});
                if (drawing.status == FrameStatus::Drawn && drawing.bmp.size() < 54)
                    std::abort();
            }
        }
        // A table that read without computing sizes saves and reads back to the same cells
        // (the start in its written form), unless a text has no GBK code.
        std::string saved;
        if (!computeSize && !FormatPictureTable(load.rows, {"F", "B", "S", "D"}, "", gbk, saved)) {
            const PictureTableLoad back = ParsePictureTable(saved, false, gbk, "again.txt");
            if (!back.ok() || back.rows.size() != load.rows.size())
                std::abort();
            for (std::size_t i = 0; i < back.rows.size(); ++i) {
                PictureRow expected = load.rows[i];
                expected.start = back.rows[i].start;
                if (back.rows[i] != expected ||
                    StartOffsetOf(back.rows[i]) != StartOffsetOf(load.rows[i]))
                    std::abort();
            }
        }
    }
    return 0;
}

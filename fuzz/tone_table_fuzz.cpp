// Arbitrary bytes as a tone table file: reading must neither crash nor list more rows than a
// table holds, a failure must say where, and the rows read, once their numbers are plain, must
// survive being written and read again, notes exactly.

#include "image/row_number.h"
#include "ringtones/tone_table_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrix;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ToneTableRead read = ParseToneTable(CodePage().toUtf8(bytes), "fuzz.txt");
    if (read.rows.size() > static_cast<std::size_t>(kMaxListRows))
        std::abort();
    if (read.failure && (read.failure.file != "fuzz.txt" || read.failure.line < 1))
        std::abort();
    if (read.failure)
        return 0;

    // Rows whose number holds no space or tab come back exactly, whatever the notes hold: the
    // other cells read strictly (so they hold neither), and the separators are found whatever
    // the note holds.
    std::vector<ToneRow> rows = read.rows;
    for (ToneRow& row : rows)
        std::erase_if(row.number, [](char c) { return std::strchr(" \t", c) != nullptr; });
    const ToneTableRead again = ParseToneTable(ToneTableText(rows, "Size of it"), "again.txt");
    if (again.failure || again.rows != rows)
        std::abort();
    return 0;
}

// Arbitrary bytes as a tone table file: reading must neither crash nor list more rows than a
// table holds, a failure must say where, and the rows read, once their cells are plain, must
// survive being written and read again.

#include "image/path_text.h"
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
    if (!read.ok && read.error.rfind("fuzz.txt: line ", 0) != 0)
        std::abort();
    if (!read.ok)
        return 0;

    // Rows whose first four cells hold no space or tab, with any one-line note, come back
    // exactly: the separators are found whatever the note holds.
    std::vector<ToneRow> rows = read.rows;
    const auto strip = [](std::string& cell, const char* drop) {
        std::erase_if(cell, [drop](char c) { return std::strchr(drop, c) != nullptr; });
    };
    for (ToneRow& row : rows) {
        for (std::string* cell : {&row.number, &row.start, &row.end, &row.size})
            strip(*cell, " \t\r\n");
        strip(row.note, "\t\r\n");
        row.note = Del_TAb(row.note);
    }
    const ToneTableRead again = ParseToneTable(ToneTableText(rows, "Size of it"), "again.txt");
    if (!again.ok || again.rows != rows)
        std::abort();
    return 0;
}

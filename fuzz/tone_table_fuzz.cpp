// Arbitrary bytes as a tone table file: reading must neither crash nor list more rows than a
// table holds, a failure must say where, and rows read from a clean file must survive being
// written and read again.

#include "image/row_number.h"
#include "ringtones/tone_table_file.h"

#include <cstdint>
#include <cstdlib>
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

    // Cells that hold a separator of their own, or spaces at an end (which reading trims),
    // cannot come back the same; all others must.
    const auto clean = [](const std::string& cell) {
        return cell.find("  ") == std::string::npos && cell.find(" : ") == std::string::npos &&
               cell.find(" - ") == std::string::npos && cell.find(": ") == std::string::npos &&
               cell.find_first_of("\r\n") == std::string::npos &&
               (cell.empty() || (cell.front() != ' ' && cell.back() != ' '));
    };
    for (const ToneRow& row : read.rows) {
        for (const std::string* cell : {&row.number, &row.start, &row.end, &row.size, &row.note})
            if (!clean(*cell))
                return 0;
    }
    const ToneTableRead again = ParseToneTable(ToneTableText(read.rows, "Size"), "again.txt");
    if (!again.ok || again.rows != read.rows)
        std::abort();
    return 0;
}

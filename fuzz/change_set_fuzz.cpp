// Arbitrary bytes as a change set file: reading must neither crash nor hold more bytes than
// the file gives, a failure must say where, and a set read must be one that every writer takes
// and that reads back the same.

#include "changes/change_set_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrix;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ChangeSetRead read = ParseChangeSet(text, "fuzz.txt");
    if (read.failure) {
        if (read.failure.file != "fuzz.txt" || read.failure.line < 1 || !read.set.changes.empty())
            std::abort();
        return 0;
    }
    // Each byte of a change stands twice in the file, as two digits and a separator.
    std::size_t held = 0;
    for (const Change& change : read.set.changes)
        held += change.originalBytes.size() + change.newBytes.size();
    if (3 * held > size + 2 * read.set.changes.size())
        std::abort();
    if (CheckChanges(read.set.changes, read.set.imageLength, "fuzz.txt"))
        std::abort();
    const ChangeSetRead again = ParseChangeSet(ChangeSetText(read.set), "again.txt");
    if (again.failure || !(again.set == read.set))
        std::abort();
    return 0;
}

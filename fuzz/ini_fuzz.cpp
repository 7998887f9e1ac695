// Arbitrary bytes as an ini file: parsing, reading a few keys, and a write on a temporary copy
// must neither crash nor lose the structure of what was written.

#include "settings/ini_file.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::string& temporaryIni() {
    static const std::string path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantrix-ini-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern + "/fuzz.ini";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrix;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CodePage gbk;

    IniDocument doc = IniDocument::parse(bytes, gbk);
    for (const char* key : {"Language", "mmf File Path", "MsgStr1"}) {
        const auto value = doc.get("File Path", key);
        if (value && value->size() > 3 * kIniValueLimit)
            std::abort(); // at most 255 code-page bytes, each at most three UTF-8 bytes
    }
    // A value set is read back as set (it is short and ASCII, so no cut applies).
    if (doc.set("Fuzz", "Key", "value") && doc.get("fuzz", "KEY") != "value")
        std::abort();
    const IniDocument again = IniDocument::parse(doc.serialize(), gbk);
    if (again.get("Fuzz", "Key") != "value")
        std::abort();

    const std::string& path = temporaryIni();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ReadIni(path, gbk, "Language", "Language");
    ReadIni(path, gbk, "String", "MsgStr38", "x");
    if (!WriteIni(path, gbk, "File Path", "Ring Save Path", "/tmp/a b"))
        std::abort();
    if (ReadIni(path, gbk, "file path", "ring save path") != "/tmp/a b")
        std::abort();
    return 0;
}

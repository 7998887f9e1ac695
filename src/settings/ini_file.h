#pragma once
// Our own small ini reader and writer (settings file and language files).
//
// Rules, kept from the classic private-profile functions:
// - "[section]" lines open sections; "key=value" lines hold values. Section and key names are
//   compared without regard to ASCII letter case; spaces and tabs around names and values do
//   not count. The first matching section and the first matching key in it win.
// - A value is read through a 256-byte buffer: at most 255 bytes of the file's code page, and
//   only up to a zero byte. A cut that would end inside a double-byte character drops that
//   character's incomplete lead byte(s) instead of handing back a broken character; nothing
//   else is dropped. One pair of double quotes around a whole value is removed.
// - A UTF-8 byte-order mark at the start of the file is passed over and written back.
// - A section line's name ends at its first ']' that is not the trail byte of a double-byte
//   character.
// - Setting an existing key rewrites its line in place; a missing key is added after the last
//   non-blank line of its section; a missing section is added at the end of the file. Every
//   other line (comments, blank lines, lines without '=', unknown sections) is kept as it is.
//   Lines are written with CR LF ends.
// - Files above kMaxIniFileSize are not read: they read as absent and are never rewritten, so
//   nothing is lost by a cut. Writes go through the output helper (a temporary file renamed
//   over the old one, through a symbolic link to its target), so a crash never leaves half a
//   file.

#include "text/code_page.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrix {

inline constexpr std::size_t kIniValueLimit = 255;
inline constexpr std::size_t kMaxIniFileSize = 1024 * 1024;

class IniDocument {
public:
    explicit IniDocument(CodePage codePage = CodePage()) : codePage_(std::move(codePage)) {}

    // Splits file bytes into lines (LF, CR LF or a lone CR end a line). Never fails.
    static IniDocument parse(std::string_view bytes, CodePage codePage = CodePage());
    // The file bytes: every line followed by CR LF.
    std::string serialize() const;

    // The value (UTF-8) as read through the 255-byte limit; nullopt when the section or key is
    // missing (or cannot be written in the code page). A present empty value gives "".
    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    // Sets a value by the rules above; false (and nothing changed) when the section, key or
    // value has no form in the code page, or a name holds a character that would break the
    // line structure (CR, LF, '=' in a key, ']' in a section).
    bool set(std::string_view section, std::string_view key, std::string_view value);

    const CodePage& codePage() const { return codePage_; }

private:
    struct Location {
        std::size_t sectionLine;          // index of the "[section]" line, or npos
        std::optional<std::size_t> value; // index of the key's line
        std::size_t sectionEnd;           // index after the last non-blank line of the section
    };
    Location locate(std::string_view sectionBytes, std::string_view keyBytes) const;

    CodePage codePage_;
    std::vector<std::string> lines_; // raw code-page bytes, no line ends
    bool byteOrderMark_ = false;     // the file starts with a UTF-8 byte-order mark, kept
};

enum class IniLoad { Loaded, Missing, Unreadable };

// Loads an ini file. A missing file gives an empty document; a file that exists but cannot be
// read, or is larger than kMaxIniFileSize, is Unreadable (and doc is left empty).
IniLoad LoadIni(const std::string& iniPath, const CodePage& codePage, IniDocument& doc);
// Writes the document through a temporary file and a rename. False, quietly, when the file or
// its folder is read-only or any step fails; the old file then stays as it was.
bool SaveIni(const std::string& iniPath, const IniDocument& doc);

struct IniKey {
    std::string_view section;
    std::string_view key;
};

// Reads many keys from one load, in order, with ReadIni's rule: a key missing or empty reads
// as def and is set to def in the file, which is written once at the end if anything was added.
std::vector<std::string> ReadIniKeys(const std::string& iniPath, const CodePage& codePage,
                                     std::span<const IniKey> keys, std::string_view def = "");

// One value. When the key is missing or empty (or the file is missing or unreadable), def is
// written back under section and key and def is returned.
std::string ReadIni(const std::string& iniPath, const CodePage& codePage, std::string_view section,
                    std::string_view key, std::string_view def = "");
// Writes one value, creating the file, section or key as needed. False when it could not.
bool WriteIni(const std::string& iniPath, const CodePage& codePage, std::string_view section,
              std::string_view key, std::string_view value);

} // namespace vantrix

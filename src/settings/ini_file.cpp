/*
 * Reads and edits ini files as a list of raw code-page lines, so that untouched lines keep their
 * bytes. LoadIni fills an IniDocument through parse, get and set find their line through locate,
 * and SaveIni writes the serialized result. Names and values cross between UTF-8 and the code page
 * inside get and set, while the helpers above them work on file bytes. The free functions at the
 * end load the file anew on each call, so no document is shared between calls.
 */
#include "settings/ini_file.h"

#include "files/native_path.h"
#include "files/output_file.h"
#include "files/regular_file.h"
#include "text/ascii_case.h"

#include <filesystem>
#include <system_error>

namespace vantrix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBlanks = " \t";

// Returns a view into s, so the result lives no longer than the text it was given. A blank line
// gives an empty view.
std::string_view trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The first ']' of text that is a character of its own, not the trail byte of a double-byte
// character (GBK trail bytes include 0x5D); npos when there is none.
std::size_t closingBracket(std::string_view text, const CodePage& codePage) {
    for (std::size_t at = text.find(']'); at != std::string_view::npos;
         at = text.find(']', at + 1)) {
        // A bracket counts when the bytes before it form whole characters. After a lone GBK lead
        // byte 0x81 the complete length is 0, not 1, so the 0x5D that follows is passed over.
        if (codePage.completePrefixLength(text.substr(0, at)) == at)
            return at;
    }
    return std::string_view::npos;
}

// The section name of a "[name]" line, or nullopt for any other line.
std::optional<std::string_view> sectionOf(std::string_view line, const CodePage& codePage) {
    const std::string_view t = trim(line);
    if (t.empty() || t.front() != '[')
        return std::nullopt;
    // The search starts after the '[', so close is also the length of the name: "[Main] x" gives 4
    // and the name "Main". Text after the bracket is ignored.
    const std::size_t close = closingBracket(t.substr(1), codePage);
    if (close == std::string_view::npos)
        return std::nullopt;
    return trim(t.substr(1, close));
}

bool isComment(std::string_view line) {
    const std::string_view t = trim(line);
    return !t.empty() && t.front() == ';';
}

// The key of a "key=value" line; nullopt for lines without '=' and comments.
std::optional<std::string_view> keyOf(std::string_view line) {
    // Tested before looking for '=', or ";a=b" would count as a key.
    if (isComment(line))
        return std::nullopt;
    // The first '=' divides the line: "a=b=c" has the key "a" and the value "b=c".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return trim(line.substr(0, eq));
}

// The value of a "key=value" line; one pair of double quotes around all of it is dropped.
std::string_view valueOf(std::string_view line) {
    // Relies on keyOf having accepted the line, so an '=' is present.
    const std::string_view value = trim(line.substr(line.find('=') + 1));
    // The length test keeps a single '"' from being taken as both the opening and the closing
    // quote.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

bool holdsLineEnd(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Judges by the permission bits: read-only means that neither owner, group nor others may write.
// When the status cannot be read the answer is false, which leaves the decision to the write
// itself.
bool isReadOnly(const fs::path& p) {
    std::error_code ec;
    const fs::perms perms = fs::status(p, ec).permissions();
    if (ec)
        return false;
    constexpr fs::perms anyWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (perms & anyWrite) == fs::perms::none;
}

} // namespace

IniDocument IniDocument::parse(std::string_view bytes, CodePage codePage) {
    IniDocument doc(std::move(codePage));
    // Left in place, the mark would stand before the '[' of a first section line and hide that
    // section.
    if (bytes.starts_with(kUtf8ByteOrderMark)) {
        doc.byteOrderMark_ = true;
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    }
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            doc.lines_.emplace_back(bytes.substr(start));
            break;
        }
        doc.lines_.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
        // CR LF counts as one end; otherwise each such line would be followed by an extra blank
        // one.
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return doc;
}

// The last line gets a line end too, even if the file had none, and lone CR or LF ends become CR
// LF.
std::string IniDocument::serialize() const {
    std::string out(byteOrderMark_ ? kUtf8ByteOrderMark : std::string_view());
    for (const std::string& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

IniDocument::Location IniDocument::locate(std::string_view sectionBytes,
                                          std::string_view keyBytes) const {
    // This result stands when the section is missing: no section line, no value.
    Location where{std::string::npos, std::nullopt, lines_.size()};
    std::size_t i = 0;
    for (; i < lines_.size(); ++i) {
        const auto name = sectionOf(lines_[i], codePage_);
        if (name && EqualsIgnoringAsciiCase(*name, sectionBytes))
            break;
    }
    if (i == lines_.size())
        return where;
    where.sectionLine = i;
    where.sectionEnd = i + 1;
    for (++i; i < lines_.size() && !sectionOf(lines_[i], codePage_); ++i) {
        if (!trim(lines_[i]).empty())
            where.sectionEnd = i + 1;
        const auto key = keyOf(lines_[i]);
        // Once a value line is found, later duplicates of the key are passed over.
        if (!where.value && key && EqualsIgnoringAsciiCase(*key, keyBytes))
            where.value = i;
    }
    return where;
}

std::optional<std::string> IniDocument::get(std::string_view section, std::string_view key) const {
    // The lines are raw code-page bytes, so the names are converted before comparing. A name with
    // no form in the code page cannot be in the file.
    const auto sectionBytes = codePage_.fromUtf8(section);
    const auto keyBytes = codePage_.fromUtf8(key);
    if (!sectionBytes || !keyBytes)
        return std::nullopt;
    const Location where = locate(*sectionBytes, *keyBytes);
    if (!where.value)
        return std::nullopt;
    std::string_view value = valueOf(lines_[*where.value]);
    // The zero byte and the limit apply after the quotes are gone, so the quotes do not use up any
    // of the 255 bytes.
    value = value.substr(0, value.find('\0'));
    if (value.size() > kIniValueLimit) {
        // Only a cut drops the lead byte it leaves behind; an odd byte the file holds itself
        // is read (as U+FFFD) and stays in the file.
        value = value.substr(0, kIniValueLimit);
        // If byte 255 of a longer value is the lead of a double-byte character, 254 bytes remain.
        value = value.substr(0, codePage_.completePrefixLength(value));
    }
    return codePage_.toUtf8(value);
}

bool IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    const auto sectionBytes = codePage_.fromUtf8(trim(section));
    const auto keyBytes = codePage_.fromUtf8(trim(key));
    const auto valueBytes = codePage_.fromUtf8(value);
    if (!sectionBytes || !keyBytes || !valueBytes || sectionBytes->empty() || keyBytes->empty())
        return false;
    // All checks come before the first change, so a refusal leaves the document as it was. A key
    // starting with '[' could read back as a section line, one starting with ';' as a comment, and
    // "a=b" as the key "a".
    if (holdsLineEnd(*sectionBytes) || holdsLineEnd(*keyBytes) || holdsLineEnd(*valueBytes) ||
        closingBracket(*sectionBytes, codePage_) != std::string::npos ||
        keyBytes->find('=') != std::string::npos || keyBytes->front() == '[' ||
        keyBytes->front() == ';')
        return false;

    // The whole line is rebuilt, so an existing "Lang = x" set through "lang" to "y" becomes
    // "lang=y". The value is stored at full length; the 255-byte limit belongs to get.
    std::string line = *keyBytes + "=" + *valueBytes;
    const Location where = locate(*sectionBytes, *keyBytes);
    if (where.value)
        lines_[*where.value] = std::move(line);
    else if (where.sectionLine != std::string::npos)
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(where.sectionEnd),
                      std::move(line));
    else {
        lines_.push_back("[" + *sectionBytes + "]");
        lines_.push_back(std::move(line));
    }
    return true;
}

IniLoad LoadIni(const std::string& iniPath, const CodePage& codePage, IniDocument& doc) {
    // Emptied first, so both early returns leave a blank document that still has the right code
    // page.
    doc = IniDocument(codePage);
    std::error_code ec;
    // Missing is told apart from Unreadable because callers may create a missing file but must not
    // overwrite one they could not read.
    if (fs::status(NativePath(iniPath), ec).type() == fs::file_type::not_found)
        return IniLoad::Missing;
    std::string bytes;
    Failure failure;
    if (!ReadSmallFile(iniPath, kMaxIniFileSize, bytes, failure))
        return IniLoad::Unreadable;
    doc = IniDocument::parse(bytes, codePage);
    return IniLoad::Loaded;
}

bool SaveIni(const std::string& iniPath, const IniDocument& doc) {
    if (iniPath.empty())
        return false;
    std::error_code ec;
    const fs::path path = NativePath(iniPath);
    // A bare file name has no parent part; its folder is the current one.
    fs::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    const bool exists = fs::exists(path, ec);
    // Replacing a file by rename can succeed even when the old file is read-only, so its
    // permissions are checked here.
    if (ec || isReadOnly(folder) || (exists && isReadOnly(path)))
        return false;

    return WriteWholeFile(iniPath, doc.serialize());
}

std::vector<std::string> ReadIniKeys(const std::string& iniPath, const CodePage& codePage,
                                     std::span<const IniKey> keys, std::string_view def) {
    IniDocument doc(codePage);
    const IniLoad load = LoadIni(iniPath, codePage, doc);
    std::vector<std::string> values;
    values.reserve(keys.size());
    bool added = false;
    for (const IniKey& k : keys) {
        std::string value = doc.get(k.section, k.key).value_or("");
        if (value.empty()) {
            // set stands left of the ||, so it runs even when added is already true; the other way
            // round, only the first default would be stored. If set refuses, the caller still gets
            // def.
            added = doc.set(k.section, k.key, def) || added;
            value = def;
        }
        values.push_back(std::move(value));
    }
    // An unreadable file is never rewritten: that would replace what could not be read.
    if (added && load != IniLoad::Unreadable)
        SaveIni(iniPath, doc);
    return values;
}

std::string ReadIni(const std::string& iniPath, const CodePage& codePage, std::string_view section,
                    std::string_view key, std::string_view def) {
    const IniKey one[] = {{section, key}};
    // One key gives exactly one value, so front() has an element to return.
    return std::move(ReadIniKeys(iniPath, codePage, one, def).front());
}

bool WriteIni(const std::string& iniPath, const CodePage& codePage, std::string_view section,
              std::string_view key, std::string_view value) {
    IniDocument doc(codePage);
    // A missing file passes, and SaveIni then creates it from the empty document.
    if (LoadIni(iniPath, codePage, doc) == IniLoad::Unreadable)
        return false;
    return doc.set(section, key, value) && SaveIni(iniPath, doc);
}

} // namespace vantrix

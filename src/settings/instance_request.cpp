/*
 * Writes a request as text and reads it back. The writer puts the header first, then one escaped
 * value per line; the reader splits the bytes into lines, undoes the escapes and checks each
 * value. Reading is all or nothing: the first bad line empties the request and sets the failure,
 * so look at the failure before using the request.
 */
#include "settings/instance_request.h"

#include "files/regular_file.h"

#include <optional>

namespace vantrix {

namespace {

constexpr std::string_view kOpenKey = "open=";
constexpr std::string_view kLanguageKey = "language=";

// The '%' is escaped too, so a path holding the literal text "%0A" is written as "%250A" and comes
// back as text, not as a line break.
std::string Escaped(std::string_view value) {
    std::string out;
    for (const char c : value) {
        if (c == '%')
            out += "%25";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out;
}

// The value with its escapes undone; nullopt for a '%' not followed by 25, 0D or 0A.
std::optional<std::string> Unescaped(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        // At the end of the value substr gives fewer than two characters, so "a%2" yields "2",
        // matches no code and is refused.
        const std::string_view code = value.substr(i + 1, 2);
        if (code == "25")
            out += '%';
        else if (code == "0D" || code == "0d")
            out += '\r';
        else if (code == "0A" || code == "0a")
            out += '\n';
        else
            return std::nullopt;
        // Together with the loop's own step this passes the whole escape, so "%250A" becomes "%0A"
        // and is not decoded a second time.
        i += 2;
    }
    return out;
}

// Lines split at LF, a CR before it dropped; the text after the last LF is a line too.
std::vector<std::string_view> LinesOf(std::string_view bytes) {
    // The views point into bytes, whose buffer must outlive them. Empty input gives no lines at
    // all.
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

bool IsAbsolute(std::string_view path) {
    // "/x" here, "C:/x" on a system of drives.
    return (!path.empty() && path.front() == '/') ||
           (path.size() >= 3 && path[1] == ':' && path[2] == '/');
}

} // namespace

std::string FormatInstanceRequest(const InstanceRequest& request) {
    std::string text(kRequestHeader);
    text += "\r\n";
    for (const std::string& path : request.open)
        text += std::string(kOpenKey) + Escaped(path) + "\r\n";
    // An empty language gets no line, because the reader refuses "language=" without a value.
    if (!request.language.empty())
        text += std::string(kLanguageKey) + Escaped(request.language) + "\r\n";
    return text;
}

RequestRead ReadInstanceRequest(const std::string& path) {
    RequestRead read;
    std::string bytes;
    if (!ReadSmallFile(path, kMaxRequestSize, bytes, read.failure))
        return read;
    return ParseInstanceRequest(bytes, path);
}

RequestRead ParseInstanceRequest(std::string_view bytes, const std::string& path) {
    RequestRead read;
    const std::vector<std::string_view> lines = LinesOf(bytes);
    if (lines.empty() || lines.front() != kRequestHeader) {
        read.failure = {Reason::RequestNotARequest, path, 1, {std::string(kRequestHeader)}};
        return read;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // Blank lines are skipped but still counted, so a reported line number matches the file.
        if (line.empty())
            continue;
        // An accepted line leaves through continue. An unknown key, a bad escape, a path that is
        // not absolute and an empty or second language all fall through to the refusal below.
        std::optional<std::string> value;
        if (line.starts_with(kOpenKey)) {
            value = Unescaped(line.substr(kOpenKey.size()));
            if (value && IsAbsolute(*value)) {
                read.request.open.push_back(std::move(*value));
                continue;
            }
        } else if (line.starts_with(kLanguageKey) && read.request.language.empty()) {
            value = Unescaped(line.substr(kLanguageKey.size()));
            if (value && !value->empty()) {
                read.request.language = std::move(*value);
                continue;
            }
        }
        // Drops the values taken from earlier lines, so a refused file asks for nothing.
        read.request = {};
        read.failure = {Reason::RequestLineBad, path, static_cast<std::int64_t>(i) + 1};
        return read;
    }
    return read;
}

bool IsRequestFileName(std::string_view name) {
    // The strict comparison demands a unique part: "vantrix-request-.txt" has exactly 16 + 4
    // characters and is refused.
    return name.size() > kRequestNamePrefix.size() + kRequestNameSuffix.size() &&
           name.starts_with(kRequestNamePrefix) && name.ends_with(kRequestNameSuffix);
}

} // namespace vantrix

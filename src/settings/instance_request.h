#pragma once
// What a second start of the workbench asks of the one already running: the file to open and
// the language to choose. The second start writes it as a small file into the folder of the
// running one's lock (through the output helper, so it appears whole); the running one reads
// it, removes it and does what it asks.
//
// The file is UTF-8 text: the line "vantrix-request 1", then one "open=PATH" line per file and
// at most one "language=NAME" line. In values, '%', CR and LF are written as %25, %0D and %0A,
// so any path fits on its line.

#include "files/failure.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix {

inline constexpr std::string_view kRequestHeader = "vantrix-request 1";
inline constexpr std::string_view kRequestNamePrefix = "vantrix-request-";
inline constexpr std::string_view kRequestNameSuffix = ".txt";
// A request is a few lines; anything larger is no request.
inline constexpr std::size_t kMaxRequestSize = 64 * 1024;

struct InstanceRequest {
    std::vector<std::string> open; // absolute, '/'-separated paths
    std::string language;          // a Language menu entry; empty: keep the one chosen
    bool operator==(const InstanceRequest&) const = default;
};

std::string FormatInstanceRequest(const InstanceRequest& request);

struct RequestRead {
    InstanceRequest request;
    Failure failure; // naming the file and the line refused; none when read
};
// Reads a request file: a regular file of at most kMaxRequestSize bytes in the form above.
RequestRead ReadInstanceRequest(const std::string& path);
// The same for the bytes of a request file read from path.
RequestRead ParseInstanceRequest(std::string_view bytes, const std::string& path);

// Whether a file name is that of a request: the prefix, a unique part, the suffix.
bool IsRequestFileName(std::string_view name);

} // namespace vantrix

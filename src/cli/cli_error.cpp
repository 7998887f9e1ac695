#include "cli/cli_error.h"

#include <cstdio>

namespace vantrix::cli {

namespace {

std::string Escaped(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

void Warn(std::string_view message) {
    const std::string line = Escaped(message);
    std::fprintf(stderr, "vantrix-cli: %s\n", line.c_str());
}

int Fail(std::string_view message) {
    Warn(message);
    return kExitFailure;
}

int Fail(const Failure& failure) {
    return Fail(EnglishText(failure));
}

void RefuseOutputOntoInput(const std::string& out, const ProtectedFiles& inputs) {
    if (const Failure refusal = GuardOutput(out, inputs))
        throw UsageError(EnglishText(refusal));
}

} // namespace vantrix::cli

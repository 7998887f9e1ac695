#pragma once
// A C file handle that closes itself.

#include <cstdio>
#include <memory>

namespace vantrix {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

} // namespace vantrix

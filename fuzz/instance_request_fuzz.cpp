// Arbitrary bytes as the request of a second start: reading must neither crash nor do part of
// a refused request, a failure must name the file and line, and a request read must come back
// the same once written and read again.

#include "settings/instance_request.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrix;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RequestRead read = ParseInstanceRequest(bytes, "request.txt");
    if (read.failure) {
        if (read.failure.file != "request.txt" || read.failure.line < 1 ||
            !(read.request == InstanceRequest{}))
            std::abort();
        return 0;
    }
    const RequestRead again =
        ParseInstanceRequest(FormatInstanceRequest(read.request), "again.txt");
    if (again.failure || !(again.request == read.request))
        std::abort();
    return 0;
}

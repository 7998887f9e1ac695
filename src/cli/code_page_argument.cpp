#include "cli/code_page_argument.h"

#include "cli/cli_error.h"

namespace vantrix::cli {

CodePage ParseCodePage(const std::string& name) {
    CodePage codePage(name.empty() ? kDefaultCodePage : name);
    if (!codePage.valid())
        throw UsageError("--code-page: no converter named \"" + name + "\"");
    return codePage;
}

} // namespace vantrix::cli

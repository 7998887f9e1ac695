#pragma once
// The --code-page option of the commands that read or write text in the handset's 8-bit
// code page (tables, the single-byte string form).

#include "text/code_page.h"

#include <string>

namespace vantrix::cli {

// The code page named (GBK when empty); a name ICU does not know is a UsageError.
CodePage ParseCodePage(const std::string& name);

} // namespace vantrix::cli

#pragma once
// Re-reads the files the generator wrote and checks them the way the workbench will read
// them: the ringtone scan must list exactly the tone table, each table line must split into
// the fields its reader takes, the version probe must find the version, and every string
// must end where it was meant to.

#include "demo_files.h"
#include "layout.h"

#include <string>
#include <vector>

namespace vantrix::demo {

// One English sentence per problem found; empty when all is well.
std::vector<std::string> CheckDemoFiles(const std::string& folder, const DemoImage& demo);

} // namespace vantrix::demo

// vantrix-demo-image: writes a synthetic raw flash image with ringtones, strings, a version
// text and pictures, plus its tone table and picture table files, then reads them back and
// checks them. The build runs it so that there is always something real to open.
//
//   vantrix-demo-image --palette data/16.dat --out DIR [--list]
//
// --list prints what lies where in the image. Exit code 0 on success, 1 when writing or the
// check fails (the files are then removed), 2 on bad usage.

#include "demo_files.h"
#include "layout.h"
#include "self_check.h"

#include "text/hex_text.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

namespace {

using namespace vantrix::demo;

struct Options {
    std::string palette;
    std::string out;
    bool list = false;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--list") {
            options.list = true;
        } else if ((arg == "--palette" || arg == "--out") && i + 1 < argc) {
            (arg == "--palette" ? options.palette : options.out) = argv[++i];
        } else {
            return false;
        }
    }
    return !options.palette.empty() && !options.out.empty();
}

void printLayout(const DemoImage& demo) {
    for (const Region& r : demo.regions) {
        std::printf("0x%s  %7u  %s\n", vantrix::HexPad(r.offset, 8).c_str(), r.length,
                    r.what.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: vantrix-demo-image --palette FILE --out DIR [--list]\n";
        return 2;
    }
    try {
        const DemoImage demo = BuildDemoImage(LoadPalette(options.palette));
        WriteDemoFiles(options.out, demo);
        const std::vector<std::string> problems = CheckDemoFiles(options.out, demo);
        if (!problems.empty()) {
            for (const std::string& p : problems) {
                std::cerr << "vantrix-demo-image: " << p << "\n";
            }
            RemoveDemoFiles(options.out);
            return 1;
        }
        if (options.list) {
            printLayout(demo);
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "vantrix-demo-image: " << e.what() << "\n";
        RemoveDemoFiles(options.out);
        return 1;
    }
}

// Entry point of the GUI tests: widgets need a QApplication, and test discovery runs this
// program at build time without a display, hence the offscreen platform by default.
#include "first_start_probe.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], vantrix::test::kFirstStartOption) == 0)
        return vantrix::test::PrintFirstStartLanguage(QString::fromLocal8Bit(argv[2]));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

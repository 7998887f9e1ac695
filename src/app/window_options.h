#pragma once
// The command line the window programs share: --language NAME, --screenshot FILE and IMAGE,
// worded once for both --help texts.

#include "app/workbench_start.h"

#include <QCommandLineOption>

class QCommandLineParser;

namespace vantrix {

class WindowOptions {
public:
    // Adds the options and the IMAGE argument to parser.
    explicit WindowOptions(QCommandLineParser& parser);

    // What the processed command line asks for; IMAGE made absolute.
    WorkbenchStart read(const QCommandLineParser& parser) const;

private:
    QCommandLineOption language_;
    QCommandLineOption screenshot_;
};

} // namespace vantrix

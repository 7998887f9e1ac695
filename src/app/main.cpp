// vantrix [IMAGE]: the workbench window. Ends silently when another instance runs.

#include "app/window_options.h"
#include "app/workbench_start.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vantrix::NameWorkbench();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Workbench for handset flash images. IMAGE, when given, is opened after "
                       "start-up as if chosen in the Open dialog."));
    const vantrix::WindowOptions options(parser);
    parser.process(app);
    return vantrix::RunWorkbench(app, options.read(parser));
}

// vantrix [IMAGE]: the workbench window. A second start hands IMAGE to the window that runs.

#include "app/window_options.h"
#include "app/workbench_start.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

void Describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Workbench for handset flash images. IMAGE, when given, is opened after "
                       "start-up as if chosen in the Open dialog; when the workbench runs "
                       "already, it opens IMAGE and comes to the front."));
}

// --help and --version need no display: they are answered before the window's application,
// which needs one, exists. Anything else, the window's own options of Qt included, is read
// once that application has taken those.
void AnswerHelpAndVersion(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    vantrix::NameProgram();
    QCommandLineParser parser;
    Describe(parser);
    const vantrix::WindowOptions options(parser);
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(); // exits
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion(); // exits
}

} // namespace

int main(int argc, char** argv) {
    AnswerHelpAndVersion(argc, argv);
    QApplication app(argc, argv);
    vantrix::NameWorkbench();

    QCommandLineParser parser;
    Describe(parser);
    const vantrix::WindowOptions options(parser);
    parser.process(app);
    return vantrix::RunWorkbench(app, options.read(parser));
}

/*
 * Picks a command by the first argument and returns its exit code to the shell. Render and movie
 * are split off from the raw arguments before an application object exists; the other commands
 * share one QCoreApplication and the two output streams made here. Each command receives its
 * arguments with the words already matched cut off.
 */
#include "RenderCommand.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <string_view>

// Declared by hand, so a change to the parameters of a definition has to be repeated here, or
// linking fails.
int ScenesCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int RunBcfCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int RunScenesConvert(const QStringList& args, QTextStream& out, QTextStream& err);
int MovieCommand(int argc, char** argv);
int RunModelCommand(const QStringList& args, QTextStream& out, QTextStream& err);

namespace {

// Returns 2, the exit code for wrong use.
int usage(QTextStream& err)
{
    err << "usage: tarnic-shading <command> [arguments]\n"
           "commands:\n"
           "  version    print the module version\n"
           "  render     draw a model off screen into a picture file\n"
           "  movie export|from-scenes ...\n"
           "             write a drawing's movie, or a flight through a scene file, as AVI\n"
           "  bcf info|convert|validate ...\n"
           "             read, convert and check BCF archives\n"
           "  scenes info FILE [--json]\n"
           "             tabs, scenes, viewpoints, comments and markups of a scene file\n"
           "  scenes convert IN OUT [--version 1.0|2.0|2.1]\n"
           "             between scene files and BCF archives\n"
           "  model info FILE [--json]\n"
           "             products, classes, storeys and triangles of a model file\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing needs the GUI application object; the other commands do not.
    if (argc > 1 && std::string_view(argv[1]) == "render")
        return RenderCommand(argc, argv);
    // A process may hold just one application object, so this too must branch off before the next
    // line creates one.
    if (argc > 1 && std::string_view(argv[1]) == "movie")
        return MovieCommand(argc, argv);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarnic-shading"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage(err);
    if (args.first() == QLatin1String("version")) {
        out << "Tarnic Shading " << TARNIC_VERSION << "\n";
        return 0;
    }
    if (args.first() == QLatin1String("model"))
        return RunModelCommand(args.mid(1), out, err);
    if (args.first() == QLatin1String("bcf"))
        return RunBcfCommand(args.mid(1), out, err);
    // Has to come before the general "scenes" test, which would swallow it. value(1) gives an
    // empty string when there is no second word, so a bare "scenes" goes on to ScenesCommand and
    // gets its usage text.
    if (args.first() == QLatin1String("scenes") && args.value(1) == QLatin1String("convert"))
        return RunScenesConvert(args.mid(2), out, err);
    if (args.first() == QLatin1String("scenes"))
        return ScenesCommand(args.mid(1), out, err);
    err << "tarnic-shading: unknown command \"" << args.first() << "\"\n";
    return usage(err);
}

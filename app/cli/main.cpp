#include "RenderCommand.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <string_view>

namespace {

int usage(QTextStream& err)
{
    err << "usage: tarnic-shading <command> [arguments]\n"
           "commands:\n"
           "  version    print the module version\n"
           "  render     draw a model off screen into a picture file\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing needs the GUI application object; the other commands do not.
    if (argc > 1 && std::string_view(argv[1]) == "render")
        return RenderCommand(argc, argv);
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
    err << "tarnic-shading: unknown command \"" << args.first() << "\"\n";
    return usage(err);
}

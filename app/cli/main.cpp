#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int ScenesCommand(const QStringList& args, QTextStream& out, QTextStream& err);

namespace {

int usage(QTextStream& err)
{
    err << "usage: tarnic-shading <command> [arguments]\n"
           "commands:\n"
           "  version    print the module version\n"
           "  scenes info FILE [--json]\n"
           "             tabs, scenes, viewpoints, comments and markups of a scene file\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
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
    if (args.first() == QLatin1String("scenes"))
        return ScenesCommand(args.mid(1), out, err);
    err << "tarnic-shading: unknown command \"" << args.first() << "\"\n";
    return usage(err);
}

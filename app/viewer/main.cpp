// tarnic-shading-viewer [MODEL] [--screenshot FILE]: a shading window on a model file or on the
// generated building-services sample.
#include "Viewer.h"

#include "host/Parameters.h"
#include "host/ShadingSettings.h"
#include "settings/Translations.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QTextStream>

namespace {

// Goes to stdout on request and to stderr after a problem. Nothing ties this text to parse, so an
// option added there must be added here by hand; the upper limits of --size and --entities stand
// only in parse.
const char* const Usage
    = "usage: tarnic-shading-viewer [MODEL] [options]\n"
      "  MODEL                  glTF/GLB, OBJ, FBX, STL or IFC file (default: the generated sample)\n"
      "  --drawing FILE         reopen a saved drawing (.tsdrawing)\n"
      "  --screenshot FILE      write the first complete frame of the window to FILE and exit\n"
      "  --play-movie N         play movie N of the drawing to its end and exit\n"
      "  --debug LIST           host debug switches, comma-separated (cg: the view's, e.g. Ctrl+Options\n"
      "                         opens the light dialog; bcf: BCF files)\n"
      "  --ui-check DIR         write the texts and pictures of the window, pad and dialogs to DIR and exit\n"
      "  --size WxH             window size in screenshot mode (default 1440x900)\n"
      "  --entities N           entities of the generated sample (default 3000)\n"
      "  --record FILE          write the mouse, wheel and key input to FILE (plain text)\n"
      "  --play FILE            play such a recording back once the first frame is drawn;\n"
      "                         with --screenshot the picture is taken when it has played\n"
      "  --grab view|window     what --screenshot writes (default: the whole window)\n"
      "  --version              print the version and exit\n"
      "  -h, --help             print this help and exit\n";

// Empty when the arguments are fine; else what is wrong.
QString parse(const QStringList& args, Tarnic::Viewer::ViewerOptions& o)
{
    // Stops at the first problem and leaves the fields set so far as they are, so the options
    // count only when the result is empty.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the following argument and moves i past it, so the loop does not see a value as an
        // option. It takes whatever follows: "--record --play" records to a file named "--play".
        // At the end of the list it gives an empty string, which the checks below reject.
        auto next = [&]() -> QString { return i + 1 < args.size() ? args[++i] : QString(); };
        if (a == QLatin1String("--screenshot")) {
            o.Screenshot = next();
            if (o.Screenshot.isEmpty())
                return QStringLiteral("--screenshot needs a file name");
            // The suffix alone picks the picture format: "shot.PNG" gives "png". A name without a
            // suffix gives an empty format and is refused here, before a window is opened.
            const QByteArray format = QFileInfo(o.Screenshot).suffix().toLower().toLatin1();
            if (!QImageWriter::supportedImageFormats().contains(format))
                return QStringLiteral("cannot write pictures of the kind \"%1\"")
                    .arg(QString::fromLatin1(format));
        } else if (a == QLatin1String("--drawing")) {
            // Only a missing name is caught here; whether the file exists is not tested.
            o.State = next();
            if (o.State.isEmpty())
                return QStringLiteral("--drawing needs a file name");
        } else if (a == QLatin1String("--debug")) {
            o.Debug = next();
            if (o.Debug.isEmpty())
                return QStringLiteral("--debug needs a list of switches");
        } else if (a == QLatin1String("--ui-check")) {
            o.UiCheck = next();
            if (o.UiCheck.isEmpty())
                return QStringLiteral("--ui-check needs a folder");
        } else if (a == QLatin1String("--play-movie")) {
            bool ok = false;
            // An absent or non-numeric value clears ok. Numbers start at 1 because main takes a
            // value above 0 as the request to play.
            o.PlayMovie = next().toInt(&ok);
            if (!ok || o.PlayMovie < 1)
                return QStringLiteral("--play-movie wants a movie number from 1");
        } else if (a == QLatin1String("--size")) {
            const QStringList wh = next().split(QLatin1Char('x'));
            // value() gives an empty string for a missing part and toInt() then gives 0, so "800"
            // or "axb" falls to the check below without reading past the list.
            const int w = wh.value(0).toInt(), h = wh.value(1).toInt();
            if (wh.size() != 2 || w < 200 || h < 150 || w > 8000 || h > 8000)
                return QStringLiteral("--size wants WIDTHxHEIGHT, at least 200x150");
            o.Size = QSize(w, h);
        } else if (a == QLatin1String("--entities")) {
            bool ok = false;
            o.SampleEntities = next().toInt(&ok);
            if (!ok || o.SampleEntities < 1 || o.SampleEntities > 2000000)
                return QStringLiteral("--entities wants a count from 1 to 2000000");
        } else if (a == QLatin1String("--record") || a == QLatin1String("--play")) {
            // One branch serves both options through a reference to the field concerned; the
            // message names the option from a.
            QString& target = a == QLatin1String("--record") ? o.Record : o.Play;
            target = next();
            if (target.isEmpty())
                return QStringLiteral("%1 needs a file name").arg(a);
        } else if (a == QLatin1String("--grab")) {
            const QString what = next();
            if (what != QLatin1String("view") && what != QLatin1String("window"))
                return QStringLiteral("--grab wants view or window");
            // Only the two words get this far, so false means the whole window.
            o.GrabView = what == QLatin1String("view");
        } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            // This word and "version" are signals to main, not error texts; main compares them
            // literally, so both places must change together.
            return QStringLiteral("help");
        } else if (a == QLatin1String("--version")) {
            return QStringLiteral("version");
        } else if (a.startsWith(QLatin1Char('-'))) {
            // Must stay behind the known options, as it catches everything else with a leading
            // dash. A model whose name starts with a dash has to be given with a path, such as
            // ./-a.obj.
            return QStringLiteral("unknown option %1").arg(a);
        } else if (o.Model.isEmpty()) {
            o.Model = a;
        } else {
            return QStringLiteral("only one model can be opened");
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    // Help and version need no display: answered before the application connects to one.
    for (int i = 1; i < argc; ++i) {
        // Looks at each argument without regard to its position, so "-h" wins even where it would
        // be the value of another option.
        const QByteArray a(argv[i]);
        if (a == "-h" || a == "--help") {
            QTextStream(stdout) << Usage;
            return 0;
        }
        if (a == "--version") {
            QTextStream(stdout) << "tarnic-shading-viewer " << TARNIC_VERSION << "\n";
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarnic-shading"));
    {
        // The language chosen in the options applies from the start after the choice.
        Tarnic::Application::Parameters file(Tarnic::Application::ShadingSettings::DefaultFilePath());
        file.LoadSalvaging();
        // Installed before the viewer is constructed, so its texts can be translated from the
        // beginning. The block ends the life of the parameters object here.
        Tarnic::Shading::Translations::Install(Tarnic::Application::ShadingSettings(file).Language());
    }
    Tarnic::Viewer::ViewerOptions options;
    // Reads the list from QApplication rather than argv: Qt has by then removed the options it
    // handles itself, such as -platform, which parse would refuse as unknown. mid(1) drops the
    // program name.
    const QString problem = parse(QApplication::arguments().mid(1), options);
    if (problem == QLatin1String("help") || problem == QLatin1String("version")) {
        QTextStream(stdout) << (problem == QLatin1String("help")
                ? QString::fromLatin1(Usage)
                : QStringLiteral("tarnic-shading-viewer " TARNIC_VERSION "\n"));
        return 0;
    }
    if (!problem.isEmpty()) {
        QTextStream(stderr) << "tarnic-shading-viewer: " << problem << "\n" << Usage;
        // Exit code 2 marks a bad command line, 1 a viewer that did not start.
        return 2;
    }
    // Declared after app and so destroyed before it, as Qt windows must not outlive the
    // application object.
    Tarnic::Viewer::Viewer viewer(options);
    if (!viewer.Start())
        return 1;
    // The first mode that matches decides, in the order screenshot, movie, text check, and its
    // result is the exit code. The ordinary event loop runs only when none was asked for.
    if (!options.Screenshot.isEmpty())
        return viewer.RunScreenshot();
    if (options.PlayMovie > 0)
        return viewer.RunMovie();
    if (!options.UiCheck.isEmpty())
        return viewer.RunUiCheck();
    return app.exec();
}

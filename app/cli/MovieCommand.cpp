// "tarnic-shading movie export|from-scenes": movies written as AVI files off screen, through the
// same window, sampling and writer as the viewer's movie panel.

#include "app/drawing/DrawingDocument.h"
#include "app/drawing/DrawingScenes.h"
#include "app/drawing/DrawingState.h"
#include "app/drawing/ModelImport.h"
#include "app/drawing/SampleDrawing.h"
#include "host/DirectX.h"
#include "host/Host.h"
#include "host/ValueLists.h"
#include "movie/MovieFrameValues.h"
#include "movie/MovieScene.h"
#include "movie/avi/MovieExport.h"
#include "movie/panel/FormMovieExport.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"
#include "view/form/ShadingFormHost.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <map>
#include <memory>

namespace {

using namespace Tarnic;
using namespace Tarnic::Shading;

const char* const Usage
    = "usage: tarnic-shading movie export DRAWING OUT.avi [--movie N] [options]\n"
      "       tarnic-shading movie from-scenes FILE OUT.avi [--model MODEL] [options]\n"
      "  export        movie N (1-based, default 1) of a saved .tsdrawing file\n"
      "  from-scenes   a flight through every viewpoint of a scene file or BCF archive in tab order,\n"
      "                over the model (default: the generated sample)\n"
      "options:\n"
      "  --size WxH               picture size (default 640x480; 16 to 8192, rounded to even)\n"
      "  --quality low|middle|high  10, 20 or 40 pictures per second (default low)\n"
      "  --speed N                movie speed 1 to 100, 50 normal (default 50)\n";

// Movie counts from 1 as the user types it. Quality is the position in low, middle, high, so 0 to
// 2. Size is kept as typed and is bounded later, just before the export.
struct Options
{
    QString Command, Input, Output, Model;
    int Movie = 1;
    QSize Size{640, 480};
    int Quality = 0;
    int Speed = 50;
};

// Returns the problem as text, or an empty string when all is well. Command must be set by the
// caller beforehand, because it decides whether --model is allowed and appears in a message.
QString parse(const QStringList& args, Options& o)
{
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the next argument and moves the loop's index past it. At the end of the list it
        // returns false and leaves the target as it was, and each option turns that into its own
        // message.
        auto value = [&](QString& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("--movie")) {
            bool ok = false;
            // A missing value leaves ok false, as does a text that is no number, so both get the
            // same message. "0" converts well but is refused by the range test.
            o.Movie = value(v) ? v.toInt(&ok) : 0;
            if (!ok || o.Movie < 1)
                return QStringLiteral("--movie wants a movie number from 1");
        } else if (a == QLatin1String("--size")) {
            // The pattern covers the whole text, so "1280x720" passes while "1280X720" and "1280x"
            // do not. At most five digits a side keep the conversion to int from overflowing. A
            // missing value is matched as an empty string and fails.
            const auto m = QRegularExpression(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"))
                               .match(value(v) ? v : QString());
            if (!m.hasMatch())
                return QStringLiteral("--size wants WIDTHxHEIGHT, for example 1280x720");
            o.Size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        } else if (a == QLatin1String("--quality")) {
            const QStringList names{QStringLiteral("low"), QStringLiteral("middle"), QStringLiteral("high")};
            // The position in the list is the quality index: "Middle" is lowered and gives 1. An
            // unknown name gives -1 from indexOf, the same value as a missing one, so one test
            // catches both.
            o.Quality = value(v) ? int(names.indexOf(v.toLower())) : -1;
            if (o.Quality < 0)
                return QStringLiteral("--quality wants low, middle or high");
        } else if (a == QLatin1String("--speed")) {
            bool ok = false;
            o.Speed = value(v) ? v.toInt(&ok) : 0;
            if (!ok || o.Speed < 1 || o.Speed > 100)
                return QStringLiteral("--speed wants a whole number from 1 to 100");
        } else if (a == QLatin1String("--model") && o.Command == QLatin1String("from-scenes")) {
            // Allowed for from-scenes alone. With export the option falls through to the unknown
            // ones, because there the drawing file names its model.
            if (!value(o.Model))
                return QStringLiteral("--model needs a model file");
        } else if (a.startsWith(QLatin1String("--"))) {
            return QStringLiteral("unknown option %1").arg(a);
        } else {
            positional << a;
        }
    }
    if (positional.size() != 2)
        return QStringLiteral("%1 wants an input file and an output file").arg(o.Command);
    o.Input = positional[0];
    o.Output = positional[1];
    if (QFileInfo(o.Output).suffix().compare(QLatin1String("avi"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("the output file must end in .avi");
    return {};
}

class ErrorBox final : public Forms::MessageBox
{
public:
    explicit ErrorBox(QTextStream& err)
        : err(err)
    { }
    using MessageBox::Show;
    Forms::DialogResult Show(
        const QString& text, const QString&, Forms::MessageBoxButtons, Forms::MessageBoxIcon) override
    {
        // Flushed at once so that the message is visible even while a long export goes on. OK is
        // returned without asking, since nobody is there to press a button.
        err << "tarnic-shading movie: " << text << "\n";
        err.flush();
        return Forms::DialogResult::OK;
    }

private:
    QTextStream& err;
};

class ErrorLog final : public Forms::MessageLog
{
public:
    explicit ErrorLog(QTextStream& err)
        : err(err)
    { }
    void Write(Level level, const QString&, const QString& text) override
    {
        // Lower levels are dropped here so that they do not break up the progress line, which is
        // written to the same stream.
        if (level == Level::Error)
            err << "tarnic-shading movie: " << text << "\n";
    }

private:
    QTextStream& err;
};

// Progress as a percentage on standard error, once per tenth.
class ConsoleProgress final : public Forms::ProgressBar
{
public:
    explicit ConsoleProgress(QTextStream& err)
        : err(err)
    { }
    void Start(const QString& title, int steps, bool) override
    {
        label = title;
        // At least 1, because PerformStep divides by it. The value -1 for shown matches no tenth,
        // so the first step always prints.
        total = std::max(steps, 1);
        done = 0;
        shown = -1;
        running = true;
    }
    void SetMessage(const QString&) override { }
    bool PerformStep() override
    {
        // Whole-number division gives the tenth reached. With 25 steps, step 1 gives 0 and prints,
        // step 2 gives 0 again and is silent, step 3 gives 30 / 25 = 1 and prints. The carriage
        // return writes each state over the last one.
        const int tenth = ++done * 10 / total;
        if (tenth != shown) {
            shown = tenth;
            err << "\r" << label << ": " << done << "/" << total;
            err.flush();
        }
        return false;
    }
    void End() override
    {
        // Ends the progress line so that the next message starts on a line of its own. Nothing is
        // written if no step was shown, or if End is called a second time.
        if (running && shown >= 0)
            err << "\n";
        running = false;
    }
    bool IsRunning() const override { return running; }

private:
    QTextStream& err;
    QString label;
    int total = 1, done = 0, shown = -1;
    bool running = false;
};

// The window's host: the drawing and its layer opacities.
class FormHost final : public ShadingFormHost
{
public:
    // Holds a reference and owns nothing, so the drawing must outlive this object. In the session
    // the drawing is declared first for that reason.
    explicit FormHost(Drawing::Document& drawing)
        : drawing(drawing)
    { }
    ShadingPanelDrawing* Drawing() const override { return &drawing; }
    std::optional<Drawing::Opacities> LayerOpacities() const override { return drawing.LayerOpacities(); }
    std::optional<Drawing::ExternalOpacities> ExternalLayerOpacities() const override
    {
        return drawing.ExternalLayerOpacities();
    }
    void SetLayerOpacities(const std::optional<Drawing::Opacities>& opacities,
        const std::optional<Drawing::ExternalOpacities>& externalOpacities) override
    {
        drawing.ApplyLayerOpacities(opacities, externalOpacities);
    }

private:
    Drawing::Document& drawing;
};

// Everything a movie is drawn with, wired as the viewer wires it.
struct Session
{
    // Fills the host completely before the scope is created from it. The document is then given
    // the addresses of the session's scenes and movies, so what is loaded into those later is what
    // the document works with.
    explicit Session(QTextStream& err)
        : box(err)
        , log(err)
        , progress(err)
    {
        parameters.SetValue(QStringLiteral("ShadingForm.CtrlOpen"), false);
        settings.Load(Application::ShadingSettings::DefaultFilePath());
        host.SetParameters(&parameters);
        host.SetShadingSettings(&settings);
        host.SetMessageBox(&box);
        host.SetMessage(&message);
        host.SetProgressBar(&progress);
        host.SetMainForm(&drawing);
        host.SetValueLists(&Tools::ValueLists::BuiltIn());
        host.SetDocument(&drawing);
        scope = std::make_unique<ScopedHost>(host);
        document.SetScenes(&scenes);
        document.SetMovieScenes(&movies);
    }
    // Undoes the wiring while all parts still exist: the window and the drawing let go of the
    // document, its entities are cleared, and then the window is destroyed. The window can be
    // missing when Start failed or was not called, hence the test.
    ~Session()
    {
        if (form)
            form->SetShadingDocument(nullptr);
        drawing.SetShadingDocument(nullptr);
        document.ClearShadingEntities();
        form.reset();
    }

    // Has to succeed before a drawing or scene file is opened, since the later steps use the
    // window without testing for it. The renderer is set up before the window that draws with it.
    bool Start(QString& error)
    {
        if (!DirectX::Initialize(DirectX::Version::DirectX12)) {
            error = QStringLiteral("no renderer: ") + DirectX::LastError();
            return false;
        }
        form = std::make_unique<ShadingForm>(&formHost);
        if (!form->Initialize()) {
            // A window that could not be initialized is dropped at once, so the destructor does
            // not try to detach a document from it.
            form.reset();
            error = QStringLiteral("the renderer has no device here");
            return false;
        }
        form->SetShadingDocument(&document);
        drawing.SetShadingDocument(&document);
        return true;
    }

    // The model file, or the generated sample for an empty path.
    bool LoadModel(const QString& path, QString& error)
    {
        Drawing::DrawingModel model;
        if (path.isEmpty()) {
            model = Drawing::BuildSampleDrawing(3000);
        } else {
            Drawing::ImportResult result = Drawing::ImportModel(path);
            if (!result.Model) {
                error = result.Error;
                return false;
            }
            model = std::move(*result.Model);
        }
        // The content goes in before the entities are built from it. The path is stored in
        // absolute form, so it does not depend on the working directory; the sample has none and
        // stores an empty string.
        drawing.SetContent(std::move(model), path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath());
        drawing.BuildShadingEntities();
        return true;
    }

    Application::Parameters parameters{QString()};
    Application::ShadingSettings settings;
    ErrorBox box;
    ErrorLog log;
    Forms::Message message{log};
    ConsoleProgress progress;
    Shading::Host host;
    std::unique_ptr<ScopedHost> scope;
    Drawing::Document drawing;
    FormHost formHost{drawing};
    Shading::Scenes scenes;
    Shading::MovieScenes movies;
    Shading::ShadingDocument document;
    std::unique_ptr<ShadingForm> form;
};

bool openDrawing(Session& session, const QString& path, QString& error)
{
    const std::optional<Drawing::DrawingState> state = Drawing::DrawingState::Open(path, error);
    // The test on state comes first, so its model path is read only if the file was opened. In
    // either case the callee has already filled in error.
    if (!state || !session.LoadModel(state->ModelPath, error))
        return false;
    // The state is applied after the model is loaded, because it changes the drawing that
    // LoadModel has just filled. The scenes follow, since reading them needs the converters from
    // layer names to IDs, which come from that drawing.
    state->ApplyTo(session.drawing);
    if (!state->Scenes.isEmpty()
        && !Drawing::DrawingScenes::ReadScenes(
            session.scenes, state->Scenes, session.drawing.LayerNameToIdConverters())) {
        error = QStringLiteral("the scenes of %1 cannot be read").arg(path);
        return false;
    }
    Drawing::DrawingScenes::ReadMovies(session.movies, state->Movies);
    session.form->InitializeMovieFrame();
    // LoadModel has already built the entities once, but before the saved state was applied. They
    // are built again so that the picture follows that state, and the floor is chosen after that.
    session.drawing.BuildShadingEntities();
    if (!state->FloorName.isEmpty())
        session.document.SetFloorName(state->FloorName);
    return true;
}

// The model must be loaded first: an archive's components are matched with its entities, and a
// scene file's layer names with its layers. The extension decides which of the two readers is
// used.
bool loadSceneFile(Session& session, const QString& file, QString& error)
{
    if (!QFileInfo(file).isFile()) {
        error = QStringLiteral("no such file: ") + file;
        return false;
    }
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("bcf") || suffix == QLatin1String("bcfzip")) {
        // Components resolve to the model's entities by IFC GUID.
        auto byGuid = std::make_shared<std::multimap<QString, uint32_t>>();
        // Entities without a GUID are skipped, as otherwise they would all be found under the
        // empty string. Several entities may share one GUID, which is why the map allows
        // duplicates.
        for (const auto& entity : session.drawing.Content().Entities)
            if (!entity->IfcGuid.isEmpty())
                byGuid->emplace(entity->IfcGuid, entity->ID);
        const GetEntityIDCallback resolver = [byGuid](const QString& guid) {
            SceneCommentTargetEntityIDsDictionary ids;
            const auto [first, last] = byGuid->equal_range(guid);
            for (auto it = first; it != last; ++it)
                ids.Add(0, it->second);
            return ids;
        };
        const QString tab = QFileInfo(file).completeBaseName().trimmed().isEmpty()
            ? QStringLiteral("BCF")
            : QFileInfo(file).completeBaseName();
        Scene sceneTemplate;
        QString message;
        if (!session.scenes.LoadBCF(file, tab, &sceneTemplate, nullptr, resolver, message)) {
            error = message.isEmpty() ? QStringLiteral("Failed in reading of BCF file.") : message;
            return false;
        }
        return true;
    }
    if (!session.scenes.Load(file, session.drawing.LayerNameToIdConverters())) {
        error = QStringLiteral("%1 cannot be read as a scene file").arg(file);
        return false;
    }
    return true;
}

} // namespace

int MovieCommand(int argc, char** argv)
{
    // Must happen before the application object is created, because Qt chooses its platform there.
    // A value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarnic-shading"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Skips the program name and the word "movie", so the first entry is the command. The list is
    // read through Qt, which needs the application object to exist.
    const QStringList args = QCoreApplication::arguments().mid(2);
    Options options;
    options.Command = args.value(0);
    if (options.Command != QLatin1String("export") && options.Command != QLatin1String("from-scenes")) {
        err << Usage;
        return 2;
    }
    const QString problem = parse(args.mid(1), options);
    if (!problem.isEmpty()) {
        err << "tarnic-shading movie: " << problem << "\n" << Usage;
        return 2;
    }

    // Created after the application object and so destroyed before it, which the window inside
    // needs. It also outlives the movie pointer below, which refers to the session's list.
    Session session(err);
    QString error;
    if (!session.Start(error)) {
        err << "tarnic-shading movie: " << error << "\n";
        return 1;
    }
    const MovieScene* movie = nullptr;
    if (options.Command == QLatin1String("export")) {
        if (!openDrawing(session, options.Input, error)) {
            err << "tarnic-shading movie: " << error << "\n";
            return 1;
        }
        // The user counts from 1 and the list from 0, so --movie 3 asks for item 2. A null result
        // and a movie without frames are refused alike, and the message tells how many movies
        // there are.
        movie = session.movies.Item(options.Movie - 1);
        if (!movie || movie->Count() == 0) {
            err << "tarnic-shading movie: " << options.Input << " has no movie " << options.Movie
                << " with frames (it has " << session.movies.Count() << " movies)\n";
            return 1;
        }
    } else {
        // The order is fixed: the model first, then the scenes that refer to it. If the model
        // fails, the scene file is not read, and error holds the first cause.
        if (!session.LoadModel(options.Model, error) || !loadSceneFile(session, options.Input, error)) {
            err << "tarnic-shading movie: " << error << "\n";
            return 1;
        }
        // Beside the empty movie the window's movie page gives a drawing without movies.
        session.movies.Add(MovieFromScenes(session.scenes, QFileInfo(options.Input).completeBaseName()));
        session.form->InitializeMovieFrame();
        // Fetched after the movie page has been initialized, and counted from the end of the list,
        // where the movie built from the scenes is expected.
        movie = session.movies.Item(session.movies.Count() - 1);
        if (movie->Count() == 0) {
            err << "tarnic-shading movie: " << options.Input << " has no viewpoints\n";
            return 1;
        }
    }

    // The bounded size is used both for the export and for the closing line, so the line shows the
    // size really asked of the writer, which can differ from the one typed.
    const QSize size = BoundedMovieSize(options.Size);
    const MovieExportResult result = ExportFormMovie(
        *session.form, &session.drawing, *movie, options.Output, size, options.Quality, options.Speed, true);
    // Every state other than Written counts as a failure and gives code 1, so a script can take 0
    // to mean that the file was written.
    if (result.State != MovieExportResult::States::Written) {
        err << "tarnic-shading movie: Error occurred by the making of file. " << result.Error << "\n";
        return 1;
    }
    const MovieQuality quality = MovieQuality::FromIndex(options.Quality);
    out << options.Output << ": " << size.width() << "x" << size.height() << ", " << result.Pictures
        << " pictures at " << quality.FramesPerSecond << " per second, " << movie->Count() << " frames of \""
        << movie->Name << "\"\n";
    return 0;
}

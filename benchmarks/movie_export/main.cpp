// Frames per second of a movie export of the generated sample: the same pictures drawn off
// screen by the OpenGL renderer once without encoding and once written as an AVI file (encoded
// on the writer's thread while the next picture is drawn). Prints figures; asserts nothing.
//
//   movie_export_benchmark [--frames N] [--size WxH] [--entities N] [--quality low|middle|high]
#include "app/drawing/DrawingDocument.h"
#include "app/drawing/SampleDrawing.h"
#include "host/DirectX.h"
#include "host/Host.h"
#include "movie/MovieScene.h"
#include "movie/avi/MovieExport.h"
#include "movie/panel/FormMovieExport.h"
#include "scenes/Scenes.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"
#include "view/form/ShadingFormHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

using namespace Tarnic;
using namespace Tarnic::Shading;

namespace {

// Measures what encoding adds to a movie export by drawing one list of pictures, a full turn round
// the sample model, through the same export target with and without writing a file. The renderer
// is initialised first, then the form takes its drawing from DrawingHost, and the document is
// attached to both form and drawing before the entities are built. The fitted view seeds every
// camera position. After the export the plain drawing is timed again, and the document is detached
// before its entities are cleared.
class DrawingHost final : public ShadingFormHost
{
public:
    explicit DrawingHost(Drawing::Document& drawing)
        : drawing(drawing)
    { }
    ShadingPanelDrawing* Drawing() const override { return &drawing; }

private:
    // Held by reference, so the drawing must outlive the host; main declares it first and it is
    // therefore destroyed later.
    Drawing::Document& drawing;
};

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is constructed, since the platform is chosen there; a value from the
    // user's environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int frames = 300, entities = 3000, quality = 2;
    QSize size(1280, 720);
    const QStringList args = QCoreApplication::arguments();
    // Arguments are taken as flag and value pairs, so an unknown flag is skipped together with its
    // value.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& a = args[i];
        const QString& v = args[i + 1];
        if (a == QLatin1String("--frames"))
            frames = std::max(1, v.toInt());
        else if (a == QLatin1String("--entities"))
            entities = std::max(1, v.toInt());
        else if (a == QLatin1String("--quality"))
            quality = int(QStringList{"low", "middle", "high"}.indexOf(v));
        else if (a == QLatin1String("--size")) {
            // Only digits, a lower-case x and digits match; "1280X720" leaves the default size in
            // place.
            const auto m = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(v);
            if (m.hasMatch())
                size = BoundedMovieSize(QSize(m.captured(1).toInt(), m.captured(2).toInt()));
        }
    }
    // indexOf gives -1 for an unknown word, which becomes 0: "--quality best" exports at low
    // quality.
    quality = std::clamp(quality, 0, 2);

    ScopedTestHost host;
    host.Parameters.SetValue(QStringLiteral("ShadingForm.CtrlOpen"), false);
    DirectX::SetComponentFolder(QStringLiteral(TARNIC_PLUGIN_DIR));
    if (!DirectX::Initialize(DirectX::Version::DirectX12)) {
        std::fprintf(stderr, "no renderer: %s\n", qPrintable(DirectX::LastError()));
        return 1;
    }
    // Locals are destroyed in reverse order, so the form, created last of this group, goes before
    // the document, scenes, form host and drawing it was given pointers to.
    Drawing::Document drawing;
    DrawingHost formHost(drawing);
    Scenes scenes;
    MovieScenes movies;
    ShadingDocument document;
    document.SetScenes(&scenes);
    document.SetMovieScenes(&movies);
    auto form = std::make_unique<ShadingForm>(&formHost);
    if (!form->Initialize()) {
        std::fprintf(stderr, "the renderer has no device here\n");
        return 1;
    }
    form->SetShadingDocument(&document);
    drawing.SetShadingDocument(&document);
    drawing.SetContent(Drawing::BuildSampleDrawing(entities), QString());
    drawing.BuildShadingEntities();
    ShadingView start;
    start.Elevation = 60;
    start.Direction = 45;
    form->ShadingFit(start);
    // Read back after the fit, so that the turn starts from the fitted camera and not from the two
    // angles set above.
    start = form->ShadingPanel()->View();

    // One turn round the model's centre, a picture per step.
    std::vector<MoviePicture> pictures;
    const Math::PointF centre = start.TargetPoint();
    for (int i = 0; i < frames; ++i) {
        ShadingView view = start;
        // Computed from i rather than by adding steps, so rounding does not build up. With 300
        // pictures and a start of 45 degrees the step is 1.2; picture 150 reaches 225, which
        // becomes -135 below. The last picture stops one step short of the start, so no direction
        // is drawn twice.
        view.Direction = float(std::fmod(start.Direction + 360.0 * i / frames, 360.0));
        if (view.Direction > 180)
            view.Direction -= 360;
        // Aimed again after the direction changes, so every picture looks at the same centre.
        view.SetTarget(centre);
        pictures.push_back({view, nullptr, 0});
    }

    FormMovieExportTarget target(*form, &drawing);
    target.SetCamera(pictures[0].View);
    target.Render(size); // the model's batches are built once before timing
    // Seconds to draw every picture without encoding; -1 when one cannot be drawn.
    auto renderOnly = [&] {
        QElapsedTimer clock;
        clock.start();
        for (const MoviePicture& picture : pictures) {
            target.SetCamera(picture.View);
            if (target.Render(size).isNull())
                return -1.0;
        }
        return clock.elapsed() / 1000.0;
    };
    const double renderSeconds = renderOnly();
    if (renderSeconds < 0) {
        std::fprintf(stderr, "a picture could not be drawn\n");
        return 1;
    }

    // The folder and the movie in it are deleted when main returns, so the file's size has to be
    // read before then.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("benchmark.avi"));
    QElapsedTimer timer;
    timer.start();
    // Same pictures, size and target as the plain drawing, which leaves the encoding and writing
    // as the difference between the two times.
    const MovieExportResult result
        = ExportMovie(pictures, file, size, MovieQuality::FromIndex(quality), target);
    const double exportSeconds = timer.elapsed() / 1000.0;
    if (result.State != MovieExportResult::States::Written) {
        std::fprintf(stderr, "the export failed: %s\n", qPrintable(result.Error));
        return 1;
    }
    std::printf("movie export of the sample (%d entities, %d triangles), %d pictures at %dx%d, quality %s\n",
        entities, int(drawing.Content().TriangleCount()), frames, size.width(), size.height(),
        quality == 0       ? "low"
            : quality == 1 ? "middle"
                           : "high");
    // Drawn again after the export: the spread of the two shows how steady the machine was.
    const double againSeconds = renderOnly();
    std::printf(
        "  rendering only:        %7.2f s  %7.1f pictures/s\n", renderSeconds, frames / renderSeconds);
    std::printf("  rendering + encoding:  %7.2f s  %7.1f pictures/s  (%.1f MB written)\n", exportSeconds,
        frames / exportSeconds, QFileInfo(file).size() / 1.0e6);
    // Skips the line when a picture failed (-1) and also keeps a time of zero out of the division.
    if (againSeconds > 0)
        std::printf(
            "  rendering only again:  %7.2f s  %7.1f pictures/s\n", againSeconds, frames / againSeconds);
    // The form and the drawing let go of the document before its entities are destroyed.
    form->SetShadingDocument(nullptr);
    drawing.SetShadingDocument(nullptr);
    document.ClearShadingEntities();
    return 0;
}

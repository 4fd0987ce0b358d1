// Frames per second while orbiting the generated sample in the shading window, as a user sees it:
// the window's view control with the loaded renderer component, repainted once per step. Needs a
// display; without one it starts itself again under xvfb-run.
#include "app/drawing/DrawingDocument.h"
#include "app/drawing/SampleDrawing.h"
#include "host/DirectX.h"
#include "host/Host.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace Tarnic;

struct Options
{
    int64_t triangles = 1000000;
    int frames = 60;
    QSize size{1440, 900};
};

// Returns false for an unknown option, a missing or unreadable value, or a number below its
// minimum. The options may then be partly changed, so the caller must not go on with them.
bool parse(const QStringList& args, Options& o)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // A missing value becomes an empty string, which fails the number conversion below and so
        // ends in the same false result.
        const QString v = i + 1 < args.size() ? args[i + 1] : QString();
        bool ok = true;
        if (a == QLatin1String("--triangles"))
            o.triangles = v.toLongLong(&ok), ++i;
        else if (a == QLatin1String("--frames"))
            o.frames = v.toInt(&ok), ++i;
        else
            ok = false;
        if (!ok || o.triangles < 1000 || o.frames < 1)
            return false;
    }
    return true;
}

// Picks the nearest rank from a sorted copy, leaving the caller's order alone. With 60 values, p =
// 0.9 gives 0.9 * 59 + 0.5 = 53.6, so index 53. The list must not be empty, as size() - 1 would
// wrap around; parse() ensures at least one frame.
double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char** argv)
{
    // Decided before QApplication is constructed, since that needs a display to connect to.
    // QCoreApplication does not, and is enough to read the arguments and run the child.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        // Again under a virtual X server.
        QCoreApplication probe(argc, argv);
        if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()) {
            std::fprintf(stderr, "viewer_benchmark: no display and no xvfb-run\n");
            return 1;
        }
        // The option -a picks a free server number, and -s hands the screen size and depth to the
        // virtual server. The screen is larger than the default window of 1440 by 900.
        QStringList args{
            QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1920x1080x24")};
        // The list starts with the program's own path, so xvfb-run receives the command to run
        // followed by its original options.
        args += QCoreApplication::arguments();
        // An inherited platform such as "offscreen" would keep the child from using the virtual
        // server.
        qunsetenv("QT_QPA_PLATFORM");
        // Waits for the child and passes its exit code on. The child finds DISPLAY set by
        // xvfb-run, so it does not start itself once more.
        return QProcess::execute(QStringLiteral("xvfb-run"), args);
    }
    QApplication app(argc, argv);
    Options options;
    if (!parse(QApplication::arguments(), options)) {
        std::fprintf(stderr, "usage: viewer_benchmark [--triangles N] [--frames N]\n");
        return 2;
    }
    Shading::ScopedTestHost host; // nothing is saved or shown besides the window
    if (!Shading::DirectX::Initialize(Shading::DirectX::Version::DirectX12)) {
        std::fprintf(
            stderr, "viewer_benchmark: no renderer: %s\n", qPrintable(Shading::DirectX::LastError()));
        return 1;
    }

    // Entities for the target, from a probe of triangles per entity.
    const int probeEntities = 2000;
    // Scales a small build up to the target. If 2000 entities gave 50,000 triangles, a target of
    // 1,000,000 would need 1,000,000 * 2000 / 50,000 = 40,000 entities. The lower bound of 1 keeps
    // the division valid, and the result is approximate, so the report prints the actual count.
    const int64_t probeTriangles = Drawing::BuildSampleDrawing(probeEntities).TriangleCount();
    const int entities = int(std::clamp<int64_t>(
        options.triangles * probeEntities / std::max<int64_t>(1, probeTriangles), 100, 2000000));

    Shading::ShadingForm form;
    if (!form.Initialize()) {
        std::fprintf(stderr, "viewer_benchmark: the renderer has no device here\n");
        return 1;
    }
    Drawing::Document drawing;
    Shading::ShadingDocument document;
    form.SetShadingDocument(&document);
    drawing.SetShadingDocument(&document);
    form.resize(options.size);
    form.show();
    // Handles the events from showing the window first, so that they do not count towards the
    // build time.
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    drawing.SetContent(Drawing::BuildSampleDrawing(entities), QString());
    drawing.BuildShadingEntities();
    // restart() returns the elapsed milliseconds and begins the next measurement in one step, so
    // no time is lost between the build and the first frame.
    const double built = double(timer.restart());
    Shading::ShadingPanel* panel = form.ShadingPanel();
    Shading::ShadingView view = panel->View();
    view.Elevation = 60;
    view.Direction = 45;
    form.ShadingFit(view);
    panel->repaint(); // the first frame builds the GPU model
    const double first = double(timer.restart());

    // Orbit about the model's centre, 3 degrees a frame.
    const Math::PointF centre = document.Range().Center();
    // Reads the view back after the fit, so the orbit starts from the fitted position.
    view = panel->View();
    // Taken once and reused in each step, which keeps the orbit a circle and stops rounding errors
    // from adding up in the radius.
    const float distance = view.Position.Distance(centre);
    std::vector<double> frameMs;
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < options.frames; ++i) {
        view.Direction += 3;
        // Turning the direction alone would swing the camera on the spot. Placing it back from the
        // centre along the new view vector keeps the centre in the middle of the view.
        view.Position = centre - view.ViewVector() * distance;
        view.Distance = distance;
        timer.restart();
        panel->SetView(view);
        // Draws within the timed step instead of queueing a paint. The events handled afterwards
        // count towards the frame too.
        panel->repaint();
        QApplication::processEvents();
        frameMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // Wall time over the whole loop, so the frame rate also includes the small cost between the
    // timed steps.
    const double seconds = double(total.nsecsElapsed()) / 1e9;
    std::printf("viewer orbit: %lld triangles, %d entities, %dx%d window\n",
        static_cast<long long>(drawing.Content().TriangleCount()), document.Entities().Count(), form.width(),
        form.height());
    std::printf("  model built %.0f ms, first frame %.0f ms\n", built, first);
    std::printf("  %d frames in %.2f s: %.1f frames per second; per frame median %.1f ms, 90th %.1f ms, max "
                "%.1f ms\n",
        options.frames, seconds, double(options.frames) / seconds, percentile(frameMs, 0.5),
        percentile(frameMs, 0.9), percentile(frameMs, 1.0));
    // The document is destroyed before the drawing and the form, being declared last. Both let go
    // of it here so that neither is left with a pointer to it.
    form.SetShadingDocument(nullptr);
    drawing.SetShadingDocument(nullptr);
    document.ClearShadingEntities();
    return 0;
}

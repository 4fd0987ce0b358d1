// Frame times of the OpenGL device on the generated building-services model at 100 k, 1 M and
// 5 M triangles, 1920 x 1080, off screen; and, when f3d is installed, f3d's time for the same
// model exported as OBJ.
//
//   build/benchmarks/render/render_benchmark [--frames N] [--sizes 100000,1000000,5000000]
//       [--no-antialiasing] [--keep DIR]   (--keep: export the OBJ files there even without f3d)
#include "app/sample/SampleModel.h"
#include "host/IShadingPanel.h"
#include "render/core/RenderShadingEntity.h"
#include "render/gl/EglContext.h"
#include "render/gl/GlDevice.h"
#include "view/ShadingDocument.h"
#include "view/geometry/ShadingFaceItem.h"
#include "view/geometry/ShadingItem.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

using namespace Tarnic;
using namespace Tarnic::Shading;

namespace {

// Measures the OpenGL device's frame times on sample models of chosen sizes and, where f3d can be
// run, sets its time for the same model beside them. For each size a small probe gives the entity
// count, a panel's document is filled and its camera fitted, and a device created for that panel
// draws a first frame, a still series and a turning series. The camera is moved by editing the
// document's view in place between frames. The model is then exported as OBJ, either into a
// temporary folder or into the one the user wants kept.
constexpr QSize FrameSize(1920, 1080);

// Supplies the document, frame size and entities without a window. It owns the document, and the
// entities are given the panel's address.
class Panel final : public IShadingPanel
{
public:
    Shading::ShadingDocument document;
    Shading::ShadingDocument* ShadingDocument() const override
    {
        // The interface asks for a mutable document from a const method; the cast is valid because
        // the panels in run are not const objects.
        return const_cast<Shading::ShadingDocument*>(&document);
    }
    QSize ClientSize() const override { return FrameSize; }
    QWidget* RenderWidget() const override { return nullptr; }
    std::unique_ptr<ShadingEntity> CreateShadingEntity() override
    {
        return std::make_unique<Render::RenderShadingEntity>(this);
    }
    std::unique_ptr<ShadingEntityBuffer> CreateShadingEntityBuffer() override { return nullptr; }
};

// Sorts its own copy, so the caller's list keeps the order of the frames. Five frames give the
// third fastest, an empty list 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Looks at the whole model from the south-west, 30 degrees down.
void fit(Shading::ShadingDocument& document)
{
    ShadingView& view = document.View();
    view.Elevation = 60;
    view.Direction = 45;
    const Math::RangeF& range = document.Range();
    // Half the diagonal of the range's box is the radius of a sphere round the whole model,
    // whatever the direction of view.
    const float radius = range.Size().Length() * 0.5F;
    // A sphere of radius r just fits a cone of half angle 22.5 degrees at r / sin(22.5), about
    // 2.61 r; the factor 0.8 moves the eye in to about 2.09 r. A radius of 10 gives 26.1, then
    // 20.9.
    const float distance = radius / std::sin(22.5F * std::numbers::pi_v<float> / 180.0F) * 0.8F;
    // Comes after the two angles are set, because the eye is placed back from the centre along the
    // resulting view vector.
    view.Position = range.Center() - view.ViewVector() * distance;
}

// Writes every solid and face triangle as OBJ; false when the file cannot be written.
bool exportObj(const Shading::ShadingEntities& store, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray out;
    out.reserve(1 << 22);
    // OBJ numbers vertices from 1 through the whole file, while each item's indices start at 0.
    // After a first item with 8 vertices the base is 9, so index 0 of the second item is written
    // as 9.
    uint64_t base = 1;
    auto flush = [&] {
        file.write(out);
        out.clear();
    };
    for (const ShadingEntity* e : store.Values()) {
        // Only this entity type offers the items read below; others are left out of the file.
        const auto* entity = dynamic_cast<const Render::RenderShadingEntity*>(e);
        if (!entity)
            continue;
        for (const auto& item : entity->ShadingItems()) {
            for (const auto& v : item->Vertices())
                out += "v " + QByteArray::number(v.x, 'g', 7) + ' ' + QByteArray::number(v.y, 'g', 7) + ' '
                    + QByteArray::number(v.z, 'g', 7) + '\n';
            const auto& t = item->TriangleIndices();
            // The bound i + 2 ignores an incomplete triple at the end.
            for (size_t i = 0; i + 2 < t.size(); i += 3)
                out += "f " + QByteArray::number(base + uint64_t(t[i])) + ' '
                    + QByteArray::number(base + uint64_t(t[i + 1])) + ' '
                    + QByteArray::number(base + uint64_t(t[i + 2])) + '\n';
            // Advanced only after the item's faces are written, as they refer to its own vertices.
            base += item->Vertices().size();
            // Writing whenever about 4 MB has gathered keeps memory use from growing with the
            // model; the text exceeds that by at most one item.
            if (out.size() > (1 << 22))
                flush();
        }
    }
    flush();
    return file.error() == QFile::NoError;
}

void run(int64_t targetTriangles, int frames, bool antiAliasing, const QString& f3d, const QString& keep)
{
    // Entities for the target, from a small probe of triangles per entity.
    Panel probe;
    Sample::SampleModelOptions options;
    options.EntityCount = 2000;
    const auto small = Sample::BuildSampleModel(
        options, probe.document.Entities(), [&] { return probe.CreateShadingEntity(); });
    // With 500,000 triangles from the 2000 probe entities, a target of 5,000,000 gives 20,000
    // entities. The count is at least 100, and a probe without triangles does not divide by zero.
    options.EntityCount = int(std::max<int64_t>(
        100, targetTriangles * options.EntityCount / std::max<int64_t>(1, small.TriangleCount)));
    // Frees the probe's entities before the real model is built and timed.
    probe.document.ClearShadingEntities();

    Panel panel;
    QElapsedTimer timer;
    timer.start();
    const auto model = Sample::BuildSampleModel(
        options, panel.document.Entities(), [&] { return panel.CreateShadingEntity(); });
    panel.document.UpdateRange();
    fit(panel.document);
    // Covers the range update and the camera fit as well as building the entities.
    const double fill = timer.elapsed();

    // Replaced before the device exists, so that its first frame already uses the setting.
    if (!antiAliasing) {
        auto settings = std::make_shared<Tools::ShadingSettings>();
        settings->SetAntiAliasing(false);
        panel.document.SetSettings(settings);
    }
    auto device = Render::GlDevice::Create(&panel, true);
    // Ends this size only; main goes on to the next one.
    if (!device) {
        std::printf("no OpenGL device: %s\n", qPrintable(Render::EglContext::LastError()));
        return;
    }
    device->SetWindowSize(FrameSize.width(), FrameSize.height());
    timer.restart();
    device->Redraw(); // uploads the model and compiles what is left to compile
    const double first = timer.elapsed();

    std::vector<double> still, moving;
    for (int i = 0; i < frames; ++i) {
        // Called before the clock restarts, so its cost stays out of the frame time.
        device->SetRedraw(false);
        timer.restart();
        device->Redraw();
        still.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // Copied here because the moving frames below replace the device's last statistics.
    const auto stillStatistics = device->LastStatistics();
    ShadingView& view = panel.document.View();
    for (int i = 0; i < frames; ++i) {
        view.Direction += 0.5F; // a moving camera: the frame budget applies
        device->SetRedraw(false);
        timer.restart();
        device->Redraw();
        moving.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const auto movingStatistics = device->LastStatistics();
    // Undoes the turning: 5 frames moved the direction by 2.5 degrees.
    view.Direction -= 0.5F * float(frames);

    std::printf("%9lld triangles %7d entities, %dx%d\n", static_cast<long long>(model.TriangleCount),
        panel.document.Entities().Count(), FrameSize.width(), FrameSize.height());
    std::printf("  model fill %8.0f ms, first frame (upload) %8.0f ms\n", fill, first);
    std::printf("  still frame  median %8.1f ms  (%zu entities drawn, %zu culled, %llu triangles)\n",
        median(still), stillStatistics.VisibleEntities, stillStatistics.CulledEntities,
        static_cast<unsigned long long>(stillStatistics.DrawnTriangles));
    std::printf("  moving frame median %8.1f ms  (%zu small entities left out)\n", median(moving),
        movingStatistics.SkippedSmallEntities);

    // With a folder to keep, the export goes ahead even without f3d.
    if (f3d.isEmpty() && keep.isEmpty()) {
        std::printf("  f3d not installed\n");
        return;
    }
    // Deleted with its contents when this function returns; files in a kept folder remain.
    QTemporaryDir temporary;
    const QString folder = keep.isEmpty() ? temporary.path() : keep;
    QDir().mkpath(folder);
    // The actual triangle count in the name keeps the exports of different sizes apart.
    const QString obj = QDir(folder).filePath(QStringLiteral("sample-%1.obj").arg(model.TriangleCount));
    timer.restart();
    if (!exportObj(panel.document.Entities(), obj)) {
        std::printf("  cannot write %s\n", qPrintable(obj));
        return;
    }
    std::printf("  exported %s in %.0f ms\n", qPrintable(obj), double(timer.elapsed()));
    if (f3d.isEmpty()) {
        std::printf("  f3d not installed\n");
        return;
    }
    QProcess process;
    const QString picture = QDir(folder).filePath(QStringLiteral("f3d-%1.png").arg(model.TriangleCount));
    // Passed as separate arguments without a shell, so a path with spaces needs no quoting.
    QStringList arguments{QStringLiteral("--output=") + picture,
        QStringLiteral("--resolution=%1,%2").arg(FrameSize.width()).arg(FrameSize.height()), obj};
    QString program = f3d;
    // f3d needs an X display even for --output; without one it runs in a virtual one.
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const bool virtualDisplay = qEnvironmentVariableIsEmpty("DISPLAY") && !xvfb.isEmpty();
    if (virtualDisplay) {
        // Each prepend goes to the front, so the command becomes xvfb-run -a f3d followed by the
        // options; -a lets xvfb-run pick a free display number.
        arguments.prepend(f3d);
        arguments.prepend(QStringLiteral("-a"));
        program = xvfb;
    }
    timer.restart();
    process.start(program, arguments);
    // Waits up to ten minutes. The call also returns false when the program could not start; a
    // crash and a non-zero exit code are caught by the other two tests.
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        std::printf(
            "  f3d failed (exit %d): %s\n", process.exitCode(), process.readAllStandardError().constData());
        return;
    }
    const double f3dTime = double(timer.elapsed());
    // f3d's figure covers starting the program (and the virtual display), reading the file and one
    // frame; the closest figure of ours is the model's upload with its first frame. Both ratios
    // are printed against f3d as measured.
    const double ownFirst = fill + first;
    std::printf("  f3d --output%s %8.0f ms\n", virtualDisplay ? " (in xvfb-run)" : "", f3dTime);
    // A ratio above 1 means that f3d took longer: 2000 ms against a still frame of 4 ms prints
    // 500.0. The lower bound of 0.001 ms prevents a division by zero.
    std::printf(
        "  ratio f3d / this device: %6.1f against the still frame, %6.1f against model fill + first frame\n",
        f3dTime / std::max(0.001, median(still)), f3dTime / std::max(0.001, ownFirst));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int frames = 5;
    std::vector<int64_t> sizes{100000, 1000000, 5000000};
    QString keep;
    bool antiAliasing = true;
    const QStringList args = QCoreApplication::arguments();
    // Steps one argument at a time because --no-antialiasing takes no value; the other options
    // consume theirs with ++i. An option without its value ends in the usage message and exit code
    // 2.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--frames") && i + 1 < args.size())
            frames = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--sizes") && i + 1 < args.size()) {
            // The given sizes replace the defaults. Entries that do not parse or are not positive
            // are dropped, so "100000,x" runs one size.
            sizes.clear();
            for (const QString& s : args[++i].split(QLatin1Char(',')))
                if (s.toLongLong() > 0)
                    sizes.push_back(s.toLongLong());
        } else if (args[i] == QLatin1String("--keep") && i + 1 < args.size())
            keep = args[++i];
        else if (args[i] == QLatin1String("--no-antialiasing"))
            antiAliasing = false;
        else {
            std::fprintf(stderr,
                "usage: render_benchmark [--frames N] [--sizes A,B,...] [--no-antialiasing] [--keep DIR]\n");
            return 2;
        }
    }
    // Checked once up front, so that a machine without a device does not build any model first.
    if (!Render::EglContext::Shared()) {
        std::printf("no EGL device: %s\n", qPrintable(Render::EglContext::LastError()));
        return 1;
    }
    std::printf("renderer: %s\n", qPrintable(Render::EglContext::Shared()->Renderer()));
    // Empty when f3d is not on the path, which is what run tests.
    const QString f3d = QStandardPaths::findExecutable(QStringLiteral("f3d"));
    for (int64_t size : sizes)
        run(size, frames, antiAliasing, f3d, keep);
    return 0;
}

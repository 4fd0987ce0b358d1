// Frames per second of the view control while the user orbits, pans and wheels through the
// generated sample model on the OpenGL device: synthetic mouse input in pixels, each move
// repainted at once as the control does. Prints figures; asserts nothing.
//
//   panel_orbit_benchmark [--triangles N] [--moves N] [--size WxH]
#include "app/sample/SampleModel.h"
#include "host/Host.h"
#include "render/gl/EglContext.h"
#include "render/gl/GlDevice.h"
#include "view/ShadingDocument.h"
#include "view/ShadingPanel.h"
#include "view/panel/PanelDrawing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace Tarnic;
using namespace Tarnic::Shading;

namespace {

// Plays mouse drags and wheel steps into a shown panel as Qt events and times how long each
// delivery takes. The main function scales the sample model to the wanted triangle count with a
// small probe, fits the camera, shows the panel and paints a first frame before any gesture is
// timed. The gestures run on one panel, so each starts from the camera the previous one left.
// Their times are collected in milliseconds, reduced to a median and a worst value, and printed
// one line per gesture.
void SendMouse(ShadingPanel& panel, QEvent::Type type, Qt::MouseButton button, const QPoint& at)
{
    // Qt's held buttons describe the state after the event, so a release lists none while a press
    // or move lists the dragging button.
    const Qt::MouseButtons held
        = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), panel.mapToGlobal(QPointF(at)),
        type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    // sendEvent returns only after the panel has handled the event, which is what lets callers
    // time it.
    QCoreApplication::sendEvent(&panel, &event);
}

struct Figures
{
    double Median = 0, Worst = 0;
};

// Takes the list by value because it sorts it. For an even count the median is the slower middle
// value: element 30 of 60.
Figures Summarise(std::vector<double> times)
{
    // An empty list has no last element to read, so it gives zeros.
    if (times.empty())
        return {};
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

// One drag of `moves` steps of a few pixels each, timing every step (its repaint included); the
// press (which picks under the cursor) is timed apart.
Figures Drag(ShadingPanel& panel, Qt::MouseButton button, int moves, double& pressMs)
{
    const QPoint start(panel.width() / 2, panel.height() / 2);
    QElapsedTimer timer;
    timer.start();
    SendMouse(panel, QEvent::MouseButtonPress, button, start);
    pressMs = timer.nsecsElapsed() / 1e6;
    std::vector<double> times;
    for (int i = 1; i <= moves; ++i) {
        // The path sways by up to 40 pixels in x while 2 * i % 200 adds 2 pixels per move,
        // dropping from 198 back to 0 at move 100. Move 1 lands 3 pixels right of and 19 below the
        // start.
        const QPoint at
            = start + QPoint(int(40 * std::sin(i * 0.05) + 2 * i % 200), int(20 * std::cos(i * 0.07)));
        timer.start();
        SendMouse(panel, QEvent::MouseMove, button, at);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    SendMouse(panel, QEvent::MouseButtonRelease, button, start);
    // Both click timers are cleared so that the next drag does not begin with this one's state.
    panel.RightButtonClickedTimer().Reset();
    panel.LeftButtonClickedTimer().Reset();
    return Summarise(times);
}

Figures Wheel(ShadingPanel& panel, int steps)
{
    std::vector<double> times;
    QElapsedTimer timer;
    const QPoint at(panel.width() / 2, panel.height() / 2);
    for (int i = 0; i < steps; ++i) {
        // 120 is one notch of an ordinary wheel. The sign alternates, so an even number of steps
        // has as many notches forward as back.
        QWheelEvent event(QPointF(at), panel.mapToGlobal(QPointF(at)), QPoint(),
            QPoint(0, i % 2 ? -120 : 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        timer.start();
        QCoreApplication::sendEvent(&panel, &event);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return Summarise(times);
}

void Print(const char* what, const Figures& f)
{
    // 8 ms prints as 125 fps; a median of zero prints 0 instead of dividing by it.
    std::printf("  %-22s median %7.1f ms (%6.1f fps), worst %7.1f ms\n", what, f.Median,
        f.Median > 0 ? 1000 / f.Median : 0.0, f.Worst);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int64_t triangles = 1000000;
    int moves = 60;
    QSize size(1280, 720);
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--triangles"))
            triangles = std::max<int64_t>(1000, args[i + 1].toLongLong());
        else if (args[i] == QLatin1String("--moves"))
            moves = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--size")) {
            const QStringList wh = args[i + 1].split(QLatin1Char('x'));
            if (wh.size() == 2)
                size = QSize(std::max(16, wh[0].toInt()), std::max(16, wh[1].toInt()));
        }
    }
    if (!Render::EglContext::Shared()) {
        std::printf("no EGL device: %s\n", qPrintable(Render::EglContext::LastError()));
        return 1;
    }

    // The drawing and document are declared before the panel, so they are still alive when the
    // panel holding their addresses is destroyed.
    ScopedTestHost host;
    ShadingPanelDrawing drawing;
    ShadingDocument document;
    ShadingPanel panel;
    panel.resize(size);
    panel.SetDrawing(&drawing);
    if (!panel.InitializeDevice(Render::GlDevice::Create(&panel, true))) {
        std::printf("no OpenGL device\n");
        return 1;
    }
    panel.SetShadingDocument(&document);

    // Entities for the target triangle count, from a probe of triangles per entity.
    Sample::SampleModelOptions options;
    options.EntityCount = 2000;
    {
        ShadingDocument probe;
        const auto small = Sample::BuildSampleModel(
            options, probe.Entities(), [&] { return panel.CreateShadingEntity(); });
        // If 2000 probe entities gave 400,000 triangles, a target of 1,000,000 needs 1,000,000 *
        // 2000 / 400,000 = 5000. Multiplying first in 64 bits keeps the precision, and the inner 1
        // prevents a division by zero.
        options.EntityCount = int(std::max<int64_t>(
            100, triangles * options.EntityCount / std::max<int64_t>(1, small.TriangleCount)));
    }
    QElapsedTimer timer;
    timer.start();
    const auto model
        = Sample::BuildSampleModel(options, document.Entities(), [&] { return panel.CreateShadingEntity(); });
    // Brings the document's range up to date with the new entities before the fit.
    document.UpdateRange();
    ShadingView start;
    start.Elevation = 60;
    start.Direction = 30;
    // A second timer is used because the first keeps running: the model time printed below
    // includes this fit.
    QElapsedTimer fitTimer;
    fitTimer.start();
    panel.ShadingFit(start);
    std::printf("whole-model fit %lld ms\n", static_cast<long long>(fitTimer.elapsed()));
    std::printf("%lld triangles, %d entities, %dx%d, model %lld ms\n",
        static_cast<long long>(model.TriangleCount), options.EntityCount, size.width(), size.height(),
        static_cast<long long>(timer.elapsed()));

    timer.start();
    panel.show();
    // Exposure arrives as an event, so up to ten rounds of event handling are allowed, each given
    // 50 ms.
    for (int i = 0; i < 10 && !panel.windowHandle()->isExposed(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // repaint() paints before it returns, so the figure below includes a frame.
    panel.repaint();
    std::printf("  shown with its first frame after %lld ms\n", static_cast<long long>(timer.elapsed()));

    // Kept to detect input that had no effect, in which case the orbit times would not describe
    // moving frames.
    const ShadingView before = panel.View();
    double pressMs = 0;
    Print("orbit (right drag)", Drag(panel, Qt::RightButton, moves, pressMs));
    if (panel.View() == before)
        std::printf("  (the orbit did not move the camera)\n");
    // Belongs to the right-button press; the later drags overwrite pressMs without printing it.
    std::printf("  %-22s %7.1f ms\n", "press (pick)", pressMs);
    Print("pan (middle drag)", Drag(panel, Qt::MiddleButton, moves, pressMs));
    Print("look around (left)", Drag(panel, Qt::LeftButton, moves, pressMs));
    Print("wheel steps", Wheel(panel, std::max(4, moves / 4)));
    return 0;
}

#pragma once

#include "host/Host.h"
#include "render/core/NullDevice.h"
#include "support/TestGeometry.h"
#include "view/ShadingDocument.h"
#include "view/ShadingPanel.h"
#include "view/geometry/ShadingItem.h"
#include "view/panel/PanelDrawing.h"
#include "view/panel/PanelWindow.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace PanelTest {

using namespace Tarnic::Shading;
using Tarnic::Math::Point;
using Tarnic::Math::PointF;

// A drawing that keeps what the view asked of it.
class RecordingDrawing : public ShadingPanelDrawing
{
public:
    QStringList Commands;
    int Rebuilds = 0;
    // Optional; runs after the count has gone up, so the hook sees the current rebuild included.
    std::function<void()> OnRebuild;
    void OnCommand(const QString& text) override { Commands << text; }
    void UpdateShadingEntity() override
    {
        ++Rebuilds;
        if (OnRebuild)
            OnRebuild();
    }
};

// A window whose markup and measure answers a test can set.
class StubWindow : public ShadingPanelWindow
{
public:
    bool Measuring = false;
    int MeasureEnded = 0;
    MarkupMode Tool = MarkupMode::Non;
    bool MeasureMode() const override { return Measuring; }
    void EndMeasureMode() override
    {
        // Leaving the mode is visible through MeasureMode at once, while the counter lets a test
        // see that it was ended exactly once.
        Measuring = false;
        ++MeasureEnded;
    }
    MarkupMode MarkupTool() const override { return Tool; }
};

// The null device with a frame that runs a hook while "drawing" (as a renderer pumping the
// event loop does) and a limit on the size of the pictures it can make.
class PumpingDevice final : public IDevice
{
public:
    explicit PumpingDevice(IShadingPanel* panel)
        : inner(panel)
    { }
    // True just while Redraw runs its hook, which is how a test can act in the middle of a frame.
    bool IsRendering() const override { return rendering; }
    bool RedrawInPaint() const override { return true; }
    void Release() override { inner.Release(); }
    bool Check() override { return inner.Check(); }
    // Marked dirty while drawing: the frame under way is abandoned.
    void SetRedraw(bool notInterrupt) override { Cancelled = Cancelled || (rendering && !notInterrupt); }
    // Cancelled is cleared at the start and not at the end, so a test can still read after the
    // frame whether it was interrupted. The return value is true even then.
    bool Redraw() override
    {
        rendering = true;
        Cancelled = false;
        if (DuringFrame)
            DuringFrame();
        rendering = false;
        return true;
    }
    bool Present() override { return true; }
    QImage GetThumbnail(QSize size) override { return inner.GetThumbnail(size); }
    QImage CreateEntitiesImage(QSize size, uint32_t back, bool check) override
    {
        // A null image is the sign of failure. Only the width is compared, and a width equal to
        // the limit passes: with 1700, 1600 is made and 2400 is not.
        if (size.width() > MaxImageWidth)
            return {};
        return inner.CreateEntitiesImage(size, back, check);
    }
    QPoint ModelToScreen(const PointF& p) override { return inner.ModelToScreen(p); }
    PointF ModelToScreenF(const PointF& p) override { return inner.ModelToScreenF(p); }
    Tarnic::Math::PointFArray ModelToScreenF(const Tarnic::Math::PointFArray& p) override
    {
        return inner.ModelToScreenF(p);
    }
    void SetWindowSize(int width, int height) override { inner.SetWindowSize(width, height); }
    void SetImage360(float, float, float) override { }
    // Takes any picture it can read.
    bool SetupImage360Texture(const QString& path) override { return !QImage(path).isNull(); }
    void ClearImage360Texture() override { }
    void StartCheckAntiAliasing() override { }
    void EndCheckAntiAliasing() override { }
    void StartMeasureMode() override { }
    std::unique_ptr<ShadingEntity> CreateShadingEntity() override { return inner.CreateShadingEntity(); }
    std::unique_ptr<ShadingEntityBuffer> CreateShadingEntityBuffer() override
    {
        return inner.CreateShadingEntityBuffer();
    }

    std::function<void()> DuringFrame;
    // The default of 1048576 pixels is meant as no limit for an 800-pixel window.
    int MaxImageWidth = 1 << 20;
    // Set by a redraw request that arrives during a frame and allows interruption. Requests
    // outside a frame, or with notInterrupt, leave it as it was.
    bool Cancelled = false;

private:
    // Answers the calls that need real results, such as projections, pictures and entities, so
    // only frame control and the size limit differ from the plain null device.
    Render::NullDevice inner;
    bool rendering = false;
};

inline std::unique_ptr<ShadingItem> Box(const Point& min, const Point& max)
{
    return TestGeometry::BoxItem(min, max);
}

// An 800 x 600 view control over the null device, showing a document whose camera stands at
// the origin looking level along +Y; time is a counter the test advances.
class PanelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        panel.resize(800, 600);
        panel.show();
        // A failed ASSERT in SetUp keeps the test body from running on a panel that never
        // appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        ASSERT_TRUE(panel.InitializeDevice(std::make_unique<Render::NullDevice>(&panel)));
        panel.SetDrawing(&drawing);
        panel.SetWindow(&window);
        panel.SetClock([this] { return now; });
        panel.SetShadingDocument(&document);
        // The height lock is static, shared by all panels of the process. It is cleared before and
        // after each test so that one which sets it cannot affect the next.
        ShadingPanel::SetIsHeightLock(false);
    }
    void TearDown() override { ShadingPanel::SetIsHeightLock(false); }

    // A wall across the view whose near face lies at y.
    uint32_t AddWall(float y, uint32_t id = 1)
    {
        auto entity = panel.CreateShadingEntity();
        entity->ID = id;
        // The wall reaches 100000 to each side and is 100 deep, so for y = 9000 its middle lies at
        // 9050.
        entity->Add(Box(Point(-100000, y, -100000), Point(100000, y + 100, 100000)));
        document.Entities().Add(std::move(entity));
        return id;
    }

    static QPoint Center() { return QPoint(400, 300); }

    void Send(QEvent::Type type, Qt::MouseButton button, const QPoint& at,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Qt's buttons() describes the state after the event: a press includes the new button, a
        // release no longer does.
        const Qt::MouseButtons held
            = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), panel.mapToGlobal(QPointF(at)), button, held, modifiers);
        QCoreApplication::sendEvent(&panel, &event);
    }
    void Press(
        const QPoint& at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        Send(QEvent::MouseButtonPress, button, at, m);
    }
    void DoubleClick(const QPoint& at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        Send(QEvent::MouseButtonDblClick, button, at, m);
    }
    void Move(
        const QPoint& at, Qt::MouseButton held = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // A move has no button of its own; the held ones go in the separate mask. Passing
        // Qt::NoButton makes it a plain hover.
        QMouseEvent event(QEvent::MouseMove, QPointF(at), panel.mapToGlobal(QPointF(at)), Qt::NoButton,
            Qt::MouseButtons(held), m);
        QCoreApplication::sendEvent(&panel, &event);
    }
    void Release(const QPoint& at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        Send(QEvent::MouseButtonRelease, button, at, m);
    }
    void Drag(const QPoint& from, const QPoint& to, Qt::MouseButton button = Qt::LeftButton,
        Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        Press(from, button, m);
        Move(to, button, m);
        Release(to, button, m);
    }
    void Wheel(const QPoint& at, int delta, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // The delta is the wheel's angle, where 120 is one notch; a negative value turns it back.
        QWheelEvent event(QPointF(at), panel.mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta),
            Qt::NoButton, m, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&panel, &event);
    }
    // Pixels of drag worth that many degrees of look-around.
    int PixelsFor(double degrees) const
    {
        // Inverts the panel's conversion from drag to angle. If PixelToMm() were 4 and
        // PanelMouseAngle() 0.5, 40 degrees would take 320 pixels. Rounding to whole pixels is why
        // the tests allow a small error in the angle.
        return int(std::lround(degrees * panel.PixelToMm() / host.ShadingSettings.PanelMouseAngle()));
    }
    // Runs the action timer until it stops, 10 ms a tick.
    int RunTimer(int maxTicks = 10000)
    {
        int ticks = 0;
        // The cap ends a timer that would never stop; a result equal to maxTicks means it was
        // reached. The default covers 100 seconds of test time.
        while (panel.TimerEnabled() && ticks < maxTicks) {
            now += 10;
            panel.ChangeViewEvent();
            ++ticks;
        }
        return ticks;
    }

    // Declared before the panel, as are the document, drawing and window, because members are
    // destroyed in reverse order: the panel goes first, while all that it was given still exists.
    ScopedTestHost host;
    ShadingDocument document;
    RecordingDrawing drawing;
    StubWindow window;
    ShadingPanel panel;
    int64_t now = 1000;
};

} // namespace PanelTest

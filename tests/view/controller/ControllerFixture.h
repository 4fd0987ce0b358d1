#pragma once

#include "host/Host.h"
#include "view/controller/ControllerView.h"
#include "view/controller/ShadingControllerDialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cstdint>

namespace Tarnic::Shading::Testing {

// A camera and a height lock, counting assignments.
class FakeControllerView : public ControllerView
{
public:
    ShadingView View() const override { return view; }
    void SetView(const ShadingView& value) override
    {
        view = value;
        ++assignments;
    }
    bool IsHeightLock() const override { return lock; }
    void SetIsHeightLock(bool value) override { lock = value; }
    std::vector<ControllerFloor> Floors() const override { return floors; }
    QString FloorName() const override { return floorName; }
    void SetFloorName(const QString& name) override { floorName = name; }

    ShadingView view;
    bool lock = false;
    int assignments = 0;
    std::vector<ControllerFloor> floors;
    QString floorName;
};

// The pad on a fake view and a clock the test moves; timers tick only when the test says.
class ControllerFixture : public ::testing::Test
{
protected:
    ControllerFixture()
    {
        view.view.Position = Math::PointF(0, 0, 1500);
        dialog.SetClock([this] { return now; });
        dialog.SetShadingPanel(&view);
    }

    // Moves the clock in 10 ms ticks, running whichever timer is on.
    void Advance(int milliseconds)
    {
        for (int elapsed = 0; elapsed < milliseconds; elapsed += 10) {
            now += 10;
            if (dialog.HoldTimerActive())
                dialog.TimerAction();
            if (dialog.ClickTimerActive())
                dialog.ClickTimerAction();
        }
    }

    // A point of the pad's 160 x 160 grid in the button's pixels.
    QPoint PadPoint(double x, double y) const
    {
        const ShadingControllerButton* button = dialog.Button();
        return QPoint(
            int(std::lround(x * button->width() / 160.0)), int(std::lround(y * button->height() / 160.0)));
    }
    void Press(const QPoint& p) { QTest::mousePress(dialog.Button(), Qt::LeftButton, {}, p); }
    void Release(const QPoint& p) { QTest::mouseRelease(dialog.Button(), Qt::LeftButton, {}, p); }

    double Travelled() const { return (view.view.Position - Math::PointF(0, 0, 1500)).Length(); }

    ScopedTestHost host;
    FakeControllerView view;
    int64_t now = 1000;
    ShadingControllerDialog dialog;
};

} // namespace Tarnic::Shading::Testing

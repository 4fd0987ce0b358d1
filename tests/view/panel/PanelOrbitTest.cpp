#include "PanelFixture.h"

#include "measure/SearchCrossPoint.h"

#include <cmath>

using namespace PanelTest;

namespace {

class PanelOrbitTest : public PanelFixture
{
protected:
    // A box whose middle is at centre.
    void AddBlock(const PointF& centre, float half)
    {
        auto entity = panel.CreateShadingEntity();
        entity->ID = 7;
        entity->Add(Box(Point(centre.X - half, centre.Y - half, centre.Z - half),
            Point(centre.X + half, centre.Y + half, centre.Z + half)));
        document.Entities().Add(std::move(entity));
    }
    // Degrees between the view's line of sight and the direction to the point.
    double OffAxis(const PointF& point) const
    {
        const double c = (point - panel.Position()).Normalize().Dot(panel.View().ViewVector());
        return std::acos(std::clamp(c, -1.0, 1.0)) * 180 / 3.14159265358979;
    }
    void RightDrag(const QPoint& from, const QPoint& to)
    {
        Press(from, Qt::RightButton);
        Move(to, Qt::RightButton);
        Release(to, Qt::RightButton);
        panel.RightButtonClickedTimer().Reset();
    }
};

// After a fit the view's target lies at the model's middle, and a right drag turns about it:
// the target stays put and so does the eye's distance from it, wherever the drag starts.
TEST_F(PanelOrbitTest, AfterAFitOrbitTurnsAboutTheModelsMiddle)
{
    const PointF centre(3000, 40000, 1500);
    AddBlock(centre, 2000);
    ShadingView view;
    view.Elevation = 60;
    view.Direction = 45;
    ASSERT_TRUE(panel.ShadingFit(view));
    const PointF target = panel.View().TargetPoint();
    // Near the middle: the centred picture leans the line of sight a little toward the near side.
    EXPECT_LT(target.Distance(centre), 800);
    EXPECT_LT(OffAxis(centre), 5.0);
    const float distance = panel.Position().Distance(target);
    for (const QPoint& from : {Center(), QPoint(100, 500), QPoint(700, 80)}) {
        RightDrag(from, from + QPoint(150, 60));
        EXPECT_LT(panel.View().TargetPoint().Distance(target), 1);
        EXPECT_NEAR(panel.Position().Distance(target), distance, 1);
        EXPECT_LT(OffAxis(centre), 5.0);
    }
    EXPECT_NE(panel.Direction(), 45);
}

// A double-click flies toward the picked point, which then is the pivot of orbiting.
TEST_F(PanelOrbitTest, AfterAFlyToOrbitTurnsAboutThePickedPoint)
{
    AddWall(9000);
    const QPoint at = Center() + QPoint(150, -100);
    const PointF picked = PointF(panel.Position()) + panel.GetRay(at) * (9000 / panel.GetRay(at).Y);
    DoubleClick(at);
    Release(at);
    RunTimer();
    EXPECT_NEAR(panel.View().TargetPoint().Distance(picked), 0, 2);
    RightDrag(Center(), Center() + QPoint(200, 50));
    EXPECT_LT(OffAxis(picked), 0.1);
    EXPECT_NEAR(panel.Position().Distance(picked), host.ShadingSettings.SweepDistance(), 2);
}

// A drag across the control turns at most once round, however fast the setting.
TEST_F(PanelOrbitTest, AWidthOfDragTurnsAtMostOnce)
{
    AddWall(9000);
    for (float degreesPerMm : {0.5f, 3.0f, 20.0f}) {
        SCOPED_TRACE(degreesPerMm);
        host.ShadingSettings.SetPanelMouseAngle(degreesPerMm);
        document.SetView(ShadingView());
        RightDrag(QPoint(0, 300), QPoint(200, 300)); // a quarter of the width
        const double expected = std::min(200 * degreesPerMm / panel.PixelToMm(), 90.0);
        EXPECT_NEAR(panel.Direction(), expected, 0.01);
    }
}

// The look-around's default rate keeps the model in sight: 200 pixels of drag in any direction
// from a fitted view still show some of it.
TEST_F(PanelOrbitTest, LookAroundBy200PixelsKeepsTheModelInSight)
{
    AddBlock(PointF(0, 30000, 1500), 3000);
    ShadingView view;
    view.Elevation = 60;
    view.Direction = 45;
    for (const QPoint& drag : {QPoint(0, -200), QPoint(0, 200), QPoint(200, 0), QPoint(-200, 0)}) {
        SCOPED_TRACE(testing::Message() << drag.x() << "," << drag.y());
        ASSERT_TRUE(panel.ShadingFit(view));
        Drag(Center(), Center() + drag);
        int hits = 0;
        for (int y = 0; y <= 600; y += 50)
            for (int x = 0; x <= 800; x += 50)
                if (SearchCrossPoint(
                        document, panel.Position(), panel.GetRay(QPointF(x, y)), nullptr, nullptr))
                    ++hits;
        EXPECT_GT(hits, 0);
    }
}

} // namespace

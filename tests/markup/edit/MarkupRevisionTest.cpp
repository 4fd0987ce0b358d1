// Angle revision, squaring and the dimension markup made from a measurement.
#include "MarkupEditFixture.h"

#include "markup/edit/MarkupDimension.h"
#include "markup/edit/MarkupRevision.h"
#include "measure/MeasureItem.h"
#include "support/TestGeometry.h"

#include <QMouseEvent>

#include <cmath>
#include <numbers>

namespace MarkupEditTest {

namespace {

constexpr double degree = std::numbers::pi / 180;

PointF Dir(double angle, double length)
{
    return PointF(float(std::cos(angle * degree) * length), float(std::sin(angle * degree) * length), 0);
}

void ExpectNear(const PointF& actual, const PointF& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
}

// A camera 1.5 m above the floor looking along +Y, 1000 x 700 pixels.
MarkupProjection LevelCamera(float elevation = 90)
{
    MarkupProjection projection;
    projection.View.Position = PointF(0, -10000, 1500);
    projection.View.Direction = 0;
    projection.View.Elevation = elevation;
    projection.FieldOfViewY = 45;
    projection.Size = QSize(1000, 700);
    return projection;
}

} // namespace

TEST(MarkupRevision, PitchSnapsBothWaysToTheProjectionOnTheSnappedDirection)
{
    struct Case
    {
        double dragAngle; // markup space, Y down: positive is below the horizontal
        double snapped; // direction of the result
        double held; // the axis remembered
    };
    const Case cases[]
        = {{22, 15, 15}, {180 - 22, 165, -15}, {-22, -15, -15}, {-180 + 22, -165, 15}, {8, 15, 15}};
    for (const Case& c : cases) {
        MarkupRevision revision;
        const PointF s(0.1f, 0.2f, 0);
        const PointF e = s + Dir(c.dragAngle, 0.5);
        const PointF result = revision.ReviseMarkupPointByPitchAngle(s, e, 15);
        const PointF u = Dir(c.snapped, 1);
        const float along = (e - s).Dot(u);
        ExpectNear(result, s + u * along);
        EXPECT_FALSE(result.IsNear(e, 1e-3f)); // not the cursor
        EXPECT_NEAR(revision.markupHoldAngle, c.held, 1e-9) << c.dragAngle;
    }
}

TEST(MarkupRevision, SquaringTakesTheSmallerExtent)
{
    ExpectNear(MarkupRevision::ReviseMarkupRectangle(PointF(0, 0), PointF(40, -10)), PointF(10, -10));
    ExpectNear(MarkupRevision::ReviseMarkupRectangle(PointF(0, 0), PointF(-40, 10)), PointF(-10, 10));
    ExpectNear(MarkupRevision::ReviseMarkupRectangle(PointF(0, 0), PointF(5, -30)), PointF(5, -5));
}

TEST(MarkupRevision, ANearlyVerticalLineSnapsToTheModelsVertical)
{
    MarkupRevision revision;
    const MarkupProjection projection = LevelCamera(60); // looking down: verticals lean off centre
    const PointF s(0.8f, 0.3f, 0);
    // The screen direction of the model's vertical at s.
    const PointF q = projection.View.Position + projection.GetRay(projection.ToPixel(s)) * 1000.0f;
    const PointF up = *projection.ToMarkup(q + PointF(0, 0, 1000)) - s;
    const PointF along = up.Normalize();
    const PointF side(-along.Y, along.X, 0);
    // 200 pixels along the vertical, 25 pixels off it: within a fifth of the length.
    const PointF e = s + along * (200 / 350.0f) + side * (25 / 350.0f);
    const PointF result = revision.ReviseMarkupPointByPitchAngle3D(s, e, 15, projection);
    EXPECT_TRUE(revision.markupHoldAngleZ);
    EXPECT_NEAR((result - s).Normalize().Dot(along), 1.0f, 1e-4f);
    // 80 pixels off it is too far: the plan rule decides.
    const PointF far = s + along * (200 / 350.0f) + side * (80 / 350.0f);
    revision.ReviseMarkupPointByPitchAngle3D(s, far, 15, projection);
    EXPECT_FALSE(revision.markupHoldAngleZ);
}

TEST(MarkupRevision, PlanRuleSnapsModelDirectionsAndHoldKeepsThem)
{
    MarkupRevision revision;
    const MarkupProjection projection = LevelCamera(70);
    // Below the horizon both points lie on the floor-level plane under s.
    const PointF s(-0.3f, 0.4f, 0), e(0.4f, 0.55f, 0);
    const PointF result = revision.ReviseMarkupPointByPitchAngle3D(s, e, 15, projection);
    EXPECT_FALSE(revision.markupHoldAngleZ);
    EXPECT_NEAR(std::fmod(std::abs(revision.markupHoldAngle3D), 15.0), 0.0, 1e-6);
    // The result is the plan-snapped model point seen on the screen.
    PointF sp, ep;
    ASSERT_TRUE(MarkupRevision::GetModelPointOnXY(s, result, projection, sp, ep));
    const double plan = double(PointF(ep.X - sp.X, ep.Y - sp.Y, 0).AngleXY());
    EXPECT_NEAR(std::remainder(plan - revision.markupHoldAngle3D, 180.0), 0.0, 1e-2);
    // Holding keeps that plan direction for a later drag.
    const double heldPlan = revision.markupHoldAngle3D;
    const PointF held
        = revision.ReviseMarkupPointByHoldAngle3D(PointF(0.1f, 0.5f, 0), PointF(0.5f, 0.3f, 0), projection);
    ASSERT_TRUE(MarkupRevision::GetModelPointOnXY(PointF(0.1f, 0.5f, 0), held, projection, sp, ep));
    EXPECT_NEAR(
        std::remainder(double(PointF(ep.X - sp.X, ep.Y - sp.Y, 0).AngleXY()) - heldPlan, 180.0), 0.0, 1e-2);
}

TEST(MarkupRevision, AHorizonRowUsesTheNextRowAndNoPlaneFallsBackOnTheHeldAngle)
{
    const MarkupProjection projection = LevelCamera(90);
    PointF sp, ep;
    // e on the horizon row of a level camera: its ray has no height change, the row below is used.
    EXPECT_TRUE(
        MarkupRevision::GetModelPointOnXY(PointF(0.2f, 0.5f, 0), PointF(0.5f, 0, 0), projection, sp, ep));
    EXPECT_TRUE(std::isfinite(ep.X) && std::isfinite(ep.Y));
    // s below the horizon, e above it: the plane would be met behind the eye.
    MarkupRevision revision;
    revision.markupHoldAngle = 30;
    const PointF s(-0.6f, 0.3f, 0), e(0.3f, -0.4f, 0);
    EXPECT_FALSE(MarkupRevision::GetModelPointOnXY(s, e, projection, sp, ep));
    const PointF result = revision.ReviseMarkupPointByPitchAngle3D(s, e, 15, projection);
    const PointF u = Dir(30, 1);
    ExpectNear(result, s + u * (e - s).Dot(u));
    EXPECT_TRUE(std::isfinite(result.X) && std::isfinite(result.Y));
}

TEST(MarkupRevision, ProjectionRefusesPointsAtOrBehindTheEye)
{
    const MarkupProjection projection = LevelCamera(90);
    EXPECT_FALSE(projection.ToMarkup(PointF(0, -10000, 1500)).has_value());
    EXPECT_FALSE(projection.ToMarkup(PointF(0, -12000, 1500)).has_value());
    const auto ahead = projection.ToMarkup(PointF(0, 0, 1500));
    ASSERT_TRUE(ahead.has_value());
    ExpectNear(*ahead, PointF(0, 0));
}

TEST_F(MarkupEditFixture, ShiftKeepsTheLastSnappedDirectionForTheNextLine)
{
    host.Parameters.SetValue(QStringLiteral("ShadingMarkup.Revise"), true);
    host.Parameters.SetValue(QStringLiteral("ShadingMarkup.ReviseAngle"), 15.0);
    StartNewScene();
    // 22 degrees below the horizontal: snapped to 15.
    DrawLine(QPoint(100, 300), QPoint(100 + 186, 300 + 75));
    const auto* first = dynamic_cast<const MarkupLineItem*>(Layer().Items()[0].get());
    const PointF v = first->EndPoint() - first->StartPoint();
    EXPECT_NEAR(double(v.AngleXY()), 15.0, 1e-3);
    // A level drag with Shift held keeps 15 degrees.
    Tool("Line");
    QTest::mouseClick(View(), Qt::LeftButton, Qt::ShiftModifier, QPoint(500, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(600, 300), View()->mapToGlobal(QPointF(600, 300)),
        Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(View(), &move);
    const auto* preview = dynamic_cast<const MarkupLineItem*>(Edit().TempMarkupItem());
    ASSERT_NE(preview, nullptr);
    EXPECT_NEAR(double((preview->EndPoint() - preview->StartPoint()).AngleXY()), 15.0, 1e-3);
    QTest::mouseClick(View(), Qt::LeftButton, Qt::ShiftModifier, QPoint(600, 300));
    const auto* second = dynamic_cast<const MarkupLineItem*>(Layer().Items()[1].get());
    const PointF w = second->EndPoint() - second->StartPoint();
    EXPECT_NEAR(double(w.AngleXY()), 15.0, 1e-3);
    // Without Shift the next line snaps on its own again; Ctrl draws freely.
    Tool("Line");
    Click(QPoint(500, 500));
    Move(QPoint(600, 530));
    Click(QPoint(600, 530), Qt::ControlModifier);
    const auto* third = dynamic_cast<const MarkupLineItem*>(Layer().Items()[2].get());
    EXPECT_EQ(Pixel(third->EndPoint()), QPoint(600, 530));
}

// ---- dimension markups ----

namespace {

// A plan projection: model X and Y are the pixels, every point visible.
PointF Flat(const PointF& p)
{
    return PointF(p.X, p.Y, 0.5f);
}

std::unique_ptr<MeasureItem> Measure(PointF s, PointF e, PointF leader)
{
    auto item = std::make_unique<MeasureItem>();
    item->S = s;
    item->E = e;
    item->Leader = leader;
    item->Text = QStringLiteral("4,000");
    return item;
}

} // namespace

TEST(MarkupDimension, MiddleOutsideTheViewOrAPointMeasurementAddNothing)
{
    MarkupItemList items;
    const QSize size(1000, 700);
    const MarkupStyle style;
    auto outside = Measure(PointF(900, 100), PointF(1300, 100), PointF(1300, 100));
    EXPECT_EQ(MarkupDimension::Build(*outside, Flat, size, style, items), MarkupDimension::Result::Outside);
    auto point = Measure(PointF(300, 300), PointF(300, 300), PointF(300, 300));
    EXPECT_EQ(MarkupDimension::Build(*point, Flat, size, style, items), MarkupDimension::Result::Degenerate);
    EXPECT_TRUE(items.empty());
}

TEST(MarkupDimension, AHiddenEndCutsTheLeaderAtTheFirstFaceEdgeAndKeepsTheDimensionLine)
{
    const QSize size(1000, 700);
    auto measure = Measure(PointF(100, 300), PointF(500, 300), PointF(500, 100));
    measure->HiddenE = true;
    // A face across the leader at y = 200, turned to the viewer.
    measure->EFaces = {PointF(450, 200), PointF(500, 150), PointF(550, 200)};
    MarkupItemList items;
    ASSERT_EQ(
        MarkupDimension::Build(*measure, Flat, size, MarkupStyle{}, items), MarkupDimension::Result::Added);
    ASSERT_EQ(items.size(), 3u); // one extension line (the elbow is the leader's end), arrow, text
    const auto* leader = dynamic_cast<const MarkupLineItem*>(items[0].get());
    const auto* arrow = dynamic_cast<const MarkupArrowItem*>(items[1].get());
    const auto* text = dynamic_cast<const MarkupTextItem*>(items[2].get());
    ASSERT_TRUE(leader && arrow && text);
    EXPECT_EQ(MarkupItem::PointFromMarkup(leader->StartPoint(), size), QPoint(500, 300));
    EXPECT_EQ(MarkupItem::PointFromMarkup(leader->EndPoint(), size), QPoint(500, 200));
    EXPECT_EQ(MarkupItem::PointFromMarkup(arrow->StartPoint(), size), QPoint(100, 300));
    EXPECT_EQ(MarkupItem::PointFromMarkup(arrow->EndPoint(), size), QPoint(500, 300));
    EXPECT_EQ(arrow->StartArrow(), MarkupItem::ArrowType::Arrow);
    EXPECT_EQ(arrow->EndArrow(), MarkupItem::ArrowType::Arrow);
    EXPECT_EQ(text->Text(), QStringLiteral("4,000"));
    EXPECT_EQ(text->TextPosition(), 4);
    EXPECT_EQ(MarkupItem::PointFromMarkup(text->EndPoint(), size), QPoint(300, 300));
}

TEST(MarkupDimension, CutFractionStopsAtTheFirstCrossing)
{
    const Tarnic::Math::PointFArray face{PointF(150, -50), PointF(150, 50), PointF(250, 0)};
    // Wound the other way on the screen: not clipped.
    EXPECT_EQ(MarkupDimension::CutMarkupMeasure(PointF(0, 0), PointF(400, 0), face), 1.0);
    const Tarnic::Math::PointFArray facing{PointF(150, 50), PointF(150, -50), PointF(250, 0)};
    EXPECT_NEAR(MarkupDimension::CutMarkupMeasure(PointF(0, 0), PointF(400, 0), facing), 150.0 / 400, 1e-6);
    // A crossing behind the start clips everything.
    EXPECT_EQ(MarkupDimension::CutMarkupMeasure(PointF(200, 0), PointF(400, 0), facing), 0.0);
    EXPECT_EQ(MarkupDimension::CutMarkupMeasure(PointF(0, 0), PointF(100, 0), facing), 1.0);
    EXPECT_EQ(MarkupDimension::CutMarkupMeasure(PointF(0, 0), PointF(0, 0), facing), 0.0);
}

TEST_F(MarkupEditFixture, AMeasurementBecomesOneUndoableGroupOfMarkups)
{
    StartNewScene();
    // A measurement 8 m ahead across the view centre.
    auto measure = Measure(PointF(-1000, 0, 1500), PointF(1000, 0, 1500), PointF(1000, 0, 1500));
    ASSERT_TRUE(Edit().AddMarkupMeasure(*measure));
    ASSERT_EQ(Layer().Count(), 2);
    EXPECT_EQ(Layer().Items()[0]->ItemName(), QStringLiteral("Arrow"));
    EXPECT_EQ(Layer().Items()[1]->ItemName(), QStringLiteral("Text"));
    EXPECT_EQ(Layer().UndoCount(), 1);
    auto behind
        = Measure(PointF(-1000, -20000, 1500), PointF(1000, -20000, 1500), PointF(1000, -20000, 1500));
    EXPECT_FALSE(Edit().AddMarkupMeasure(*behind));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Layer().Count(), 2);
}

} // namespace MarkupEditTest

namespace MarkupEditTest {

TEST_F(MarkupEditFixture, TheDimensionToolMeasuresInTheViewAndEnterMakesTheMarkups)
{
    ShadingPanel& panel = *form->ShadingPanel();
    auto wall = panel.CreateShadingEntity();
    wall->ID = 3;
    wall->Add(TestGeometry::BoxItem(Tarnic::Math::Point(-5000, 0, 0), Tarnic::Math::Point(5000, 200, 3000)));
    document.Entities().Add(std::move(wall));
    StartNewScene();
    Tool("Measure");
    EXPECT_FALSE(panel.MouseEventToMarkup(Qt::LeftButton)); // the view picks
    const QPoint a(panel.width() / 2 - 150, 350), b(panel.width() / 2 + 150, 350);
    for (const QPoint& at : {a, b}) {
        QTest::mouseMove(View(), at);
        QTest::mouseClick(View(), Qt::LeftButton, {}, at);
        if (panel.LeftButtonClickedTimer().IsRunning())
            panel.LeftButtonClickedTimer().Expire();
    }
    ASSERT_TRUE(Edit().IsEnableEnterMarkupItem());
    Key(Qt::Key_Return);
    ASSERT_GE(Layer().Count(), 2);
    EXPECT_EQ(Layer().Items()[size_t(Layer().Count() - 2)]->ItemName(), QStringLiteral("Arrow"));
    const auto* text = dynamic_cast<const MarkupTextItem*>(Layer().Items().back().get());
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->Text().isEmpty());
    EXPECT_EQ(Layer().UndoCount(), 1);
    EXPECT_TRUE(document.Measure().MeasureItems().empty()); // the measurement is taken
}

} // namespace MarkupEditTest

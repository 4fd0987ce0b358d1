/*
 * Checks the geometry, hit tests and drawing of shape markups without a window. Items are built
 * directly, then asked for outline points, tested against ranges with Intersects, or painted on a
 * white canvas whose pixels are read back. Two suites run one body over a table of cases, and
 * plain tests cover single situations. Pen widths and sizes are given in units of which 127.55
 * make one markup unit, so 12.755 stands for 0.1.
 */
#include "markup/MarkupShapeItems.h"
#include "markup/MarkupItems.h"

#include "MarkupTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Tarnic::Shading;
using namespace Tarnic::Shading::Testing;
using Tarnic::Math::PointF;
using Tarnic::Math::RectangleF;

// Arc ends of a cloud outline: every third point after the first.
static std::vector<PointF> ArcEnds(const Tarnic::Math::PointFArray& points)
{
    std::vector<PointF> ends;
    // Neighbouring curves share a joint: point 0 is the start, then each arc adds two control
    // points and its end. Seven points make two arcs, ending at indexes 3 and 6, and arc n is
    // found at ends[n - 1].
    for (std::size_t k = 3; k < points.size(); k += 3)
        ends.push_back(points[k]);
    return ends;
}

struct CloudCase
{
    const char* What;
    RectangleF Rect;
    float Scale;
    std::vector<int> ArcsPerSide; // top, right, bottom, left
    float FirstBottomArc; // length of the first arc on the bottom edge
    friend void PrintTo(const CloudCase& c, std::ostream* os) { *os << c.What; }
};

class MarkupCloudOutlineTest : public testing::TestWithParam<CloudCase>
{
};

TEST_P(MarkupCloudOutlineTest, ArcsPerSide)
{
    const CloudCase& c = GetParam();
    const auto points = MarkupCloudItem::GetBeziersPoints(c.Rect, c.Scale);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points[0], PointF(c.Rect.X, c.Rect.Y));
    int total = 0;
    for (int n : c.ArcsPerSide)
        total += n;
    // The long case has 14 arcs and so 1 + 3 * 14 = 43 points. A mismatch has to stop the test,
    // because the indexes below are computed from the expected counts.
    ASSERT_EQ(points.size(), std::size_t(1 + 3 * total)) << c.What;

    // Each side ends exactly on its corner.
    const auto ends = ArcEnds(points);
    const PointF corners[] = {{c.Rect.Right(), c.Rect.Top()}, {c.Rect.Right(), c.Rect.Bottom()},
        {c.Rect.Left(), c.Rect.Bottom()}, {c.Rect.Left(), c.Rect.Top()}};
    int arc = 0;
    for (int side = 0; side < 4; ++side) {
        arc += c.ArcsPerSide[std::size_t(side)];
        EXPECT_NEAR(ends[std::size_t(arc - 1)].X, corners[side].X, 1e-4) << c.What << " side " << side;
        EXPECT_NEAR(ends[std::size_t(arc - 1)].Y, corners[side].Y, 1e-4) << c.What << " side " << side;
    }
    // The cycle of arc lengths runs on from side to side.
    const int firstBottom = c.ArcsPerSide[0] + c.ArcsPerSide[1];
    // Index 7 in the long case, after 6 arcs on top and 1 on the right. The bottom runs from right
    // to left, so the arc's length is the corner's X minus its end: 10 - 7.97 = 2.03.
    EXPECT_NEAR(corners[1].X - ends[std::size_t(firstBottom)].X, c.FirstBottomArc, 1e-4) << c.What;
}

// In the third case the top is 3.5 long: after 1.45 the next factor, 2.03, would leave only 0.02,
// so the second arc grows to 2.05. Two arcs on the right follow, and the bottom starts with the
// fifth factor, 2.03.
INSTANTIATE_TEST_SUITE_P(Shapes, MarkupCloudOutlineTest,
    testing::Values(
        // Top: 1.45 2.03 1.595 1.45 2.03 then the rest; the short right side takes one arc of
        // its own length; the bottom starts with the eighth factor (0.7 * 2.9).
        CloudCase{"long and flat", {0, 0, 10, 0.5f}, 1, {6, 1, 6, 1}, 2.03f},
        CloudCase{"square smaller than one arc", {0, 0, 1, 1}, 1, {1, 1, 1, 1}, 1},
        CloudCase{"the last arc of a side takes the rest", {-1, -1, 3.5f, 2}, 1, {2, 2, 2, 2}, 2.03f}));

// TEST derives from plain testing::Test, so there is no parameter here although the suite shares
// the fixture's name. With one arc per side, indexes 1, 4, 7 and 10 are each side's first control
// point, 0.7 outside an edge of length 1.
TEST(MarkupCloudOutlineTest, ControlPointsBulgeOutwards)
{
    const auto p = MarkupCloudItem::GetBeziersPoints(RectangleF(0, 0, 1, 1), 1);
    ASSERT_EQ(p.size(), 13u);
    EXPECT_NEAR(p[1].Y, -0.7f, 1e-5) << "top edge bulges up";
    EXPECT_NEAR(p[4].X, 1.7f, 1e-5) << "right edge bulges right";
    EXPECT_NEAR(p[7].Y, 1.7f, 1e-5) << "bottom edge bulges down";
    EXPECT_NEAR(p[10].X, -0.7f, 1e-5) << "left edge bulges left";
}

TEST(MarkupCloudOutlineTest, HostileSizesEndQuickly)
{
    const float inf = INFINITY, nan = NAN;
    // Only the first entry names std::pair; the element type of the list is deduced from it. The
    // later entries include quotients such as 1e30 / 1e-6, where adding arcs one by one would
    // hardly end.
    for (const auto& [rect, scale] :
        {std::pair{RectangleF(0, 0, nan, 1), 1.0f}, {RectangleF(0, 0, inf, 1), 1.0f},
            {RectangleF(0, 0, 1, 1), 0.0f}, {RectangleF(0, 0, 1, 1), -1.0f}, {RectangleF(0, 0, 1, 1), nan},
            {RectangleF(0, 0, 1e30f, 1e30f), 1e-6f}, {RectangleF(-5000, -5000, 10000, 10000), 1e-7f}}) {
        const auto points = MarkupCloudItem::GetBeziersPoints(rect, scale);
        // Three points per arc plus the start, with room for four arcs beyond MaxArcs.
        EXPECT_LE(points.size(), std::size_t(MarkupCloudItem::MaxArcs) * 3 + 1 + 12);
        EXPECT_FALSE(points.empty());
    }
}

TEST(MarkupCloudItemTest, CachedOutlineFollowsEveryChange)
{
    MarkupItems layer;
    auto cloud = std::make_shared<MarkupCloudItem>();
    cloud->SetSize(12.755f);
    cloud->SetRectangle(RectangleF(0, 0, 1, 1));
    layer.Add(cloud);
    EXPECT_EQ(cloud->Points().front(), PointF(0, 0));
    cloud->SetSelected(true);

    layer.BackupSelected();
    auto copy = std::static_pointer_cast<MarkupCloudItem>(layer.Items()[0]);
    layer.Move(QSizeF(0.5, 0.25));
    // Drawing here makes the item use its outline at the moved place, so Restore has to renew the
    // outline and not just the rectangle.
    Canvas canvas;
    canvas.Paint([&](MarkupGraphics& g) { layer.Draw(g); });
    EXPECT_EQ(copy->Points().front(), PointF(0.5f, 0.25f));
    layer.Restore();
    EXPECT_EQ(copy->Points().front(), PointF(0, 0)) << "drawn at the restored place";
    const std::size_t before = copy->Points().size();
    copy->SetSize(25.51f);
    EXPECT_LT(copy->Points().size(), before) << "bigger scallops, fewer arcs";
    layer.CancelBackup();
}

// Outlines are hit within half the pen width; insides are never hit.
struct HitCase
{
    const char* What;
    // A factory and not an item, because the test changes the pen width and back colour of what it
    // gets.
    std::function<MarkupItemPtr()> Make;
    PointF Near, Far, Inside;
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.What; }
};

class MarkupHitTest : public testing::TestWithParam<HitCase>
{
};

static RectangleF PointRange(const PointF& p)
{
    return RectangleF(p.X, p.Y, 0, 0);
}

TEST_P(MarkupHitTest, OutlineOnly)
{
    const HitCase& c = GetParam();
    const MarkupItemPtr item = c.Make();
    item->SetPenWidth(12.755f); // 0.1 markup units: 0.05 either side
    item->SetBackColor(Blue);
    EXPECT_TRUE(item->Intersects(PointRange(c.Near))) << c.What;
    EXPECT_FALSE(item->Intersects(PointRange(c.Far))) << c.What;
    EXPECT_FALSE(item->Intersects(PointRange(c.Inside))) << c.What;
    EXPECT_TRUE(item->Intersects(RectangleF(-5, -5, 10, 10))) << c.What << ": a range around it";
}

template <class T> static std::function<MarkupItemPtr()> Filled()
{
    return [] {
        auto item = std::make_shared<T>();
        item->SetRectangle(RectangleF(0, 0, 1, 1));
        item->SetFill(true);
        return item;
    };
}

INSTANTIATE_TEST_SUITE_P(Kinds, MarkupHitTest,
    testing::Values(
        HitCase{"rectangle", Filled<MarkupRectangleItem>(), {0.5f, -0.04f}, {0.5f, -0.06f}, {0.5f, 0.5f}},
        HitCase{"ellipse", Filled<MarkupEllipseItem>(), {0.5f, 1.04f}, {0.5f, 1.06f}, {0.5f, 0.5f}},
        HitCase{"ellipse corner", Filled<MarkupEllipseItem>(), {1.04f, 0.5f}, {0.05f, 0.05f}, {0.6f, 0.4f}},
        HitCase{"rounded rectangle", Filled<MarkupRoundedRectangleItem>(), {-0.04f, 0.5f}, {-0.06f, 0.5f},
            {0.5f, 0.5f}},
        HitCase{"block arrow",
            [] {
                auto item = std::make_shared<MarkupLargeArrowItem>();
                item->SetStartPoint(PointF(0, 0));
                item->SetEndPoint(PointF(1, 0));
                item->SetArrowLength(25.51f); // 0.2
                item->SetArrowWidth(51.02f); // 0.4 wide
                // The shaft's edge is 0.1 from the axis, so 0.14 is within the pen's 0.05 and 0.16
                // is not. At x = 0.6 both points are clear of the 0.2 long head.
                item->SetLineWidth(25.51f); // 0.2 wide
                item->SetFill(true);
                return item;
            },
            {0.6f, 0.14f}, {0.6f, 0.16f}, {0.6f, 0}},
        HitCase{"line",
            [] {
                auto item = std::make_shared<MarkupLineItem>();
                item->SetStartPoint(PointF(0, 0));
                // The near point is 0.03 / sqrt(2) = 0.02 from the line, the far one 0.12 /
                // sqrt(2) = 0.08. A line has no inside, so (2, 2) is used: it lies on the line's
                // extension and checks that hits stop at the end point.
                item->SetEndPoint(PointF(1, 1));
                return item;
            },
            {0.5f, 0.53f}, {0.5f, 0.62f}, {2, 2}}));

TEST(MarkupHitTest, RoundedCornerIsHitOnItsArcNotOnTheBoxCorner)
{
    MarkupRoundedRectangleItem item;
    item.SetRectangle(RectangleF(0, 0, 1, 1));
    item.SetRadius(1000); // limited to half the side: a circle
    item.SetPenWidth(1.2755f);
    EXPECT_FALSE(item.Intersects(PointRange(PointF(0.01f, 0.01f))));
    const float d = 0.5f - 0.5f / std::sqrt(2.0f);
    EXPECT_TRUE(item.Intersects(PointRange(PointF(d, d))));
}

TEST(MarkupShapeDrawTest, DegenerateShapesDrawNothing)
{
    MarkupLineItem line;
    line.SetColor(Red);
    line.SetStartPoint(M(100, 100));
    // 0.001 markup units are a tenth of a pixel: the coordinates differ, but both ends fall on one
    // pixel.
    line.SetEndPoint(PointF(M(100, 100).X + 0.001f, M(100, 100).Y));
    MarkupRectangleItem thin;
    thin.SetColor(Red);
    thin.SetRectangle(RectangleF(0, 0, 0.004f, 0.5f));
    Canvas canvas;
    canvas.Paint([&](MarkupGraphics& g) {
        line.Draw(g);
        thin.Draw(g);
    });
    EXPECT_EQ(canvas.CountNotWhite(), 0);
    // Pixels decide whether anything is painted, while CheckParameters looks at the coordinates:
    // it accepts 0.001 and 0.004 and refuses equal end points and a zero width.
    EXPECT_TRUE(line.CheckParameters()) << "a line on one pixel is still kept";
    line.SetEndPoint(line.StartPoint());
    EXPECT_FALSE(line.CheckParameters());
    EXPECT_TRUE(thin.CheckParameters());
    thin.SetRectangle(RectangleF(0, 0, 0, 0.5f));
    EXPECT_FALSE(thin.CheckParameters());
}

TEST(MarkupShapeDrawTest, FillShowsOnlyWithABackColour)
{
    MarkupEllipseItem ellipse;
    ellipse.SetColor(Red);
    ellipse.SetFill(true);
    ellipse.SetRectangle(RectangleF(-0.5f, -0.5f, 1, 1));
    Canvas outline;
    outline.Paint([&](MarkupGraphics& g) { ellipse.Draw(g); });
    EXPECT_EQ(outline.At(100, 100), White);
    EXPECT_GT(outline.CountInk(Red), 0);

    ellipse.SetBackColor(Blue);
    Canvas filled;
    filled.Paint([&](MarkupGraphics& g) { ellipse.Draw(g); });
    EXPECT_EQ(filled.At(100, 100), Blue);
}

TEST(MarkupShapeDrawTest, OversizedCornerRadiusMakesHalfCircles)
{
    MarkupRoundedRectangleItem square;
    square.SetColor(Red);
    square.SetRadius(1000);
    square.SetRectangle(RectangleF(-0.5f, -0.5f, 1, 1)); // pixels 50..150
    Canvas canvas;
    canvas.Paint([&](MarkupGraphics& g) { square.Draw(g); });
    // The corner pixel is 48 * sqrt(2) = 68 pixels from the centre, well outside the radius of 50.
    EXPECT_EQ(canvas.At(52, 52), White) << "corner cut away";
    EXPECT_EQ(canvas.At(148, 148), White) << "corner cut away";
    EXPECT_NE(canvas.At(100, 50), White) << "top of the circle";
    EXPECT_NE(canvas.At(150, 100), White) << "right of the circle";
}

TEST(MarkupShapeDrawTest, ShortBlockArrowKeepsItsFullHead)
{
    MarkupLargeArrowItem arrow;
    arrow.SetStartPoint(PointF(0, 0));
    arrow.SetEndPoint(PointF(0.05f, 0));
    arrow.SetArrowLength(12.755f); // 0.1
    arrow.SetArrowWidth(25.51f);
    arrow.SetLineWidth(12.755f);
    const auto outline = arrow.GetOutline();
    // The head begins at the start point, and points 1 to 3 are its base, the neck and the tail on
    // one side. The head is 0.1 long but the end point only 0.05 away, so the tail moves out to
    // 0.1 and the shaft has no length.
    ASSERT_EQ(outline.size(), 7u);
    EXPECT_NEAR(outline[1].X, 0.1f, 1e-6) << "head base";
    EXPECT_NEAR(outline[3].X, 0.1f, 1e-6) << "tail at the end of the head, beyond the end point";
    EXPECT_NEAR(outline[1].Y, 0.1f, 1e-6);
    EXPECT_NEAR(outline[2].Y, 0.05f, 1e-6);
}

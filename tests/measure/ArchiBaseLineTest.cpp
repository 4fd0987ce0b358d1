/*
 * Checks how grid lines are stretched to a common frame built from their crossings. Lines enter
 * ArchiBaseLineItems by id, which leaves a resize pending; the resize moves the ends of straight
 * lines past the frame and clears the pending state, even when no frame can be made. The free
 * ReSizeArchiBaseLine consults the settings and a floor level provider, while the member of the
 * same name is given the height directly. Arcs go through the same container but keep their shape.
 */
#include "measure/ArchiBaseLineItems.h"

#include "host/ShadingSettings.h"
#include "view/ShadingDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Tarnic::Shading;
using Tarnic::Math::PointF;

namespace {

// The circle points start out equal to the line's ends, all at z = 0, so any gap or height seen
// later comes from the resize.
ArchiBaseLineItem line(float x0, float y0, float x1, float y1, const char* text = "")
{
    ArchiBaseLineItem item;
    item.S = item.CircleS = PointF(x0, y0, 0);
    item.E = item.CircleE = PointF(x1, y1, 0);
    item.Text = QString::fromLatin1(text);
    return item;
}

// Compares by distance, so float rounding up to 0.01 passes in whichever direction it falls.
void expectNear(const PointF& actual, const PointF& expected)
{
    EXPECT_LE(actual.Distance(expected), 0.01f)
        << actual.ToString().toStdString() << " expected " << expected.ToString().toStdString();
}

// Column lines x = 0 and 6000, axis lines y = 0 and 4000, all shorter than the grid.
class ArchiBaseLineTest : public ::testing::Test
{
protected:
    // The lines stop 1000 short of each other, so the four corners of the grid are found only by
    // extending them.
    void AddGrid()
    {
        lines.AddArchiBaseLineItem(1, line(0, 1000, 0, 3000, "X1"));
        lines.AddArchiBaseLineItem(2, line(6000, 1000, 6000, 3000, "X2"));
        lines.AddArchiBaseLineItem(3, line(1000, 0, 5000, 0, "Y1"));
        lines.AddArchiBaseLineItem(4, line(1000, 4000, 5000, 4000, "Y2"));
    }
    const ArchiBaseLineItem& Item(uint32_t id) const { return lines.Items().at(id); }

    ArchiBaseLineItems lines;
    Tarnic::Application::ShadingSettings settings;
};

TEST_F(ArchiBaseLineTest, StraightLinesRunToACommonFrameAtTheFloorLevel)
{
    AddGrid();
    // Only "2F" has a level, 4000; another floor name gives nullopt.
    const FloorLevelProvider levels = [](const QString& floor) {
        return floor == QStringLiteral("2F") ? std::optional<double>(4000) : std::nullopt;
    };
    EXPECT_TRUE(ReSizeArchiBaseLine(lines, settings, QStringLiteral("2F"), levels));
    EXPECT_TRUE(lines.Enabled());
    EXPECT_FALSE(lines.NeedsReSize());

    for (uint32_t id : {1u, 2u}) {
        SCOPED_TRACE(id);
        const float x = id == 1 ? 0 : 6000;
        // The crossings span y 0..4000 and the ends lie 4000 beyond, at -4000 and 8000. The height
        // is the floor level 4000 plus 1, and the circle points sit another 700 out, at -4700 and
        // 8700.
        expectNear(Item(id).S, PointF(x, -4000, 4001));
        expectNear(Item(id).E, PointF(x, 8000, 4001));
        expectNear(Item(id).CircleSPoint(), PointF(x, -4700, 4001));
        expectNear(Item(id).CircleEPoint(), PointF(x, 8700, 4001));
    }
    for (uint32_t id : {3u, 4u}) {
        SCOPED_TRACE(id);
        const float y = id == 3 ? 0 : 4000;
        // Same margins along x, where the crossings span 0..6000: ends at -4000 and 10000, circle
        // points at -4700 and 10700.
        expectNear(Item(id).S, PointF(-4000, y, 4001));
        expectNear(Item(id).E, PointF(10000, y, 4001));
        expectNear(Item(id).CircleS, PointF(-4700, y, 4001));
        expectNear(Item(id).CircleE, PointF(10700, y, 4001));
    }
    EXPECT_EQ(Item(3).Text, QStringLiteral("Y1"));

    // Nothing pending: the lines stay as they are.
    EXPECT_TRUE(ReSizeArchiBaseLine(lines, settings, QStringLiteral("1F"), levels));
    expectNear(Item(1).S, PointF(0, -4000, 4001));
}

TEST_F(ArchiBaseLineTest, AFrameWithoutAreaEnablesNothing)
{
    // The two lines meet only at (0, 0), so the frame has neither width nor height. The resize
    // reports false and leaves even z untouched, but nothing stays pending.
    lines.AddArchiBaseLineItem(1, line(0, -1000, 0, 1000));
    lines.AddArchiBaseLineItem(2, line(-1000, 0, 1000, 0));
    EXPECT_FALSE(lines.ReSizeArchiBaseLine(1));
    EXPECT_FALSE(lines.Enabled());
    EXPECT_FALSE(lines.NeedsReSize());
    expectNear(Item(1).S, PointF(0, -1000, 0));
    expectNear(Item(2).E, PointF(1000, 0, 0));
}

TEST_F(ArchiBaseLineTest, ShallowCrossingsDoNotCount)
{
    const ArchiBaseLineItem base = line(0, 0, 10000, 0);
    // Makes a line through (5000, 0) at the given angle to the base, reaching 3000 to either side.
    // The limit itself is excluded: 45 degrees gives no crossing, 50 does.
    auto at = [](double degrees) {
        const double r = degrees * std::numbers::pi / 180;
        return line(float(5000 - 3000 * std::cos(r)), float(-3000 * std::sin(r)),
            float(5000 + 3000 * std::cos(r)), float(3000 * std::sin(r)));
    };
    EXPECT_FALSE(base.GetCrossPointsXY(at(30)));
    EXPECT_FALSE(base.GetCrossPointsXY(at(45)));
    EXPECT_FALSE(base.GetCrossPointsXY(at(180 - 30))) << "the same from the other side";
    const auto steep = base.GetCrossPointsXY(at(50));
    ASSERT_TRUE(steep);
    expectNear(*steep, PointF(5000, 0, 0));
    EXPECT_FALSE(base.GetCrossPointsXY(line(0, 100, 10000, 100))) << "parallel";
    // The crossing may lie beyond both segments.
    EXPECT_TRUE(base.GetCrossPointsXY(line(20000, 1000, 20000, 2000)));
}

TEST_F(ArchiBaseLineTest, ALineOutsideTheFrameWidensIt)
{
    AddGrid();
    // At 45 degrees to every other line: it fixes no crossing, and it passes the frame by.
    lines.AddArchiBaseLineItem(5, line(-20000, 0, 0, 20000));
    ASSERT_TRUE(lines.ReSizeArchiBaseLine(0));
    // The frame reaches the foot of its centre (3000, 2000) on the line: (-7500, 12500).
    expectNear(Item(1).S, PointF(0, -4000, 0));
    expectNear(Item(1).E, PointF(0, 16500, 0));
    expectNear(Item(3).S, PointF(-11500, 0, 0));
    expectNear(Item(3).E, PointF(10000, 0, 0));
}

TEST_F(ArchiBaseLineTest, ChangesMakeAResizePending)
{
    lines.AddArchiBaseLineItem(1, line(0, 0, 0, 1000));
    EXPECT_TRUE(lines.NeedsReSize());
    // Clears the pending state although a single line has no crossing; otherwise the check after
    // removing id 42 could not tell anything.
    lines.ReSizeArchiBaseLine(0);
    lines.RemoveArchiBaseLineItem(42);
    EXPECT_FALSE(lines.NeedsReSize()) << "an absent id changes nothing";
    lines.RemoveArchiBaseLineItem(1);
    EXPECT_TRUE(lines.NeedsReSize());
    EXPECT_TRUE(lines.Items().empty());

    ShadingDocument document;
    int forwarded = 0;
    document.FloorNameChanged = [&](const QString&) { ++forwarded; };
    // The document's handler is already in place when the watch is added, and one floor change
    // must reach both.
    WatchFloorName(document, lines);
    // Clears what the removal above left pending, so that only the floor change can set it again.
    lines.ReSizeArchiBaseLine(0);
    document.SetFloorName(QStringLiteral("3F"));
    EXPECT_TRUE(lines.NeedsReSize());
    EXPECT_EQ(forwarded, 1) << "the document's own handler still runs";
}

TEST_F(ArchiBaseLineTest, TurningGridMarksOffDiscardsTheLines)
{
    AddGrid();
    ASSERT_TRUE(ReSizeArchiBaseLine(lines, settings, QString(), nullptr));
    expectNear(Item(1).S, PointF(0, -4000, 1)); // no floor level: 1 above 0
    // With the marks off the call does more than refuse: it empties the container, so the lines
    // have to be added again before they can be shown.
    settings.SetCreateGridLineMark(false);
    EXPECT_FALSE(ReSizeArchiBaseLine(lines, settings, QString(), nullptr));
    EXPECT_TRUE(lines.Items().empty());
    EXPECT_FALSE(lines.Enabled());
}

TEST_F(ArchiBaseLineTest, ArcsKeepTheirGeometryAndPutBubblesPastTheirEnds)
{
    ArchiBaseLineItem arc;
    // For an arc S holds the centre. From angle 0 over 90 degrees it runs from (5000, 0) to (0,
    // 5000), and the bubbles lie 700 further along the tangents: (5000, -700) and (-700, 5000).
    arc.S = PointF(0, 0, 0);
    arc.E = PointF(1, 0, 0);
    arc.Radius = 5000;
    arc.StartAngle = 0;
    arc.SweepAngle = 90;
    EXPECT_EQ(arc.Center(), PointF(0, 0, 0));
    expectNear(arc.CircleSPoint(), PointF(5000, -700, 0));
    expectNear(arc.CircleEPoint(), PointF(-700, 5000, 0));
    EXPECT_EQ(arc.Circle().Radius, 600);

    AddGrid();
    lines.AddArchiBaseLineItem(5, arc);
    ASSERT_TRUE(lines.ReSizeArchiBaseLine(50));
    EXPECT_EQ(Item(5).Radius, 5000);
    // The resize lifts only S to the height 50; E keeps z = 0 and the radius is unchanged, unlike
    // a straight line, where both ends move.
    expectNear(Item(5).S, PointF(0, 0, 50));
    expectNear(Item(5).E, PointF(1, 0, 0));
}

} // namespace

/*
 * Checks the 3D geometry types against coordinates worked out by hand: plane frames and matrices,
 * boxes, lines, rectangles, planes, curves, ranges and polygons. Frames are right-handed, with the
 * local y axis equal to normal cross x, and the boxes, rectangles and circles are expected to
 * follow the same rule. Angles are in degrees. Functions that can fail return false, and several
 * tests check that the output argument then keeps its old value.
 */
#include "host/Math.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tarnic::Math;

namespace {

// Compares by distance, so one bound covers all three coordinates. A NaN coordinate fails too,
// because a NaN distance is not within any tolerance.
void ExpectNear(const Point& actual, const Point& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.Distance(expected), 0, tolerance)
        << actual.ToString().toStdString() << " expected " << expected.ToString().toStdString();
}

// The input vectors may be long, skewed or zero; the expected ones are the unit vectors the frame
// must end up with.
struct PlaneCase
{
    const char* name;
    Point origin, normal, xAxis;
    Point expectedNormal, expectedX; // the frame actually used
};

// In the tilted case x loses its part along the normal: (1,0,0) - (1,1,1)/3 = (2,-1,-1)/3, which
// points along (2,-1,-1). The last two cases need a fallback: an x axis parallel to the normal
// (0,0,1) gives (1,0,0), and a zero normal gives (0,0,1).
const PlaneCase planeCases[] = {
    {"model frame", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}},
    {"shifted, long vectors", {100, -200, 50}, {0, 0, 3}, {0, 2, 0}, {0, 0, 1}, {0, 1, 0}},
    {"looking down", {5, 5, 5000}, {0, 0, -1}, {-1, 0, 0}, {0, 0, -1}, {-1, 0, 0}},
    {"vertical plane", {1000, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
    {"tilted, x not perpendicular", {10, 20, 30}, {1, 1, 1}, {1, 0, 0}, Point(1, 1, 1).Normalize(),
        Point(2, -1, -1).Normalize()},
    {"x along the normal", {0, 0, 0}, {0, 0, 1}, {0, 0, 5}, {0, 0, 1}, {1, 0, 0}},
    {"zero normal", {1, 2, 3}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}},
};

// ToPlane takes world points to local coordinates and FromPlane takes them back, so the two must
// undo each other in either order.
TEST(MathMatrix, PlaneFrameRoundTrip)
{
    const Point samples[] = {{0, 0, 0}, {1, 2, 3}, {-1500, 250.5, 12}, {1e6, -1e6, 3e5}};
    for (const auto& c : planeCases) {
        SCOPED_TRACE(c.name);
        const Matrix to = Matrix::ToPlane(c.origin, c.normal, c.xAxis);
        const Matrix from = Matrix::FromPlane(c.origin, c.normal, c.xAxis);
        const Point y = c.expectedNormal.Cross(c.expectedX);
        // The frame's origin and axes land on the local origin and axes (right-handed).
        ExpectNear(to.Transform(c.origin), Point());
        ExpectNear(to.Transform(c.origin + c.expectedX * 7), Point(7, 0, 0), 1e-9);
        ExpectNear(to.Transform(c.origin + y * 7), Point(0, 7, 0), 1e-9);
        ExpectNear(to.Transform(c.origin + c.expectedNormal * 7), Point(0, 0, 7), 1e-9);
        ExpectNear(from.Transform(Point(0, 0, 2)), c.origin + c.expectedNormal * 2);
        for (const Point& p : samples) {
            // The tolerance is wider than the default because the samples reach 1e6, where
            // rounding errors in double grow with the coordinates.
            ExpectNear(from.Transform(to.Transform(p)), p, 1e-6);
            ExpectNear(to.Transform(from.Transform(p)), p, 1e-6);
            EXPECT_NEAR(to.Transform(p).Distance(to.Transform(Point())), p.Length(), 1e-6); // rigid
        }
        // The general inverse must agree with FromPlane, which is built directly from the same
        // frame.
        Matrix inverse;
        ASSERT_TRUE(to.Inverse(inverse));
        ExpectNear(inverse.Transform(Point(3, -4, 5)), from.Transform(Point(3, -4, 5)), 1e-9);
    }
}

TEST(MathMatrix, ComposesRotatesAndRejectsSingular)
{
    // A positive angle turns counter-clockwise when the axis points at the viewer, so x goes to y
    // and the height of 5 stays.
    const Matrix r = Matrix::Rotation(Point(0, 0, 1), 90);
    ExpectNear(r.Transform(Point(1, 0, 5)), Point(0, 1, 5), 1e-12);
    // The overload with a leading point turns about an axis through that point: 11 lies 1 beyond
    // 10 and lands 1 before it, at 9.
    const Matrix about = Matrix::Rotation(Point(10, 0, 0), Point(0, 0, 1), 180);
    ExpectNear(about.Transform(Point(11, 0, 0)), Point(9, 0, 0), 1e-12);
    // A * B applies B first.
    const Matrix both = Matrix::Translation(Point(1, 0, 0)) * Matrix::Scaling(2, 2, 2);
    // Scaling gives (2,2,2) and the shift then gives (3,2,2). The opposite order would give
    // (4,2,2).
    ExpectNear(both.Transform(Point(1, 1, 1)), Point(3, 2, 2));
    // A vector is a direction, so the translation part is left out.
    ExpectNear(both.TransformVector(Point(1, 1, 1)), Point(2, 2, 2));
    EXPECT_EQ(PointF(Matrix::Translation(Point(0.5, 0, 0)).Transform(PointF(1, 2, 3))), PointF(1.5f, 2, 3));

    Matrix untouched = Matrix::Translation(Point(4, 4, 4)), result = untouched;
    // Scaling y by 0 flattens space, which cannot be undone, so there is no inverse and result
    // must stay as it was.
    EXPECT_FALSE(Matrix::Scaling(1, 0, 1).Inverse(result));
    EXPECT_EQ(result, untouched);
}

TEST(MathBox, MiddleFacesAndExpansion)
{
    const Point normal = Point(0, 1, 1).Normalize(), x(1, 0, 0);
    // Center is the middle of the base face, not of the solid. Width 4 runs along x, height 6
    // along y and depth 8 along the normal, so the middle lies 4 along the normal from Center.
    const Box box(Point(10, 20, 30), normal, x, 4, 6, 8);
    const Point y = box.YVector(), middle = box.MiddlePoint();
    ExpectNear(middle, Point(10, 20, 30) + normal * 4);

    // Faces: outward normals; centres half the extent out from the middle.
    struct Face
    {
        int index;
        Point outward;
        double half;
    };
    // Faces 0 and 1 lie across the normal, with 1 at the base; 2 to 5 go round the sides as y, -x,
    // -y, x.
    const Face faces[] = {{0, normal, 4}, {1, -normal, 4}, {2, y, 3}, {3, -x, 2}, {4, -y, 3}, {5, x, 2}};
    for (const auto& f : faces) {
        const Rectangle face = box.Plane(f.index);
        ExpectNear(face.Normal, f.outward);
        ExpectNear(face.Center, middle + f.outward * f.half);
        EXPECT_NEAR(face.Normal.Dot(face.Vector), 0, 1e-12) << f.index;
        // Areas follow from the extents: 4 * 6 = 24 for faces 0 and 1, 4 * 8 = 32 for the y sides
        // 2 and 4, and 6 * 8 = 48 for the x sides 3 and 5.
        EXPECT_NEAR(face.Width * face.Height, f.index < 2 ? 24 : (f.index % 2 == 0 ? 32 : 48), 1e-9)
            << f.index;
        // Measured from Center along the normal, a corner lies at 0 or 8; taking off 4 leaves -4
        // or 4.
        for (const Point& corner : face.Edges()) // every face corner is a box corner
            EXPECT_NEAR(std::abs(normal.Dot(corner - box.Center) - 4), 4, 1e-9) << f.index;
    }

    // Built up point by point in plan, as the grid frame is.
    Box frame(Point(0, 0, 0), Point(0, 0, 1), Point(1, 0, 0));
    // The first three points stretch the box to 6000 by 4000. The last lies inside and must change
    // nothing.
    for (const Point& p : {Point(6000, 0, 0), Point(0, 4000, 0), Point(6000, 4000, 0), Point(3000, 1000, 0)})
        frame.Expand(p);
    ExpectNear(frame.Center, Point(3000, 2000, 0));
    EXPECT_DOUBLE_EQ(frame.Width, 6000);
    EXPECT_DOUBLE_EQ(frame.Height, 4000);
    EXPECT_DOUBLE_EQ(frame.Depth, 0);
    // With zero depth the base face lies in the same plane as the points, so it serves as the plan
    // outline.
    const Rectangle plan = frame.Plane(1);
    ExpectNear(plan.Center, Point(3000, 2000, 0));
    EXPECT_DOUBLE_EQ(plan.Width, 6000);
    EXPECT_DOUBLE_EQ(plan.Height, 4000);

    // The extents are x 1 to 3, y 1 to 4 and z 1 to 5. Center therefore takes the middle in x and
    // y but the lowest z, 1, while MiddlePoint is at z 3.
    const Box fitted
        = Box::FromPoints(PointFArray{{1, 1, 1}, {3, 2, 5}, {2, 4, 2}}, Point(0, 0, 1), Point(1, 0, 0));
    ExpectNear(fitted.Center, Point(2, 2.5, 1));
    ExpectNear(fitted.MiddlePoint(), Point(2, 2.5, 3));
    EXPECT_DOUBLE_EQ(fitted.Width, 2);
    EXPECT_DOUBLE_EQ(fitted.Height, 3);
    EXPECT_DOUBLE_EQ(fitted.Depth, 4);
}

TEST(MathLine, CrossingsAndProjections)
{
    const Line alongX(Point(0, 0, 0), Point(10, 0, 0));
    Point p(9, 9, 9);
    // Skew lines: the foot on the first line.
    ASSERT_TRUE(alongX.GetCrossPoint(Line(Point(3, -5, 5), Point(3, 5, 5)), p));
    ExpectNear(p, Point(3, 0, 0));
    // Parallel lines and a line of zero length have no single crossing.
    EXPECT_FALSE(alongX.GetCrossPoint(Line(Point(0, 1, 0), Point(-5, 1, 0)), p));
    EXPECT_FALSE(alongX.GetCrossPoint(Line(Point(1, 1, 1), Point(1, 1, 1)), p));
    ExpectNear(p, Point(3, 0, 0)); // untouched on failure

    // In plan, x = y meets x + y = 4 at (2,2). The height comes from the first line, which is at z
    // 2 there; the -3 of the other line plays no part.
    ASSERT_TRUE(
        Line(Point(0, 0, 0), Point(10, 10, 10)).GetCrossPointXY(Line(Point(0, 4, -3), Point(4, 0, -3)), p));
    ExpectNear(p, Point(2, 2, 2));
    // The two lines coincide in plan, so the difference in height does not give them a crossing.
    EXPECT_FALSE(alongX.GetCrossPointXY(Line(Point(0, 0, 5), Point(10, 0, 5)), p));

    ExpectNear(alongX.Project(Point(4, 3, 2)), Point(4, 0, 0));
    // The foot is found in plan at x 5 and then lifted to the line's own height there, 5. The
    // point's height of -100 is ignored.
    ExpectNear(Line(Point(0, 0, 0), Point(10, 0, 10)).ProjectXY(Point(5, 7, -100)), Point(5, 0, 5));
    // A line of zero length has no direction to project on, so its start point is the result.
    ExpectNear(Line(Point(1, 1, 1), Point(1, 1, 1)).Project(Point(4, 3, 2)), Point(1, 1, 1));
}

TEST(MathRectangle, CornersAndLineCrossings)
{
    // Corners are numbered counter-clockwise as seen with the normal pointing at the viewer, from
    // the +x +y corner.
    const Rectangle r(Point(3000, 2000, 0), Point(0, 0, 1), Point(1, 0, 0), 6000, 4000);
    ExpectNear(r.Edge(0), Point(6000, 4000, 0));
    ExpectNear(r.Edge(1), Point(0, 4000, 0));
    ExpectNear(r.Edge(2), Point(0, 0, 0));
    ExpectNear(r.Edge(3), Point(6000, 0, 0));

    struct Case
    {
        const char* name;
        Line line;
        PointArray expected;
    };
    // Two points only give the direction: the line is extended without end until it meets the
    // edges. Crossings come in the order of that direction, so reversing the line swaps them, and
    // they take their height from the line, as the 5 in the first case shows. A corner belongs to
    // two edges but is reported once.
    const Case cases[] = {
        {"across, upwards", {{3000, -1, 5}, {3000, 1, 5}}, {{3000, 0, 5}, {3000, 4000, 5}}},
        {"across, downwards", {{3000, 1, 0}, {3000, -1, 0}}, {{3000, 4000, 0}, {3000, 0, 0}}},
        {"through two corners", {{-1, -1, 0}, {1, 1, 0}}, {{0, 0, 0}, {4000, 4000, 0}}},
        {"touching one corner", {{-1, 1, 0}, {1, -1, 0}}, {{0, 0, 0}}},
        {"along an edge", {{-5, 0, 0}, {5, 0, 0}}, {{0, 0, 0}, {6000, 0, 0}}},
        {"missing", {{7000, 0, 0}, {7000, 1, 0}}, {}},
        {"degenerate", {{1, 1, 0}, {1, 1, 0}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PointArray points = r.GetCrossPointOnEdgeLineProlongationSegmentXY(c.line);
        // Stops the test on a wrong count, since the loop below indexes both arrays up to
        // points.size().
        ASSERT_EQ(points.size(), c.expected.size());
        for (size_t i = 0; i < points.size(); ++i)
            ExpectNear(points[i], c.expected[i], 1e-6);
    }
}

TEST(MathRectangleF, OverlapAndContainment)
{
    const RectangleF r(0, 0, 10, 10);
    EXPECT_TRUE(r.IntersectsWith(RectangleF(5, 5, 10, 10)));
    EXPECT_TRUE(r.IntersectsWith(RectangleF(10, 0, 5, 5))); // touching
    EXPECT_FALSE(r.IntersectsWith(RectangleF(10.5f, 0, 5, 5)));
    // Position 12 with size -4 covers 8 to 12, which overlaps r between 8 and 10.
    EXPECT_TRUE(r.IntersectsWith(RectangleF(12, 12, -4, -4))); // negative size taken normalised
    EXPECT_FALSE(r.IntersectsWith(RectangleF(5, 5, 0, 0))); // no area: not laid out yet
    EXPECT_FALSE(RectangleF().IntersectsWith(RectangleF(-1, -1, 2, 2)));
    EXPECT_TRUE(r.Contains(10, 0));
    EXPECT_FALSE(r.Contains(10.01f, 5));
    // The corner moves to the smaller side: 4 - 2 = 2 and 6 - 3 = 3, and the sizes turn positive.
    EXPECT_EQ(RectangleF(4, 6, -2, -3).Normalized(), RectangleF(2, 3, 2, 3));
}

TEST(MathPlane, ContainsWithinTolerance)
{
    // The normal has length 2 on purpose: without normalising it, the signed distance checked at
    // the end would be -20. Negative means the side the normal points away from.
    const Plane plane(Point(0, 0, 100), Point(0, 0, 2));
    EXPECT_TRUE(plane.ContainsF(PointF(5000, -3000, 100)));
    EXPECT_TRUE(plane.ContainsF(PointF(1, 1, 100.005f)));
    EXPECT_FALSE(plane.ContainsF(PointF(1, 1, 100.5f)));
    EXPECT_TRUE(plane.ContainsF(PointF(1, 1, 100.5f), 1.0));
    EXPECT_DOUBLE_EQ(plane.Distance(Point(0, 0, 90)), -10); // normalised normal
}

TEST(MathCurves, DivideIntoChords)
{
    // A closed curve cut into n gives n points, with the start not repeated at the end. The first
    // lies along the x axis from the centre: (1,1,0) plus radius 2 is (3,1,0).
    const Circle circle(Point(1, 1, 0), Point(0, 0, 1), Point(1, 0, 0), 2);
    const PointArray four = circle.Divide(4);
    ASSERT_EQ(four.size(), 4u);
    ExpectNear(four[0], Point(3, 1, 0));
    ExpectNear(four[1], Point(1, 3, 0));
    ExpectNear(four[2], Point(-1, 1, 0));
    ExpectNear(four[3], Point(1, -1, 0));
    // Seen from the other side the same angles run the other way.
    ExpectNear(Circle(Point(), Point(0, 0, -1), Point(1, 0, 0), 1).Divide(4)[1], Point(0, -1, 0));
    EXPECT_TRUE(circle.Divide(0).empty());
    // With a DivideSetting the number of points comes from the radius, here 2, for a full turn.
    EXPECT_EQ(circle.Divide(DivideSetting{3}).size(), size_t(Calc::GetDivideCount(DivideSetting{3}, 360, 2)));

    // The last two arguments are the start angle and the sweep. An open curve cut into n gives n +
    // 1 points because both ends are included.
    const Arc arc(Point(), Point(0, 0, 1), Point(1, 0, 0), 10, 0, 90);
    const PointArray chords = arc.Divide(2);
    ASSERT_EQ(chords.size(), 3u);
    ExpectNear(chords.front(), arc.StartPoint());
    ExpectNear(chords[1], Point(10 / std::sqrt(2.0), 10 / std::sqrt(2.0), 0));
    ExpectNear(chords.back(), Point(0, 10, 0));
    // Both tangents lead out of the arc. At the start (10,0,0) that is against the direction of
    // travel, at the end it is along it.
    ExpectNear(arc.GetStartTangentLineVector(), Point(0, -1, 0));
    ExpectNear(arc.GetEndTangentLineVector(), Point(-1, 0, 0));
    // A negative sweep runs clockwise, from 90 back to 0, and the tangents still lead outwards.
    const Arc clockwise(Point(), Point(0, 0, 1), Point(1, 0, 0), 10, 90, -90);
    ExpectNear(clockwise.Divide(2).back(), Point(10, 0, 0));
    ExpectNear(clockwise.GetStartTangentLineVector(), Point(-1, 0, 0));
    ExpectNear(clockwise.GetEndTangentLineVector(), Point(0, -1, 0));

    const Ellipse ellipse(Point(), Point(0, 0, 1), Point(1, 0, 0), 4, 2);
    const PointArray ring = ellipse.Divide(64);
    ASSERT_EQ(ring.size(), 64u);
    for (const Point& p : ring)
        EXPECT_NEAR(p.X * p.X / 16 + p.Y * p.Y / 4, 1, 1e-12);
    // The point count is based on the larger half-axis, 4, rather than on 2.
    EXPECT_EQ(
        ellipse.Divide(DivideSetting{3}).size(), size_t(Calc::GetDivideCount(DivideSetting{3}, 360, 4)));
    const PointArray half = EllipseArc(ellipse, 0, 180).Divide(8);
    ASSERT_EQ(half.size(), 9u);
    ExpectNear(half.back(), Point(-4, 0, 0));

    const Bezier bezier{Point(0, 0, 0), Point(0, 1, 0), Point(1, 1, 0), Point(1, 0, 0)};
    const PointArray curve = bezier.Divide(16);
    ASSERT_EQ(curve.size(), 17u);
    ExpectNear(curve.front(), bezier.P0);
    // Halfway along, the cubic weighs its points 1, 3, 3, 1 over 8: x = (3 + 1) / 8 = 0.5 and y =
    // (3 + 3) / 8 = 0.75.
    ExpectNear(curve[8], Point(0.5, 0.75, 0));
    ExpectNear(curve.back(), bezier.P3);
}

TEST(MathCurves, ArcCrossingsInPlan)
{
    const Arc upper(Point(0, 0, 7), Point(0, 0, 1), Point(1, 0, 0), 10, 0, 180);
    const Arc lower(Point(0, 0, 7), Point(0, 0, 1), Point(1, 0, 0), 10, 180, 180);
    // On a circle of radius 10, y = 5 gives x * x = 100 - 25 = 75.
    const double x = std::sqrt(75.0);
    Point p;
    ASSERT_TRUE(upper.GetCrossPointXY(Line(Point(-20, 5, 0), Point(20, 5, 0)), p));
    ExpectNear(p, Point(x, 5, 7)); // the first along the sweep from angle 0
    // The line does meet the full circle, but the hits lie on the upper half, outside this arc's
    // sweep.
    EXPECT_FALSE(lower.GetCrossPointXY(Line(Point(-20, 5, 0), Point(20, 5, 0)), p));
    EXPECT_FALSE(upper.GetCrossPointXY(Line(Point(-20, 15, 0), Point(20, 15, 0)), p));

    // Two circles of radius 10 whose centres are 10 apart cross at (5, +-sqrt(75)).
    const Arc other(Point(10, 0, 0), Point(0, 0, 1), Point(1, 0, 0), 10, 90, 90); // upper left quarter
    ASSERT_TRUE(upper.GetCrossPointXY(other, p));
    // The height of 7 belongs to the arc the method is called on; the other arc lies at 0.
    ExpectNear(p, Point(5, x, 7), 1e-9);
    EXPECT_FALSE(lower.GetCrossPointXY(other, p)); // (5, -sqrt(75)) is not on that quarter
    EXPECT_FALSE(upper.GetCrossPointXY(upper, p)); // same circle: no single crossing
}

TEST(MathRange, DisabledUntilFirstPoint)
{
    RangeF range;
    EXPECT_FALSE(range.Enabled());
    // Until a point is added, not even the default point counts as inside, so a fresh range
    // differs from one holding just the origin.
    EXPECT_FALSE(range.Contains(PointF()));
    EXPECT_TRUE(range.Corners().empty());
    range.Update(RangeF()); // a disabled range adds nothing
    EXPECT_FALSE(range.Enabled());

    range.Update(PointF(1, 2, 3));
    EXPECT_TRUE(range.Enabled());
    EXPECT_EQ(range.Min(), PointF(1, 2, 3));
    EXPECT_EQ(range.Max(), PointF(1, 2, 3));
    // The two points are mixed corners, sorted axis by axis into (0,-1,3) and (5,0,10). Joined
    // with (1,2,3), only the largest y changes, from 0 to 2.
    range.Update(RangeF(PointF(5, -1, 3), PointF(0, 0, 10)));
    EXPECT_EQ(range.Min(), PointF(0, -1, 3));
    EXPECT_EQ(range.Max(), PointF(5, 2, 10));
    range.Update(RangeF());
    EXPECT_EQ(range.Max(), PointF(5, 2, 10));
    range.Move(PointF(1, 1, 1));
    EXPECT_EQ(range.Min(), PointF(1, 0, 4));
    // Move has shifted the upper corner from (5,2,10) to (6,3,11), and the limits themselves count
    // as inside.
    EXPECT_TRUE(range.Contains(PointF(6, 3, 11)));
    EXPECT_FALSE(range.Contains(PointF(6, 3, 11.5f)));
    EXPECT_EQ(range.Corners().size(), 8u);

    RangeF taken;
    taken.Update(range); // a disabled range takes the other over
    EXPECT_EQ(taken, range);
}

TEST(MathPolygon, NormalAndCenter)
{
    const Polygon square({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
    // The normal follows the right-hand rule: counter-clockwise points give +z, and the reversed
    // order below gives -z.
    ExpectNear(square.Normal(), Point(0, 0, 1));
    ExpectNear(square.Center(), Point(1, 1, 0));
    ExpectNear(Polygon({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}}).Normal(), Point(0, 0, -1));
    // Two points span no plane, so the normal is zero rather than NaN.
    EXPECT_EQ(Polygon({{0, 0, 0}, {1, 1, 1}}).Normal(), Point());
    EXPECT_EQ(Polygon().Center(), Point());
}

} // namespace

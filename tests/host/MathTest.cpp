/*
 * Checks the scalar helpers and point types, mostly by tables of input and expected value: angle
 * folding, rounding, snapping, tolerances, chord counts, segments against rectangles, vector
 * arithmetic and the text form of points. Angles are in degrees. Where trigonometry or normalising
 * leaves a rounding residue, the checks allow a small tolerance. Many rows cover edge input such
 * as NaN, infinity, zero length and values exactly on a limit.
 */
#include "host/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Tarnic::Math;

namespace {

struct AngleCase
{
    double in;
    double expected;
};

// The result lies above -180 and up to 180 inclusive, so -180 itself becomes 180. For example, 190
// - 360 = -170 and 725 - 720 = 5.
TEST(MathAngle, ReviseFoldsIntoHalfOpenTurnAroundZero)
{
    const AngleCase cases[]
        = {{0, 0}, {180, 180}, {-180, 180}, {190, -170}, {-190, 170}, {360, 0}, {-360, 0}, {540, 180},
            {-540, 180}, {725, 5}, {-725, -5}, {1085, 5}, {179.5, 179.5}, {-179.5, -179.5}, {-0.25, -0.25}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Angle::Revise(c.in), c.expected) << c.in;
}

// The result runs from 0 up to but not including 360. Adding 360 to -1e-20 rounds to exactly 360
// in double, which is outside that range, so this row must give 0.
TEST(MathAngle, Revise360FoldsIntoOneTurn)
{
    const AngleCase cases[]
        = {{0, 0}, {360, 0}, {-1, 359}, {720, 0}, {725, 5}, {-725, 355}, {359.5, 359.5}, {-1e-20, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Angle::Revise360(c.in), c.expected) << c.in;
}

// Angles beyond 180 are mirrored instead of wrapped: 190 becomes 360 - 190 = 170 and -10 becomes
// 10. That equals folding as Revise does and dropping the sign.
TEST(MathAngle, ReviseHalf180KeepsElevationsAndReflectsOthers)
{
    const AngleCase cases[] = {{0, 0}, {90, 90}, {180, 180}, {45.5, 45.5}, {190, 170}, {-10, 10}, {270, 90},
        {360, 0}, {540, 180}, {725, 5}, {-180, 180}, {-725, 5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Angle::ReviseHalf180(c.in), c.expected) << c.in;
}

TEST(MathAngle, ReviseKeepsTheEquivalentAngle)
{
    // 7.25 is exact in binary, so the loop variable gathers no error over the sweep.
    for (double a = -1000; a <= 1000; a += 7.25) {
        const double r = Angle::Revise(a), r360 = Angle::Revise360(a);
        EXPECT_GT(r, -180);
        EXPECT_LE(r, 180);
        EXPECT_GE(r360, 0);
        EXPECT_LT(r360, 360);
        // The remainder is near 0 only if the folded angle differs from the input by whole turns.
        EXPECT_NEAR(std::remainder(r - a, 360), 0, 1e-9) << a;
        EXPECT_NEAR(std::remainder(r360 - a, 360), 0, 1e-9) << a;
    }
}

TEST(MathCalc, RoundHalvesAwayFromZero)
{
    struct Case
    {
        double value;
        int decimals;
        double expected;
    };
    // 2.675 and 1.005 are stored slightly below the half, yet must round up, while 2.4999999 must
    // not. A negative number of decimals counts as 0, so 123.456 gives 123. The last value is 2^52
    // + 1; from that size on doubles hold whole numbers only, so there is nothing left to round.
    const Case cases[] = {
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {0.5, 0, 1},
        {-0.5, 0, -1},
        {1.4999, 0, 1},
        {2.4999999, 0, 2},
        {10.12345, 3, 10.123},
        {2.675, 2, 2.68},
        {1.005, 2, 1.01},
        {-1.005, 2, -1.01},
        {0.125, 2, 0.13},
        {0.1 * 3, 1, 0.3},
        {123.456, -1, 123},
        {-0.4, 0, 0},
        {1e300, 2, 1e300},
        {4503599627370497.0, 0, 4503599627370497.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Calc::Round(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
    // NaN is unequal to itself, so it needs isnan rather than a comparison.
    EXPECT_TRUE(std::isnan(Calc::Round(std::numeric_limits<double>::quiet_NaN(), 2)));
    EXPECT_EQ(
        Calc::Round(std::numeric_limits<double>::infinity(), 2), std::numeric_limits<double>::infinity());
}

TEST(MathCalc, ReviseSnapsToPitch)
{
    struct Case
    {
        double value, pitch, expected;
    };
    // Values go to the nearest multiple of the pitch, with halves away from zero: 7.5 / 15 = 0.5
    // gives 15, and 7.4 gives 0. A zero or negative pitch means no snapping and returns the value
    // unchanged.
    const Case cases[] = {{14, 15, 15}, {7.5, 15, 15}, {-7.5, 15, -15}, {7.4, 15, 0}, {44.9, 45, 45},
        {100, 0, 100}, {100, -5, 100}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Calc::Revise(c.value, c.pitch), c.expected) << c.value << " by " << c.pitch;
}

TEST(MathCalc, NearnessIncludesTheTolerance)
{
    EXPECT_TRUE(Calc::IsNearZero(1e-7));
    EXPECT_FALSE(Calc::IsNearZero(1e-5));
    EXPECT_TRUE(Calc::IsNearZero(-1.0, 1.0));
    // The difference is exactly 5 and the limit is inclusive. In the next line the difference is
    // 10.5, just over 10.
    EXPECT_TRUE(Calc::IsNearValue(5, 10, 5));
    EXPECT_FALSE(Calc::IsNearValue(-5, 5.5, 10));
    EXPECT_FALSE(Calc::IsNearValue(std::numeric_limits<double>::quiet_NaN(), 0, 1));
}

// Uses radius 0 and a huge radius to get the limits of a level, then checks that the counts
// between them rise with radius and level. A negative radius counts as 0.
TEST(MathCalc, DivideCountStaysInRangeAndGrowsWithRadiusAndLevel)
{
    for (int level = 1; level <= 5; ++level) {
        const DivideSetting setting{level};
        const int coarsest = Calc::GetDivideCount(setting, 360, 0);
        const int finest = Calc::GetDivideCount(setting, 360, 1e9);
        EXPECT_LT(coarsest, finest);
        EXPECT_EQ(Calc::GetDivideCount(setting, 360, -5), coarsest);
        int previous = 0;
        // The radii must stay in ascending order, because the count is compared with the previous
        // one.
        for (double radius : {0.1, 1.0, 10.0, 50.0, 100.0, 500.0, 1000.0, 5000.0, 1e6}) {
            const int count = Calc::GetDivideCount(setting, 360, radius);
            EXPECT_GE(count, previous) << level << " " << radius;
            EXPECT_GE(count, coarsest);
            EXPECT_LE(count, finest);
            // A multiple of 4 lets a quarter turn take exactly count / 4 chords, as checked below.
            EXPECT_EQ(count % 4, 0);
            EXPECT_LE(count, 32767); // item indices are 16-bit
            if (level > 1) {
                EXPECT_GE(count, Calc::GetDivideCount(DivideSetting{level - 1}, 360, radius));
            }
            // A part of the turn takes its share, rounded up; the sign of the angle does not matter.
            EXPECT_EQ(Calc::GetDivideCount(setting, 90, radius), count / 4);
            EXPECT_EQ(Calc::GetDivideCount(setting, -90, radius), count / 4);
            // Angles beyond a full turn are capped at one turn.
            EXPECT_EQ(Calc::GetDivideCount(setting, 720, radius), count);
            // The share of one degree is rounded up to a single chord, which holds while a full
            // turn has no more than 360.
            EXPECT_EQ(Calc::GetDivideCount(setting, 1, radius), 1);
            previous = count;
        }
    }
    // Even a zero angle gives one division, so the count can be used as a divisor.
    EXPECT_EQ(Calc::GetDivideCount(DivideSetting{3}, 0, 100), 1);
    // Levels outside 1 to 5 are clamped: 0 acts as 1, and 9 acts as 5.
    EXPECT_EQ(
        Calc::GetDivideCount(DivideSetting{0}, 360, 1000), Calc::GetDivideCount(DivideSetting{1}, 360, 1000));
    EXPECT_EQ(
        Calc::GetDivideCount(DivideSetting{9}, 360, 1000), Calc::GetDivideCount(DivideSetting{5}, 360, 1000));
    EXPECT_GE(Calc::GetDivideCount(DivideSetting{3}, 360, std::numeric_limits<double>::quiet_NaN()), 1);
}

TEST(MathCalc, SegmentIntersectsRectangle)
{
    struct Case
    {
        const char* name;
        RectangleF rectangle;
        PointF s, e;
        bool expected;
    };
    const RectangleF r(0, 0, 10, 10);
    // Contact with an edge or corner counts as a hit. The segment that misses the corner follows x
    // + y = -1, so its bounding box overlaps the rectangle although the segment itself stays
    // outside. A rectangle of zero size acts as a point here, unlike in
    // RectangleF::IntersectsWith, where it hits nothing.
    const Case cases[] = {
        {"inside", r, {2, 2}, {3, 3}, true},
        {"crossing", r, {-5, 5}, {15, 5}, true},
        {"one end inside", r, {5, 5}, {20, 20}, true},
        {"touching a corner", r, {-5, 5}, {5, -5}, true},
        {"running along an edge", r, {-5, 10}, {15, 10}, true},
        {"ending on an edge", r, {-5, 5}, {0, 5}, true},
        {"ending short of an edge", r, {-5, 5}, {-0.001f, 5}, false},
        {"parallel outside", r, {-5, 11}, {15, 11}, false},
        {"diagonal missing the corner", r, {-5, 4}, {4, -5}, false},
        {"point inside", r, {5, 5}, {5, 5}, true},
        {"point on an edge", r, {10, 5}, {10, 5}, true},
        {"point outside", r, {11, 5}, {11, 5}, false},
        {"negative size", RectangleF(10, 10, -10, -10), {-5, 5}, {15, 5}, true},
        {"zero-size rectangle on the segment", RectangleF(5, 5, 0, 0), {0, 0}, {10, 10}, true},
        {"zero-size rectangle beside it", RectangleF(5, 6, 0, 0), {0, 0}, {10, 10}, false},
        {"Z is ignored", r, {5, 5, 100}, {6, 6, -100}, true},
        {"non-finite", r, {std::numeric_limits<float>::quiet_NaN(), 5}, {5, 5}, false},
    };
    for (const auto& c : cases) {
        // Swapping the ends must not change the answer.
        EXPECT_EQ(Calc::Intersects(c.rectangle, c.s, c.e), c.expected) << c.name;
        EXPECT_EQ(Calc::Intersects(c.rectangle, c.e, c.s), c.expected) << c.name << " reversed";
    }
}

TEST(MathPoint, NormalizeGivesUnitOrZero)
{
    EXPECT_EQ(Point().Normalize(), Point());
    EXPECT_EQ(PointF().Normalize(), PointF());
    EXPECT_EQ(Point2D().Normalize(), Point2D());
    // Dividing infinity by an infinite length would give NaN; the result is zero instead.
    EXPECT_EQ(PointF(std::numeric_limits<float>::infinity(), 0, 0).Normalize(), PointF());
    // The square of 1e-30 underflows to 0 in float, which would make this vector look like zero.
    EXPECT_EQ(PointF(1e-30f, 0, 0).Normalize(), PointF(1, 0, 0)); // tiny but not zero
    // The square of 3e30 overflows float, though the length 5e30 still fits, so the squares cannot
    // be summed in float. The direction is 3/5, 4/5.
    EXPECT_NEAR(PointF(3e30f, 4e30f, 0).Normalize().Y, 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(PointF(3e30f, 4e30f, 0).Length(), 5e30f);
    EXPECT_NEAR(Point(3, -4, 12).Normalize().Length(), 1, 1e-15);
    EXPECT_EQ(Point(0, 0, -7).Normalize(), Point(0, 0, -1));
}

TEST(MathPoint, VectorHelpers)
{
    const Point a(1, 2, 3), b(4, 5, 6);
    // Worked out: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3. The dot product is 4 + 10 + 18 =
    // 32.
    EXPECT_EQ(a.Cross(b), Point(-3, 6, -3));
    EXPECT_DOUBLE_EQ(a.Dot(b), 32);
    EXPECT_EQ(Point(1, 0, 0).Cross(Point(0, 1, 0)), Point(0, 0, 1));
    // Mixed precision arithmetic is carried out in double.
    const Point sum = PointF(0.5f, 0, 0) + Point(0.25, 0, 0);
    EXPECT_DOUBLE_EQ(sum.X, 0.75);

    EXPECT_TRUE(PointF(0, 0, 1).IsNear(PointF(0, 0, 1.0005f)));
    EXPECT_FALSE(PointF(0, 0, 1).IsNear(PointF(0, 0, 1.01f)));
    // The tolerance applies to the straight distance, here sqrt(36 + 64) = 10, not to the axes one
    // by one, and it is inclusive.
    EXPECT_TRUE(PointF(0, 0, 0).IsNear(PointF(6, 8, 0), 10));
    EXPECT_FALSE(PointF(0, 0, 0).IsNear(PointF(6, 8, 0.1f), 10));
    EXPECT_TRUE(PointF(0, 0, 1).IsNearXY(PointF())); // vertical
    EXPECT_FALSE(PointF(0.1f, 0, 1).IsNearXY(PointF()));
    EXPECT_TRUE(PointF(1, 2, 3).IsEqual(PointF(1, 2, 3)));
    EXPECT_FALSE(PointF(1, 2, 3).IsEqual(PointF(1, 2, 3.0001f)));

    // Vertical returns a unit vector perpendicular to its input. The last sample is almost
    // parallel to z, where a cross product with z nearly vanishes.
    for (const Point& v :
        {Point(1, 0, 0), Point(0, 0, 5), Point(0, 0, -1), Point(1, 2, 3), Point(0, 1e-9, 1)}) {
        const Point p = v.Vertical();
        EXPECT_NEAR(p.Length(), 1, 1e-12) << v.ToString().toStdString();
        EXPECT_NEAR(p.Dot(v), 0, 1e-12) << v.ToString().toStdString();
    }
    EXPECT_EQ(Point().Vertical(), Point());

    EXPECT_DOUBLE_EQ(Point(0, 1, 0).AngleXY(), 90);
    // A tiny negative y puts the angle at the -180 end, so this result is not folded to 180 as
    // Angle::Revise would do.
    EXPECT_DOUBLE_EQ(Point(-1, -1e-300, 0).AngleXY(), -180);
    EXPECT_DOUBLE_EQ(Point(0, 0, 1).AngleTo(Point(1, 0, 0)), 90);
    const Point r = Point(1, 0, 0).RotateZ(90);
    EXPECT_NEAR(r.X, 0, 1e-15);
    EXPECT_NEAR(r.Y, 1, 1e-15);
    const Point rx = Point(0, 1, 0).RotateX(90);
    EXPECT_NEAR(rx.Y, 0, 1e-15);
    EXPECT_NEAR(rx.Z, 1, 1e-15);
}

TEST(MathPoint, TextFormRoundTrips)
{
    // Thirds and 0.1 have no exact binary form, so the text must carry enough digits to give back
    // the identical value.
    const Point points[] = {{0, 0, 0}, {100, -2.5, 0}, {0.1, 0.2, 0.3}, {-1e-7, 123456789.125, 1e20},
        {-0.0, 5, 6}, {1.0 / 3, 2.0 / 3, -1}};
    for (const Point& p : points) {
        Point back(9, 9, 9);
        ASSERT_TRUE(Point::TryParse(p.ToString(), back)) << p.ToString().toStdString();
        EXPECT_EQ(back, p) << p.ToString().toStdString();
        const PointF f(p);
        PointF fBack;
        ASSERT_TRUE(PointF::TryParse(f.ToString(), fBack)) << f.ToString().toStdString();
        EXPECT_EQ(fBack, f);
    }
    EXPECT_EQ(Point(100, -2.5, 0).ToString(), "100,-2.5,0");
    // The float is written with the digits it needs and not as the longer decimal of its double
    // value.
    EXPECT_EQ(PointF(0.1f, 0, 1).ToString(), "0.1,0,1");

    Point p;
    // Spaces and tabs around the numbers are accepted.
    EXPECT_TRUE(Point::TryParse(" 1 ,2,\t3 ", p));
    EXPECT_EQ(p, Point(1, 2, 3));
    // Covers wrong counts, wrong separators, empty fields, brackets and non-finite words. A failed
    // parse must leave the output as it was, even when the first fields were readable.
    for (const char* bad : {"", "1,2", "1,2,3,4", "1;2;3", "1,2,x", "1.5.2,0,0", "nan,0,0", "inf,0,0", "1,,3",
             "1,2,3,", "1,5;2,3", "(1,2,3)", "1|2|3"}) {
        Point untouched(7, 8, 9);
        EXPECT_FALSE(Point::TryParse(bad, untouched)) << bad;
        EXPECT_EQ(untouched, Point(7, 8, 9)) << bad;
    }
    EXPECT_FALSE(Point::TryParse(QString::fromUtf8("\xef\xbc\x91,2,3"), p)); // full-width digit
    PointF f;
    // The number is valid as a double but exceeds the largest float, about 3.4e38, so parsing
    // fails instead of giving infinity.
    EXPECT_FALSE(PointF::TryParse("1e40,0,0", f)); // beyond float
}

} // namespace

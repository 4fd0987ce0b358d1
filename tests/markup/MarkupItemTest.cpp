/*
 * Checks markup items without a window: converting between pixels and markup space, clamping and
 * storing values, drawing, finding trackers and dragging. Most groups are tables of cases run
 * through one parameterised body, so a new case is usually a new row. Drawing tests paint an item
 * on a Canvas and read pixels back, while drag tests pass a MarkupModifyInfo to Modify and compare
 * the geometry. Pixel expectations assume a view of 200 by 200, where markup 0 is pixel 100 and
 * one markup unit is 100 pixels.
 */
#include "markup/MarkupItems.h"
#include "markup/MarkupShapeItems.h"
#include "markup/MarkupTextItem.h"

#include "MarkupTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace Tarnic::Shading;
using namespace Tarnic::Shading::Testing;
using Tarnic::Math::PointF;
using Tarnic::Math::RectangleF;

namespace {

// Coordinates are floats that went through divisions and projections, so they are compared with a
// tolerance instead of exactly.
void ExpectNear(const PointF& actual, const PointF& expected, const char* what)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-5) << what;
    EXPECT_NEAR(actual.Y, expected.Y, 1e-5) << what;
}

void ExpectNear(const RectangleF& actual, const RectangleF& expected, const char* what)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-5) << what;
    EXPECT_NEAR(actual.Y, expected.Y, 1e-5) << what;
    EXPECT_NEAR(actual.Width, expected.Width, 1e-5) << what;
    EXPECT_NEAR(actual.Height, expected.Height, 1e-5) << what;
}

// Builds one drag step for Modify. The point is in markup space, and the 200 by 200 view matches
// the one used by the tracker cases.
MarkupModifyInfo Info(const char* command, PointF point, bool hold = false, bool free = false)
{
    MarkupModifyInfo info;
    info.Command = QString::fromLatin1(command);
    info.Point = point;
    info.Size = QSize(200, 200);
    info.Hold = hold;
    info.Free = free;
    return info;
}

} // namespace

TEST(MarkupConversionTest, MarkupSpaceIsCentredAndScaledByHalfTheHeight)
{
    // With a height of 200 the scale is 100 pixels per unit on both axes, and the centre is (150,
    // 100). Pixel (250, 0) gives ((250 - 150) / 100, (0 - 100) / 100) = (1, -1), so y grows
    // downwards.
    const QSize size(300, 200);
    ExpectNear(MarkupItem::PointToMarkup(QPoint(150, 100), size), PointF(0, 0), "centre");
    ExpectNear(MarkupItem::PointToMarkup(QPoint(250, 0), size), PointF(1, -1), "top right");
    EXPECT_EQ(MarkupItem::PointFromMarkup(PointF(-1.5f, 1), size), QPoint(0, 200));
    EXPECT_EQ(MarkupItem::ValueFromMarkup(0.125f, size), 13); // halves round away from zero
    EXPECT_EQ(MarkupItem::ValueFromMarkup(-0.125f, size), -13);
    // 127.55 becomes 100 pixels, so at this size a paper unit is about 0.784 pixels. The pen and
    // arrow tests below build on the same factor.
    EXPECT_EQ(MarkupItem::ValueFromPaper(127.55f, size), 100);
    EXPECT_EQ(
        MarkupItem::RectangleFromMarkup(RectangleF(-0.5f, -0.5f, 1, 0.5f), size), QRect(100, 50, 100, 50));
}

TEST(MarkupConversionTest, WildValuesSaturateInsteadOfOverflowing)
{
    const QSize size(200, 200);
    // Converting a float outside the range of int is undefined in C++, so the value has to be
    // limited before the cast.
    const QPoint far = MarkupItem::PointFromMarkup(PointF(1e30f, -1e30f), size);
    EXPECT_GT(far.x(), 1 << 29);
    EXPECT_LT(far.y(), -(1 << 29));
    // NaN and infinity become pixel 0, not the centre at 100, while a huge finite value saturates.
    EXPECT_EQ(MarkupItem::PointFromMarkup(PointF(NAN, INFINITY), size), QPoint(0, 0));
    EXPECT_EQ(MarkupItem::ValueFromPaper(3e38f, size), 1 << 30);
    // A height of 0 would make the scale zero and the division meaningless, so the result is the
    // default point.
    ExpectNear(MarkupItem::PointToMarkup(QPoint(5, 5), QSize(10, 0)), PointF(), "empty view");
}

// Clamps apply in the setters and in SetParameter; values read from a file are kept as read.
struct ClampCase
{
    // The name handed to MarkupItems::CreateItem. All fields are text because SetParameter and
    // GetParameter exchange text, and results are compared character by character.
    const char* Kind;
    const char* Name;
    // Used twice: as input that SetParameter must raise to ClampedLow, and as a stored number that
    // must come back exactly as written here.
    const char* Low;
    const char* ClampedLow;
    const char* High;
    const char* ClampedHigh;
    // gtest finds this by argument lookup and prints it for a failing case instead of the raw
    // bytes of the struct.
    friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.Kind << " " << c.Name; }
};

class MarkupClampTest : public testing::TestWithParam<ClampCase>
{
};

TEST_P(MarkupClampTest, SetParameterClampsAndReadDoesNot)
{
    const ClampCase& c = GetParam();
    const MarkupItemPtr item = MarkupItems::CreateItem(QString::fromLatin1(c.Kind));
    ASSERT_TRUE(item);
    QString value;

    ASSERT_TRUE(item->SetParameter(QString::fromLatin1(c.Name), QString::fromLatin1(c.Low)));
    ASSERT_TRUE(item->GetParameter(QString::fromLatin1(c.Name), value));
    EXPECT_EQ(value, QString::fromLatin1(c.ClampedLow));
    ASSERT_TRUE(item->SetParameter(QString::fromLatin1(c.Name), QString::fromLatin1(c.High)));
    ASSERT_TRUE(item->GetParameter(QString::fromLatin1(c.Name), value));
    EXPECT_EQ(value, QString::fromLatin1(c.ClampedHigh));

    // A value below the editors' minimum comes back from a file unchanged.
    StoredRecord record([&](Tarnic::Tools::DictionaryWriter& w) {
        item->Write(w, QStringLiteral("P."));
        // The item now holds ClampedHigh, and Write has just stored that under the same key. This
        // second write has to win, which puts an out-of-range number into an otherwise complete
        // record.
        w.WriteDouble(
            QStringLiteral("P.") + QString::fromLatin1(c.Name), QString::fromLatin1(c.Low).toDouble());
    });
    // A new item is used so that a value left from the SetParameter calls cannot be mistaken for
    // the one read.
    const MarkupItemPtr read = MarkupItems::CreateItem(QString::fromLatin1(c.Kind));
    ASSERT_TRUE(read->Read(record.Reader(), QStringLiteral("P.")));
    ASSERT_TRUE(read->GetParameter(QString::fromLatin1(c.Name), value));
    EXPECT_EQ(value, QString::fromLatin1(c.Low));
}

// Limits differ by parameter: Ratio runs from 1 to 1000 and text Size from 0.1 to 100, while
// Radius and LineWidth reach 1000. Cloud's Size is absent because it is clamped on reading as
// well, which would break the last check; it has its own test below.
INSTANTIATE_TEST_SUITE_P(Kinds, MarkupClampTest,
    testing::Values(ClampCase{"Line", "PenWidth", "0.001", "0.01", "150", "100"},
        ClampCase{"Arrow", "ArrowLength", "0.001", "0.01", "101", "100"},
        ClampCase{"Arrow", "ArrowDiameter", "0.002", "0.01", "1e9", "100"},
        ClampCase{"LargeArrow", "LineWidth", "0.001", "0.01", "2000", "1000"},
        ClampCase{"RoundedRectangle", "Radius", "0.005", "0.01", "1001", "1000"},
        ClampCase{"Text", "Size", "0.05", "0.1", "250", "100"},
        ClampCase{"Text", "Ratio", "0.5", "1", "5000", "1000"},
        ClampCase{"Text", "ArrowWidth", "0.001", "0.01", "100.5", "100"}));

TEST(MarkupClampTest, PropertySettersClampAndBadTextChangesNothing)
{
    MarkupLineItem line;
    line.SetPenWidth(0.001f);
    EXPECT_FLOAT_EQ(line.PenWidth(), 0.01f);
    line.SetPenWidth(150);
    EXPECT_FLOAT_EQ(line.PenWidth(), 100);
    // "nan" and "inf" are refused even though number parsers often accept them, and "1,5" shows
    // that a decimal comma is not understood. The width must still be 100 afterwards.
    for (const char* bad : {"", "abc", "1.5mm", "nan", "inf", "1,5"})
        EXPECT_FALSE(line.SetParameter(QStringLiteral("PenWidth"), QString::fromLatin1(bad))) << bad;
    EXPECT_FLOAT_EQ(line.PenWidth(), 100);
    EXPECT_FALSE(line.SetParameter(QStringLiteral("Fill"), QStringLiteral("True"))) << "a line has no fill";
}

TEST(MarkupClampTest, CloudSizeIsClampedEvenWhenRead)
{
    StoredRecord record([](Tarnic::Tools::DictionaryWriter& w) {
        w.WriteDouble(QStringLiteral("A.Size"), 0.001);
        w.WriteDouble(QStringLiteral("B.Size"), 5000);
    });
    // A record without the key still reads successfully and ends at the minimum, 0.01, just like a
    // stored value that is too small.
    for (const auto& [prefix, expected] : {std::pair{"A.", 0.01f}, {"B.", 1000.0f}, {"Missing.", 0.01f}}) {
        MarkupCloudItem cloud;
        ASSERT_TRUE(cloud.Read(record.Reader(), QString::fromLatin1(prefix)));
        EXPECT_FLOAT_EQ(cloud.Size(), expected) << prefix;
    }
}

// A pen thinner than a pixel draws one pixel wide, and its halo three.
struct PenCase
{
    float PenWidth;
    // 0 means no halo: the cases using it expect nothing but main-colour rows.
    std::uint32_t BackColor;
    // Rows of any ink in pixel column 100, halo included; MainRows keeps only those in the main
    // colour.
    std::vector<int> Rows;
    std::vector<int> MainRows;
};

class MarkupPenTest : public testing::TestWithParam<PenCase>
{
};

TEST_P(MarkupPenTest, LineWidthInPixels)
{
    const PenCase& c = GetParam();
    MarkupLineItem line;
    line.SetColor(Red);
    line.SetBackColor(c.BackColor);
    line.SetPenWidth(c.PenWidth);
    // The line is horizontal and runs from x = 20 to x = 180, so column 100 crosses it far from
    // both ends and measures its thickness alone.
    line.SetStartPoint(M(20, 100));
    line.SetEndPoint(M(180, 100));
    Canvas canvas;
    canvas.Paint([&](MarkupGraphics& g) { line.Draw(g); });
    EXPECT_EQ(canvas.InkRows(100), c.Rows);
    std::vector<int> main;
    for (int y : canvas.InkRows(100)) {
        if (canvas.At(100, y) == Red)
            main.push_back(y);
    }
    EXPECT_EQ(main, c.MainRows);
}

// 3.8265 * 0.784 is 3 pixels, rows 99 to 101, and the halo adds one row on either side, giving 98
// to 102. A width of 0.01 rounds to 0 pixels and is raised to one.
INSTANTIATE_TEST_SUITE_P(Widths, MarkupPenTest,
    testing::Values(PenCase{0.01f, 0, {100}, {100}}, PenCase{0.01f, Blue, {99, 100, 101}, {100}},
        PenCase{0.5f, Blue, {99, 100, 101}, {100}}, // 0.39 px rounds to 0
        PenCase{3.8265f, 0, {99, 100, 101}, {99, 100, 101}},
        PenCase{3.8265f, Blue, {98, 99, 100, 101, 102}, {99, 100, 101}}));

TEST(MarkupPenTest, FixColorPaintsHaloFillAndOutlineInOneColour)
{
    MarkupRectangleItem rectangle;
    rectangle.SetColor(Red);
    rectangle.SetBackColor(Blue);
    rectangle.SetFill(true);
    rectangle.SetPenWidth(3);
    rectangle.SetRectangle(RectangleF(-0.5f, -0.5f, 1, 1));

    Canvas plain;
    plain.Paint([&](MarkupGraphics& g) { rectangle.Draw(g); });
    EXPECT_EQ(plain.At(100, 100), Blue) << "fill in the back colour";
    EXPECT_EQ(plain.At(50, 100), Red) << "outline in the main colour";

    Canvas fixed;
    // The extra colour replaces both the main and the back colour for this pass.
    fixed.Paint([&](MarkupGraphics& g) { rectangle.Draw(g); }, Green);
    // The rectangle covers pixels 50 to 150, about 10000 in all. Its outline alone is a few pixels
    // thick and stays under 2500, so passing this needs the fill as well.
    EXPECT_GT(fixed.CountInk(Green), 50 * 50);
    // Equal counts mean that no pixel kept red or blue.
    EXPECT_EQ(fixed.CountInk(Green), fixed.CountNotWhite());
    EXPECT_EQ(fixed.At(100, 100), Green);
    EXPECT_EQ(fixed.At(50, 100), Green);
}

TEST(MarkupArrowHeadTest, HalfArrowBarbsPointUpAtBothEnds)
{
    // Drawing the line both ways swaps which end is the start. The barbs must stay above the shaft
    // instead of turning over with the direction.
    for (bool leftToRight : {true, false}) {
        MarkupArrowItem arrow;
        arrow.SetColor(Red);
        arrow.SetPenWidth(0.01f);
        arrow.SetStartArrowIndex(int(MarkupItem::ArrowType::HalfArrow));
        arrow.SetEndArrowIndex(int(MarkupItem::ArrowType::HalfArrow));
        // 20 paper units are about 16 pixels, so barbs from x = 40 and x = 160 stay inside the
        // windows searched below.
        arrow.SetArrowLength(20);
        arrow.SetArrowWidth(20);
        arrow.SetStartPoint(leftToRight ? M(40, 100) : M(160, 100));
        arrow.SetEndPoint(leftToRight ? M(160, 100) : M(40, 100));
        Canvas canvas;
        canvas.Paint([&](MarkupGraphics& g) { arrow.Draw(g); });
        // Counts the pixels that are not white in a window whose bounds are all inclusive.
        const auto inkIn = [&](int x0, int x1, int y0, int y1) {
            int n = 0;
            for (int x = x0; x <= x1; ++x) {
                for (int y = y0; y <= y1; ++y)
                    n += canvas.At(x, y) != White;
            }
            return n;
        };
        EXPECT_GT(inkIn(38, 60, 80, 98), 0) << "left barb above";
        EXPECT_GT(inkIn(140, 162, 80, 98), 0) << "right barb above";
        EXPECT_EQ(inkIn(0, 199, 102, 199), 0) << "nothing below the shaft";
    }
}

TEST(MarkupArrowHeadTest, CircleIsFilledOnlyOnTheNormalPass)
{
    MarkupArrowItem arrow;
    arrow.SetColor(Red);
    arrow.SetBackColor(Blue);
    arrow.SetPenWidth(0.01f);
    arrow.SetStartArrowIndex(int(MarkupItem::ArrowType::Circle));
    // The dot has a radius of 10 around (60, 100), so its top is near y = 90. Pixel 95 lies inside
    // it and pixel 89 in the one-pixel halo.
    arrow.SetArrowDiameter(25.51f); // 20 pixels
    arrow.SetStartPoint(M(60, 100));
    arrow.SetEndPoint(M(160, 100));
    Canvas canvas;
    canvas.Paint([&](MarkupGraphics& g) { arrow.Draw(g); });
    EXPECT_EQ(canvas.At(60, 95), Red);
    EXPECT_EQ(canvas.At(60, 89), Blue) << "halo ring just outside the dot";
    // An index outside the known arrow types falls back to None instead of being cast to an
    // invalid enum value.
    EXPECT_EQ(MarkupItem::ArrowFromIndex(7), MarkupItem::ArrowType::None);
    EXPECT_EQ(MarkupItem::ArrowFromIndex(-1), MarkupItem::ArrowType::None);
}

// Overlapping tracker squares answer in the find order.
struct TrackerCase
{
    const char* What;
    // A factory rather than a finished item, so the item is built when the test runs and no two
    // cases share one.
    std::function<MarkupItemPtr()> Make;
    QPoint Press;
    bool Large;
    const char* Expected; // null: no tracker
    friend void PrintTo(const TrackerCase& c, std::ostream* os) { *os << c.What; }
};

class MarkupTrackerTest : public testing::TestWithParam<TrackerCase>
{
};

TEST_P(MarkupTrackerTest, FindOrder)
{
    const TrackerCase& c = GetParam();
    const QString found = c.Make()->FindTracker(c.Press, QSize(200, 200), c.Large);
    // A miss has to return a null string, which Qt distinguishes from an empty one.
    if (c.Expected)
        EXPECT_EQ(found, QString::fromLatin1(c.Expected)) << c.What;
    else
        EXPECT_TRUE(found.isNull()) << c.What << " found " << found.toStdString();
}

// The ends are 4 pixels apart with the middle at 102, so the squares of start, end and middle
// overlap.
static MarkupItemPtr ShortLine()
{
    auto line = std::make_shared<MarkupLineItem>();
    line->SetStartPoint(M(100, 100));
    line->SetEndPoint(M(104, 100));
    return line;
}

// Takes pixels and converts them with the same 200 by 200 size that FindTracker is given, so
// presses can be written in pixels too.
static MarkupItemPtr Box(int x, int y, int w, int h)
{
    auto r = std::make_shared<MarkupRectangleItem>();
    r->SetRectangle(MarkupItem::RectangleToMarkup(QRect(x, y, w, h), QSize(200, 200)));
    return r;
}

// Together the rows fix the order: for a line, end, then start, then move; for a rectangle,
// corners before edges before the centre. In the 6-pixel box, (100, 100) is 3 pixels from each
// corner and the right-bottom one answers. In the 12-pixel box, (100, 96) is 2 pixels from the top
// edge and 4 from the centre, and the edge answers.
INSTANTIATE_TEST_SUITE_P(Trackers, MarkupTrackerTest,
    testing::Values(TrackerCase{"all three overlap", ShortLine, {102, 100}, false, "ModifyE"},
        TrackerCase{"start and move overlap", ShortLine, {98, 100}, false, "ModifyS"},
        TrackerCase{"end alone", ShortLine, {107, 100}, false, "ModifyE"},
        TrackerCase{"beyond the squares", ShortLine, {90, 100}, false, nullptr},
        TrackerCase{"large squares reach further", ShortLine, {90, 100}, true, "ModifyE"},
        TrackerCase{
            "tiny rectangle: corner first", [] { return Box(97, 97, 6, 6); }, {100, 100}, false, "ModifyRB"},
        TrackerCase{"right-top before edges", [] { return Box(97, 97, 6, 6); }, {100, 94}, false, "ModifyRT"},
        TrackerCase{"edge before centre", [] { return Box(94, 94, 12, 12); }, {100, 96}, false, "ModifyT"},
        TrackerCase{"centre", [] { return Box(80, 80, 40, 40); }, {100, 100}, false, "Move"},
        TrackerCase{"left edge", [] { return Box(80, 80, 40, 40); }, {78, 103}, false, "ModifyL"},
        TrackerCase{
            "inside, off the trackers", [] { return Box(80, 80, 40, 40); }, {90, 90}, false, nullptr}));

// One step of a drag on a two-point item: s = (0, 0), e = (1, 0).
struct LineDragCase
{
    const char* Command;
    PointF Cursor;
    // Changed is the expected return value of Modify; false goes with unchanged geometry.
    bool Hold, Free, Changed;
    PointF Start, End;
    friend void PrintTo(const LineDragCase& c, std::ostream* os) { *os << c.Command; }
};

class MarkupLineDragTest : public testing::TestWithParam<LineDragCase>
{
};

TEST_P(MarkupLineDragTest, ModifyOfLine)
{
    const LineDragCase& c = GetParam();
    MarkupLineItem line;
    line.SetStartPoint(PointF(0, 0));
    line.SetEndPoint(PointF(1, 0));
    EXPECT_EQ(line.Modify(Info(c.Command, c.Cursor, c.Hold, c.Free)), c.Changed);
    ExpectNear(line.StartPoint(), c.Start, c.Command);
    ExpectNear(line.EndPoint(), c.End, c.Command);
}

// Move carries the middle, here (0.5, 0), to the cursor: (0.8, -0.3) shifts by (0.3, -0.3). Hold
// keeps only the larger part of the shift, and the horizontal one when they tie. Dragging an end
// without Free projects the cursor on the line's direction, so (2, 1) becomes (2, 0). Commands
// that a line lacks, such as ModifyL, return false.
INSTANTIATE_TEST_SUITE_P(Commands, MarkupLineDragTest,
    testing::Values(LineDragCase{"Move", {0.8f, -0.3f}, true, false, true, {0.3f, 0}, {1.3f, 0}},
        LineDragCase{"Move", {0.8f, -0.3f}, false, false, true, {0.3f, -0.3f}, {1.3f, -0.3f}},
        LineDragCase{"Move", {0.5f, 0.7f}, true, false, true, {0, 0.7f}, {1, 0.7f}},
        LineDragCase{"ModifyS", {-1, 0.5f}, false, false, true, {-1, 0}, {1, 0}},
        LineDragCase{"ModifyS", {-1, 0.5f}, false, true, true, {-1, 0.5f}, {1, 0}},
        LineDragCase{"ModifyE", {2, 1}, false, false, true, {0, 0}, {2, 0}},
        LineDragCase{"ModifyE", {2, 1}, false, true, true, {0, 0}, {2, 1}},
        LineDragCase{"ModifyL", {2, 1}, false, false, false, {0, 0}, {1, 0}},
        LineDragCase{"Rotate", {2, 1}, true, true, false, {0, 0}, {1, 0}}));

// One step of a drag on a rectangle item (0, 0, 1, 0.5).
struct RectangleDragCase
{
    const char* Command;
    PointF Cursor;
    bool Hold, Changed;
    RectangleF Expected;
    friend void PrintTo(const RectangleDragCase& c, std::ostream* os) { *os << c.Command; }
};

class MarkupRectangleDragTest : public testing::TestWithParam<RectangleDragCase>
{
};

TEST_P(MarkupRectangleDragTest, ModifyOfRectangle)
{
    const RectangleDragCase& c = GetParam();
    MarkupRectangleItem rectangle;
    rectangle.SetRectangle(RectangleF(0, 0, 1, 0.5f));
    EXPECT_EQ(rectangle.Modify(Info(c.Command, c.Cursor, c.Hold)), c.Changed);
    ExpectNear(rectangle.Rectangle(), c.Expected, c.Command);
}

// The centre is (0.5, 0.25), so Move to (0.6, -0.15) shifts by (0.1, -0.4), and Hold leaves only
// -0.4. Edge commands ignore the other axis, hence the 9s. For ModifyLT with Hold the fixed corner
// is (1, 0.5): the cursor is (-2, -0.4) away, the larger extent sets the size to 2 by 1, and the
// new corner is (-1, -0.5).
INSTANTIATE_TEST_SUITE_P(Commands, MarkupRectangleDragTest,
    testing::Values(RectangleDragCase{"Move", {0.6f, -0.15f}, true, true, {0, -0.4f, 1, 0.5f}},
        RectangleDragCase{"Move", {0.6f, -0.15f}, false, true, {0.1f, -0.4f, 1, 0.5f}},
        // Dragging the left edge past the right one flips: the old right edge is the new left.
        RectangleDragCase{"ModifyL", {1.5f, 0.2f}, false, true, {1, 0, 0.5f, 0.5f}},
        RectangleDragCase{"ModifyR", {0.25f, 9}, false, true, {0, 0, 0.25f, 0.5f}},
        RectangleDragCase{"ModifyT", {9, 0.7f}, false, true, {0, 0.5f, 1, 0.2f}},
        RectangleDragCase{"ModifyB", {9, 0.2f}, false, true, {0, 0, 1, 0.2f}},
        RectangleDragCase{"ModifyRB", {2, 0.6f}, false, true, {0, 0, 2, 0.6f}},
        // Hold keeps width : height = 2 : 1, and the opposite quadrant mirrors.
        RectangleDragCase{"ModifyRB", {2, 0.6f}, true, true, {0, 0, 2, 1}},
        RectangleDragCase{"ModifyRB", {-1, -0.2f}, true, true, {-1, -0.5f, 1, 0.5f}},
        RectangleDragCase{"ModifyLT", {-1, 0.1f}, true, true, {-1, -0.5f, 2, 1}},
        RectangleDragCase{"ModifyLB", {0.5f, 0.25f}, false, true, {0.5f, 0, 0.5f, 0.25f}},
        RectangleDragCase{"ModifyRT", {0.5f, 0.25f}, false, true, {0, 0.25f, 0.5f, 0.25f}},
        RectangleDragCase{"ModifyS", {5, 5}, true, false, {0, 0, 1, 0.5f}},
        RectangleDragCase{"AddLine", {5, 5}, false, false, {0, 0, 1, 0.5f}}));

TEST(MarkupGeometryTest, ZeroLengthDirectionsNeverGiveNaN)
{
    const PointF s(0.5f, 0.5f), p(2, 3);
    // Start and end coincide, so there is no direction to project on and its squared length would
    // be a zero divisor. The point comes back unchanged.
    ExpectNear(MarkupItem::ProjectPoint(s, s, p), p, "project on a point");
    ExpectNear(MarkupItem::MaxRevisePoint(s, s, p), p, "aspect of a point");
    // A flat diagonal keeps its zero height.
    ExpectNear(MarkupItem::MaxRevisePoint(PointF(0, 0), PointF(1, 0), PointF(2, 5)), PointF(2, 0), "flat");

    MarkupRectangleItem flat;
    flat.SetRectangle(RectangleF(0, 0, 0, 0));
    // Hold asks for the old proportions, which do not exist at size 0 by 0. The result only has to
    // be finite.
    flat.Modify(Info("ModifyRB", PointF(1, 1), true));
    EXPECT_TRUE(std::isfinite(flat.Rectangle().Width) && std::isfinite(flat.Rectangle().Height));

    // No points are set on either arrow, so heads and outlines are computed from the default
    // geometry.
    MarkupLargeArrowItem block;
    block.SetArrowLength(10);
    block.SetArrowWidth(10);
    block.SetLineWidth(5);
    for (const PointF& q : block.GetOutline())
        EXPECT_TRUE(std::isfinite(q.X) && std::isfinite(q.Y));
    MarkupArrowItem arrow;
    arrow.SetStartArrowIndex(1);
    arrow.SetEndArrowIndex(4);
    Canvas canvas;
    // Nothing is compared here; the drawing code just has to get through these items.
    canvas.Paint([&](MarkupGraphics& g) {
        block.Draw(g);
        arrow.Draw(g);
    });
}

// Each kind answers the base names and its own, and nothing else.
struct ParameterNamesCase
{
    const char* Kind;
    // Names beyond the three that all kinds share, so an empty list means the shared ones only.
    std::vector<const char*> Own;
    friend void PrintTo(const ParameterNamesCase& c, std::ostream* os) { *os << c.Kind; }
};

class MarkupParameterNamesTest : public testing::TestWithParam<ParameterNamesCase>
{
};

TEST_P(MarkupParameterNamesTest, AnswersExactlyItsNames)
{
    const ParameterNamesCase& c = GetParam();
    const MarkupItemPtr item = MarkupItems::CreateItem(QString::fromLatin1(c.Kind));
    std::vector<const char*> names = {"Color", "BackColor", "PenWidth"};
    names.insert(names.end(), c.Own.begin(), c.Own.end());
    for (const char* name : names) {
        QString value;
        ASSERT_TRUE(item->GetParameter(QString::fromLatin1(name), value)) << c.Kind << " " << name;
        // Sets the text just read, so whatever GetParameter produces must also be accepted by
        // SetParameter.
        EXPECT_TRUE(item->SetParameter(QString::fromLatin1(name), value)) << c.Kind << " " << name;
    }
    // Names to refuse unless the kind owns them. "Decoration", "Arrow", "StartPoint" and
    // "Rectangle" belong to no kind in the table; the first two are close to the real
    // "DecorationIndex" and "ArrowIndex", so a loose prefix match would be caught.
    const char* all[] = {"Fill", "Radius", "Size", "Text", "FontName", "StartArrowIndex", "ArrowIndex",
        "LineWidth", "ArrowLength", "Decoration", "Arrow", "TextPosition", "StartPoint", "Rectangle"};
    for (const char* name : all) {
        // Compares through std::string, because == on two char pointers would compare addresses
        // instead of text.
        if (std::find_if(names.begin(), names.end(), [&](const char* n) { return std::string(n) == name; })
            != names.end())
            continue;
        // A refused read must leave the caller's string alone, and the marker reveals any write to
        // it.
        QString value = QStringLiteral("untouched");
        EXPECT_FALSE(item->GetParameter(QString::fromLatin1(name), value)) << c.Kind << " " << name;
        EXPECT_EQ(value, QStringLiteral("untouched"));
        EXPECT_FALSE(item->SetParameter(QString::fromLatin1(name), QStringLiteral("1")))
            << c.Kind << " " << name;
    }
}

// A kind that gains a parameter needs its name in its row; adding it to the list above as well
// checks that the other kinds refuse it.
INSTANTIATE_TEST_SUITE_P(Kinds, MarkupParameterNamesTest,
    testing::Values(ParameterNamesCase{"Line", {}},
        ParameterNamesCase{
            "Arrow", {"StartArrowIndex", "EndArrowIndex", "ArrowLength", "ArrowWidth", "ArrowDiameter"}},
        ParameterNamesCase{"LargeArrow", {"Fill", "ArrowLength", "ArrowWidth", "LineWidth"}},
        ParameterNamesCase{"Ellipse", {"Fill"}}, ParameterNamesCase{"Rectangle", {"Fill"}},
        ParameterNamesCase{"RoundedRectangle", {"Fill", "Radius"}},
        ParameterNamesCase{"Cloud", {"Fill", "Size"}},
        ParameterNamesCase{"Text",
            {"Text", "FontName", "Size", "Ratio", "Bold", "Italic", "Fill", "Alignment", "TextPosition",
                "DecorationIndex", "ArrowIndex", "ArrowLength", "ArrowWidth", "ArrowDiameter"}}));

TEST(MarkupParameterNamesTest, TextFormsOfValues)
{
    MarkupRectangleItem rectangle;
    EXPECT_TRUE(rectangle.SetParameter(QStringLiteral("Fill"), QStringLiteral("True")));
    // Colours are written as unsigned decimal numbers: 4294901760 is 0xFFFF0000, as the last check
    // confirms.
    EXPECT_TRUE(rectangle.SetParameter(QStringLiteral("Color"), QStringLiteral("4294901760")));
    EXPECT_TRUE(rectangle.SetParameter(QStringLiteral("PenWidth"), QStringLiteral("0.7")));
    QString value;
    rectangle.GetParameter(QStringLiteral("Fill"), value);
    EXPECT_EQ(value, QStringLiteral("True"));
    rectangle.GetParameter(QStringLiteral("Color"), value);
    EXPECT_EQ(value, QStringLiteral("4294901760"));
    rectangle.GetParameter(QStringLiteral("PenWidth"), value);
    // The float comes back in its short form, not as the longer decimal expansion of its stored
    // value.
    EXPECT_EQ(value, QStringLiteral("0.7"));
    EXPECT_FALSE(rectangle.SetParameter(QStringLiteral("Fill"), QStringLiteral("yes")));
    EXPECT_FALSE(rectangle.SetParameter(QStringLiteral("Color"), QStringLiteral("-1")));
    // 4294967296 is 2^32, one more than 32 bits can hold. It must be refused, not wrapped to 0.
    EXPECT_FALSE(rectangle.SetParameter(QStringLiteral("Color"), QStringLiteral("4294967296")));
    // The refused texts above must not have altered the values set at the start.
    EXPECT_TRUE(rectangle.Fill());
    EXPECT_EQ(rectangle.Color(), 0xFFFF0000u);
}

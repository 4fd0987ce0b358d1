/*
 * Checks how a text markup places its box around an anchor, chooses that anchor, draws, and
 * answers edit commands. Layout happens while drawing, so a test that needs the box paints on a
 * canvas first and reads TextRange or sends a command afterwards. The end point is the anchor, and
 * a code from 0 to 8 tells which point of the box lies on it. The start point is the free end of
 * the draw-out line and equals the end point when the text has none.
 */
#include "markup/MarkupTextItem.h"
#include "host/Host.h"

#include "MarkupTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Tarnic::Shading;
using namespace Tarnic::Shading::Testing;
using Tarnic::Math::PointF;
using Tarnic::Math::RectangleF;
using Decoration = MarkupTextItem::DecorationType;

namespace {

constexpr float Pixel = 0.01f; // one pixel in markup units on the default canvas

// Start and end coincide, so the text has no draw-out line. Setting the code last moves nothing,
// since an item that was not drawn yet has no box to take a new anchor from.
std::unique_ptr<MarkupTextItem> MakeText(const char* text = "Hello", int code = 0)
{
    auto item = std::make_unique<MarkupTextItem>();
    item->SetColor(Red);
    item->SetText(QString::fromLatin1(text));
    item->SetFontName(QStringLiteral("DejaVu Sans"));
    item->SetSize(25.51f); // 20 pixels
    item->SetRatio(100);
    item->SetStartPoint(PointF(0, 0));
    item->SetEndPoint(PointF(0, 0));
    item->SetTextPosition(code);
    return item;
}

// The point of a box named by an anchor code.
PointF Anchor(const RectangleF& r, int code)
{
    // Codes count from left to right and from the bottom row up: 5 is row 1, column 2, the middle
    // of the right edge, and 7 is the middle of the top edge.
    const int row = code / 3, column = code % 3;
    return PointF(column == 0 ? r.Left()
            : column == 1     ? r.X + r.Width / 2
                              : r.Right(),
        row == 0       ? r.Bottom()
            : row == 1 ? r.Y + r.Height / 2
                       : r.Top());
}

QRect InkBounds(const Canvas& canvas)
{
    // Starts as a null rectangle, which the union ignores, and stays null when there is no ink.
    QRect bounds;
    for (int y = 0; y < canvas.Image.height(); ++y) {
        for (int x = 0; x < canvas.Image.width(); ++x) {
            if (canvas.At(x, y) != White)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

MarkupModifyInfo Command(const char* command, PointF point, bool free = false)
{
    MarkupModifyInfo info;
    info.Command = QString::fromLatin1(command);
    info.Point = point;
    info.Size = QSize(200, 200);
    info.Free = free;
    return info;
}

} // namespace

class MarkupTextAnchorTest : public testing::TestWithParam<int>
{
};

TEST_P(MarkupTextAnchorTest, CodeNamesThePointOfTheBoxOnTheEndPoint)
{
    const int code = GetParam();
    auto text = MakeText("Anchor", code);
    Canvas canvas;
    canvas.Paint([&](MarkupGraphics& g) { text->Draw(g); });
    const RectangleF box = text->TextRange();
    // An empty box has all nine anchor points at the origin and would pass the checks below for
    // every code, so its size is checked first.
    ASSERT_GT(box.Width, 10 * Pixel);
    ASSERT_GT(box.Height, 10 * Pixel);
    const PointF anchor = Anchor(box, code);
    EXPECT_NEAR(anchor.X, 0, Pixel) << "code " << code;
    EXPECT_NEAR(anchor.Y, 0, Pixel) << "code " << code;
}

INSTANTIATE_TEST_SUITE_P(Codes, MarkupTextAnchorTest, testing::Range(0, 9));

struct LayoutCase
{
    int Alignment;
    float Ratio;
};

class MarkupTextLayoutTest : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(MarkupTextLayoutTest, TextSitsInsideItsBoxOnTheBottomEdge)
{
    const LayoutCase& c = GetParam();
    auto text = MakeText("Wide text", 4);
    text->SetAlignment(c.Alignment);
    text->SetRatio(c.Ratio);
    Canvas canvas;
    canvas.Paint([&](MarkupGraphics& g) { text->Draw(g); });
    const QRect box = MarkupItem::RectangleFromMarkup(text->TextRange(), canvas.Image.size());
    const QRect ink = InkBounds(canvas);
    ASSERT_FALSE(ink.isEmpty());
    // Two pixels of slack allow for glyph edges. A ratio of 50 applied to the box alone would let
    // the text stick out here; applied to the glyphs alone, it would leave the ink at about half
    // the box and fail the three-quarter check below.
    EXPECT_TRUE(box.adjusted(-2, -2, 2, 2).contains(ink))
        << "box " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height() << " ink "
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    EXPECT_GT(ink.width(), box.width() * 3 / 4) << "the text fills its box";
}

// Alignment 7 is outside the 0 to 2 of the other cases and must still keep the text inside its
// box.
INSTANTIATE_TEST_SUITE_P(Alignments, MarkupTextLayoutTest,
    testing::Values(LayoutCase{0, 100}, LayoutCase{1, 100}, LayoutCase{2, 100}, LayoutCase{0, 50},
        LayoutCase{2, 50}, LayoutCase{1, 150}, LayoutCase{7, 100}));

TEST(MarkupTextLayoutTest, HalfRatioHalvesTheBox)
{
    auto natural = MakeText("Compressed");
    auto half = MakeText("Compressed");
    half->SetRatio(50);
    Canvas canvas;
    canvas.Paint([&](MarkupGraphics& g) {
        natural->Draw(g);
        half->Draw(g);
    });
    EXPECT_NEAR(half->TextRange().Width, natural->TextRange().Width / 2, Pixel);
    EXPECT_FLOAT_EQ(half->TextRange().Height, natural->TextRange().Height);
}

TEST(MarkupTextDrawTest, HaloDrawsAroundTheTextInTheBackColour)
{
    auto text = MakeText("Halo");
    text->SetBackColor(Blue);
    Canvas canvas;
    canvas.Paint([&](MarkupGraphics& g) { text->Draw(g); });
    // Only exact colour matches are counted, so blended edge pixels do not help either check.
    EXPECT_GT(canvas.CountInk(Red), 10);
    EXPECT_GT(canvas.CountInk(Blue), 10);
}

TEST(MarkupTextDrawTest, EmptyTextDrawsNothingAndIsDegenerate)
{
    auto text = MakeText("");
    Canvas canvas;
    canvas.Paint([&](MarkupGraphics& g) { text->Draw(g); });
    EXPECT_EQ(canvas.CountNotWhite(), 0);
    EXPECT_FALSE(text->CheckParameters());
    EXPECT_EQ(text->TextRange(), RectangleF());
}

// The anchor code chosen from the direction of the draw-out line (start relative to end).
struct DirectionCase
{
    Decoration Kind;
    PointF Start; // the end point is the origin; negative Y is above
    int Alignment;
    int Expected;
};

class MarkupTextDirectionTest : public testing::TestWithParam<DirectionCase>
{
};

TEST_P(MarkupTextDirectionTest, UpdateTextPosition)
{
    const DirectionCase& c = GetParam();
    auto text = MakeText();
    text->SetDecorationIndex(int(c.Kind));
    text->SetAlignment(c.Alignment);
    text->SetStartPoint(c.Start);
    text->UpdateTextPosition();
    EXPECT_EQ(text->TextPosition(), c.Expected);
    EXPECT_EQ(text->EndPoint(), PointF(0, 0)) << "nothing moves";
}

// Without a line the alignment becomes the code, as in the first two rows. Otherwise the anchor is
// on the side facing the start: a start straight above gives 7 for None and Box. On diagonals Box,
// Cloud and Capsule take a corner, so (1, -1) gives 8, while None takes the middle of a side, 5
// for (1, 1). The Underline rows stay on the bottom corners, 0 or 2.
INSTANTIATE_TEST_SUITE_P(Directions, MarkupTextDirectionTest,
    testing::Values(DirectionCase{Decoration::None, {0, 0}, 2, 2},
        DirectionCase{Decoration::Box, {0, 0}, 1, 1}, DirectionCase{Decoration::None, {0, -1}, 0, 7},
        DirectionCase{Decoration::None, {0, 1}, 0, 1}, DirectionCase{Decoration::None, {1, 1}, 0, 5},
        DirectionCase{Decoration::None, {-1, -1}, 0, 3}, DirectionCase{Decoration::Underline, {0, -1}, 0, 0},
        DirectionCase{Decoration::Underline, {1, -1}, 0, 2},
        DirectionCase{Decoration::Underline, {-1, 0}, 0, 0}, DirectionCase{Decoration::Box, {0, -1}, 0, 7},
        DirectionCase{Decoration::Cloud, {0, 1}, 0, 1}, DirectionCase{Decoration::Capsule, {1, 0}, 0, 5},
        DirectionCase{Decoration::Box, {-1, 0}, 0, 3}, DirectionCase{Decoration::Box, {1, -1}, 0, 8},
        DirectionCase{Decoration::Cloud, {-1, -1}, 0, 6}, DirectionCase{Decoration::Capsule, {1, 1}, 0, 2},
        DirectionCase{Decoration::Box, {-1, 1}, 0, 0}));

TEST(MarkupTextPositionTest, ChangingTheCodeKeepsTheBoxAndMovesTheAnchor)
{
    auto text = MakeText("Anchor", 0);
    Canvas canvas;
    canvas.Paint([&](MarkupGraphics& g) { text->Draw(g); });
    const RectangleF box = text->TextRange();
    text->SetTextPosition(4);
    EXPECT_NEAR(text->EndPoint().X, box.X + box.Width / 2, 1e-6);
    EXPECT_NEAR(text->EndPoint().Y, box.Y + box.Height / 2, 1e-6);
    // A second layout, now from the new anchor, must arrive at the same box.
    canvas.Paint([&](MarkupGraphics& g) { text->Draw(g); });
    EXPECT_NEAR(text->TextRange().X, box.X, Pixel);
    EXPECT_NEAR(text->TextRange().Y, box.Y, Pixel);
}

TEST(MarkupTextPositionTest, BeforeTheFirstDrawTheBoxIsEmpty)
{
    auto text = MakeText("Fresh", 0);
    text->SetStartPoint(PointF(0.5f, 0.5f));
    text->SetEndPoint(PointF(0.5f, 0.5f));
    text->SetTextPosition(4);
    EXPECT_EQ(text->EndPoint(), PointF(0.5f, 0.5f)) << "no box yet: the anchor stays";
    EXPECT_EQ(text->TextPosition(), 4);
    // An empty box lies at the origin, inside this range, although the text's anchor is at (0.5,
    // 0.5). Without a check for emptiness it would be hit.
    EXPECT_FALSE(text->Intersects(RectangleF(-0.1f, -0.1f, 0.2f, 0.2f))) << "the empty box is not hit";
    EXPECT_EQ(text->FindTracker(QPoint(100, 100), QSize(200, 200), false), QStringLiteral("Move"));
}

TEST(MarkupTextLineTest, CapsuleLeaderEndsOnTheRoundedTip)
{
    auto text = MakeText("Capsule", 3);
    text->SetDecorationIndex(int(Decoration::Capsule));
    text->SetStartPoint(PointF(-0.8f, 0));
    Canvas canvas;
    canvas.Paint([&](MarkupGraphics& g) { text->Draw(g); });
    const float half = text->TextRange().Height / 2;
    // Code 3 puts the left middle of the box on the origin, and the capsule's round end reaches
    // half the height further left, so the line stops there and not at the end point.
    EXPECT_NEAR(text->LeaderPoint().X, -half, 1e-6);
    EXPECT_EQ(text->FindTracker(
                  MarkupItem::PointFromMarkup(text->LeaderPoint(), QSize(200, 200)), QSize(200, 200), false),
        QStringLiteral("ModifyE"));

    ASSERT_TRUE(text->Modify(Command("ModifyE", PointF(0.1f, 0.3f), true)));
    EXPECT_NEAR(text->LeaderPoint().X, 0.1f, 1e-6);
    EXPECT_NEAR(text->EndPoint().X, 0.1f + half, 1e-6);
    // Without Ctrl the end slides along the line.
    ASSERT_TRUE(text->Modify(Command("ModifyE", PointF(-0.2f, 0.5f))));
    // The line runs from (-0.8, 0) to the leader's previous place (0.1, 0.3), a slope of 0.3 /
    // 0.9. The leader's own X is put in, so the check holds wherever on the line the cursor was
    // projected.
    EXPECT_NEAR(text->LeaderPoint().Y,
        text->StartPoint().Y + (text->LeaderPoint().X - text->StartPoint().X) * (0.3f / 0.9f), 1e-5);
}

TEST(MarkupTextLineTest, AddLineAndDeleteLineSwitchTheKind)
{
    for (const bool installed : {false, true}) {
        // Lives for one pass of the loop, so the parameters do not outlast it. The first pass
        // leaves it empty and shows the values used when nothing is stored.
        std::optional<ScopedTestHost> host;
        if (installed) {
            host.emplace();
            host->Parameters.SetValue(QStringLiteral("ShadingMarkup.TextArrow"), 3);
            host->Parameters.SetValue(QStringLiteral("ShadingMarkup.TextArrowLength"), 500.0);
        }
        auto text = MakeText("Leader", 4);
        Canvas canvas;
        canvas.Paint([&](MarkupGraphics& g) { text->Draw(g); });
        EXPECT_EQ(text->ItemName(), QStringLiteral("Text"));
        const RectangleF box = text->TextRange();

        ASSERT_TRUE(text->Modify(Command("AddLine", PointF(-0.7f, -0.6f))));
        EXPECT_EQ(text->ItemName(), QStringLiteral("LineText"));
        // The new start is up and to the left, and code 0 is what the Underline rows of the
        // direction table give for that side.
        EXPECT_EQ(text->TextPosition(), 0);
        EXPECT_NEAR(text->EndPoint().X, box.Left(), 1e-6) << "anchor on the bottom-left corner";
        EXPECT_NEAR(text->EndPoint().Y, box.Bottom(), 1e-6);
        EXPECT_EQ(text->ArrowIndex(), installed ? 3 : 1);
        // The stored 500 is cut to 100; the length used without a stored value is 3.
        EXPECT_FLOAT_EQ(text->ArrowLength(), installed ? 100.0f : 3.0f);
        EXPECT_FLOAT_EQ(text->ArrowWidth(), 2.0f);
        EXPECT_FLOAT_EQ(text->ArrowDiameter(), 1.5f);

        ASSERT_TRUE(text->Modify(Command("DeleteLine", PointF())));
        EXPECT_EQ(text->ItemName(), QStringLiteral("Text"));
        EXPECT_FALSE(text->Modify(Command("ModifyRB", PointF())));
    }
}

TEST(MarkupTextLineTest, MoveUsesTheBoxCentreAndHold)
{
    auto text = MakeText("Move", 4);
    text->SetStartPoint(PointF(0.2f, 0.2f));
    text->SetEndPoint(PointF(0.2f, 0.2f));
    Canvas canvas;
    canvas.Paint([&](MarkupGraphics& g) { text->Draw(g); });
    MarkupModifyInfo info = Command("Move", PointF(0.5f, 0.3f));
    // The move from (0.2, 0.2) is 0.3 across and 0.1 down. Hold keeps the larger part, so Y stays
    // at 0.2.
    info.Hold = true;
    ASSERT_TRUE(text->Modify(info));
    EXPECT_NEAR(text->EndPoint().X, 0.5f, Pixel);
    EXPECT_NEAR(text->EndPoint().Y, 0.2f, 1e-6);
    EXPECT_EQ(text->StartPoint(), text->EndPoint());
}

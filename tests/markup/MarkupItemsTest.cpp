/*
 * Exercises a layer of markup items through its public calls: editing with undo and redo,
 * selection and hovering, drawing, storing and reading back, and cloning. The history tests build
 * layers of plain lines and compare them as short strings, so that order, selection, movement and
 * colour are checked in one go. The storage and cloning tests share one layer holding nine items
 * of different kinds, whose order and colours later tests rely on. An edit goes through a fixed
 * sequence: back up the selected items, change the copies, then either flush them into one history
 * entry or cancel. Hovering marks candidates first, and a separate call turns candidates into
 * selected items.
 */
#include "markup/MarkupItems.h"
#include "markup/MarkupShapeItems.h"
#include "markup/MarkupTextItem.h"

#include "MarkupTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <climits>
#include <cmath>
#include <functional>

using namespace Tarnic::Shading;
using namespace Tarnic::Shading::Testing;
using Tarnic::Math::PointF;
using Tarnic::Math::RectangleF;
using Tarnic::Tools::DictionaryWriter;

namespace {

// A line whose pen width names it, so a layer reads as "1 2* 3": ids in order, * selected,
// m moved, r restyled.
MarkupItemPtr Line(int id)
{
    // State reads any start X other than 0 as moved and any colour other than Red as restyled, so
    // a fresh line has to begin with exactly these values.
    auto line = std::make_shared<MarkupLineItem>();
    line->SetPenWidth(float(id));
    line->SetColor(Red);
    line->SetStartPoint(PointF(0, 0));
    line->SetEndPoint(PointF(0, 1));
    return line;
}

std::string State(const MarkupItems& layer)
{
    std::string s;
    for (const MarkupItemPtr& item : layer.Items()) {
        if (!s.empty())
            s += ' ';
        s += std::to_string(int(item->PenWidth()));
        if (item->Selected())
            s += '*';
        if (static_cast<MarkupLineItem&>(*item).StartPoint().X != 0)
            s += 'm';
        if (item->Color() != Red)
            s += 'r';
    }
    return s;
}

// Four lines 0..3 with 1 and 3 selected.
std::unique_ptr<MarkupItems> FourLines()
{
    // Adding the list is itself an undoable change, so Purge runs last to leave the history empty.
    // Without it the tests that expect exactly one undo step after their own change would count
    // two.
    auto layer = std::make_unique<MarkupItems>();
    layer->Add(MarkupItemList{Line(0), Line(1), Line(2), Line(3)});
    layer->Items()[1]->SetSelected(true);
    layer->Items()[3]->SetSelected(true);
    layer->Purge();
    return layer;
}

// Without a size the rectangle is 0.2 by 0.2, small enough that one placed at the origin and one
// at (5, 5) can't be hit by the same cursor box.
MarkupItemPtr RectangleAt(float x, float y, float w = 0.2f, float h = 0.2f)
{
    auto r = std::make_shared<MarkupRectangleItem>();
    r->SetRectangle(RectangleF(x, y, w, h));
    r->SetPenWidth(1);
    return r;
}

} // namespace

// One change to the layer from FourLines, with the State string expected after it and after
// undoing it. Change must leave exactly one undo entry and no open backup.
struct HistoryCase
{
    const char* What;
    std::function<void(MarkupItems&)> Change;
    const char* After;
    const char* Undone;
    // GoogleTest finds this friend through argument-dependent lookup and prints the case by its
    // name instead of dumping its bytes.
    friend void PrintTo(const HistoryCase& c, std::ostream* os) { *os << c.What; }
};

class MarkupHistoryTest : public testing::TestWithParam<HistoryCase>
{
};

// Goes through undo, redo and undo again, since a history entry that swaps items wrongly may work
// the first time and fail only when it is used again. The last undo must return false, which shows
// that the whole change was held in a single entry.
TEST_P(MarkupHistoryTest, UndoAndRedo)
{
    const HistoryCase& c = GetParam();
    auto layer = FourLines();
    c.Change(*layer);
    EXPECT_FALSE(layer->HasBackup());
    EXPECT_EQ(State(*layer), c.After) << c.What;
    // Asserted rather than expected, because the steps below make no sense if the change was
    // recorded as none or several entries.
    ASSERT_EQ(layer->UndoCount(), 1) << c.What;
    ASSERT_TRUE(layer->Undo());
    EXPECT_EQ(State(*layer), c.Undone) << c.What;
    EXPECT_EQ(layer->RedoCount(), 1);
    ASSERT_TRUE(layer->Redo());
    EXPECT_EQ(State(*layer), c.After) << c.What;
    ASSERT_TRUE(layer->Undo());
    EXPECT_EQ(State(*layer), c.Undone) << c.What << ", second undo";
    EXPECT_FALSE(layer->Undo()) << "nothing more to undo";
}

// The undone strings carry no stars although 1 and 3 were selected before the change: undo brings
// items back unselected. Redo of a move or restyle does show the stars again, as the After string
// is compared twice.
INSTANTIATE_TEST_SUITE_P(Changes, MarkupHistoryTest,
    testing::Values(HistoryCase{"move",
                        [](MarkupItems& l) {
                            l.BackupSelected();
                            l.Move(QSizeF(0.5, 0));
                            l.Restore();
                            l.Move(QSizeF(0.25, 0)); // a drag restarts from the unedited state
                            l.FlushBackup();
                            // State only tells that X is not 0, so the distance is checked here:
                            // 0.25 proves that the first move of 0.5 was dropped, where adding
                            // both would give 0.75.
                            EXPECT_FLOAT_EQ(
                                static_cast<MarkupLineItem&>(*l.Items()[1]).StartPoint().X, 0.25f);
                        },
                        "0 1*m 2 3*m", "0 1 2 3"},
        HistoryCase{"restyle",
            [](MarkupItems& l) {
                l.BackupSelected();
                // Parameters travel as text, and a colour is the decimal form of its 32-bit value:
                // 4278190335 is 0xFF0000FF, which differs from Red and so shows as r.
                EXPECT_TRUE(l.SetParameter(QStringLiteral("Color"), QStringLiteral("4278190335")));
                l.FlushBackup();
            },
            "0 1*r 2 3*r", "0 1 2 3"},
        HistoryCase{"delete", [](MarkupItems& l) { l.RemoveSelected(); }, "0 2", "0 1 2 3"},
        HistoryCase{"bring to front", [](MarkupItems& l) { l.SortSelected(true); }, "0 2 1 3", "0 1 2 3"},
        HistoryCase{"send to back", [](MarkupItems& l) { l.SortSelected(false); }, "1 3 0 2", "0 1 2 3"}));

TEST(MarkupHistoryTest, AddUndoRedoAndANewChangeClearsRedo)
{
    MarkupItems layer;
    layer.Add(Line(1));
    layer.Add(Line(2));
    layer.Add(Line(3));
    layer.Undo();
    layer.Undo();
    EXPECT_EQ(State(layer), "1");
    layer.Redo();
    EXPECT_EQ(State(layer), "1 2");
    EXPECT_EQ(layer.RedoCount(), 1);
    layer.Add(Line(4));
    EXPECT_EQ(State(layer), "1 2 4");
    EXPECT_EQ(layer.RedoCount(), 0);
    EXPECT_FALSE(layer.Redo());
}

// Flushing an edit drops an item that has lost its extent, but the entry keeps the unedited one,
// so undo restores the full width of 1.
TEST(MarkupHistoryTest, DragThatFlattensARectangleRemovesItUntilUndone)
{
    MarkupItems layer;
    layer.Add(RectangleAt(0, 0, 1, 1));
    layer.Items()[0]->SetSelected(true);
    layer.BackupSelected();
    MarkupModifyInfo info;
    info.Command = QStringLiteral("ModifyR");
    // The rectangle spans X 0 to 1, so dragging its right edge to X 0 puts it on the left edge and
    // leaves a width of 0.
    info.Point = PointF(0, 0.5f);
    layer.Modify(info);
    layer.FlushBackup();
    EXPECT_EQ(layer.Count(), 0);
    layer.Undo();
    ASSERT_EQ(layer.Count(), 1);
    EXPECT_FLOAT_EQ(static_cast<MarkupRectangleItem&>(*layer.Items()[0]).Rectangle().Width, 1);
    EXPECT_FALSE(layer.Items()[0]->Selected());
}

// Opening an edit already clears the redo list, and cancelling does not bring it back. The
// cancelled edit adds no undo entry either, so the count stays at the 0 left by undoing the
// removal.
TEST(MarkupHistoryTest, CancelledEditRecordsNothingButClearsRedo)
{
    auto layer = FourLines();
    layer->RemoveSelected();
    layer->Undo();
    // Undo returned the lines unselected, so one has to be selected again or BackupSelected would
    // have nothing to work on.
    layer->Items()[1]->SetSelected(true);
    ASSERT_EQ(layer->RedoCount(), 1);
    // Keeps hold of the item itself, not a copy, because the checks below compare pointers: the
    // layer must show another object during the edit and this very one after cancelling.
    const MarkupItemPtr original = layer->Items()[1];
    layer->BackupSelected();
    EXPECT_TRUE(layer->HasBackup());
    EXPECT_EQ(layer->RedoCount(), 0);
    EXPECT_NE(layer->Items()[1], original) << "an edit copy stands in";
    EXPECT_EQ(layer->Items()[1]->Backup(), original);
    layer->Move(QSizeF(1, 1));
    EXPECT_EQ(static_cast<MarkupLineItem&>(*original).StartPoint(), PointF(0, 0))
        << "the unedited item stays";
    layer->CancelBackup();
    EXPECT_FALSE(layer->HasBackup());
    EXPECT_EQ(layer->Items()[1], original);
    EXPECT_EQ(State(*layer), "0 1* 2 3");
    EXPECT_EQ(layer->UndoCount(), 0);
}

TEST(MarkupHistoryTest, RemoveRecordsOneChangeForManyItems)
{
    auto layer = FourLines();
    layer->RemoveSelected();
    EXPECT_EQ(layer->UndoCount(), 1);
    EXPECT_EQ(layer->SelectedCount(), 0);
}

// Kinds lists the selected items to create, and a null Expected stands for a null name. "LineText"
// is handled by the test itself, which makes a text item and moves its start point.
struct SelectedNameCase
{
    std::vector<const char*> Kinds;
    const char* Expected;
};

class MarkupSelectedNameTest : public testing::TestWithParam<SelectedNameCase>
{
};

// The common name of a mixed selection must not depend on items that are not selected, which is
// why an ellipse is in the layer in every case.
TEST_P(MarkupSelectedNameTest, CommonName)
{
    MarkupItems layer;
    layer.Add(MarkupItems::CreateItem(QStringLiteral("Ellipse"))); // never selected
    for (const char* kind : GetParam().Kinds) {
        // Comparing with a std::string compares the characters; == between two const char pointers
        // would compare addresses.
        MarkupItemPtr item
            = MarkupItems::CreateItem(QString::fromLatin1(kind == std::string("LineText") ? "Text" : kind));
        if (kind == std::string("LineText"))
            static_cast<MarkupTextItem&>(*item).SetStartPoint(PointF(1, 1));
        item->SetSelected(true);
        layer.Add(item);
    }
    const QString name = layer.GetSelectedItemName();
    if (GetParam().Expected)
        EXPECT_EQ(name, QString::fromLatin1(GetParam().Expected));
    else
        EXPECT_TRUE(name.isNull());
}

// Items of one kind give that kind, and plain texts mixed with line texts count as "Text" in
// either order. Other mixes, such as a line with a cloud, fall back to "Base", while an empty
// selection gives a null name.
INSTANTIATE_TEST_SUITE_P(Mixes, MarkupSelectedNameTest,
    testing::Values(SelectedNameCase{{}, nullptr}, SelectedNameCase{{"Cloud", "Cloud"}, "Cloud"},
        SelectedNameCase{{"Text", "LineText"}, "Text"},
        SelectedNameCase{{"LineText", "Text", "LineText"}, "Text"},
        SelectedNameCase{{"LineText"}, "LineText"}, SelectedNameCase{{"Line", "Cloud"}, "Base"},
        SelectedNameCase{{"Text", "Line"}, "Base"}));

// A parameter has a common value only if the selected items that know it agree. Items without it
// are passed over, so a filled rectangle and a line together still answer "True" for Fill; adding
// an unfilled rectangle makes the result null.
TEST(MarkupSelectionTest, CommonParameterOfTheSelection)
{
    MarkupItems layer;
    auto filled = RectangleAt(0, 0);
    std::static_pointer_cast<MarkupRectangleItem>(filled)->SetFill(true);
    auto line = Line(1);
    auto plain = RectangleAt(1, 1);
    layer.Add(MarkupItemList{filled, line, plain});
    EXPECT_TRUE(layer.GetParameter(QStringLiteral("Fill")).isNull()) << "nothing selected";
    filled->SetSelected(true);
    line->SetSelected(true);
    EXPECT_EQ(layer.GetParameter(QStringLiteral("Fill")), QStringLiteral("True"))
        << "the line does not answer";
    plain->SetSelected(true);
    EXPECT_TRUE(layer.GetParameter(QStringLiteral("Fill")).isNull()) << "answers differ";
    EXPECT_TRUE(layer.GetParameter(QStringLiteral("Nonsense")).isNull());
    EXPECT_TRUE(layer.GetParameter(QStringLiteral("Color")).isNull()) << "colours differ";
}

TEST(MarkupSelectionTest, HoverPicksTheTopItemAndCyclingWalksDownAndWraps)
{
    MarkupItems layer;
    // Items 0, 1 and 3 lie on top of each other at the origin, and item 2 is out of reach at (5,
    // 5), so cycling has something to skip.
    layer.Add(MarkupItemList{RectangleAt(0, 0), RectangleAt(0, 0), RectangleAt(5, 5), RectangleAt(0, 0)});
    // A box from -0.05 to 0.05 both ways, which covers the shared corner of the three rectangles
    // at the origin.
    const RectangleF cursor(-0.05f, -0.05f, 0.1f, 0.1f);
    // Gives the lowest index marked as candidate, or -1. It would not notice a second one, so
    // SelectingCount is checked beside it.
    const auto candidate = [&] {
        for (int i = 0; i < layer.Count(); ++i) {
            if (layer.Items()[std::size_t(i)]->Selecting())
                return i;
        }
        return -1;
    };
    EXPECT_FALSE(layer.SetSelectingNext(cursor, false)) << "no candidate to cycle from";
    // The result tells whether the candidate changed, not whether something was hit: the same call
    // repeated below returns false although item 3 is still under the cursor.
    EXPECT_TRUE(layer.SetSelecting(cursor, false));
    EXPECT_EQ(candidate(), 3);
    EXPECT_FALSE(layer.SetSelecting(cursor, false)) << "nothing changed";
    EXPECT_EQ(layer.SelectingCount(), 1);
    // Starting from 3, the next one down that is hit is 1, as 2 is elsewhere; then comes 0, then
    // the wrap to the top at 3, then 1 again.
    const int expected[] = {1, 0, 3, 1};
    for (int e : expected) {
        EXPECT_TRUE(layer.SetSelectingNext(cursor, false));
        EXPECT_EQ(candidate(), e);
        EXPECT_EQ(layer.SelectingCount(), 1);
    }

    // Shift picks among the selected only.
    layer.ResetSelecting();
    layer.Items()[0]->SetSelected(true);
    // Item 3 is on top, but only item 0 is selected, so it becomes the candidate. Turning
    // candidates into the selection toggles them, which deselects item 0 and leaves nothing
    // selected.
    EXPECT_TRUE(layer.SetSelecting(cursor, true));
    EXPECT_EQ(candidate(), 0);
    EXPECT_TRUE(layer.SelectingToSelected());
    EXPECT_EQ(layer.SelectedCount(), 0);
    EXPECT_EQ(layer.SelectingCount(), 0);

    // The box spans -1 to 1 and catches the three rectangles at the origin but not the one at (5,
    // 5). None of them is selected at this point, so the toggle selects all three.
    EXPECT_TRUE(layer.SetMultiSelecting(RectangleF(-1, -1, 2, 2), false));
    EXPECT_EQ(layer.SelectingCount(), 3);
    EXPECT_TRUE(layer.SelectingToSelected());
    EXPECT_EQ(layer.SelectedCount(), 3);
    EXPECT_TRUE(layer.FindTracker(QPoint(100, 100), QSize(200, 200), false).isNull()) << "several selected";
    EXPECT_TRUE(layer.ResetSelected());
    EXPECT_FALSE(layer.ResetSelected());
}

// One text item counts as plain text or line text depending on its points: moving the start away
// from the end switches it from one query to the other. Both queries need exactly one selected
// item, so selecting the line as well makes the answer null.
TEST(MarkupSelectionTest, SingleSelectedTextKinds)
{
    MarkupItems layer;
    auto text = std::make_shared<MarkupTextItem>();
    text->SetText(QStringLiteral("a"));
    layer.Add(MarkupItemList{text, Line(1)});
    text->SetSelected(true);
    EXPECT_EQ(layer.SingleSelectedTextItem(), text.get());
    EXPECT_EQ(layer.SingleSelectedLineTextItem(), nullptr);
    text->SetStartPoint(PointF(1, 0));
    EXPECT_EQ(layer.SingleSelectedTextItem(), nullptr);
    EXPECT_EQ(layer.SingleSelectedLineTextItem(), text.get());
    layer.Items()[1]->SetSelected(true);
    EXPECT_EQ(layer.SingleSelectedLineTextItem(), nullptr);
}

TEST(MarkupLayerDrawTest, SelectionAndCandidateShadows)
{
    MarkupItems layer;
    auto selected = std::make_shared<MarkupLineItem>();
    selected->SetColor(Red);
    selected->SetStartPoint(M(20, 50));
    selected->SetEndPoint(M(180, 50));
    auto candidate = std::make_shared<MarkupLineItem>();
    candidate->SetColor(Red);
    candidate->SetStartPoint(M(20, 150));
    candidate->SetEndPoint(M(180, 150));
    layer.Add(MarkupItemList{selected, candidate});
    selected->SetSelected(true);
    candidate->SetSelecting(true);

    Canvas canvas;
    canvas.Paint([&](MarkupGraphics& g) {
        g.ShowTrackers = true;
        layer.Draw(g);
    });
    // Column 60 is clear of the tracker in the middle of the line. The selected line at row 50 has
    // one shadow row below it, and the candidate at row 150 has two, the second one lighter.
    EXPECT_EQ(canvas.InkRows(60), (std::vector<int>{50, 51, 150, 151, 152}));
    EXPECT_EQ(canvas.At(60, 50), Red);
    EXPECT_EQ(canvas.At(60, 51), 0xFF3F3F3Fu);
    EXPECT_EQ(canvas.At(60, 151), 0xFF3F3F3Fu);
    EXPECT_EQ(canvas.At(60, 152), 0xFF7F7F7Fu);
    // The line runs from 20 to 180, so its middle is at 100, and the tracker shows just above row
    // 50. The candidate does not count as selected, so there is still a single selected item.
    EXPECT_NE(canvas.At(100, 46), White) << "the move tracker of the single selected item";

    // A capture must hold the drawing alone, even with ShowTrackers set. Column 100 is used here
    // because a tracker would show there: only the two lines themselves may leave ink.
    Canvas capture;
    capture.Paint([&](MarkupGraphics& g) {
        g.IsCaptureBitmap = true;
        g.ShowTrackers = true;
        layer.Draw(g);
    });
    EXPECT_EQ(capture.InkRows(100), (std::vector<int>{50, 150}));
}

// A layer with one item of every kind, styled away from the defaults.
static std::unique_ptr<MarkupItems> EveryKind()
{
    auto layer = std::make_unique<MarkupItems>();
    // Each item gets a colour equal to its index plus 1, by which the hostile read test tells
    // which item was dropped. Keep the numbers in step with the order of the list at the end.
    auto style = [](MarkupItem& item, std::uint32_t color) {
        item.SetColor(color);
        item.SetBackColor(0x80102030);
        item.SetPenWidth(0.7f);
    };
    auto line = std::make_shared<MarkupLineItem>();
    style(*line, 1);
    line->SetStartPoint(PointF(-0.25f, 0.125f));
    line->SetEndPoint(PointF(0.3f, -0.7f));
    auto arrow = std::make_shared<MarkupArrowItem>();
    style(*arrow, 2);
    arrow->SetStartPoint(PointF(0.1f, 0.2f));
    arrow->SetEndPoint(PointF(0.3f, 0.4f));
    arrow->SetStartArrowIndex(3);
    arrow->SetEndArrowIndex(2);
    arrow->SetArrowLength(3.3f);
    arrow->SetArrowWidth(2.2f);
    arrow->SetArrowDiameter(1.1f);
    auto block = std::make_shared<MarkupLargeArrowItem>();
    style(*block, 3);
    block->SetStartPoint(PointF(-1, -0.5f));
    block->SetEndPoint(PointF(0.5f, 0.5f));
    block->SetFill(true);
    block->SetArrowLength(10);
    block->SetArrowWidth(20);
    block->SetLineWidth(5);
    auto ellipse = std::make_shared<MarkupEllipseItem>();
    style(*ellipse, 4);
    ellipse->SetRectangle(RectangleF(-0.3f, -0.2f, 0.6f, 0.1f));
    ellipse->SetFill(true);
    auto rectangle = std::make_shared<MarkupRectangleItem>();
    style(*rectangle, 5);
    rectangle->SetRectangle(RectangleF(0.1f, 0.2f, 0.3f, 0.4f));
    auto rounded = std::make_shared<MarkupRoundedRectangleItem>();
    style(*rounded, 6);
    rounded->SetRectangle(RectangleF(-0.9f, 0.2f, 0.5f, 0.5f));
    rounded->SetRadius(4.5f);
    rounded->SetFill(true);
    auto cloud = std::make_shared<MarkupCloudItem>();
    style(*cloud, 7);
    cloud->SetRectangle(RectangleF(0.2f, -0.8f, 0.6f, 0.3f));
    cloud->SetSize(6.5f);
    auto text = std::make_shared<MarkupTextItem>();
    style(*text, 8);
    // The line break and the non-ASCII letter check that text survives storage as it is.
    text->SetText(QStringLiteral("Two\nlines ü"));
    text->SetFontName(QStringLiteral("DejaVu Sans"));
    text->SetSize(4);
    text->SetRatio(80);
    text->SetBold(true);
    text->SetAlignment(1);
    text->SetTextPosition(7);
    text->SetDecorationIndex(4);
    // Equal start and end points keep this a plain "Text"; the next item has different points and
    // is therefore stored as "LineText".
    text->SetStartPoint(PointF(0.4f, 0.4f));
    text->SetEndPoint(PointF(0.4f, 0.4f));
    auto lineText = std::make_shared<MarkupTextItem>();
    style(*lineText, 9);
    lineText->SetText(QStringLiteral("Leader"));
    lineText->SetFontName(QStringLiteral("DejaVu Serif"));
    lineText->SetSize(6);
    lineText->SetRatio(120);
    lineText->SetItalic(true);
    lineText->SetFill(true);
    lineText->SetTextPosition(5);
    lineText->SetDecorationIndex(3);
    lineText->SetArrowIndex(4);
    lineText->SetArrowLength(3);
    lineText->SetArrowWidth(2);
    lineText->SetArrowDiameter(1.5f);
    lineText->SetStartPoint(PointF(-0.4f, 0.6f));
    lineText->SetEndPoint(PointF(-0.1f, 0.3f));
    // Tests address these items by index, for example 4 for the rectangle, 6 for the cloud and 8
    // for the line text, so a new kind belongs at the end, and the expected counts must follow.
    layer->Add(MarkupItemList{line, arrow, block, ellipse, rectangle, rounded, cloud, text, lineText});
    return layer;
}

// Checks a few stored keys by name as well as the round trip, because a key renamed in both writer
// and reader would still round-trip but no longer match files already stored.
TEST(MarkupLayerStreamTest, EveryKindRoundTripsUnchanged)
{
    const auto layer = EveryKind();
    const QString prefix = QStringLiteral("Viewpoints.vp0.MarkupItems.");
    StoredRecord record([&](DictionaryWriter& w) { layer->Write(w, prefix); });
    ASSERT_TRUE(record.Loaded());
    std::int32_t count = 0;
    EXPECT_TRUE(record.Reader().ReadInt32(prefix + QStringLiteral("ItemCount"), count));
    EXPECT_EQ(count, 9);
    double penWidth = 0;
    EXPECT_TRUE(record.Reader().ReadDouble(
        QStringLiteral("Viewpoints.vp0.MarkupItems.MarkupItem.0.PenWidth"), penWidth));
    QString name;
    EXPECT_TRUE(record.Reader().ReadString(prefix + QStringLiteral("MarkupItem.8.ItemName"), name));
    EXPECT_EQ(name, QStringLiteral("LineText"));
    Tarnic::Math::PointF corner;
    // The rectangle starts at (0.1, 0.2) and measures 0.3 by 0.4, so a true centre would read
    // (0.25, 0.4). The key's name has to be taken as it is.
    EXPECT_TRUE(record.Reader().ReadPointF(prefix + QStringLiteral("MarkupItem.4.RectangleCenter"), corner));
    EXPECT_EQ(corner, PointF(0.1f, 0.2f)) << "the key holds the top-left corner";

    MarkupItems read;
    read.Read(record.Reader(), prefix);
    ASSERT_EQ(read.Count(), 9);
    // Compared both ways, so that an Equals that looks at only one side's fields or type is
    // caught.
    EXPECT_TRUE(read.Equals(*layer));
    EXPECT_TRUE(layer->Equals(read));
    EXPECT_EQ(read.UndoCount(), 0);
    EXPECT_EQ(read.RedoCount(), 0);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(read.Items()[std::size_t(i)]->ItemName(), layer->Items()[std::size_t(i)]->ItemName());

    // A changed field is noticed.
    read.Items()[6]->SetParameter(QStringLiteral("Size"), QStringLiteral("6.6"));
    EXPECT_FALSE(read.Equals(*layer));
}

TEST(MarkupLayerStreamTest, UnknownOrMissingNamesSkipOnlyThatIndex)
{
    const auto layer = EveryKind();
    const QString prefix = QStringLiteral("M.");
    // The later writes replace values the layer has just stored. With the count cut to 4 and no
    // usable name at 1 and 2, only the line at 0 and the ellipse at 3 remain.
    StoredRecord record([&](DictionaryWriter& w) {
        layer->Write(w, prefix);
        w.WriteInt32(QStringLiteral("M.ItemCount"), 4);
        w.WriteString(QStringLiteral("M.MarkupItem.1.ItemName"), QStringLiteral("Polygon"));
        w.WriteString(QStringLiteral("M.MarkupItem.2.ItemName"), QString());
    });
    MarkupItems read;
    // Reading replaces the contents and the history: the line added here must not show up in the
    // count of 2, nor its addition as an undo step.
    read.Add(Line(1));
    read.Read(record.Reader(), prefix);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.Items()[0]->ItemName(), QStringLiteral("Line"));
    EXPECT_EQ(read.Items()[1]->ItemName(), QStringLiteral("Ellipse"));
    EXPECT_EQ(read.UndoCount(), 0);

    MarkupItems none;
    none.Read(record.Reader(), QStringLiteral("Absent."));
    EXPECT_EQ(none.Count(), 0);
}

// Values from a file that no editor could have produced refuse their item only.
struct HostileCase
{
    int Index; // item of EveryKind
    const char* Key;
    // Receives the full key of the value to overwrite, so one function can spoil different fields.
    std::function<void(DictionaryWriter&, const QString&)> Spoil;
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.Index << " " << c.Key; }
};

class MarkupHostileReadTest : public testing::TestWithParam<HostileCase>
{
};

static std::function<void(DictionaryWriter&, const QString&)> Double(double value)
{
    // Captures by copy, because the returned function runs long after this call has ended.
    return [value](DictionaryWriter& w, const QString& key) { w.WriteDouble(key, value); };
}

static std::function<void(DictionaryWriter&, const QString&)> Point(float x, float y)
{
    return [x, y](DictionaryWriter& w, const QString& key) { w.WritePointF(key, PointF(x, y)); };
}

// Stores a sound layer, overwrites a single value and expects the other eight items to load.
// Checking the colours makes sure that the spoiled item was the one dropped, and drawing shows
// that the rest can still be used.
TEST_P(MarkupHostileReadTest, ItemIsSkipped)
{
    const HostileCase& c = GetParam();
    const auto layer = EveryKind();
    StoredRecord record([&](DictionaryWriter& w) {
        layer->Write(w, QStringLiteral("M."));
        // Index 5 with "Radius" gives "M.MarkupItem.5.Radius".
        c.Spoil(w, QStringLiteral("M.MarkupItem.%1.%2").arg(c.Index).arg(QString::fromLatin1(c.Key)));
    });
    MarkupItems read;
    read.Read(record.Reader(), QStringLiteral("M."));
    ASSERT_EQ(read.Count(), 8) << c.Key;
    for (const MarkupItemPtr& item : read.Items())
        EXPECT_NE(item->Color(), std::uint32_t(c.Index + 1)) << "item " << c.Index << " should be gone";
    Canvas canvas;
    canvas.Paint([&](MarkupGraphics& g) { read.Draw(g); });
}

// Besides NaN and infinity there are finite values that need a range check: 1e30 still fits a
// float, while 1e300 is finite only as a double. Negative widths and ratios are refused too.
INSTANTIATE_TEST_SUITE_P(Values, MarkupHostileReadTest,
    testing::Values(HostileCase{0, "PenWidth", Double(NAN)}, HostileCase{0, "PenWidth", Double(INFINITY)},
        HostileCase{0, "PenWidth", Double(1e30)}, HostileCase{0, "PenWidth", Double(-1)},
        HostileCase{0, "StartPoint", Point(NAN, 0)}, HostileCase{1, "EndPoint", Point(0, INFINITY)},
        HostileCase{1, "ArrowLength", Double(1e9)}, HostileCase{2, "LineWidth", Double(NAN)},
        HostileCase{3, "RectangleSizeWidth", Double(1e30)},
        HostileCase{4, "RectangleCenter", Point(1e20f, 0)}, HostileCase{5, "Radius", Double(NAN)},
        HostileCase{6, "Size", Double(INFINITY)}, HostileCase{6, "RectangleSizeHeight", Double(NAN)},
        HostileCase{7, "Size", Double(-INFINITY)}, HostileCase{8, "Ratio", Double(-5)},
        HostileCase{8, "ArrowWidth", Double(1e300)}));

// These values are accepted, unlike the hostile ones, so the limit has to be on the work done.
// Arcs of size 0.01 around sides of 9999 would need a huge number of points without MaxArcs, and a
// count of INT_MAX must still end with the one item present.
TEST(MarkupHostileReadTest, HugeButFiniteCloudAndCountStayBounded)
{
    const QString prefix = QStringLiteral("M.");
    StoredRecord record([&](DictionaryWriter& w) {
        MarkupItems layer;
        auto cloud = std::make_shared<MarkupCloudItem>();
        cloud->SetRectangle(RectangleF(-9000, -9000, 9999, 9999));
        cloud->SetSize(0.01f);
        layer.Add(cloud);
        layer.Write(w, prefix);
        w.WriteInt32(QStringLiteral("M.ItemCount"), INT_MAX);
    });
    MarkupItems read;
    read.Read(record.Reader(), prefix);
    ASSERT_EQ(read.Count(), 1);
    const auto& cloud = static_cast<const MarkupCloudItem&>(*read.Items()[0]);
    EXPECT_LE(cloud.Points().size(), std::size_t(MarkupCloudItem::MaxArcs) * 3 + 13);
    // Limiting the arcs must not cut the outline short: it still reaches the top-left corner.
    EXPECT_TRUE(cloud.Intersects(RectangleF(-9000, -9000, 1, 1)));
    Canvas canvas;
    canvas.Paint([&](MarkupGraphics& g) { read.Draw(g); });
}

TEST(MarkupLayerCloneTest, CloneIsDeepAndKeepsHistoryWorking)
{
    const auto layer = EveryKind();
    layer->Items()[0]->SetSelected(true);
    layer->RemoveSelected();
    auto clone = layer->Clone();
    EXPECT_TRUE(clone->Equals(*layer));
    // The layer was not purged, so adding the nine items is the first entry and the removal the
    // second.
    EXPECT_EQ(clone->UndoCount(), 2);
    EXPECT_NE(clone->Items()[0], layer->Items()[0]);

    clone->Undo(); // the removal
    EXPECT_EQ(clone->Count(), 9);
    // Works only if the cloned history and the cloned layer share the same item objects. If each
    // had copies of its own, undoing the addition would not find its items in the layer.
    clone->Undo(); // the addition: takes away the very clones in the layer
    EXPECT_EQ(clone->Count(), 0);
    EXPECT_EQ(layer->Count(), 8) << "the source is untouched";

    MarkupHistory record;
    record.Command = MarkupHistory::CommandType::Edit;
    // Copies the list of shared pointers, so the record and the layer refer to the same items; the
    // clone of the record must have new ones.
    record.Items = layer->Items();
    const MarkupHistory copy = record.Clone();
    EXPECT_EQ(copy.Command, MarkupHistory::CommandType::Edit);
    ASSERT_EQ(copy.Items.size(), record.Items.size());
    EXPECT_NE(copy.Items[0], record.Items[0]);
    EXPECT_TRUE(copy.Items[0]->Equals(*record.Items[0]));
}

// The seed of the dictionary fuzzer: one record holding a layer of every kind.
TEST(MarkupLayerStreamTest, WritesFuzzSeedCorpus)
{
    // The macro must be a string literal, as it is joined to the path at compile time. The folder
    // is made if needed, and opening with WriteOnly replaces the file of an earlier run.
    const QString folder = QStringLiteral(TARNIC_BINARY_DIR "/fuzz-corpus/dictionary");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/every-kind.dict"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The writer works on the file by pointer, so the file is declared first and outlives it.
    DictionaryWriter writer(&file);
    EveryKind()->Write(writer, QStringLiteral("MarkupItems."));
    ASSERT_TRUE(writer.WriteValues());
    ASSERT_TRUE(writer.WriteBuffer());
}

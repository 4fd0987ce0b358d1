// Drawing, selecting and editing markups in the shading window with synthetic input.
#include "MarkupEditFixture.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPointingDevice>
#include <QPushButton>

namespace MarkupEditTest {

namespace {

// Gives null when the item is not a line and throws when the index is out of range. The pointer is
// borrowed from the layer, so the tests ask for it again after an edit instead of keeping it.
const MarkupLineItem* LineAt(MarkupItems& layer, int index)
{
    return dynamic_cast<const MarkupLineItem*>(layer.Items().at(size_t(index)).get());
}

} // namespace

TEST_F(MarkupEditFixture, EditingLocksTheViewAndRoutesTheMouseToTheTool)
{
    StartNewScene();
    EXPECT_EQ(Edit().MarkupMode(), MarkupMode::Text); // the tool chosen when editing starts
    ShadingPanel& panel = *form->ShadingPanel();
    EXPECT_TRUE(panel.LockedViewByMarkup());
    EXPECT_TRUE(panel.MouseEventToMarkup(Qt::LeftButton));
    const ShadingView before = panel.View();
    QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(View(), QPoint(300, 300));
    QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_TRUE(panel.View() == before);
    EXPECT_TRUE(form->MarkupPanel()->isVisible());
}

TEST_F(MarkupEditFixture, ClickMoveClickAddsOneLineAndAClickOnTheFirstPixelAddsNothing)
{
    StartNewScene();
    DrawLine(QPoint(100, 100), QPoint(300, 200));
    ASSERT_EQ(Layer().Count(), 1);
    const MarkupLineItem* line = LineAt(Layer(), 0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(Pixel(line->StartPoint()), QPoint(100, 100));
    EXPECT_EQ(Pixel(line->EndPoint()), QPoint(300, 200));
    EXPECT_EQ(Layer().UndoCount(), 1);
    EXPECT_EQ(Edit().TempMarkupItem(), nullptr);
    EXPECT_EQ(beeps, 0);

    // The tool is still active after the first line, so this click starts another. The second
    // click on the same pixel would end a line of no length: it is refused with a beep and the
    // pending item is dropped.
    Click(QPoint(400, 400));
    EXPECT_NE(Edit().TempMarkupItem(), nullptr);
    Click(QPoint(400, 400));
    EXPECT_EQ(Layer().Count(), 1);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Edit().TempMarkupItem(), nullptr);
}

TEST_F(MarkupEditFixture, EscapeDropsTheItemBeingDrawnAndReturnsToSelect)
{
    StartNewScene();
    Tool("Line");
    Click(QPoint(100, 100));
    Move(QPoint(200, 150));
    ASSERT_NE(Edit().TempMarkupItem(), nullptr);
    // Escape gives up the tool as well as the item, so the mode, the pending item and the strip's
    // checked button have to change together.
    Key(Qt::Key_Escape);
    EXPECT_EQ(Edit().MarkupMode(), MarkupMode::Select);
    EXPECT_EQ(Edit().TempMarkupItem(), nullptr);
    EXPECT_EQ(Layer().Count(), 0);
    EXPECT_TRUE(form->MarkupToolStripPanel()->ModeButton(MarkupMode::Select)->isChecked());
}

TEST_F(MarkupEditFixture, PlainCtrlAndShiftClicksSelect)
{
    StartNewScene();
    DrawLine(QPoint(100, 100), QPoint(300, 100));
    DrawLine(QPoint(100, 300), QPoint(300, 300));
    Tool("Select");
    Click(QPoint(200, 100));
    EXPECT_TRUE(Layer().Items()[0]->Selected());
    EXPECT_FALSE(Layer().Items()[1]->Selected());
    Move(QPoint(600, 600)); // away from the trackers of the single selection
    // Ctrl adds to the selection and Shift, below, takes away; neither touches the other line. A
    // plain click replaces the selection, which on an empty place leaves nothing.
    Click(QPoint(150, 300), Qt::ControlModifier);
    EXPECT_TRUE(Layer().Items()[0]->Selected());
    EXPECT_TRUE(Layer().Items()[1]->Selected());
    Click(QPoint(150, 100), Qt::ShiftModifier);
    EXPECT_FALSE(Layer().Items()[0]->Selected());
    EXPECT_TRUE(Layer().Items()[1]->Selected());
    Click(QPoint(700, 500)); // an empty place clears
    EXPECT_EQ(Layer().SelectedCount(), 0);
}

TEST_F(MarkupEditFixture, RubberBandTogglesEveryItemItTouches)
{
    StartNewScene();
    DrawLine(QPoint(100, 100), QPoint(200, 100));
    DrawLine(QPoint(100, 200), QPoint(200, 200));
    DrawLine(QPoint(600, 500), QPoint(700, 500));
    Tool("Select");
    Move(QPoint(50, 50));
    // Raw events are used because the button must stay down while the mouse moves: the Range
    // status lasts from the drag to the release. The press is on an empty place, and the band up
    // to (250, 250) covers the first two lines, while the third starts at x = 600.
    QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(View(), QPoint(250, 250));
    EXPECT_EQ(Edit().SelectStatus(), MarkupEditTool::SelectMarkupItemStatus::Range);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(250, 250));
    EXPECT_TRUE(Layer().Items()[0]->Selected());
    EXPECT_TRUE(Layer().Items()[1]->Selected());
    EXPECT_FALSE(Layer().Items()[2]->Selected());
    EXPECT_EQ(Edit().SelectStatus(), MarkupEditTool::SelectMarkupItemStatus::None);
}

TEST_F(MarkupEditFixture, EndTrackerDragResizesAndBackspaceRestores)
{
    StartNewScene();
    DrawLine(QPoint(100, 100), QPoint(300, 100));
    Tool("Select");
    Click(QPoint(200, 100));
    ASSERT_EQ(Layer().SelectedCount(), 1);

    // Press on the end tracker, move, click elsewhere: the line keeps its direction, new length.
    Move(QPoint(300, 100));
    // Hovering is enough to set the tracker and the cursor; no button has been pressed yet.
    EXPECT_EQ(Edit().MarkupTrackerName(), QStringLiteral("ModifyE"));
    EXPECT_EQ(form->ShadingPanel()->CursorName(), QStringLiteral("ModifyOnAxis"));
    QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_EQ(Edit().MarkupMode(), MarkupMode::Modify);
    Move(QPoint(400, 130));
    Click(QPoint(400, 130));
    EXPECT_EQ(Edit().MarkupMode(), MarkupMode::Select);
    ASSERT_EQ(Layer().Count(), 1);
    // The cursor ended at (400, 130), but the end slides along the line's own direction, here
    // horizontal, so the 30 pixels down are dropped.
    EXPECT_EQ(Pixel(LineAt(Layer(), 0)->EndPoint()), QPoint(400, 100));
    EXPECT_EQ(Layer().UndoCount(), 2);

    // A second drag taken back with Backspace leaves the line as it was.
    Click(QPoint(250, 100));
    Move(QPoint(400, 100));
    QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(400, 100));
    ASSERT_EQ(Edit().MarkupMode(), MarkupMode::Modify);
    Move(QPoint(600, 100));
    // The preview changes the item in the layer itself, so Backspace has to bring 400 back from
    // the backup. Taking the drag back adds no undo step and must leave no backup behind.
    EXPECT_EQ(Pixel(LineAt(Layer(), 0)->EndPoint()), QPoint(600, 100));
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Edit().MarkupMode(), MarkupMode::Select);
    EXPECT_EQ(Pixel(LineAt(Layer(), 0)->EndPoint()), QPoint(400, 100));
    EXPECT_EQ(Layer().UndoCount(), 2);
    EXPECT_FALSE(Layer().HasBackup());
}

TEST_F(MarkupEditFixture, ColourThenWidthIsOneUndoStep)
{
    StartNewScene();
    DrawLine(QPoint(100, 100), QPoint(300, 100));
    Tool("Select");
    Click(QPoint(200, 100));
    const std::uint32_t colour = Layer().Items()[0]->Color();
    const float width = Layer().Items()[0]->PenWidth();
    // The value is the ARGB number written in decimal: 4278190335 is 0xFF0000FF.
    EXPECT_TRUE(Edit().ParameterChangeMarkupItem(QStringLiteral("Color"), QStringLiteral("4278190335")));
    EXPECT_TRUE(Edit().ParameterChangeMarkupItem(QStringLiteral("PenWidth"), QStringLiteral("4")));
    // The click on an empty place ends the selection, and by then both changes have to count as
    // one step.
    Click(QPoint(700, 500));
    EXPECT_EQ(Layer().UndoCount(), 2); // the line, then one edit
    EXPECT_EQ(Layer().Items()[0]->Color(), 0xFF0000FFu);
    EXPECT_EQ(Layer().Items()[0]->PenWidth(), 4.0f);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Layer().Items()[0]->Color(), colour);
    EXPECT_EQ(Layer().Items()[0]->PenWidth(), width);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Layer().Items()[0]->Color(), 0xFF0000FFu);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); // redo: nothing left
    // The count covers the whole test, so it also shows that the undo and redo before this were
    // accepted.
    EXPECT_EQ(beeps, 1);
}

TEST_F(MarkupEditFixture, RefusedCommandsBeep)
{
    StartNewScene();
    Tool("Select");
    Key(Qt::Key_Z, Qt::ControlModifier); // nothing to undo
    EXPECT_EQ(beeps, 1);
    Key(Qt::Key_Delete); // nothing selected
    EXPECT_EQ(beeps, 2);
    DrawLine(QPoint(100, 100), QPoint(300, 100));
    // DrawLine leaves the Line tool active, so the deletion is refused although the layer has an
    // item; it returns false as well as beeping.
    EXPECT_FALSE(Edit().DeleteMarkupItem()); // outside Select
    EXPECT_EQ(beeps, 3);
    Tool("Select");
    Click(QPoint(200, 100));
    Key(Qt::Key_Delete);
    EXPECT_EQ(Layer().Count(), 0);
    EXPECT_EQ(beeps, 3);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Layer().Count(), 1);
}

TEST_F(MarkupEditFixture, LeavingTheViewMidMoveShowsTheStartAndReturningResumes)
{
    StartNewScene();
    DrawLine(QPoint(100, 100), QPoint(300, 100));
    Tool("Select");
    Click(QPoint(200, 100));
    ASSERT_TRUE(Edit().StartMoveMarkupItem());
    // StartMoveMarkupItem only arms the move, and this click fixes its base point. Going from
    // (500, 500) to (550, 520) shifts the line by 50 and 20, from (100, 100) to (150, 120).
    Click(QPoint(500, 500)); // the move starts here
    Move(QPoint(550, 520));
    EXPECT_EQ(Pixel(LineAt(Layer(), 0)->StartPoint()), QPoint(150, 120));
    // Leaving shows the item at its old place but does not end the move. After the return the
    // shift is still counted from (500, 500), so (560, 500) gives 60 and 0, and the final click
    // books the whole trip as one undo step.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(View(), &leave);
    EXPECT_EQ(Pixel(LineAt(Layer(), 0)->StartPoint()), QPoint(100, 100));
    QEnterEvent enter(QPointF(560, 500), QPointF(560, 500), QPointF(560, 500));
    QCoreApplication::sendEvent(View(), &enter);
    Move(QPoint(560, 500));
    EXPECT_EQ(Pixel(LineAt(Layer(), 0)->StartPoint()), QPoint(160, 100));
    Click(QPoint(560, 500));
    EXPECT_EQ(Edit().MarkupMode(), MarkupMode::Select);
    EXPECT_EQ(Pixel(LineAt(Layer(), 0)->StartPoint()), QPoint(160, 100));
    EXPECT_EQ(Layer().UndoCount(), 2);
}

TEST_F(MarkupEditFixture, ShiftLocksTheMoveToAnAxis)
{
    StartNewScene();
    DrawLine(QPoint(100, 100), QPoint(300, 100));
    Tool("Select");
    Click(QPoint(200, 100));
    ASSERT_TRUE(Edit().StartMoveMarkupItem());
    Click(QPoint(500, 500));
    QTest::mouseMove(View(), QPoint(540, 510));
    // The mouse stays still here, so the key press itself has to recompute the move. The shift is
    // 40 across and 10 down; the larger part is kept and Y returns to 100. Releasing the key
    // brings the 10 back.
    QTest::keyPress(View(), Qt::Key_Shift);
    EXPECT_EQ(Pixel(LineAt(Layer(), 0)->StartPoint()), QPoint(140, 100));
    QTest::keyRelease(View(), Qt::Key_Shift);
    EXPECT_EQ(Pixel(LineAt(Layer(), 0)->StartPoint()), QPoint(140, 110));
}

TEST_F(MarkupEditFixture, RightClickOnAnEmptyPlaceOffersNewItemsAndOvalSwitchesToEllipse)
{
    StartNewScene();
    Tool("Select");
    QTest::mouseMove(View(), QPoint(400, 300));
    // The menu has to open without blocking, since the test goes on to look it up among the view's
    // children while it is showing.
    QTest::mouseClick(View(), Qt::RightButton, {}, QPoint(400, 300));
    auto* menu = View()->findChild<QMenu*>(QStringLiteral("markupNewItemMenu"));
    ASSERT_NE(menu, nullptr);
    QAction* oval = nullptr;
    // Actions are found by object name, here the same word as the tool's name; the text shown to
    // the user differs, Oval for Ellipse.
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String("Ellipse"))
            oval = action;
    ASSERT_NE(oval, nullptr);
    EXPECT_EQ(oval->text(), QStringLiteral("Oval"));
    oval->trigger();
    menu->close();
    EXPECT_EQ(Edit().MarkupMode(), MarkupMode::Ellipse);
    EXPECT_TRUE(form->MarkupToolStripPanel()->ModeButton(MarkupMode::Ellipse)->isChecked());
}

TEST_F(MarkupEditFixture, SelectionMenuOrdersAndDeletes)
{
    StartNewScene();
    DrawLine(QPoint(100, 100), QPoint(300, 100));
    DrawLine(QPoint(100, 300), QPoint(300, 300));
    const MarkupItem* first = Layer().Items()[0].get();
    Tool("Select");
    Click(QPoint(200, 100));
    QTest::mouseClick(View(), Qt::RightButton, {}, QPoint(200, 100));
    auto* menu = View()->findChild<QMenu*>(QStringLiteral("markupSelectMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList names;
    // Separators are left out of the names but still count in actions(), so at(1) below is
    // MoveFront only while no separator stands before it.
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            names << action->objectName();
    EXPECT_EQ(names, (QStringList{"Move", "MoveFront", "MoveBack", "Delete", "End"}));
    menu->actions().at(1)->trigger(); // bring to front
    menu->close();
    // The last item is the topmost one. Comparing addresses shows that the order changed while the
    // object stayed the same.
    EXPECT_EQ(Layer().Items()[1].get(), first);
    EXPECT_EQ(Layer().SelectedCount(), 0);
}

TEST_F(MarkupEditFixture, DrawingEveryShapeAddsItsKind)
{
    StartNewScene();
    const char* tools[]
        = {"Line", "Arrow", "LargeArrow", "Ellipse", "Rectangle", "RoundedRectangle", "Cloud"};
    int row = 0;
    for (const char* tool : tools) {
        Tool(tool);
        // Rows are 80 pixels apart and the shapes 50 high, so they do not overlap. The cloud, in
        // row 6, starts at 60 + 480 = 540.
        const int y = 60 + 80 * row++;
        Click(QPoint(100, y));
        Move(QPoint(300, y + 50));
        Click(QPoint(300, y + 50));
    }
    ASSERT_EQ(Layer().Count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Layer().Items()[size_t(i)]->ItemName(), QLatin1String(tools[i]));
    const auto* cloud = dynamic_cast<const MarkupCloudItem*>(Layer().Items()[6].get());
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(MarkupItem::RectangleFromMarkup(cloud->Rectangle(), ViewSize()), QRect(100, 540, 200, 50));
}

TEST_F(MarkupEditFixture, ShiftSquaresARectangle)
{
    StartNewScene();
    Tool("Rectangle");
    Click(QPoint(100, 100));
    Move(QPoint(140, 90));
    // Shift comes only with the last click, so that click has to work out the shape again. The
    // drag is 40 right and 10 up; the smaller size gives the side and the directions stay, hence a
    // square from (100, 90) to (110, 100).
    Click(QPoint(140, 90), Qt::ShiftModifier);
    ASSERT_EQ(Layer().Count(), 1);
    const auto* rectangle = dynamic_cast<const MarkupRectangleItem*>(Layer().Items()[0].get());
    EXPECT_EQ(MarkupItem::RectangleFromMarkup(rectangle->Rectangle(), ViewSize()), QRect(100, 90, 10, 10));
}

TEST_F(MarkupEditFixture, SpaceCyclesTheCandidateThroughOverlappingItems)
{
    StartNewScene();
    DrawLine(QPoint(100, 200), QPoint(300, 200));
    DrawLine(QPoint(200, 100), QPoint(200, 300));
    Tool("Select");
    Move(QPoint(200, 200));
    EXPECT_TRUE(Layer().Items()[1]->Selecting()); // the upper one first
    // The mouse does not move: Space passes the candidate from the upper line to the one beneath.
    // The click at the same place must then take that candidate and not the topmost item.
    Key(Qt::Key_Space);
    EXPECT_TRUE(Layer().Items()[0]->Selecting());
    EXPECT_FALSE(Layer().Items()[1]->Selecting());
    EXPECT_EQ(Edit().SelectStatus(), MarkupEditTool::SelectMarkupItemStatus::Next);
    QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_TRUE(Layer().Items()[0]->Selected());
    EXPECT_FALSE(Layer().Items()[1]->Selected());
}

TEST_F(MarkupEditFixture, TouchDragDrawsALineAsClickMoveClickDoes)
{
    StartNewScene();
    Tool("Line");
    // Mouse events of a touch screen.
    const QPointingDevice screen(QStringLiteral("test touch screen"), 1001,
        QInputDevice::DeviceType::TouchScreen, QPointingDevice::PointerType::Finger,
        QInputDevice::Capability::Position, 1, 0);
    // Events are built by hand because they must carry the touch screen as their device. A move
    // has no changed button, and the release lists no button as still held.
    const auto send = [this, &screen](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(at), View()->mapToGlobal(QPointF(at)),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier, &screen);
        QCoreApplication::sendEvent(View(), &event);
    };
    send(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(200, 150), Qt::LeftButton);
    // The line ends where the finger lifts, not at the last move to (200, 150).
    send(QEvent::MouseButtonRelease, QPoint(300, 200), Qt::NoButton);
    ASSERT_EQ(Layer().Count(), 1);
    EXPECT_EQ(Pixel(LineAt(Layer(), 0)->EndPoint()), QPoint(300, 200));
}

} // namespace MarkupEditTest

namespace MarkupEditTest {

TEST_F(MarkupEditFixture, ADrawOutLineIsAddedToATextAndTakenAway)
{
    host.Parameters.SetValue(QStringLiteral("ShadingMarkup.MarkupText"), QStringLiteral("Valve"));
    StartNewScene();
    Tool("Text");
    Click(QPoint(400, 300));
    ASSERT_EQ(Layer().Count(), 1);
    Tool("Select");
    View()->grab(); // lays the text out
    const auto* text = dynamic_cast<const MarkupTextItem*>(Layer().Items()[0].get());
    const QRect box = MarkupItem::RectangleFromMarkup(text->TextRange(), ViewSize());
    Click(box.topLeft() + QPoint(3, 3));
    ASSERT_NE(Layer().SingleSelectedTextItem(), nullptr);
    ASSERT_TRUE(Edit().StartModifyMarkupItem(QStringLiteral("AddLine")));
    Move(QPoint(300, 450)); // the line's start follows the cursor
    Click(QPoint(300, 450));
    const auto* lined = dynamic_cast<const MarkupTextItem*>(Layer().Items()[0].get());
    EXPECT_EQ(lined->ItemName(), QStringLiteral("LineText"));
    EXPECT_EQ(Pixel(lined->StartPoint()), QPoint(300, 450));
    EXPECT_EQ(Edit().MarkupMode(), MarkupMode::Select);

    // The old box still serves here: adding a line moves the anchor to another point of the box
    // but leaves the box in place.
    Click(box.topLeft() + QPoint(3, 3));
    ASSERT_NE(Layer().SingleSelectedLineTextItem(), nullptr);
    EXPECT_TRUE(Edit().DeleteLineOfMarkupLineTextItem());
    EXPECT_EQ(Layer().Items()[0]->ItemName(), QStringLiteral("Text"));
    // One step each for placing the text, adding the line and removing it.
    EXPECT_EQ(Layer().UndoCount(), 3);
}

} // namespace MarkupEditTest

namespace MarkupEditTest {

TEST_F(MarkupEditFixture, TheStripsUndoAndRedoFollowTheLayer)
{
    StartNewScene();
    MarkupToolStrip& strip = *form->MarkupToolStripPanel();
    EXPECT_FALSE(strip.UndoButton()->isEnabled());
    DrawLine(QPoint(100, 100), QPoint(300, 100));
    EXPECT_TRUE(strip.UndoButton()->isEnabled());
    EXPECT_FALSE(strip.RedoButton()->isEnabled());
    // Undoing the only step leaves nothing to undo and one step to redo, so the two buttons swap
    // states. They have to follow the strip's own clicks as well as lines drawn in the view.
    strip.UndoButton()->click();
    EXPECT_EQ(Layer().Count(), 0);
    EXPECT_FALSE(strip.UndoButton()->isEnabled());
    EXPECT_TRUE(strip.RedoButton()->isEnabled());
    strip.RedoButton()->click();
    EXPECT_EQ(Layer().Count(), 1);
}

} // namespace MarkupEditTest

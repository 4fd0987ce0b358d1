/*
 * Checks how mouse, wheel and key input turns into view changes, clicks, menus and cursors. Each
 * test sends events through the fixture and compares the resulting position, angles, action type
 * or emitted signals. A click takes effect only when its timer ends, so tests call Expire to
 * trigger it without waiting, whereas drags and wheel steps act at once. Most cases start from the
 * default view at the origin, where moving forward raises Y, and loops set the view again so that
 * no case inherits the last one's movement.
 */
#include "PanelFixture.h"

#include <QSignalSpy>

using namespace PanelTest;

namespace {

class PanelInputTest : public PanelFixture
{
};

// A press, a move and a release within the click time: up to 5 pixels it stays a click, acted
// on at the timer's tick (the selection takes the entity, the right button asks for a menu);
// beyond, the press is a drag (a right drag orbits) and no click follows.
TEST_F(PanelInputTest, ClickOrDragByDistance)
{
    struct Case
    {
        Qt::MouseButton Button;
        // Pixels moved sideways; 4 and 6 lie on either side of the limit of 5.
        int Offset;
        bool Click;
    };
    QSignalSpy menus(&panel, &ShadingPanel::ContextMenuRequested);
    for (const Case& c : {Case{Qt::LeftButton, 4, true}, Case{Qt::LeftButton, 6, false},
             Case{Qt::RightButton, 4, true}, Case{Qt::RightButton, 6, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.Button) << " " << c.Offset);
        // All cases share one panel, so entities, view and recorded signals are cleared before
        // each.
        document.Entities().Clear();
        document.SetView(ShadingView());
        menus.clear();
        AddWall(9000);
        // Stays empty until the callback runs, which separates "not called" from "called with no
        // entities". A cancel, reported as a null pointer, would show up as an empty selection.
        std::optional<EntityKeys> selected;
        panel.StartSelectEntity({}, [&](const EntityKeys* keys) { selected = keys ? *keys : EntityKeys{}; });

        Drag(Center(), Center() + QPoint(c.Offset, 0), c.Button);
        ClickTimer& timer
            = c.Button == Qt::LeftButton ? panel.LeftButtonClickedTimer() : panel.RightButtonClickedTimer();
        EXPECT_EQ(timer.IsClicked(), c.Click);
        EXPECT_EQ(timer.IsRunning(), c.Click);
        // A right drag has to change the view and a right click must not. The left button is left
        // out of this check.
        if (c.Button == Qt::RightButton)
            EXPECT_EQ(panel.View() == ShadingView(), c.Click);
        if (timer.IsRunning())
            timer.Expire();
        // Of the four cases, only the right button with 4 pixels may ask for a menu.
        EXPECT_EQ(menus.count(), c.Button == Qt::RightButton && c.Click ? 1 : 0);

        // Return confirms the selection and runs the callback, so the result can be read below.
        // Just the left click has picked the wall; in the other three cases the selection is
        // confirmed empty.
        EXPECT_TRUE(panel.ProcessKey(Qt::Key_Return));
        ASSERT_TRUE(selected.has_value());
        EXPECT_EQ(selected->size(), c.Button == Qt::LeftButton && c.Click ? 1u : 0u);
        EXPECT_FALSE(panel.SelectEntityMode());
    }
}

TEST_F(PanelInputTest, ShiftClickRemovesFromSelectionAndEscapeCancels)
{
    AddWall(9000, 7);
    bool cancelled = false;
    // The selection starts with the wall already in it, so that the Shift click has something to
    // remove. The callback gets a null pointer on cancel, not an empty list.
    panel.StartSelectEntity({{0, 7}}, [&](const EntityKeys* keys) { cancelled = keys == nullptr; });
    Press(Center(), Qt::LeftButton, Qt::ShiftModifier);
    Release(Center(), Qt::LeftButton, Qt::ShiftModifier);
    panel.LeftButtonClickedTimer().Expire();
    EXPECT_TRUE(panel.SelectEntityKeys().empty());
    // The cursor still shows the removing variant after the click, since Shift was part of it.
    EXPECT_EQ(panel.CursorName(), QStringLiteral("SelectEntitySub"));
    EXPECT_TRUE(panel.ProcessKey(Qt::Key_Escape));
    EXPECT_TRUE(cancelled);
}

// One wheel notch toward a surface moves a tenth of the way when the requested step is shorter
// and a third at most; with nothing ahead the step is not limited.
TEST_F(PanelInputTest, WheelStepKeptBetweenATenthAndAThirdOfTheSurfaceDistance)
{
    struct Case
    {
        float Wall; // 0: none
        float Requested;
        float Moved;
    };
    // At 9000 a tenth is 900, which replaces both 100 and 500. At 300 and 1200 a third is 100 and
    // 400, which cuts the 500 down. Without a wall the 500 is used as it is.
    for (const Case& c : {Case{9000, 100, 900}, Case{9000, 500, 900}, Case{300, 500, 100},
             Case{1200, 500, 400}, Case{0, 500, 500}}) {
        SCOPED_TRACE(c.Wall);
        document.Entities().Clear();
        if (c.Wall > 0)
            AddWall(c.Wall);
        document.SetView(ShadingView());
        host.ShadingSettings.SetPanelMouseWheel(c.Requested);
        panel.MouseMoveEvent(QPoint(0, 0)); // no action: nothing happens
        Move(QPoint(0, 0), Qt::NoButton); // ends any series
        // Turned at the centre, straight along the view, so the whole step shows in Y and X stays
        // 0.
        Wheel(Center(), 120);
        EXPECT_NEAR(panel.Position().Y, c.Moved, 0.5);
        EXPECT_NEAR(panel.Position().X, 0, 1e-3);
        EXPECT_EQ(panel.ActionType(), ShadingPanel::ActionTypes::None);
    }
}

// The limits backward differ from those forward because they apply to the distance that is left.
// From 1000, a tenth forward leaves 900, and a ninth of that is the same 100. A third leaves
// 666.7, and half of that is the same 333.3. With equal fractions the view would not return to its
// start.
TEST_F(PanelInputTest, WheelBackUndoesWheelForwardWithinASeries)
{
    AddWall(1000);
    // Far below a tenth of the distance, so the lower limit decides; the 1e6 further down brings
    // in the upper one.
    host.ShadingSettings.SetPanelMouseWheel(1);
    Wheel(Center(), 120); // the least step: a tenth
    EXPECT_NEAR(panel.Position().Y, 100, 0.5);
    Wheel(Center(), -120); // the least step back: a ninth of 900
    EXPECT_NEAR(panel.Position().Y, 0, 0.5);
    host.ShadingSettings.SetPanelMouseWheel(1e6);
    Wheel(Center(), 120); // the most: a third
    EXPECT_NEAR(panel.Position().Y, 1000.f / 3, 0.5);
    Wheel(Center(), -120); // the most back: a half
    EXPECT_NEAR(panel.Position().Y, 0, 0.5);
}

// With the height lock a vertical drag worth up to 40 degrees leaves the elevation level; the
// rest of a larger drag tilts. Shift lifts the lock.
TEST_F(PanelInputTest, HeightLockedLookAroundIgnoresFortyDegreesOfVerticalDrag)
{
    ShadingPanel::SetIsHeightLock(true);
    struct Case
    {
        double Degrees;
        Qt::KeyboardModifiers Modifiers;
        // 90 is level; dragging down lowers the value.
        float Elevation;
    };
    // A drag of 55 degrees has 15 left after the ignored 40, which gives 75, or 105 in the other
    // direction. With Shift nothing is ignored, so 20 degrees give 70 at once.
    for (const Case& c : {Case{40, {}, 90}, Case{-40, {}, 90}, Case{55, {}, 75}, Case{-55, {}, 105},
             Case{20, Qt::ShiftModifier, 70}}) {
        SCOPED_TRACE(c.Degrees);
        document.SetView(ShadingView());
        Drag(Center(), Center() + QPoint(0, PixelsFor(c.Degrees)), Qt::LeftButton, c.Modifiers);
        EXPECT_NEAR(panel.Elevation(), c.Elevation, 1.0);
    }
    document.SetView(ShadingView());
    // The lock affects the vertical part alone: the same drag turns the direction by its full 30
    // degrees. The elevation is compared exactly, as it must not change even slightly.
    Drag(Center(), Center() + QPoint(PixelsFor(30), PixelsFor(30)));
    EXPECT_NEAR(panel.Direction(), 30, 1.0);
    EXPECT_EQ(panel.Elevation(), 90);
}

TEST_F(PanelInputTest, PanKeepsTheGrabbedPoint)
{
    AddWall(9000);
    const QPoint to = Center() + QPoint(120, -80);
    for (Qt::MouseButton button : {Qt::MiddleButton}) {
        SCOPED_TRACE(int(button));
        document.SetView(ShadingView());
        Press(Center(), button);
        const PointF grabbed = panel.DragStartState().Point;
        EXPECT_NEAR(grabbed.Y, 9050, 1); // the middle of the picked wall
        Move(to, button);
        Release(to, button);
        if (button == Qt::RightButton)
            panel.RightButtonClickedTimer().Reset();
        // The point grabbed at the centre must now be seen under the pixel where the drag ended.
        // Both vectors have length 1, so a dot product of 1 means that they point the same way.
        const PointF toGrabbed = (grabbed - panel.Position()).Normalize();
        const QPoint seenAt = button == Qt::MiddleButton ? to : Center();
        const PointF ray = panel.GetRay(seenAt);
        EXPECT_NEAR(toGrabbed.Dot(ray), 1.0, 1e-5);
        EXPECT_FALSE(panel.View() == ShadingView());
    }
}

TEST_F(PanelInputTest, DoubleClickOnEmptySpaceMovesOneWheelNotch)
{
    DoubleClick(Center());
    Release(Center());
    // With no surface to fly to, the step is the wheel setting itself and is made at once, without
    // the timer.
    EXPECT_NEAR(panel.Position().Y, host.ShadingSettings.PanelMouseWheel(), 0.5);
    EXPECT_FALSE(panel.TimerEnabled());
}

TEST_F(PanelInputTest, DoubleClickOnASurfaceFliesTowardIt)
{
    AddWall(9000);
    DoubleClick(Center());
    Release(Center());
    // The flight goes on after the button is released; the action ends only when the timer has
    // finished.
    EXPECT_EQ(panel.ActionType(), ShadingPanel::ActionTypes::MouseLDoubleDown);
    RunTimer();
    // The flight stops short of the near face at 9000 by the sweep distance, so the camera does
    // not end up inside the wall.
    EXPECT_NEAR(panel.Position().Y, 9000 - host.ShadingSettings.SweepDistance(), 1);
    EXPECT_EQ(panel.ActionType(), ShadingPanel::ActionTypes::None);

    // Ctrl: at once, no animation.
    document.SetView(ShadingView());
    DoubleClick(Center(), Qt::LeftButton, Qt::ControlModifier);
    Release(Center(), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(panel.TimerEnabled());
    EXPECT_NEAR(panel.Position().Y, 9000 - host.ShadingSettings.SweepDistance(), 1);
}

TEST_F(PanelInputTest, SecondButtonEndsTheFirstPress)
{
    Press(Center(), Qt::LeftButton);
    EXPECT_EQ(panel.ActionType(), ShadingPanel::ActionTypes::MouseLDown);
    // This press ends the left action without starting one of its own. It takes another press to
    // begin the right action, even though no release was sent between them.
    Press(Center(), Qt::RightButton);
    EXPECT_EQ(panel.ActionType(), ShadingPanel::ActionTypes::None);
    Press(Center(), Qt::RightButton);
    EXPECT_EQ(panel.ActionType(), ShadingPanel::ActionTypes::MouseRDown);
}

TEST_F(PanelInputTest, CommandKeysAreConsumedWithoutAMode)
{
    // These keys count as handled even when no mode is active to use them, unlike a letter key.
    // Without a document not even Escape is taken.
    for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Space})
        EXPECT_TRUE(panel.ProcessKey(key)) << key;
    EXPECT_FALSE(panel.ProcessKey(Qt::Key_A));
    panel.SetShadingDocument(nullptr);
    EXPECT_FALSE(panel.ProcessKey(Qt::Key_Escape));
}

TEST_F(PanelInputTest, CursorsFollowTheAction)
{
    EXPECT_EQ(panel.CursorName(), QStringLiteral("ShadingNormal"));
    Press(Center(), Qt::MiddleButton);
    EXPECT_EQ(panel.CursorName(), QStringLiteral("ShadingMove"));
    Release(Center(), Qt::MiddleButton);
    Press(Center(), Qt::RightButton);
    EXPECT_EQ(panel.CursorName(), QStringLiteral("ShadingNormal")); // a click may still come
    // 20 pixels are beyond the click limit, so from here on the press is a drag.
    Move(Center() + QPoint(20, 0), Qt::RightButton);
    EXPECT_EQ(panel.ActionType(), ShadingPanel::ActionTypes::MouseRDown);
    Release(Center() + QPoint(20, 0), Qt::RightButton);
    window.Tool = MarkupMode::Spuit;
    EXPECT_EQ(panel.CursorName(), QStringLiteral("Dropper"));
    window.Tool = MarkupMode::Non;
    window.Measuring = true;
    // Measuring only counts once the view drives a measurement.
    EXPECT_EQ(panel.CursorName(), QStringLiteral("ShadingNormal"));
}

TEST_F(PanelInputTest, RightClickAsksForTheMenuOfWhatLiesUnderTheCursor)
{
    QSignalSpy menus(&panel, &ShadingPanel::ContextMenuRequested);
    QSignalSpy shown(&panel, &ShadingPanel::PanelContextMenuShow);
    Press(Center(), Qt::RightButton);
    Release(Center(), Qt::RightButton);
    panel.RightButtonClickedTimer().Expire();
    // Stops the test before menus[0] would be read from an empty list.
    ASSERT_EQ(menus.count(), 1);
    EXPECT_EQ(
        menus[0][0].value<ShadingPanel::ContextMenuKinds>(), ShadingPanel::ContextMenuKinds::EmptyPlace);

    AddWall(9000, 5);
    Press(Center(), Qt::RightButton);
    Release(Center(), Qt::RightButton);
    panel.RightButtonClickedTimer().Expire();
    ASSERT_EQ(menus.count(), 2);
    EXPECT_EQ(menus[1][0].value<ShadingPanel::ContextMenuKinds>(), ShadingPanel::ContextMenuKinds::Entity);
    // Two menus were requested by now, yet this signal came once.
    EXPECT_EQ(shown.count(), 1);
    // Stays set until MenuClosed, so the information remains visible while the menu is open.
    EXPECT_TRUE(panel.ShowSearchCrossPointInfo());
    // The menu commands take no entity; they act on the one under the last right click, hence the
    // 5 in each command.
    panel.MenuMove();
    EXPECT_EQ(host.MainForm.Last(), QStringLiteral("Cmd.Common.Move.CG|5"));
    panel.MenuColor(true, 0xFF102030u);
    // The colour is written as a decimal number: 0xFF102030 becomes 4279246896.
    EXPECT_EQ(drawing.Commands.last(),
        QStringLiteral("Cmd.Drawing.ShadingColorChange|Layer|5|%1").arg(0xFF102030u));
    panel.MenuOpacity(false, 40);
    EXPECT_EQ(drawing.Commands.last(), QStringLiteral("Cmd.Drawing.ShadingOpacityChange|Layer|0|5|40"));
    panel.MenuClosed();
    EXPECT_FALSE(panel.ShowSearchCrossPointInfo());
}

} // namespace

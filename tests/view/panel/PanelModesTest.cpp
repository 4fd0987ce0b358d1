/*
 * Checks the panel's modes, in which clicks and keys serve a task instead of moving the view:
 * measuring, moving entities, selecting, markup tools, search targets and gestures. A test starts
 * a mode, drives it with clicks, keys or menu calls, and then looks at the state of the mode and
 * at the commands sent to the drawing or the host. Across the modes Backspace or MenuBack takes
 * something back and Escape gives up, while starting another mode can end the current one.
 */
#include "PanelFixture.h"

#include "measure/MeasureState.h"
#include "view/MoveEntityManager.h"

using namespace PanelTest;

namespace {

// A drawing whose entities may all be moved along every axis.
class MovableDrawing : public RecordingDrawing
{
public:
    std::optional<MoveEntityInfo> GetMoveEntityInfo(const ShadingEntity&) const override
    {
        return MoveEntityInfo{};
    }
};

class PanelModesTest : public PanelFixture
{
protected:
    // Completes the click at once instead of waiting for the timer. The timer is tested first
    // because a mode may consume the press, in which case no click is pending.
    void Click(const QPoint& at, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        Press(at, Qt::LeftButton, m);
        Release(at, Qt::LeftButton, m);
        if (panel.LeftButtonClickedTimer().IsRunning())
            panel.LeftButtonClickedTimer().Expire();
    }
};

TEST_F(PanelModesTest, MeasuringArmsOnAClickAndStepsOnTheSameSpot)
{
    AddWall(9000);
    MeasureState state(document);
    panel.SetMeasurement(&state);
    // Both the measurement given to the panel and the window's mode are needed before the view
    // measures.
    window.Measuring = true;
    EXPECT_EQ(panel.CursorName(), QStringLiteral("ShadingMeasure"));

    Click(Center());
    ASSERT_NE(state.MeasureBasePoints(), nullptr);
    // The first click only arms the base points; stepping through them begins with the next input.
    EXPECT_EQ(state.MeasureBasePoints()->Current, 0);
    EXPECT_EQ(panel.MeasureInputMode()->Pending(), MeasureInput::PendingKeys::Space);
    EXPECT_EQ(panel.OverlayEntities().size(), 1u); // the armed base points

    // A press on the spot is Next and is consumed: no look-around starts.
    Press(Center() + QPoint(10, -10));
    // 10 pixels off in each direction still counts as the same spot.
    Release(Center() + QPoint(10, -10));
    EXPECT_EQ(state.MeasureBasePoints()->Current, 1);
    EXPECT_FALSE(panel.LeftButtonClickedTimer().IsRunning());

    // Space steps just as a press on the spot does, so Current goes from 1 to 2.
    EXPECT_TRUE(panel.ProcessKey(Qt::Key_Space));
    EXPECT_EQ(state.MeasureBasePoints()->Current, 2);
    EXPECT_TRUE(panel.CanMenuBack());
    EXPECT_TRUE(panel.ProcessKey(Qt::Key_Backspace));
    // Going back drops the base points altogether instead of returning to step 1.
    EXPECT_EQ(state.MeasureBasePoints(), nullptr);

    Click(Center());
    EXPECT_NE(state.MeasureBasePoints(), nullptr);
    EXPECT_TRUE(panel.ProcessKey(Qt::Key_Escape));
    // Escape goes further than Backspace: it also ends the measuring mode in the window.
    EXPECT_EQ(window.MeasureEnded, 1);
    EXPECT_EQ(state.MeasureBasePoints(), nullptr);
}

TEST_F(PanelModesTest, TheDocumentsArmedBasePointsAreBuiltOncePerFrame)
{
    AddWall(9000);
    // The measurement is now the document's own, so the panel and the document could both supply
    // the same armed points.
    panel.SetMeasurement(&document.Measure());
    window.Measuring = true;
    Click(Center());
    ASSERT_NE(document.Measure().MeasureBasePoints(), nullptr);
    // What the renderer collects for a frame: the view's overlay, then the document's.
    const auto fromPanel = panel.OverlayEntities();
    const auto fromDocument = document.OverlayEntities(panel.View().Position);
    // The sum is checked because it does not matter which side supplies the points, only that they
    // are not drawn twice.
    EXPECT_EQ(fromPanel.size() + fromDocument.size(), 1u);
    panel.SetMeasurement(nullptr);
}

TEST_F(PanelModesTest, EntityMoveStepsByItsArrows)
{
    MovableDrawing movable;
    panel.SetDrawing(&movable);
    EXPECT_FALSE(panel.StartMoveEntity()); // no pick
    AddWall(9000, 4);
    Press(Center(), Qt::RightButton);
    Release(Center(), Qt::RightButton);
    // Reset drops the pending click, so the press serves as a pick and no menu is requested.
    panel.RightButtonClickedTimer().Reset();
    ASSERT_TRUE(panel.StartMoveEntity());
    ASSERT_NE(panel.MoveEntityManager(), nullptr);
    // Two arrows, one for each direction, on each of the three axes.
    EXPECT_EQ(panel.OverlayEntities().size(), 6u); // the renderer draws the six arrows
    EXPECT_FALSE(panel.CanMenuBack());

    panel.MoveEntityManager()->Move(MoveEntityManager::FirstArrowID + 5); // +X
    panel.MoveEntityManager()->Move(MoveEntityManager::FirstArrowID + 5);
    // Two steps along the same arrow are merged into one entry.
    ASSERT_EQ(panel.MoveEntityManager()->MoveInfos().size(), 1u);
    // The renderer draws the arrows where their pick looks for them.
    const Tarnic::Math::PointF moved(panel.MoveEntityManager()->GetTotalVector());
    EXPECT_GT(moved.X, 0.0f);
    EXPECT_TRUE(panel.MoveArrowOffset().IsNear(moved));
    // Backspace takes back one step of the merged entry, not the entry itself, so the distance is
    // that of a single step.
    EXPECT_TRUE(panel.ProcessKey(Qt::Key_Backspace));
    ASSERT_EQ(panel.MoveEntityManager()->MoveInfos().size(), 1u);
    EXPECT_DOUBLE_EQ(
        panel.MoveEntityManager()->MoveInfos()[0].Distance, host.ShadingSettings.MoveEntityDistance());

    // Empties the host's record so that the comparison below sees only what the cancel sends.
    host.MainForm.Clear();
    EXPECT_TRUE(panel.ProcessKey(Qt::Key_Escape));
    EXPECT_FALSE(panel.MoveEntityMode());
    EXPECT_EQ(host.MainForm.Commands(), QStringList{QStringLiteral("Cmd.Operation.CGMoveCancel")});
    EXPECT_EQ(movable.Commands.last(), QStringLiteral("Cmd.Operation.Cancel"));

    // Works without a new pick: the entity under the earlier right press is still used.
    ASSERT_TRUE(panel.StartMoveEntity());
    panel.MenuEnter();
    EXPECT_EQ(movable.Commands.last(), QStringLiteral("Cmd.Operation.Enter"));
    EXPECT_FALSE(panel.MoveEntityMode());
    // The local drawing is destroyed when the test ends, before the fixture's panel, so the panel
    // must stop using it.
    panel.SetDrawing(&drawing);
}

TEST_F(PanelModesTest, SelectionStartsWithACopyAndAStartCancelsTheOldOne)
{
    AddWall(9000, 2);
    int cancelled = 0;
    EntityKeys given{{0, 9}};
    // Adds 1 for a null pointer and 0 otherwise, so the total shows that the old selection was
    // cancelled exactly once.
    panel.StartSelectEntity(given, [&](const EntityKeys* keys) { cancelled += keys == nullptr; });
    EXPECT_EQ(panel.SelectEntityKeys().size(), 1u);
    panel.StartSelectEntity({}, [](const EntityKeys*) {});
    EXPECT_EQ(cancelled, 1);
    Click(Center());
    // The 9 given to the first selection must not carry over into the second.
    EXPECT_EQ(panel.SelectEntityKeys(), (std::vector<IShadingPanel::EntityKey>{{0, 2}}));
    panel.MenuBack();
    EXPECT_TRUE(panel.SelectEntityKeys().empty());
    // Measuring takes over: the selection ends as cancelled.
    panel.StartMeasureMode();
    EXPECT_FALSE(panel.SelectEntityMode());
}

TEST_F(PanelModesTest, MarkupToolsTakeTheInputTheyLock)
{
    window.Tool = MarkupMode::Line;
    EXPECT_TRUE(panel.LockedViewByMarkup());
    EXPECT_TRUE(panel.MouseEventToMarkup(Qt::LeftButton));
    Wheel(Center(), 120);
    // The view is locked, so the wheel must not move it at all; hence the exact comparison.
    EXPECT_EQ(panel.Position(), PointF());

    // This tool shares the mouse: the right button goes to the markup, while the left one does
    // not.
    window.Tool = MarkupMode::Spuit;
    EXPECT_FALSE(panel.MouseEventToMarkup(Qt::LeftButton));
    EXPECT_TRUE(panel.MouseEventToMarkup(Qt::RightButton));
    window.Tool = MarkupMode::SelectEntities;
    EXPECT_FALSE(panel.LockedViewByMarkup());

    // The target-picking tool gathers scene-comment targets on a press.
    AddWall(9000, 6);
    Click(Center());
    EXPECT_EQ(panel.SceneCommentTargetKeys(), (std::vector<IShadingPanel::EntityKey>{{0, 6}}));
    EXPECT_TRUE(panel.HighlightSceneCommentTargets());
    // Shift takes the entity out again, as it does in a selection.
    Click(Center(), Qt::ShiftModifier);
    EXPECT_TRUE(panel.SceneCommentTargets().IsEmpty());
}

TEST_F(PanelModesTest, TargetsReachTheHostSearch)
{
    SceneCommentTargets targets;
    targets.Add(0, 3);
    targets.Add(2, 8);
    // A null pointer sends no command at all.
    panel.AddSceneCommentTargets(nullptr, true, true);
    EXPECT_TRUE(drawing.Commands.isEmpty());
    panel.AddSceneCommentTargets(&targets, true, true);
    // The pairs are written one after another, so (0, 3) and (2, 8) become 0|3|2|8.
    EXPECT_EQ(drawing.Commands.last(), QStringLiteral("Cmd.Drawing.PartsSearch.CG_SceneTarget|0|3|2|8"));
    EXPECT_EQ(host.MainForm.Last(), QStringLiteral("Main.PartsSearchBar|true"));
    EXPECT_TRUE(panel.SceneCommentTargets().Equals(targets));
    panel.ClearSceneCommentTargets();
    EXPECT_TRUE(panel.SceneCommentTargets().IsEmpty());

    panel.AddPartsOutlineTargets(EntityKeys{{0, 3}, {2, 8}}, true);
    // Guards the index size() - 2 below. The fit command has to come before the search.
    ASSERT_GE(drawing.Commands.size(), 2);
    EXPECT_EQ(drawing.Commands[drawing.Commands.size() - 2],
        QStringLiteral("Cmd.Drawing.ShadingEntityBoxFit|False|0|3|2|8"));
    EXPECT_EQ(
        drawing.Commands.last(), QStringLiteral("Cmd.Drawing.PartsSearch.CG_PartsOutlineTarget|0|3|2|8"));
    EXPECT_EQ(host.MainForm.Last(), QStringLiteral("Main.PartsSearchBar.ActivateNotHoverOpen|true"));
    EXPECT_TRUE(panel.HighlightPartsOutlineTargets());
}

TEST_F(PanelModesTest, PinchZoomsByTwiceTheChangeOfFingerDistance)
{
    host.ShadingSettings.SetPanelMouseWheel(100);
    panel.GestureBegin();
    // The distance grows by 200, which doubles to 400 wheel units. At 120 per notch and 100 per
    // notch this moves 333.3; no wall is present to limit the step.
    panel.GestureZoom(200, Center()); // from 0: a step of 400 notches' worth
    const float first = panel.Position().Y;
    EXPECT_NEAR(first, 100.f * 400 / 120, 0.5);
    // The change counts from the last distance, not from the start: 170 - 200 = -30 doubles to
    // -60, half a notch, so the view goes back by 50.
    panel.GestureZoom(170, Center()); // fingers closer: back
    EXPECT_NEAR(panel.Position().Y, first - 100.f * 60 / 120, 0.5);
    panel.GestureEnd();
}

TEST_F(PanelModesTest, TwoFingerPanDragsLikeTheMiddleButton)
{
    AddWall(9000);
    // The first flag starts the pan and the second ends it, in place of a press and a release.
    panel.GesturePan(Center(), true, false, true);
    EXPECT_EQ(panel.ActionType(), ShadingPanel::ActionTypes::MouseMDown);
    panel.GesturePan(Center() + QPoint(50, 0), false, false, true);
    panel.GesturePan(Center() + QPoint(100, 0), false, true, true);
    EXPECT_EQ(panel.ActionType(), ShadingPanel::ActionTypes::None);
    // The camera moves against the fingers, so a pan to the right gives a negative X, and the
    // distance to the wall stays the same.
    EXPECT_LT(panel.Position().X, -100); // the wall moved right with the fingers
    EXPECT_NEAR(panel.Position().Y, 0, 1e-3);
}

} // namespace

/*
 * Clicks the move arrows of a picked entity by ID and checks the commands that reach the host, the
 * stored moves, the arrow shapes and the ray hits on them. A click adds its step to the move of
 * its axis; the manager then withdraws what it sent before, sends the remaining moves again in
 * order and finishes with a flush. The tests read those commands from the recording main form of
 * the test host, often clearing it first to isolate one click.
 */
#include "view/MoveEntityManager.h"

#include "host/Host.h"
#include "measure/MeasureColors.h"
#include "measure/MeasureTestScene.h"
#include "measure/SearchCrossPoint.h"
#include "view/ShadingDocument.h"

#include <gtest/gtest.h>

using namespace Tarnic::Shading;
using Tarnic::Math::Point;
using Tarnic::Math::PointF;

namespace {

// Arrow IDs are consecutive from FirstArrowID. The face numbers do not pair up by axis: +X is 5
// but -X is 3, so opposite directions cannot be derived by adding one.
constexpr uint32_t Arrow(int face)
{
    return MoveEntityManager::FirstArrowID + uint32_t(face);
}
constexpr uint32_t PlusZ = Arrow(0), PlusY = Arrow(2), MinusX = Arrow(3), PlusX = Arrow(5);

// A 1000 mm cube at the origin picked in the middle of its +X face from 4000 mm away, so the
// arrows have r = 100.
class MoveEntityManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { host.ShadingSettings.SetMoveEntityDistance(100); }

    // Creates and initialises the manager with a provider that returns the same info for whatever
    // entity it is given. A second call replaces the manager and invalidates the reference
    // returned earlier.
    MoveEntityManager& Start(MoveEntityInfo info = {})
    {
        manager = std::make_unique<MoveEntityManager>(panel, QPoint(10, 10),
            [info](const ShadingEntity&) { return std::optional<MoveEntityInfo>(info); });
        EXPECT_TRUE(manager->Initialize(*cube, PointF(1000, 500, 500), 4000));
        return *manager;
    }
    QStringList Commands() const { return host.MainForm.Commands(); }

    ScopedTestHost host;
    Testing::EntityPanel panel;
    std::unique_ptr<ShadingEntity> cube = Testing::BoxEntity(7, Point(0, 0, 0), Point(1000, 1000, 1000));
    // Declared last so that it is destroyed first, while the panel and the cube it was set up with
    // still exist.
    std::unique_ptr<MoveEntityManager> manager;
};

TEST_F(MoveEntityManagerTest, ClicksOnOneAxisAddUpToOneMove)
{
    MoveEntityManager& move = Start();
    move.Move(PlusX);
    // Nothing was sent before the first click, so no cancel command precedes it.
    EXPECT_EQ(Commands(), QStringList({"Cmd.Operation.CGMove|100,0,0", "Cmd.Operation.CGMoveFlush"}));
    move.Move(PlusX);
    move.Move(MinusX);
    // +100 +100 -100 leaves a single move of 100. The history is not replayed: the last click
    // withdraws the earlier total and sends one command with the new one.
    ASSERT_EQ(move.MoveInfos().size(), 1u);
    EXPECT_EQ(move.MoveInfos()[0].Axis, 0);
    EXPECT_EQ(move.MoveInfos()[0].Distance, 100);
    EXPECT_EQ(move.GetTotalVector(), Point(100, 0, 0));
    EXPECT_EQ(Commands().mid(Commands().size() - 3),
        QStringList(
            {"Cmd.Operation.CGMoveCancel", "Cmd.Operation.CGMove|100,0,0", "Cmd.Operation.CGMoveFlush"}));
}

TEST_F(MoveEntityManagerTest, OppositeClicksCancelTheMoveAndOnlyFlush)
{
    MoveEntityManager& move = Start();
    move.Move(PlusX);
    host.MainForm.Clear();
    move.Move(MinusX);
    // 100 - 100 = 0 removes the entry altogether. The cancel is still needed to withdraw the first
    // move, but no zero-length move is sent.
    EXPECT_TRUE(move.IsEmpty());
    EXPECT_EQ(Commands(), QStringList({"Cmd.Operation.CGMoveCancel", "Cmd.Operation.CGMoveFlush"}));
}

TEST_F(MoveEntityManagerTest, MovesOnDifferentAxesAreSentInOrder)
{
    // The entity's own frame: X along world Y, Z up, so its Y runs along world -X.
    MoveEntityManager& move = Start({Point(0, 1, 0), Point(0, 0, 1), true, true, true});
    move.Move(Arrow(5));
    move.Move(PlusZ);
    host.MainForm.Clear();
    move.Move(PlusY);
    // The arrows follow the entity's frame, the commands use world axes. Own Y is Z x X = (0,0,1)
    // x (0,1,0) = (-1,0,0), so PlusY sends -100,0,0. The three moves stay separate, in click
    // order, and add up to (-100,100,100).
    EXPECT_EQ(Commands(),
        QStringList({"Cmd.Operation.CGMoveCancel", "Cmd.Operation.CGMove|0,100,0",
            "Cmd.Operation.CGMove|0,0,100", "Cmd.Operation.CGMove|-100,0,0", "Cmd.Operation.CGMoveFlush"}));
    EXPECT_EQ(move.GetTotalVector(), Point(-100, 100, 100));

    host.MainForm.Clear();
    // Cancel withdraws the moves without a flush and empties the list, so a second call has
    // nothing left to send.
    move.Cancel();
    EXPECT_TRUE(move.IsEmpty());
    EXPECT_EQ(Commands(), QStringList({"Cmd.Operation.CGMoveCancel"}));
    move.Cancel();
    EXPECT_EQ(Commands().size(), 1) << "nothing to withdraw";
}

TEST_F(MoveEntityManagerTest, StepOfZeroAndForeignIDsDoNothing)
{
    host.ShadingSettings.SetMoveEntityDistance(0);
    MoveEntityManager& move = Start();
    move.Move(PlusX);
    host.ShadingSettings.SetMoveEntityDistance(100);
    // 7 is the ID of the cube itself, and Arrow(6) lies one past the highest arrow used here.
    // Neither may be taken for an arrow.
    move.Move(7);
    move.Move(Arrow(6));
    EXPECT_TRUE(move.IsEmpty());
    EXPECT_TRUE(Commands().isEmpty());
}

TEST_F(MoveEntityManagerTest, ArrowsStandOnTheFreeAxesOnly)
{
    MoveEntityManager& move = Start({Point(1, 0, 0), Point(0, 0, 1), false, false, true});
    const auto arrows = move.ArrowShadingEntities();
    // The array keeps one slot per face, and blocked axes leave null entries instead of closing
    // up. Callers can therefore index by face number but must check for null.
    EXPECT_NE(arrows[0], nullptr);
    EXPECT_NE(arrows[1], nullptr);
    for (int i = 2; i < MoveEntityManager::ArrowCount; ++i)
        EXPECT_EQ(arrows[size_t(i)], nullptr) << i;
    EXPECT_EQ(arrows[0]->ID, PlusZ);
    EXPECT_EQ(arrows[1]->ID, Arrow(1));
}

TEST_F(MoveEntityManagerTest, ArrowsPointOutwardFromTheFacesAtTheirSize)
{
    const auto arrows = Start().ArrowShadingEntities();
    // +X arrow: base on the face moved out by r at the picked point, 4r long, cone radius r.
    const auto plusX = arrows[5]->GetRange();
    EXPECT_NEAR(plusX.Min().X, 1100, 0.01);
    EXPECT_NEAR(plusX.Max().X, 1500, 0.01);
    EXPECT_NEAR(plusX.Center().Y, 500, 0.01);
    EXPECT_NEAR(plusX.Max().Y, 600, 0.01);
    // Top arrow: the picked point projected onto the plane above the top face.
    const auto top = arrows[0]->GetRange();
    EXPECT_NEAR(top.Min().Z, 1100, 0.01);
    EXPECT_NEAR(top.Max().Z, 1500, 0.01);
    // The cube was picked at x = 1000, on its +X face, so the projected point lies above the edge
    // of the top face and not above its centre.
    EXPECT_NEAR(top.Center().X, 1000, 0.01);
    // -X arrow points away along -X from the far face.
    const auto minusX = arrows[3]->GetRange();
    EXPECT_NEAR(minusX.Max().X, -100, 0.01);
    EXPECT_NEAR(minusX.Min().X, -500, 0.01);

    // The cast is unchecked, so it relies on the test panel creating RenderShadingEntity objects.
    const auto& items = static_cast<const Render::RenderShadingEntity*>(arrows[5])->ShadingItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->Color, MeasureColors::ShadingMeasure);
    EXPECT_GT(items[0]->LineCount(), 0);
    EXPECT_EQ(arrows[5]->Opacity, 100);
}

TEST_F(MoveEntityManagerTest, NoMoveInformationRefusesToStart)
{
    MoveEntityManager move(
        panel, QPoint(), [](const ShadingEntity&) { return std::optional<MoveEntityInfo>(); });
    // Two ways to have no information: the provider returns an empty optional, or there is no
    // provider at all. Both must be refused before the panel is asked for any entity, hence the
    // count of 0.
    EXPECT_FALSE(move.Initialize(*cube, PointF(1000, 500, 500), 4000));
    MoveEntityManager withoutHost(panel, QPoint(), nullptr);
    EXPECT_FALSE(withoutHost.Initialize(*cube, PointF(1000, 500, 500), 4000));
    EXPECT_EQ(panel.created, 0);
}

TEST_F(MoveEntityManagerTest, FindFollowsTheMovedEntity)
{
    host.ShadingSettings.SetMoveEntityDistance(1000);
    MoveEntityManager& move = Start();
    const PointF down(0, 0, -1);
    auto found = move.Find(PointF(1200, 500, 3000), down, 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->ShadingEntity->ID, PlusX);
    // The ray starts at z = 3000 and meets the shaft between z = 550 and z = 450, so the distances
    // are 3000 - 550 = 2450 and 3000 - 450 = 2550.
    EXPECT_NEAR(found->NearDist, 2450, 2); // the shaft of radius 50 about z = 500
    EXPECT_NEAR(found->FarDist, 2550, 2);

    // The step is 1000 here, so the arrow that began at x = 1100 now begins at 2100. The old ray
    // at x = 1200 misses it, and one at 2200 finds it.
    move.Move(PlusX);
    EXPECT_FALSE(move.Find(PointF(1200, 500, 3000), down, 0));
    found = move.Find(PointF(2200, 500, 3000), down, 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->ShadingEntity->ID, PlusX);
}

TEST_F(MoveEntityManagerTest, PickReportsArrowsInFrontOfTheEntity)
{
    ShadingDocument document;
    document.Entities().Add(Testing::BoxEntity(7, Point(0, 0, 0), Point(1000, 1000, 1000)));
    MoveEntityManager& move = Start();
    // Looking along -X at the +X arrow: the arrow is nearer than the cube.
    const auto info = SearchCrossPoint(document, PointF(5000, 500, 500), PointF(-1, 0, 0), &move, nullptr);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->IsMoveArrow());
    EXPECT_FALSE(info->IsEntity());
    EXPECT_EQ(info->EntityID, PlusX);
    EXPECT_TRUE(info->CrossFaces.empty());
    EXPECT_NEAR(info->CrossPoint.X, 1500, 0.5);
    // The same ray without the manager reaches the cube, which shows that the entity was hidden by
    // the arrow and not missed.
    const auto behind
        = SearchCrossPoint(document, PointF(5000, 500, 500), PointF(-1, 0, 0), nullptr, nullptr);
    ASSERT_TRUE(behind);
    EXPECT_EQ(behind->EntityID, 7u);
}

} // namespace

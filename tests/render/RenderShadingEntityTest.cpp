/*
 * Exercises ray picking on entities and the merging of their items into draw batches. The fixture
 * shoots rays along +X at one cube, so the expected distances can be worked out by hand, and then
 * varies cut planes, near limit and start point. A larger grid compares the accelerated search
 * with the plain loop over the same rays. The batch test fills a buffer from two entities, creates
 * it and inspects the merged vertices, indices and colour runs.
 */
#include "render/core/RenderShadingEntity.h"
#include "measure/CutPlanes.h"
#include "render/core/RenderShadingEntityBuffer.h"
#include "support/TestGeometry.h"
#include "view/HitTestInfo.h"
#include "view/geometry/ShadingFaceItem.h"
#include "view/geometry/ShadingItem.h"
#include "view/geometry/ShadingLineItem.h"

#include <gtest/gtest.h>

#include <random>

using namespace Tarnic::Shading;
using Render::RenderShadingEntity;
using Tarnic::Math::Point;
using Tarnic::Math::PointF;

namespace {

std::unique_ptr<ShadingItem> box(const Point& min, const Point& max)
{
    return TestGeometry::BoxItem(min, max);
}

// The fixture: a 100 mm cube at the origin, looked at along +X from 500 mm in front of it.
class RenderEntityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cube.ID = 1;
        cube.Opacity = 80;
        cube.Add(box(Point(0, 0, 0), Point(100, 100, 100)));
    }

    // Shoots along +X and returns a fresh result. The planes come last here but before the gap
    // flag in HitTest, so take care when changing the arguments.
    HitTestInfo test(const PointF& from, float zNear = 0, bool gap = false, const CutPlanes* planes = nullptr)
    {
        HitTestInfo info;
        cube.HitTest(from, PointF(1, 0, 0), zNear, planes, gap, info);
        return info;
    }

    RenderShadingEntity cube;
    // Centred on the cube's front face: the walls at x = 0 and x = 100 lie 500 and 600 away.
    const PointF eye{-500, 50, 50};
};

} // namespace

TEST_F(RenderEntityTest, HitEntersAndLeavesTheSolid)
{
    const HitTestInfo info = test(eye);
    ASSERT_TRUE(info.NearHit);
    EXPECT_TRUE(info.FarHit);
    EXPECT_FLOAT_EQ(info.NearDist, 500);
    EXPECT_FLOAT_EQ(info.FarDist, 600);
    // The ray enters through the wall at x = 0, whose outward normal faces back to the eye.
    EXPECT_EQ(info.NearNormal, PointF(-1, 0, 0));
    EXPECT_EQ(info.Alpha, 80);
    EXPECT_EQ(info.NearItemIndex, 0);

    // The face's two triangles come back as the coplanar set.
    const auto faces = cube.GetSamePlaneTriangle(info.NearItemIndex, info.NearTriangleIndex);
    // Three points for each of the two triangles, with no sharing of corners.
    ASSERT_EQ(faces.size(), 6u);
    for (const PointF& p : faces)
        EXPECT_EQ(p.X, 0);
}

TEST_F(RenderEntityTest, SectionPlaneRemovesTheCutPart)
{
    CutPlanes planes;
    planes.Add(PointF(50, 0, 0), PointF(-1, 0, 0)); // everything before x = 50 is cut away
    // A plane passed to HitTest has no effect unless the entity's own flag says that it is cut, so
    // the front wall is still hit.
    cube.CutPlaneFlag = 0;
    EXPECT_FLOAT_EQ(test(eye, 0, false, &planes).NearDist, 500); // the plane does not cut this entity

    cube.CutPlaneFlag = 1;
    const HitTestInfo info = test(eye, 0, false, &planes);
    ASSERT_TRUE(info.NearHit);
    EXPECT_FLOAT_EQ(info.NearDist, 600); // the far wall, seen through the cut
    // The front wall at x = 0 lies in the removed half, which leaves a single crossing at x = 100.
    // With nothing behind it there is no far hit, and the normal stays the wall's outward one
    // instead of turning to the eye.
    EXPECT_FALSE(info.FarHit);
    EXPECT_EQ(info.NearNormal, PointF(1, 0, 0));

    // This plane removes everything before x = 200, the whole cube included. The flag is still 1
    // from above, so the plane applies.
    CutPlanes all;
    all.Add(PointF(200, 0, 0), PointF(-1, 0, 0));
    EXPECT_FALSE(test(eye, 0, false, &all).NearHit);
}

TEST_F(RenderEntityTest, ZNearAndGapSkipTheStartOfTheRay)
{
    // A limit of 550 drops the crossing at 500 and promotes the one at 600 to the near hit; 650
    // drops both.
    EXPECT_FLOAT_EQ(test(eye, 550).NearDist, 600);
    EXPECT_FALSE(test(eye, 650).NearHit);

    const PointF onSurface(0, 50, 50);
    // A ray that starts on a face hits it at distance 0. The gap flag skips that contact, so a
    // pick can go on to the opposite wall, 100 away.
    EXPECT_FLOAT_EQ(test(onSurface, 0, false).NearDist, 0);
    EXPECT_FLOAT_EQ(test(onSurface, 0, true).NearDist, 100);
}

TEST_F(RenderEntityTest, EveryFieldIsOverwrittenOnAMiss)
{
    // Filled by a real hit first, so any field the later miss fails to reset would show its old
    // value.
    HitTestInfo info = test(eye);
    ASSERT_TRUE(info.NearHit);
    cube.HitTest(PointF(-500, 500, 50), PointF(1, 0, 0), 0, nullptr, false, info);
    EXPECT_FALSE(info.NearHit);
    EXPECT_FALSE(info.FarHit);
    EXPECT_EQ(info.NearDist, 0);
    EXPECT_EQ(info.FarDist, 0);
    EXPECT_EQ(info.NearNormal, PointF());
    // Indices reset to -1 because 0 is a valid item and triangle.
    EXPECT_EQ(info.NearItemIndex, -1);
    EXPECT_EQ(info.NearTriangleIndex, -1);
    EXPECT_EQ(info.MeasurePointInfo, nullptr);
}

TEST_F(RenderEntityTest, SimpleHitTestChecksTheBounds)
{
    EXPECT_TRUE(cube.SimpleHitTest(eye, PointF(1, 0, 0), 0));
    // The cube lies behind a ray that runs along -X, so its bounds are not met.
    EXPECT_FALSE(cube.SimpleHitTest(eye, PointF(-1, 0, 0), 0));
    EXPECT_FALSE(cube.SimpleHitTest(PointF(-500, 500, 50), PointF(1, 0, 0), 0));
    EXPECT_FALSE(cube.SimpleHitTest(eye, PointF(1, 0, 0), 700)); // all of it nearer than zNear
    // An entity without items has a range that is not enabled, and the bounds check must report a
    // miss for it.
    RenderShadingEntity empty;
    EXPECT_FALSE(empty.SimpleHitTest(eye, PointF(1, 0, 0), 0));
    EXPECT_FALSE(empty.GetRange().Enabled());
}

TEST_F(RenderEntityTest, ExtentAndItems)
{
    // The line rises to z = 300, well above the cube, so it alone decides the new upper bound.
    auto line = std::make_unique<ShadingLineItem>();
    line->AddPrimitive(Point(0, 0, 0), Point(0, 0, 300));
    cube.Add(std::move(line));
    EXPECT_TRUE(cube.HasItem());
    EXPECT_FALSE(cube.HasDrillItem());
    EXPECT_EQ(cube.GetRange().Max(), PointF(100, 100, 300)); // the range follows every item
    // The first vector gives the direction of the depth, here Z with 300 from the line; the second
    // gives the width, here X with 100 from the cube.
    const auto bounds = cube.GetBoundingBox(Point(0, 0, 1), Point(1, 0, 0));
    EXPECT_DOUBLE_EQ(bounds.Depth, 300);
    EXPECT_DOUBLE_EQ(bounds.Width, 100);
    EXPECT_EQ(cube.GetVizitMeshs().size(), 1u);
    // Six faces of two triangles each; the line item adds none.
    EXPECT_EQ(cube.TriangleCount(), 12);

    // The drill body overshoots the cube by 10 at both ends, so it passes right through. The point
    // given with it is the hole's centre, which the distance checks below measure to.
    cube.AddDrill(box(Point(40, 40, -10), Point(60, 60, 110)), Point(50, 50, 50));
    EXPECT_TRUE(cube.HasDrillItem());
    // The hole's centre is 450 mm below the eye.
    EXPECT_TRUE(cube.IsRenderPerforated(PointF(), PointF(50, 50, 500), PointF(0, 0, -1), 500));
    // The centre is 450 away, beyond the limit of 400.
    EXPECT_FALSE(cube.IsRenderPerforated(PointF(), PointF(50, 50, 500), PointF(0, 0, -1), 400));
    EXPECT_FALSE(cube.IsRenderPerforated(PointF(), PointF(50, 50, 500), PointF(0, 0, 1), 500)); // behind
    // The first argument shifts the entity: the centre moves from z = 50 to 450, only 50 below the
    // eye and within 100.
    EXPECT_TRUE(cube.IsRenderPerforated(PointF(0, 0, 400), PointF(50, 50, 500), PointF(0, 0, -1), 100));
}

TEST(RenderShadingEntity, HierarchyGivesTheSameHitsAsTheFullLoop)
{
    // A grid of boxes in one entity: enough triangles for the hierarchy.
    RenderShadingEntity entity;
    // 400 boxes of 12 triangles, 60 wide with gaps of 40. Their heights run from 50 to 50 + 95 +
    // 19 = 164, so the face at 200 clears them all.
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 20; ++j)
            entity.Add(box(Point(i * 100, j * 100, 0), Point(i * 100 + 60, j * 100 + 60, 50 + i * 5 + j)));
    }
    auto faces = std::make_unique<ShadingFaceItem>();
    faces->AddPrimitive(
        Tarnic::Math::Rectangle(Point(1000, 1000, 200), Point(0, 0, 1), Point(1, 0, 0), 2000, 2000));
    entity.Add(std::move(faces));

    // A fixed seed keeps the rays the same from run to run, so a failing index k can be
    // reproduced.
    std::mt19937 random(7);
    // Dividing the 32-bit output by 2^32 scales it to the range 0 to 1.
    auto unit = [&] { return float(double(random()) / 4294967296.0); };
    int hits = 0;
    for (int k = 0; k < 500; ++k) {
        // Rays start at 400 and aim at a height of 60 or less, so they run downwards through the
        // level of the face. Starts up to 200 outside the grid add slanted and missing rays.
        const PointF from(unit() * 2400 - 200, unit() * 2400 - 200, 400);
        const PointF to(unit() * 2000, unit() * 2000, unit() * 60);
        const PointF direction = (to - from).Normalize();
        HitTestInfo fast, slow;
        RenderShadingEntity::SetAcceleration(true);
        entity.HitTest(from, direction, 0, nullptr, false, fast);
        RenderShadingEntity::SetAcceleration(false);
        entity.HitTest(from, direction, 0, nullptr, false, slow);
        // The switch is static and affects every entity. It is turned back on before the
        // assertions, because a failing ASSERT leaves the test at once.
        RenderShadingEntity::SetAcceleration(true);
        ASSERT_EQ(fast.NearHit, slow.NearHit) << k;
        // Compared exactly, without tolerance: both searches must settle on the same triangle,
        // also when two crossings are equally near.
        EXPECT_EQ(fast.NearDist, slow.NearDist) << k;
        EXPECT_EQ(fast.FarDist, slow.FarDist) << k;
        EXPECT_EQ(fast.NearItemIndex, slow.NearItemIndex) << k;
        EXPECT_EQ(fast.NearTriangleIndex, slow.NearTriangleIndex) << k;
        hits += fast.NearHit ? 1 : 0;
    }
    EXPECT_GT(hits, 400); // the face item above the grid catches nearly every ray
}

TEST(RenderShadingEntityBuffer, MergesItemsWithRebasedIndicesAndColourRuns)
{
    RenderShadingEntity first, second;
    auto red = box(Point(0, 0, 0), Point(1, 1, 1));
    red->Color = 0xFFFF0000;
    first.Add(std::move(red));
    auto blue = box(Point(5, 0, 0), Point(6, 1, 1));
    blue->Color = 0xFF0000FF;
    second.Add(std::move(blue));
    auto also = box(Point(9, 0, 0), Point(10, 1, 1));
    also->Color = 0xFF0000FF;
    second.Add(std::move(also));

    Render::RenderShadingEntityBuffer batch;
    // SetupBuffer only gathers an entity's items; the batch does not count as created until
    // CreateBuffer runs.
    batch.SetupBuffer(first);
    batch.SetupBuffer(second);
    EXPECT_FALSE(batch.IsCreated());
    batch.CreateBuffer();
    EXPECT_TRUE(batch.IsCreated());
    EXPECT_EQ(batch.EntityCount(), 2);

    const auto& solids = batch.Solids();
    // All three boxes are built alike, so the counts of one serve for the others.
    const ShadingItem& one = *first.ShadingItems()[0];
    ASSERT_EQ(solids.Vertices.size(), 3u * one.Vertices().size());
    ASSERT_EQ(solids.Indices.size(), 3u * one.TriangleIndices().size());
    // The second item's indices point at its own vertices.
    EXPECT_EQ(solids.Indices[one.TriangleIndices().size()],
        uint32_t(one.Vertices().size()) + uint32_t(one.TriangleIndices()[0]));
    ASSERT_EQ(solids.Runs.size(), 2u); // equal neighbouring colours share a run
    EXPECT_EQ(solids.Runs[0].Color, 0xFFFF0000u);
    // Runs are measured in indices. With 12 triangles a box has 36, so the blue run starts at 36
    // and covers 72, spanning both items of the second entity.
    EXPECT_EQ(solids.Runs[1].First, one.TriangleIndices().size());
    EXPECT_EQ(solids.Runs[1].Count, 2 * one.TriangleIndices().size());
    EXPECT_EQ(batch.SolidLines().size(), 3u * one.LineIndices().size());
}

/*
 * Casts rays along +X into a document with boxes at known places and checks what SearchCrossPoint
 * reports about the hit. Tests put boxes into the drawing itself or, through AddExternal, into a
 * reference shifted by BasePoint, and then call Pick. Expected values are in drawing coordinates,
 * so a reference box that starts at its own x = 0 is hit at x = 10000. Entity IDs tell which box
 * won.
 */
#include "measure/SearchCrossPoint.h"

#include "host/Host.h"
#include "measure/MeasureTestScene.h"
#include "view/ShadingDocument.h"

#include <gtest/gtest.h>

using namespace Tarnic::Shading;
using Tarnic::Math::Point;
using Tarnic::Math::PointF;
using AlphaModes = Tarnic::Application::ShadingSettings::AlphaModes;

namespace {

const PointF AlongX(1, 0, 0);

// An external reference whose origin lies at x = 10000 in the drawing.
constexpr uint32_t ExternalID = 3;
const PointF BasePoint(10000, 0, 0);

class SearchCrossPointTest : public ::testing::Test
{
protected:
    // A box of the external drawing, given in its own coordinates.
    ShadingEntity& AddExternal(std::unique_ptr<ShadingEntity> entity)
    {
        // Taken before the moves: std::move empties the pointer, but the entity itself stays at
        // the same address, so callers can still change it.
        ShadingEntity& added = *entity;
        auto store = std::make_unique<ShadingEntities>();
        store->Add(std::move(entity));
        document.AddExternalShadingEntities({ExternalID, BasePoint}, std::move(store));
        return added;
    }
    std::optional<SearchCrossPointInfo> Pick(const PointF& eye, const SearchTargets* targets = nullptr)
    {
        return SearchCrossPoint(document, eye, AlongX, nullptr, targets);
    }

    // Declared before the document, so the host is built first and destroyed last.
    ScopedTestHost host;
    ShadingDocument document;
};

TEST_F(SearchCrossPointTest, HitGivesPointsDistancesAndCoplanarFaces)
{
    document.Entities().Add(Testing::BoxEntity(5, Point(1000, 0, 0), Point(2000, 1000, 1000)));
    const auto info = Pick(PointF(0, 500, 400));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ExternalID, 0u);
    EXPECT_EQ(info->EntityID, 5u);
    EXPECT_TRUE(info->IsEntity());
    EXPECT_FLOAT_EQ(info->NearDistance, 1000);
    EXPECT_FLOAT_EQ(info->FarDistance, 2000);
    EXPECT_EQ(info->CrossPoint, PointF(1000, 500, 400));
    // Midway between entry and exit on the ray: (1000 + 2000) / 2 = 1500.
    EXPECT_EQ(info->CenterPoint, PointF(1500, 500, 400));
    EXPECT_EQ(info->CrossFaceNormal, PointF(-1, 0, 0));
    ASSERT_EQ(info->CrossFaces.size(), 6u); // the two triangles of the -X face
    for (const PointF& p : info->CrossFaces)
        EXPECT_FLOAT_EQ(p.X, 1000);
    EXPECT_FALSE(Pick(PointF(0, 5000, 400))) << "a ray that misses everything";
}

TEST_F(SearchCrossPointTest, ExternalHitsComeBackInDrawingCoordinates)
{
    // The section spans y 300 to 700 and z 350 to 650, so the ray at (500, 450) meets the end face
    // at the duct's own x = 0.
    auto duct = Testing::DuctEntity(8, 0, 1000, 500, 500, 400, 300);
    AddExternal(std::move(duct));
    const auto info = Pick(PointF(9000, 500, 450));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ExternalID, ExternalID);
    EXPECT_EQ(info->EntityID, 8u);
    EXPECT_EQ(info->CrossPoint, PointF(10000, 500, 450));
    ASSERT_FALSE(info->CrossFaces.empty());
    for (const PointF& p : info->CrossFaces)
        EXPECT_FLOAT_EQ(p.X, 10000);
    ASSERT_TRUE(info->MeasurePointInfo);
    // The measuring section is shifted by BasePoint too. Its centre stays on the duct axis at z =
    // 500, not at the picked z = 450.
    EXPECT_EQ(info->MeasurePointInfo->Rectangle.Center, Point(10000, 500, 500));
}

TEST_F(SearchCrossPointTest, SectionPlanesCutExternalReferencesWhereTheyLieInTheDrawing)
{
    ShadingEntity& box = AddExternal(Testing::BoxEntity(8, Point(0, 0, 0), Point(1000, 1000, 1000)));
    box.CutPlaneFlag = 1;
    // Cuts away everything in front of x = 10500 in the drawing: the ray goes through the cut
    // front face and meets the box's back face.
    document.CutPlanes().Add(PointF(10500, 0, 0), PointF(-1, 0, 0));
    const auto info = Pick(PointF(9000, 500, 500));
    ASSERT_TRUE(info);
    // From 9000 to the back face at 11000. An uncut front face would give 1000, and a plane
    // compared with the box's own 0 to 1000 range would cut the whole box away.
    EXPECT_FLOAT_EQ(info->NearDistance, 2000);
    EXPECT_EQ(info->CrossPoint, PointF(11000, 500, 500));
}

struct AlphaCase
{
    AlphaModes Mode;
    uint32_t Winner;
};

class SearchCrossPointAlphaTest : public SearchCrossPointTest, public ::testing::WithParamInterface<AlphaCase>
{
};

TEST_P(SearchCrossPointAlphaTest, TransparencyModeDecidesBetweenDrawingAndReference)
{
    // A half-transparent entity of the drawing in front of an opaque one of the reference.
    document.Entities().Add(Testing::BoxEntity(5, Point(1000, 0, 0), Point(2000, 1000, 1000), 50));
    AddExternal(Testing::BoxEntity(8, Point(0, 0, 0), Point(1000, 1000, 1000), 100));
    host.ShadingSettings.SetAlphaMode(GetParam().Mode);
    const auto info = Pick(PointF(0, 500, 500));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->EntityID, GetParam().Winner);
}

// Alpha lets the ray pass the half-transparent box at 1000 and takes the opaque one at 10000;
// Solid takes the nearest box whatever its opacity.
INSTANTIATE_TEST_SUITE_P(Modes, SearchCrossPointAlphaTest,
    ::testing::Values(AlphaCase{AlphaModes::Alpha, 8}, AlphaCase{AlphaModes::Solid, 5},
        // Hide mode does not even see the transparent entity.
        AlphaCase{AlphaModes::Hide, 8}));

TEST_F(SearchCrossPointTest, TargetsLimitWhatCanBeHitInEachDrawing)
{
    document.Entities().Add(Testing::BoxEntity(5, Point(1000, 0, 0), Point(2000, 1000, 1000)));
    document.Entities().Add(Testing::BoxEntity(6, Point(3000, 0, 0), Point(4000, 1000, 1000)));
    AddExternal(Testing::BoxEntity(8, Point(0, 0, 0), Point(1000, 1000, 1000)));

    // Only entity 6 of the drawing, which has external ID 0, may be hit, so the ray passes over
    // the nearer box 5.
    SearchTargets behind;
    behind.Add(0, 6);
    auto info = Pick(PointF(0, 500, 500), &behind);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->EntityID, 6u);
    EXPECT_EQ(info->ExternalID, 0u) << "nothing is allowed in the reference";

    struct Target
    {
        uint32_t ExternalID, EntityID;
    };
    // Both drawing boxes are nearer but not listed, so the hit comes from the reference at x =
    // 10000.
    const std::vector<Target> list = {{ExternalID, 8}};
    const SearchTargets external = SearchTargets::From(list);
    info = Pick(PointF(0, 500, 500), &external);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ExternalID, ExternalID);
    EXPECT_EQ(info->EntityID, 8u);
}

} // namespace

/*
 * Builds sample models of various sizes and checks them against the entity store they fill. The
 * model returned lists elements with their IDs, and the tests use these to look up the matching
 * entities and compare layer, colour and geometry. Equal seeds must give equal models. Measuring
 * sections and picking are checked on the generated geometry as well.
 */
#include "app/sample/SampleModel.h"
#include "host/Guid.h"
#include "measure/ShadingMeasurePointInfo.h"
#include "render/core/RenderShadingEntity.h"
#include "view/ShadingEntities.h"
#include "view/geometry/ShadingItem.h"

#include <gtest/gtest.h>

#include <set>

using namespace Tarnic;

namespace {

// Fills the given store and returns the description of what was built. The factory makes
// RenderShadingEntity objects, which the cast in the duct test depends on.
Sample::SampleModel build(Shading::ShadingEntities& store, int entities, uint32_t seed = 1)
{
    Sample::SampleModelOptions options;
    options.EntityCount = entities;
    options.Seed = seed;
    return Sample::BuildSampleModel(
        options, store, [] { return std::make_unique<Shading::Render::RenderShadingEntity>(); });
}

} // namespace

TEST(SampleModel, SameSeedSameModelExactlySized)
{
    Shading::ShadingEntities first, second, other;
    const auto a = build(first, 700);
    const auto b = build(second, 700);
    const auto c = build(other, 700, 2);
    ASSERT_EQ(first.Count(), 700);
    ASSERT_EQ(a.Elements.size(), 700u);
    EXPECT_EQ(a.TriangleCount, b.TriangleCount);
    // Checked first because the loop indexes b with the size of a.
    ASSERT_EQ(b.Elements.size(), 700u);
    for (size_t i = 0; i < a.Elements.size(); ++i)
        EXPECT_EQ(a.Elements[i].Guid, b.Elements[i].Guid);
    EXPECT_EQ(first.GetRange(), second.GetRange());
    EXPECT_NE(a.Elements[0].Guid, c.Elements[0].Guid);
}

TEST(SampleModel, EveryEntityCarriesLayerColourGuidAndFloor)
{
    Shading::ShadingEntities store;
    const auto model = build(store, 1500);
    std::set<QString> kinds, guids;
    for (const auto& element : model.Elements) {
        EXPECT_TRUE(Tools::Guid::IsValid(element.Guid)) << element.Guid.toStdString();
        EXPECT_EQ(element.Guid, element.Guid.toLower());
        guids.insert(element.Guid);
        kinds.insert(element.Kind);
        // Negative floors are ruled out before the conversion to size_t, which would turn -1 into
        // a huge number.
        ASSERT_GE(element.Floor, 0);
        ASSERT_LT(size_t(element.Floor), model.FloorNames.size());
        const Shading::ShadingEntity* entity = store.Item(element.ID);
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->LayerID, element.LayerID);
        EXPECT_EQ(entity->DefaultColor, element.Color);
        EXPECT_TRUE(entity->HasItem());
    }
    // A set drops duplicates, so equal sizes mean that no GUID occurs twice.
    EXPECT_EQ(guids.size(), model.Elements.size());
    EXPECT_EQ(kinds.size(), model.Layers.size()); // every kind of element occurs
    EXPECT_GT(model.FloorNames.size(), 1u);
    // More than 15000 triangles for 1500 elements, an average above ten each.
    EXPECT_GT(model.TriangleCount, 10 * 1500);
}

TEST(SampleModel, RectangularDuctsCarryTheirSection)
{
    Shading::ShadingEntities store;
    const auto model = build(store, 600);
    int ducts = 0;
    for (const auto& element : model.Elements) {
        const auto& entity
            = static_cast<const Shading::Render::RenderShadingEntity&>(*store.Item(element.ID));
        // Only rectangular ducts carry measuring data; on other kinds every item must be without
        // it.
        if (element.Kind != QStringLiteral("RectDuct")) {
            for (const auto& item : entity.ShadingItems())
                EXPECT_FALSE(item->MeasurePointInfo) << element.Kind.toStdString();
            continue;
        }
        ASSERT_EQ(entity.ShadingItems().size(), 1u);
        const auto& section = entity.ShadingItems().front()->MeasurePointInfo;
        ++ducts;
        ASSERT_TRUE(section);
        // The prism swept from the section is the duct itself.
        Math::RangeF prism;
        // Each of the four section corners is added twice, once in place and once moved along the
        // normal by the depth, which gives the eight corners of the prism.
        for (int k = 0; k < 4; ++k) {
            const Math::Point corner = section->Rectangle.Edge(k);
            prism.Update(Math::PointF(corner));
            prism.Update(Math::PointF(corner + section->Rectangle.Normal * section->Depth));
        }
        const Math::RangeF range = entity.GetRange();
        // Compares the corners of the two ranges, with half a unit allowed for rounding.
        EXPECT_LE(prism.Min().Distance(range.Min()), 0.5f);
        EXPECT_LE(prism.Max().Distance(range.Max()), 0.5f);
        // The sweep above multiplies the normal by the depth, so the length is right only for a
        // unit normal.
        EXPECT_NEAR(section->Rectangle.Normal.Length(), 1, 1e-9);
        EXPECT_NEAR(section->Rectangle.Vector.Dot(section->Rectangle.Normal), 0, 1e-9);
    }
    // Without enough ducts the loop would pass while checking next to nothing.
    EXPECT_GT(ducts, 10);
}

TEST(SampleModel, PickFromAboveMeetsTheBuilding)
{
    Shading::ShadingEntities store;
    build(store, 400);
    const auto range = store.GetRange();
    // The eye is 5000 above the highest point, so no hit can be nearer than that; the check below
    // gives up 1 for float rounding.
    const Math::PointF eye(range.Center().X, range.Center().Y, range.Max().Z + 5000);
    const auto found = store.Find(eye, Math::PointF(0, 0, -1), 100, nullptr, nullptr, false);
    ASSERT_TRUE(found);
    EXPECT_GT(found->NearDist, 5000 - 1);
    EXPECT_FALSE(found->NearFaces.empty());
}

/*
 * Checks how ShadingDocument holds its own entities together with external stores, and the batches
 * built from both. Entities go into the stores first, batches are then created through a panel,
 * and highlights and cut plane flags are worked out from that state. The fakes supply ranges and
 * record batches, so no renderer is involved.
 */
#include "view/ShadingDocument.h"
#include "host/DrawingEntity.h"

#include "ShadingEntitiesFake.h"

#include <gtest/gtest.h>

using namespace Tarnic::Shading;
using namespace Tarnic::Shading::Testing;
using Tarnic::Math::PointF;
using Tarnic::Math::RangeF;

namespace {

// An entity that has bounds but reports no hit, which is enough for range tests.
std::unique_ptr<FakeEntity> boxed(uint32_t id, const PointF& min, const PointF& max)
{
    auto entity = std::make_unique<FakeEntity>(id);
    entity->range = RangeF(min, max);
    return entity;
}

std::unique_ptr<ShadingEntities> storeOf(std::unique_ptr<FakeEntity> entity)
{
    auto store = std::make_unique<ShadingEntities>();
    store->Add(std::move(entity));
    return store;
}

} // namespace

TEST(ShadingDocument, StartsEmptyWithTheDefaultView)
{
    ShadingDocument document;
    EXPECT_EQ(document.Entities().Count(), 0);
    EXPECT_TRUE(document.ExternalShadingEntitiesList().empty());
    EXPECT_EQ(document.CutPlanes().Count(), 0);
    EXPECT_FALSE(document.Range().Enabled());
    EXPECT_FALSE(document.EnableVertexBuffer());
    EXPECT_EQ(document.View().Elevation, 90);
    EXPECT_EQ(document.View().Direction, 0);
    EXPECT_EQ(document.View().Distance, 10000);
    EXPECT_EQ(document.View().Position, PointF(0, 0, 0));
}

TEST(ShadingDocument, RangeOfExternalStoresMovesByTheirBasePoints)
{
    ShadingDocument document;
    document.AddExternalShadingEntities(
        {5, PointF(1000, 0, 0)}, storeOf(boxed(1, PointF(0, 0, 0), PointF(10, 10, 10))));
    document.AddExternalShadingEntities(
        {6, PointF(0, -500, 20)}, storeOf(boxed(1, PointF(0, 0, 0), PointF(1, 1, 1))));
    document.UpdateRange();
    ASSERT_TRUE(document.Range().Enabled());
    // The first store becomes x 1000..1010 with y and z 0..10; the second becomes x 0..1, y
    // -500..-499 and z 20..21. Their union runs from (0,-500,0) to (1010,10,21).
    EXPECT_EQ(document.Range().Min(), PointF(0, -500, 0));
    EXPECT_EQ(document.Range().Max(), PointF(1010, 10, 21));

    // An own entity widens it; one without a range leaves it.
    document.UpdateRange(*boxed(2, PointF(-5, 0, 0), PointF(0, 0, 0)));
    EXPECT_EQ(document.Range().Min(), PointF(-5, -500, 0));
    // Its range was never set, so it is not enabled. Merging it as if it were a point at the
    // origin would be wrong.
    FakeEntity empty(3);
    document.UpdateRange(empty);
    EXPECT_EQ(document.Range().Min(), PointF(-5, -500, 0));
}

TEST(ShadingDocument, FindsEntitiesByExternalIDAndEntityID)
{
    ShadingDocument document;
    document.Entities().Add(std::make_unique<FakeEntity>(1));
    document.AddExternalShadingEntities({7, {}}, storeOf(std::make_unique<FakeEntity>(1)));
    document.AddExternalShadingEntities({7, {}}, storeOf(std::make_unique<FakeEntity>(2)));

    // External ID 0 stands for the document's own store. Entity ID 1 exists in both stores, so the
    // external ID alone decides which one is returned.
    EXPECT_EQ(document.FindShadingEntity(0, 1), document.Entities().Item(1));
    EXPECT_EQ(
        document.FindShadingEntity(7, 1), document.ExternalShadingEntitiesList()[0].ShadingEntities->Item(1));
    // Only the first set with that ID is searched.
    EXPECT_EQ(document.FindShadingEntity(7, 2), nullptr);
    // An unknown external ID yields null rather than falling back to the document's own entities.
    EXPECT_EQ(document.FindShadingEntity(8, 1), nullptr);
    EXPECT_EQ(document.FindExternalShadingEntities(9), nullptr);

    document.ClearShadingEntities();
    EXPECT_EQ(document.Entities().Count(), 0);
    EXPECT_TRUE(document.ExternalShadingEntitiesList().empty());
}

TEST(ShadingDocument, BatchesAreBuiltThroughThePanelAndDropped)
{
    FakePanel panel;
    ShadingDocument document;
    document.Entities().Add(std::make_unique<FakeEntity>(1));
    document.AddExternalShadingEntities({4, {}}, storeOf(std::make_unique<FakeEntity>(1)));

    document.CreateShadingEntitiesBuffer();
    EXPECT_FALSE(document.EnableVertexBuffer()); // no panel: nothing to build with
    document.SetShadingPanel(&panel);
    document.CreateShadingEntitiesBuffer();
    EXPECT_TRUE(document.EnableVertexBuffer());
    ASSERT_NE(document.EntitiesBuffer(), nullptr);
    ASSERT_NE(document.FindExternalShadingEntitiesBuffer(4), nullptr);

    // The cast picks the overload that takes an external ID; the bool overload used further down
    // chooses whether external batches are dropped as well.
    document.ClearShadingEntitiesBuffer(uint32_t(4));
    EXPECT_EQ(document.FindExternalShadingEntitiesBuffer(4), nullptr);
    EXPECT_NE(document.EntitiesBuffer(), nullptr);
    // One missing batch is enough to make the document report that its buffers are not ready, even
    // though its own batch still exists.
    EXPECT_FALSE(document.EnableVertexBuffer());

    document.CreateShadingEntitiesBuffer(); // rebuilds only what is missing
    EXPECT_NE(document.FindExternalShadingEntitiesBuffer(4), nullptr);
    // With false just the document's own batch goes and the external one stays; with true the
    // external batch goes too.
    document.ClearShadingEntitiesBuffer(false);
    EXPECT_EQ(document.EntitiesBuffer(), nullptr);
    EXPECT_NE(document.FindExternalShadingEntitiesBuffer(4), nullptr);
    document.ClearShadingEntitiesBuffer(true);
    EXPECT_EQ(document.FindExternalShadingEntitiesBuffer(4), nullptr);
}

TEST(ShadingDocument, HighlightsAreResetAndRebuiltFromTheStores)
{
    // The entity keeps a plain pointer to this object. It is declared before the document so that
    // it outlives the entity stored there.
    Tarnic::Drawing::Entity host;
    FakePanel panel;
    ShadingDocument document;
    document.SetShadingPanel(&panel);
    auto entity = std::make_unique<FakeEntity>(1);
    entity->Entity = &host;
    document.Entities().Add(std::move(entity));
    document.CreateShadingEntitiesBuffer();
    EXPECT_EQ(document.EntitiesBuffer()->HighlightEntities->Count(), 0);

    host.FixColor = true;
    // An update builds the highlight set only where none exists. A changed FixColor therefore goes
    // unnoticed until a reset has cleared the set to null; the next update then collects the
    // entity.
    document.UpdateHighlightOfShadingEntitiesBuffer(); // present: kept as it is
    EXPECT_EQ(document.EntitiesBuffer()->HighlightEntities->Count(), 0);
    document.ResetHighlightOfShadingEntitiesBuffer();
    EXPECT_EQ(document.EntitiesBuffer()->HighlightEntities, nullptr);
    document.UpdateHighlightOfShadingEntitiesBuffer();
    ASSERT_NE(document.EntitiesBuffer()->HighlightEntities, nullptr);
    EXPECT_EQ(document.EntitiesBuffer()->HighlightEntities->Keys(), std::vector<uint32_t>{1});

    // Removing an entity from the store also takes it out of the highlight set, so no highlight
    // refers to an entity that has been destroyed.
    document.Entities().Remove(1);
    EXPECT_EQ(document.EntitiesBuffer()->HighlightEntities->Count(), 0);
}

TEST(ShadingDocument, CutPlaneFlagsReachEntitiesAndBatches)
{
    FakePanel panel;
    ShadingDocument document;
    document.SetShadingPanel(&panel);
    document.Entities().Add(std::make_unique<FakeEntity>(1));
    document.AddExternalShadingEntities({3, {}}, storeOf(std::make_unique<FakeEntity>(1)));
    document.CreateShadingEntitiesBuffer();
    document.CutPlanes().Add(PointF(0, 0, 0), PointF(0, 0, 1));
    // Called after the batches and the plane exist, because this call is what brings the flags up
    // to date. With one plane added, the flag must read 1 in four places: the entity and the
    // batch, both in the own store and in the external one.
    document.UpdateCutPlaneFlag();

    EXPECT_EQ(document.Entities().Item(1)->CutPlaneFlag, 1);
    EXPECT_EQ(document.EntitiesBuffer()->List()[0]->CutPlaneFlag, 1);
    EXPECT_EQ(document.FindExternalShadingEntities(3)->Item(1)->CutPlaneFlag, 1);
    EXPECT_EQ(document.FindExternalShadingEntitiesBuffer(3)->List()[0]->CutPlaneFlag, 1);
}

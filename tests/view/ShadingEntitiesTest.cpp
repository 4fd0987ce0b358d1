/*
 * Drives a ShadingEntities store with fake entities that count hit tests and record their
 * disposal, and checks what the store owns, finds, groups and drops. Entities enter through Add,
 * either as a unique_ptr that an owning store disposes of or as a reference that a reference store
 * merely points to. Every search uses the same ray, so the rank of an entity rests on the alpha
 * and near distance given to MakeHit. The last tests build batches and check that reference stores
 * lose an entity once its owner disposes of it.
 */
#include "view/ShadingEntities.h"
#include "host/DrawingEntity.h"
#include "host/Host.h"
#include "view/ShadingEntitiesBuffer.h"

#include "ShadingEntitiesFake.h"

#include <gtest/gtest.h>

#include <random>

using namespace Tarnic::Shading;
using namespace Tarnic::Shading::Testing;
using Tarnic::Math::PointF;

namespace {

const PointF Eye(0, 0, 0);
const PointF AlongX(1, 0, 0);

std::optional<ShadingEntities::FindInfo> findAlongX(
    const ShadingEntities& store, bool hideMode = false, const std::vector<uint32_t>* targets = nullptr)
{
    return store.Find(Eye, AlongX, 0, nullptr, targets, hideMode);
}

// Zero stands for no hit, so entities searched for must have nonzero IDs, or a hit on one would
// look like a miss.
uint32_t foundID(const std::optional<ShadingEntities::FindInfo>& info)
{
    return info ? info->ShadingEntity->ID : 0;
}

} // namespace

TEST(ShadingEntities, ReplacementDisposesTheOldEntityOnlyInAnOwningStore)
{
    // Declared ahead of the store because locals are destroyed in reverse order, and the store
    // still records disposals here while it is destroyed.
    Disposals disposals;
    ShadingEntities store;
    store.Add(std::make_unique<FakeEntity>(7, &disposals));
    auto replacement = std::make_unique<FakeEntity>(7, &disposals);
    // Both entities carry ID 7, so the recorded ID cannot tell which one was disposed of. This
    // pointer, taken before the move empties the unique_ptr, shows that the new one stayed.
    FakeEntity* newOne = replacement.get();
    store.Add(std::move(replacement));
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(disposals.ids, std::vector<uint32_t>{7});
    EXPECT_EQ(store.Item(7), newOne);

    // Lives on the stack, so the reference store may only point to it; deleting it would be
    // undefined behaviour.
    FakeEntity other(7);
    ShadingEntities references(true);
    references.Add(*newOne);
    references.Add(other);
    EXPECT_EQ(references.Count(), 1);
    EXPECT_EQ(references.Item(7), &other);
    EXPECT_EQ(disposals.ids.size(), 1u);
    // Each store takes only its own kind of entry.
    EXPECT_FALSE(store.Add(other));
    EXPECT_FALSE(references.Add(std::make_unique<FakeEntity>(8)));
}

TEST(ShadingEntities, AddingTheSameObjectAgainKeepsItAlive)
{
    Disposals disposals;
    {
        ShadingEntities store;
        store.Add(std::make_unique<FakeEntity>(3, &disposals));
        ShadingEntity* held = store.Item(3);
        // This second unique_ptr claims an object the store already owns. Add has to recognise the
        // same address, since an ordinary replacement would delete the very object it is about to
        // keep.
        EXPECT_TRUE(store.Add(std::unique_ptr<ShadingEntity>(held)));
        EXPECT_EQ(store.Item(3), held);
        EXPECT_TRUE(disposals.ids.empty());
        EXPECT_EQ(held->ID, 3u); // still a live object
    }
    EXPECT_EQ(disposals.ids, std::vector<uint32_t>{3});
}

TEST(ShadingEntities, RemoveClearAndInsertionOrder)
{
    Disposals disposals;
    ShadingEntities store;
    // The IDs are in no sorted order, so Keys can match below only if it reports insertion order.
    for (uint32_t id : {5u, 1u, 9u, 3u})
        store.Add(std::make_unique<FakeEntity>(id, &disposals));
    auto perforated = std::make_unique<FakeEntity>(4, &disposals);
    perforated->drill = true;
    perforated->texture = true;
    store.Add(std::move(perforated));
    EXPECT_EQ(store.Keys(), (std::vector<uint32_t>{5, 1, 9, 3, 4}));
    EXPECT_EQ(store.PerforatedCount(), 1);
    EXPECT_EQ(store.TextureCount(), 1);

    store.Remove(9);
    store.Remove(4);
    store.Remove(42); // absent: nothing happens
    EXPECT_EQ(store.Keys(), (std::vector<uint32_t>{5, 1, 3}));
    EXPECT_FALSE(store.Contains(9));
    EXPECT_EQ(store.Item(9), nullptr);
    EXPECT_EQ(store.PerforatedCount(), 0);
    EXPECT_EQ(store.TextureCount(), 0);
    EXPECT_EQ(disposals.ids, (std::vector<uint32_t>{9, 4}));

    store.Clear();
    EXPECT_EQ(store.Count(), 0);
    // Two from Remove and three from Clear; the absent 42 added none.
    EXPECT_EQ(disposals.ids.size(), 5u);
}

TEST(ShadingEntities, FindReturnsNothingWhenNothingCounts)
{
    ShadingEntities store;
    EXPECT_FALSE(findAlongX(store));

    // Each of the three entities is left out for a different reason: the Hide flag, an opacity of
    // 0, and no hit reported. The first two would be hit at 10 and 20 if they counted.
    auto hidden = MakeHit(1, 100, 10);
    hidden->Hide = true;
    store.Add(std::move(hidden));
    auto invisible = MakeHit(2, 100, 20);
    invisible->Opacity = 0;
    store.Add(std::move(invisible));
    store.Add(std::make_unique<FakeEntity>(3)); // reports no hit
    EXPECT_FALSE(findAlongX(store));
}

TEST(ShadingEntities, HideModeSkipsEverythingBelowFullOpacity)
{
    ShadingEntities store;
    // Both entities report a hit alpha of 100, so only Opacity sets them apart. At 99 the nearer
    // one still wins the plain search, yet hide mode passes over it and takes the opaque one at
    // 50.
    auto translucent = MakeHit(1, 100, 10);
    translucent->Opacity = 99;
    store.Add(std::move(translucent));
    auto opaque = MakeHit(2, 100, 50);
    opaque->Opacity = 100;
    store.Add(std::move(opaque));

    EXPECT_EQ(foundID(findAlongX(store, false)), 1u);
    EXPECT_EQ(foundID(findAlongX(store, true)), 2u);

    // The same through the host setting.
    ScopedTestHost host;
    using Modes = Tarnic::Application::ShadingSettings::AlphaModes;
    for (auto [mode, expected] :
        {std::pair{Modes::Alpha, 1u}, std::pair{Modes::Hide, 2u}, std::pair{Modes::Solid, 1u}}) {
        host.ShadingSettings.SetAlphaMode(mode);
        EXPECT_EQ(foundID(store.Find(Eye, AlongX, 0, nullptr, nullptr)), expected) << int(mode);
    }
}

TEST(ShadingEntities, FindRanksByAlphaThenStrictlyNearerThenStoreOrder)
{
    struct Case
    {
        const char* name;
        std::vector<std::tuple<uint32_t, int16_t, float>> hits; // id, alpha, near
        uint32_t expected;
    };
    // The tie is stored as 4, 2, 3, so neither the lowest ID nor the last one added may win it.
    const std::vector<Case> cases = {
        {"higher alpha wins though farther", {{1, 50, 10}, {2, 100, 90}}, 2},
        {"equal alpha: nearer wins", {{1, 100, 30}, {2, 100, 20}}, 2},
        {"exact tie: first in store order stays", {{4, 100, 20}, {2, 100, 20}, {3, 100, 20}}, 4},
    };
    for (const Case& c : cases) {
        // Below and above the size at which the search starts skipping by bounds.
        for (int padding : {0, 60}) {
            ShadingEntities store;
            for (auto [id, alpha, nearDist] : c.hits)
                store.Add(MakeHit(id, alpha, nearDist));
            for (int i = 0; i < padding; ++i)
                store.Add(MakeHit(1000 + i, 10, 500.0f + float(i)));
            EXPECT_EQ(foundID(findAlongX(store)), c.expected) << c.name << " padding " << padding;
        }
    }
}

TEST(ShadingEntities, FindFillsTheRecordFromTheBest)
{
    ShadingEntities store;
    auto entity = MakeHit(6, 100, 25);
    entity->farDist = 40;
    store.Add(std::move(entity));
    auto onlyNear = MakeHit(8, 100, 30);
    onlyNear->farDist = 0; // no far hit: the far distance is the near one
    store.Add(std::move(onlyNear));

    auto info = findAlongX(store);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->NearDist, 25);
    EXPECT_EQ(info->FarDist, 40);
    EXPECT_EQ(info->NearFaces, Tarnic::Math::PointFArray{PointF(6, 0, 0)}); // from the best's triangle

    const std::vector<uint32_t> only8{8};
    info = findAlongX(store, false, &only8);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ShadingEntity->ID, 8u);
    EXPECT_EQ(info->FarDist, 30);

    // An empty list differs from a null one: null lifts the restriction, empty leaves no entity to
    // search.
    const std::vector<uint32_t> none;
    EXPECT_FALSE(findAlongX(store, false, &none));
}

TEST(ShadingEntities, BoundsSkippingSearchAgreesWithTheLinearVisit)
{
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> alpha(0, 3);
    std::uniform_real_distribution<float> distance(1, 1000);
    for (int round = 0; round < 20; ++round) {
        ShadingEntities store;
        std::vector<FakeEntity*> entities;
        // Distances are rounded to multiples of 50, so 130 / 50 = 2.6 becomes 3 and gives 150, and
        // alpha is 0, 25, 50 or 75. With 300 entities on so few values, store order often has to
        // decide.
        for (uint32_t id = 1; id <= 300; ++id) {
            // Few distinct values, so that ties happen.
            auto entity = MakeHit(id, int16_t(alpha(random) * 25), std::round(distance(random) / 50) * 50);
            entity->hit = (id % 3) != 0;
            entities.push_back(entity.get());
            store.Add(std::move(entity));
        }
        store.SetSearchAcceleration(false);
        const uint32_t linear = foundID(findAlongX(store));
        int linearTests = 0;
        // Reading and zeroing the counter in one step keeps the first search's tests out of the
        // second count.
        for (FakeEntity* e : entities)
            linearTests += std::exchange(e->hitTests, 0);
        store.SetSearchAcceleration(true);
        EXPECT_EQ(foundID(findAlongX(store)), linear) << "round " << round;
        int skippingTests = 0;
        for (FakeEntity* e : entities)
            skippingTests += e->hitTests;
        // Equal winners would also pass if nothing were skipped; the strictly smaller count proves
        // that the acceleration saves tests.
        EXPECT_LT(skippingTests, linearTests);
    }
}

TEST(ShadingEntities, InSolidModeTheNearestHitWinsWhateverItsAlpha)
{
    for (int padding : {0, 60}) {
        ShadingEntities store;
        store.Add(MakeHit(1, 100, 50)); // opaque, behind
        store.Add(MakeHit(2, 40, 10)); // translucent, in front
        for (int i = 0; i < padding; ++i)
            store.Add(MakeHit(1000 + i, 100, 500.0f + float(i)));
        EXPECT_EQ(foundID(findAlongX(store)), 1u) << "alpha mode ranks by alpha; padding " << padding;
        EXPECT_EQ(foundID(store.Find(Eye, AlongX, 0, nullptr, nullptr, false, true)), 2u)
            << "padding " << padding;
        ScopedTestHost host;
        host.ShadingSettings.SetAlphaMode(Tarnic::Application::ShadingSettings::AlphaModes::Solid);
        EXPECT_EQ(foundID(store.Find(Eye, AlongX, 0, nullptr, nullptr)), 2u) << "padding " << padding;
    }
}

TEST(ShadingEntities, BoundsSkippingSearchFollowsEntitiesChangedInPlace)
{
    ShadingEntities store;
    std::vector<FakeEntity*> entities;
    for (uint32_t id = 1; id <= 100; ++id) {
        // Near distances run from 120 for ID 1 to 2100 for ID 100, so ID 1 is the nearest until
        // something moves.
        auto entity = MakeHit(id, 100, 100.0f + 20.0f * float(id));
        entities.push_back(entity.get());
        store.Add(std::move(entity));
    }
    // Searching before the move matters: anything a store keeps from this search is out of date
    // afterwards, and the next search must not rely on it.
    ASSERT_EQ(foundID(findAlongX(store)), 1u);
    // Points to the same entities without owning them, so one MoveTo has to show up in both
    // stores.
    const std::unique_ptr<ShadingEntities> reference = store.CreateReference();
    for (FakeEntity* e : entities)
        reference->Add(*e);
    ASSERT_EQ(foundID(findAlongX(*reference)), 1u);
    // Entity 70 now stands in front of all others; nobody tells either store.
    entities[69]->MoveTo(5);
    EXPECT_EQ(foundID(findAlongX(store)), 70u);
    EXPECT_EQ(foundID(findAlongX(*reference)), 70u);
    entities[69]->MoveTo(3000);
    // An opacity change in place is seen as well.
    entities[69]->alpha = 0;
    entities[69]->Opacity = 0;
    EXPECT_EQ(foundID(findAlongX(store)), 1u);
}

TEST(ShadingEntities, RangeIsTheUnionOfEnabledRanges)
{
    ShadingEntities store;
    EXPECT_FALSE(store.GetRange().Enabled());
    store.Add(std::make_unique<FakeEntity>(1)); // disabled range
    EXPECT_FALSE(store.GetRange().Enabled());
    // The near distance places an entity's box along X, so a negative one extends the union behind
    // the origin, here to -30.
    store.Add(MakeHit(2, 100, 10));
    store.Add(MakeHit(3, 100, -30));
    const auto range = store.GetRange();
    ASSERT_TRUE(range.Enabled());
    EXPECT_EQ(range.Min(), PointF(-30, -1, -1));
    EXPECT_EQ(range.Max(), PointF(20, 1, 1));
}

TEST(ShadingEntities, BatchesGroupAlikeEntitiesIgnoringCutPlaneFlag)
{
    Tarnic::Drawing::Entity highlighted;
    highlighted.FixColor = true;
    ShadingEntities store;
    auto add = [&](uint32_t id, uint32_t layer, int32_t cutFlag) -> FakeEntity& {
        auto entity = std::make_unique<FakeEntity>(id);
        entity->LayerID = layer;
        entity->CutPlaneFlag = cutFlag;
        FakeEntity& ref = *entity;
        store.Add(std::move(entity));
        return ref;
    };
    // Entities 1 and 2 share a batch although their cut plane flags are 1 and 6. Entity 3 stands
    // alone by its layer and 6 by its opacity, while the hidden 4 and the drilled 5 go into no
    // batch. Batches come out in the order of their first entities.
    add(1, 10, 1);
    add(2, 10, 6).Entity = &highlighted;
    add(3, 20, 0);
    add(4, 10, 0).Hide = true;
    add(5, 10, 0).drill = true;
    add(6, 10, 0).Opacity = 50;

    FakePanel panel;
    EXPECT_EQ(store.CreateShadingEntitiesBuffer(nullptr), nullptr);
    auto batches = store.CreateShadingEntitiesBuffer(&panel);
    ASSERT_TRUE(batches);
    ASSERT_EQ(batches->Count(), 3);
    auto& first = static_cast<FakeBuffer&>(*batches->List()[0]);
    EXPECT_EQ(first.entityIDs, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(first.CutPlaneFlag, 1); // the first entity's
    EXPECT_EQ(first.LayerID, 10u);
    EXPECT_EQ(static_cast<FakeBuffer&>(*batches->List()[1]).entityIDs, std::vector<uint32_t>{3});
    EXPECT_EQ(static_cast<FakeBuffer&>(*batches->List()[2]).entityIDs, std::vector<uint32_t>{6});
    for (const auto& batch : batches->List())
        EXPECT_EQ(static_cast<FakeBuffer&>(*batch).created, 1);
    ASSERT_TRUE(batches->HighlightEntities);
    EXPECT_TRUE(batches->HighlightEntities->IsReferenceMode());
    EXPECT_EQ(batches->HighlightEntities->Keys(), std::vector<uint32_t>{2});
}

TEST(ShadingEntities, DisposedEntitiesLeaveTheHighlightStore)
{
    Tarnic::Drawing::Entity highlighted;
    highlighted.FixColor = true;
    FakePanel panel;
    auto store = std::make_unique<ShadingEntities>();
    for (uint32_t id : {1u, 2u, 3u}) {
        auto entity = std::make_unique<FakeEntity>(id);
        entity->Entity = &highlighted;
        store->Add(std::move(entity));
    }
    auto batches = store->CreateShadingEntitiesBuffer(&panel);
    ShadingEntities& highlights = *batches->HighlightEntities;
    ASSERT_EQ(highlights.Count(), 3);

    store->Remove(1);
    // The new entity 2 has no Entity set, so the old one must leave the highlight store and the
    // new one must not inherit its place.
    store->Add(std::make_unique<FakeEntity>(2)); // replaced
    EXPECT_EQ(highlights.Keys(), std::vector<uint32_t>{3});
    store->Clear();
    EXPECT_EQ(highlights.Count(), 0);

    store->Add(std::make_unique<FakeEntity>(4));
    auto more = store->CreateReference();
    more->Add(*store->Item(4));
    // The reference store would be left with a dangling pointer if destroying the owner did not
    // take entity 4 out of it.
    store.reset(); // the owner goes first
    EXPECT_EQ(more->Count(), 0);
}

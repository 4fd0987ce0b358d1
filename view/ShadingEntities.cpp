/*
 * Holds one drawing's entities in insertion-ordered slots with an ID index, and answers ray picks
 * and draw batching from them. A removed entity leaves an empty slot, and compaction later
 * renumbers the rest, so a slot number stays good only until the next removal. An owning store
 * passes disposals on to the reference stores linked to it, so their lists drop an entity before
 * it is destroyed. A pick scans the slots or walks a bounds tree, which is rebuilt first when the
 * contents or the geometry count have moved on. Batching groups the entities by draw settings and
 * lists the highlighted ones in a linked reference store.
 */
#include "view/ShadingEntities.h"

#include "host/Host.h"
#include "host/IShadingPanel.h"
#include "host/ShadingEntity.h"
#include "host/ShadingEntityBuffer.h"
#include "measure/CutPlanes.h"
#include "view/HitTestInfo.h"
#include "view/ShadingEntitiesBuffer.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>

namespace Tarnic::Shading {

namespace {

// Below this the plain visit is as fast as the tree.
constexpr size_t SearchTreeMinimum = 32;

// Expects an enabled range; BuildSearch puts entities with a disabled one in searchUnbounded
// instead of giving them a box.
Bounds3 toBounds(const Math::RangeF& range)
{
    Bounds3 box = Bounds3::Empty();
    box.Extend(range.Min());
    box.Extend(range.Max());
    return box;
}

// Entities batch together when these draw settings agree; CutPlaneFlag is deliberately left out.
using BatchKey = std::tuple<uint32_t, uint32_t, int16_t, int, bool>;

BatchKey batchKeyOf(const ShadingEntity& entity)
{
    return {entity.LayerID, entity.DefaultColor, entity.Opacity, int(entity.MaterialType),
        entity.EnabledLineBrightness};
}

// Must cover no field that BatchKey equality ignores. Collisions cost only time, since the map
// still compares the whole key.
struct BatchKeyHash
{
    size_t operator()(const BatchKey& key) const
    {
        size_t h = std::get<0>(key);
        // Multiplication binds before the xor: layer 2 and colour 5 give 2000006 ^ 5 = 2000003.
        h = h * 1000003u ^ std::get<1>(key);
        // Going through uint16_t keeps a negative opacity from sign-extending over the high bits;
        // -1 enters as 65535.
        h = h * 1000003u ^ size_t(uint16_t(std::get<2>(key)));
        h = h * 1000003u ^ size_t(std::get<3>(key));
        // Doubling frees the lowest bit for the brightness flag, so keys differing only in it
        // never share a hash.
        return h * 2u + size_t(std::get<4>(key));
    }
};

} // namespace

// The mode is fixed for the store's life and decides which Add overload works. A store built
// directly in reference mode has no owner; only CreateReference links one.
ShadingEntities::ShadingEntities(bool isReferenceMode)
    : isReferenceMode(isReferenceMode)
{ }

ShadingEntities::~ShadingEntities()
{
    // A reference store takes itself off its owner's list, or the owner would later withdraw
    // entities through a dangling pointer.
    if (owner) {
        auto& list = owner->references;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // Surviving reference stores are unlinked and emptied while the entities still exist.
    // Afterwards they read their own change count and no longer touch this store.
    for (ShadingEntities* reference : references) {
        reference->owner = nullptr;
        reference->Clear();
    }
    references.clear();
    Clear();
}

std::vector<uint32_t> ShadingEntities::Keys() const
{
    std::vector<uint32_t> keys;
    keys.reserve(index.size());
    ForEach([&](size_t, ShadingEntity* entity) { keys.push_back(entity->ID); });
    return keys;
}

std::vector<ShadingEntity*> ShadingEntities::Values() const
{
    std::vector<ShadingEntity*> values;
    values.reserve(index.size());
    ForEach([&](size_t, ShadingEntity* entity) { values.push_back(entity); });
    return values;
}

// Returns null for an unknown ID. An indexed slot holds a live entity, because Remove drops the
// index entry before it empties the slot.
ShadingEntity* ShadingEntities::Item(uint32_t id) const
{
    const auto found = index.find(id);
    return found == index.end() ? nullptr : entries[found->second].entity;
}

bool ShadingEntities::Add(std::unique_ptr<ShadingEntity> entity)
{
    if (!entity || isReferenceMode)
        return false;
    if (Item(entity->ID) == entity.get()) {
        // Already held: a second owner of the same object must not dispose it under the store.
        (void)entity.release();
        return true;
    }
    ShadingEntity* raw = entity.get();
    // A replacement goes to the end of the store order rather than into the old slot, which also
    // changes how it fares in exact pick ties.
    Remove(raw->ID);
    Insert(raw, std::move(entity));
    return true;
}

bool ShadingEntities::Add(ShadingEntity& entity)
{
    if (!isReferenceMode)
        return false;
    if (Item(entity.ID) == &entity)
        return true;
    Remove(entity.ID);
    Insert(&entity, nullptr);
    return true;
}

void ShadingEntities::Insert(ShadingEntity* entity, std::unique_ptr<ShadingEntity> owned)
{
    // Records the slot that push_back is about to fill, so this has to come before the entry is
    // appended.
    index[entity->ID] = entries.size();
    // Only an owned entity reports to this store's counter. A listed one keeps the counter its
    // owner gave it.
    if (owned)
        entity->SetGeometryChangeCounter(&geometryChanges);
    entries.push_back({entity, std::move(owned)});
    if (entity->HasDrillItem())
        perforated.push_back(entity);
    if (entity->HasTextureItem())
        textured.push_back(entity);
    searchValid = false;
}

void ShadingEntities::Remove(uint32_t id)
{
    const auto found = index.find(id);
    if (found == index.end())
        return;
    const size_t slot = found->second;
    index.erase(found);
    ShadingEntity* entity = entries[slot].entity;
    // The side lists hold raw pointers, so they are cleared of the entity before Dispose may
    // destroy it.
    std::erase(perforated, entity);
    std::erase(textured, entity);
    Dispose(slot);
    ++removedSlots;
    searchValid = false;
    // Compacts only when more than 32 slots are empty and they outnumber the live ones: 33 empty
    // of 65 triggers it, 33 of 66 does not. This spreads the cost of renumbering over many
    // removals.
    if (removedSlots > 32 && removedSlots * 2 > entries.size())
        Compact();
}

void ShadingEntities::Dispose(size_t slot)
{
    Slot& entry = entries[slot];
    // Withdrawal reads the entity's ID and lets reference stores search for its pointer, so it
    // must precede the reset of the owning pointer.
    if (entry.owned)
        Withdraw(entry.entity);
    entry.entity = nullptr;
    entry.owned.reset();
}

void ShadingEntities::Withdraw(const ShadingEntity* entity)
{
    for (ShadingEntities* reference : references) {
        // Compares the object and not just the ID, as a reference store may list a different
        // entity under the same ID.
        if (reference->Item(entity->ID) == entity)
            reference->Remove(entity->ID);
    }
}

void ShadingEntities::Compact()
{
    std::erase_if(entries, [](const Slot& slot) { return slot.entity == nullptr; });
    removedSlots = 0;
    // Slots keep their relative order but get new numbers, so the index is rewritten. The caller
    // has already marked the search data, which also stores slot numbers, as out of date.
    for (size_t i = 0; i < entries.size(); ++i)
        index[entries[i].entity->ID] = i;
}

// Disposes in place and drops the slots afterwards, so no compaction runs during the loop.
void ShadingEntities::Clear()
{
    for (size_t slot = 0; slot < entries.size(); ++slot) {
        if (entries[slot].entity)
            Dispose(slot);
    }
    entries.clear();
    index.clear();
    perforated.clear();
    textured.clear();
    removedSlots = 0;
    searchValid = false;
}

// Visits live entities in store order and skips emptied slots. A visitor must not remove from this
// store, since compaction would shift the slots under the loop.
template <class Visit> void ShadingEntities::ForEach(Visit&& visit) const
{
    for (size_t slot = 0; slot < entries.size(); ++slot) {
        if (ShadingEntity* entity = entries[slot].entity)
            visit(slot, entity);
    }
}

std::unique_ptr<ShadingEntities> ShadingEntities::CreateReference() const
{
    auto reference = std::make_unique<ShadingEntities>(true);
    // A reference made from a reference store is linked to the same owner, not chained, so the
    // owner's withdrawal reaches all of them directly.
    const ShadingEntities* source = isReferenceMode ? owner : this;
    if (source) {
        reference->owner = source;
        source->references.push_back(reference.get());
    }
    return reference;
}

uint64_t ShadingEntities::GeometryChanges() const
{
    return owner ? owner->GeometryChanges() : geometryChanges;
}

bool ShadingEntities::SearchCurrent() const
{
    return searchValid && searchBuiltAt == GeometryChanges();
}

void ShadingEntities::BuildSearch() const
{
    searchSlots.clear();
    searchUnbounded.clear();
    // The count is taken before the ranges are read, so a change counted during the build makes
    // the next search rebuild.
    searchBuiltAt = GeometryChanges();
    std::vector<Bounds3> boxes;
    std::vector<int16_t> alphas;
    ForEach([&](size_t slot, ShadingEntity* entity) {
        const Math::RangeF range = entity->GetRange();
        if (!range.Enabled()) {
            searchUnbounded.push_back(slot); // visited on every search
            return;
        }
        // searchSlots, boxes and alphas grow together, so one tree item number addresses all
        // three.
        searchSlots.push_back(slot);
        boxes.push_back(toBounds(range));
        alphas.push_back(entity->MaxHitAlpha());
    });
    searchTree.Build(boxes);
    const auto& nodes = searchTree.Nodes();
    const auto& order = searchTree.ItemOrder();
    searchNodeAlpha.assign(nodes.size(), INT16_MIN);
    // Children always follow their parent, so a reverse sweep sees them first.
    for (size_t n = nodes.size(); n-- > 0;) {
        const auto& node = nodes[n];
        int16_t highest = INT16_MIN;
        if (node.Count > 0) {
            // A leaf takes the highest alpha of its items, and an inner node that of its two
            // adjacent children: leaves with 100 and 20 give their parent 100.
            for (uint32_t k = node.First; k < node.First + node.Count; ++k)
                highest = std::max(highest, alphas[order[k]]);
        } else {
            highest = std::max(searchNodeAlpha[node.First], searchNodeAlpha[node.First + 1]);
        }
        searchNodeAlpha[n] = highest;
    }
    // Tree items now name entries.
    searchValid = true;
}

std::optional<ShadingEntities::FindInfo> ShadingEntities::Find(const Math::PointF& point,
    const Math::PointF& vector, float zNear, const CutPlanes* cutPlanes,
    const std::vector<uint32_t>* targetEntityIDs, bool hideMode, bool nearestOnly) const
{
    std::unordered_set<uint32_t> targets;
    if (targetEntityIDs)
        targets.insert(targetEntityIDs->begin(), targetEntityIDs->end());

    HitTestInfo info;
    // The best hit so far, with where it was found.
    struct Best
    {
        bool found = false;
        size_t slot = 0;
        ShadingEntity* entity = nullptr;
        HitTestInfo info;
    } best;

    // Both search paths rank candidates here, so they share the same filters and tie rules. The
    // cheap checks come first and the full hit test last.
    auto consider = [&](size_t slot) {
        ShadingEntity* entity = entries[slot].entity;
        if (!entity || entity->Hide)
            return;
        if (targetEntityIDs && !targets.contains(entity->ID))
            return;
        if (entity->Opacity == 0 || (hideMode && entity->Opacity < 100))
            return;
        if (!entity->SimpleHitTest(point, vector, zNear))
            return;
        entity->HitTest(point, vector, zNear, cutPlanes, false, info);
        if (!info.NearHit)
            return;
        // Levelling alpha leaves distance to decide: a hit with alpha 40 at 2 then beats one with
        // alpha 100 at 9, which would otherwise win.
        if (nearestOnly)
            info.Alpha = 0;
        // Store order breaks exact ties, whatever order the entities were reached in.
        const bool better = !best.found || info.Alpha > best.info.Alpha
            || (info.Alpha == best.info.Alpha
                && (info.NearDist < best.info.NearDist
                    || (info.NearDist == best.info.NearDist && slot < best.slot)));
        if (better)
            best = {true, slot, entity, info};
    };

    // The threshold counts live entities, not slots, so a store with many emptied slots may still
    // be scanned.
    if (!accelerate || index.size() < SearchTreeMinimum) {
        for (size_t slot = 0; slot < entries.size(); ++slot)
            consider(slot);
    } else {
        if (!SearchCurrent())
            BuildSearch();
        // These have no box to test and are tried first; a hit among them already lets the tree
        // walk skip nodes.
        for (size_t slot : searchUnbounded)
            consider(slot);
        // A box can only hold hits at or beyond its entry; skip it when such a hit cannot win.
        auto open = [&](int16_t alpha, float entry, float exit) {
            if (exit < zNear)
                return false;
            if (!best.found)
                return true;
            if (nearestOnly)
                return entry <= best.info.NearDist;
            // With a best hit of alpha 60 at 10, a node of alpha 100 entered at 50 is opened,
            // while one of alpha 60 entered at 12 is skipped. An entry at exactly 10 is still
            // opened, because an equal hit in an earlier slot would win.
            return alpha > best.info.Alpha || (alpha == best.info.Alpha && entry <= best.info.NearDist);
        };
        const Ray3 ray(point, vector);
        searchTree.Traverse(
            ray,
            [&](uint32_t node, float entry, float exit) { return open(searchNodeAlpha[node], entry, exit); },
            [&](uint32_t item, float entry, float exit) {
                const size_t slot = searchSlots[item];
                ShadingEntity* entity = entries[slot].entity;
                if (!entity)
                    return;
                if (entity->MaxHitAlpha() > searchNodeAlpha[0])
                    searchValid = false; // changed in place; the next search rebuilds
                // Uses the entity's own current alpha instead of the node's maximum, so an item in
                // an opened leaf can still be passed over.
                if (open(entity->MaxHitAlpha(), entry, exit))
                    consider(slot);
            });
    }

    if (!best.found)
        return std::nullopt;
    FindInfo result;
    const HitTestInfo& hit = best.info;
    result.ShadingEntity = best.entity;
    result.NearDist = hit.NearDist;
    // FarDist falls back to NearDist without a farther hit: near 4 and far 9 give 9, near 4 alone
    // gives 4.
    result.FarDist = hit.FarHit && hit.NearDist < hit.FarDist ? hit.FarDist : hit.NearDist;
    result.NearNormal = hit.NearNormal;
    // Coplanar triangles are gathered for the winner only, not for the candidates it beat.
    result.NearFaces = best.entity->GetSamePlaneTriangle(hit.NearItemIndex, hit.NearTriangleIndex);
    result.MeasurePointInfo = hit.MeasurePointInfo;
    return result;
}

std::optional<ShadingEntities::FindInfo> ShadingEntities::Find(const Math::PointF& point,
    const Math::PointF& vector, float zNear, const CutPlanes* cutPlanes,
    const std::vector<uint32_t>* targetEntityIDs) const
{
    using AlphaModes = Application::ShadingSettings::AlphaModes;
    const AlphaModes mode = Host::Current().ShadingSettings().AlphaMode();
    return Find(point, vector, zNear, cutPlanes, targetEntityIDs, mode == AlphaModes::Hide,
        mode == AlphaModes::Solid);
}

Math::RangeF ShadingEntities::GetRange() const
{
    Math::RangeF range;
    // Hidden entities count too, as nothing is filtered here.
    ForEach([&](size_t, ShadingEntity* entity) { range.Update(entity->GetRange()); });
    return range;
}

std::unique_ptr<ShadingEntitiesBuffer> ShadingEntities::CreateShadingEntitiesBuffer(
    IShadingPanel* panel) const
{
    if (!panel)
        return nullptr;
    auto list = std::make_unique<ShadingEntitiesBuffer>();
    list->HighlightEntities = CreateReference();
    std::unordered_map<BatchKey, ShadingEntityBuffer*, BatchKeyHash> batches;
    ForEach([&](size_t, ShadingEntity* entity) {
        // Perforated entities get no batch here and, returning this early, are not listed as
        // highlighted either.
        if (entity->Hide || entity->HasDrillItem())
            return;
        const BatchKey key = batchKeyOf(*entity);
        ShadingEntityBuffer*& batch = batches[key];
        if (!batch) {
            std::unique_ptr<ShadingEntityBuffer> created = panel->CreateShadingEntityBuffer();
            if (!created) {
                // Removes the null entry that operator[] inserted. This entity is left out, and
                // the next one with the same key tries again.
                batches.erase(key);
                return;
            }
            created->LayerID = entity->LayerID;
            created->DefaultColor = entity->DefaultColor;
            created->Opacity = entity->Opacity;
            created->MaterialType = entity->MaterialType;
            created->EnabledLineBrightness = entity->EnabledLineBrightness;
            // The first entity's flag stands for the whole batch. UpdateCutPlaneFlag sets flags by
            // layer, and the layer is part of the key, so entities batched after it agree.
            created->CutPlaneFlag = entity->CutPlaneFlag;
            batch = created.get();
            list->Add(std::move(created));
        }
        batch->SetupBuffer(*entity);
        if (entity->Highlight())
            list->HighlightEntities->Add(*entity);
    });
    // Runs once, after all entities have been added to their batches.
    list->CreateBuffer();
    return list;
}

void ShadingEntities::UpdateCutPlaneFlag(uint32_t externalID, const CutPlanes& cutPlanes)
{
    ForEach([&](size_t, ShadingEntity* entity) {
        // Changes the entities only; batches built earlier keep the flag they copied.
        entity->CutPlaneFlag = cutPlanes.GetCutPlaneFlag(externalID, entity->LayerID);
    });
}

} // namespace Tarnic::Shading

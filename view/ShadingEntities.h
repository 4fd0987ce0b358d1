#pragma once

#include "host/Math.h"
#include "view/BoundsTree.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Tarnic::Shading {

class CutPlanes;
class IShadingPanel;
class ShadingEntitiesBuffer;
class ShadingEntity;
class ShadingMeasurePointInfo;

// The entities of one drawing keyed by ID, in insertion order, with the perforated
// (HasDrillItem) and textured (HasTextureItem) ones listed apart.
//
// An owning store disposes an entity when it is replaced, removed or cleared. A store in
// reference mode only lists entities owned by another store; when it was filled from one
// (ReferenceOf), that store withdraws each entity from it before disposing the entity.
class ShadingEntities
{
public:
    struct FindInfo
    {
        Tarnic::Shading::ShadingEntity* ShadingEntity = nullptr;
        float NearDist = 0;
        float FarDist = 0;
        Math::PointF NearNormal;
        // Triangles coplanar with the hit one, three points each.
        Math::PointFArray NearFaces;
        std::shared_ptr<ShadingMeasurePointInfo> MeasurePointInfo;
    };

    explicit ShadingEntities(bool isReferenceMode = false);
    ~ShadingEntities();
    ShadingEntities(const ShadingEntities&) = delete;
    ShadingEntities& operator=(const ShadingEntities&) = delete;

    bool IsReferenceMode() const { return isReferenceMode; }

    int Count() const { return int(index.size()); }
    std::vector<uint32_t> Keys() const;
    std::vector<ShadingEntity*> Values() const;
    ShadingEntity* Item(uint32_t id) const;
    bool Contains(uint32_t id) const { return index.contains(id); }
    int PerforatedCount() const { return int(perforated.size()); }
    const std::vector<ShadingEntity*>& PerforatedValues() const { return perforated; }
    int TextureCount() const { return int(textured.size()); }
    const std::vector<ShadingEntity*>& TextureValues() const { return textured; }

    // Owning store: takes the entity over, replacing (and disposing) one with the same ID.
    // False, disposing nothing it holds, on a reference-mode store or a null entity.
    bool Add(std::unique_ptr<ShadingEntity> entity);
    // Reference-mode store: lists an entity owned elsewhere. False on an owning store.
    bool Add(ShadingEntity& entity);
    void Remove(uint32_t id);
    void Clear();

    // A new reference-mode store whose entities this store withdraws before disposing them.
    std::unique_ptr<ShadingEntities> CreateReference() const;

    // The entity a ray from the eye meets first (highest Alpha, then strictly nearest, then the
    // first in store order); nothing when none is hit. targetEntityIDs, when given, limits the
    // search to those IDs (an empty list finds nothing). In hide mode only opaque entities count.
    // With nearestOnly (everything drawn solid) Alpha does not rank: the nearest hit wins.
    std::optional<FindInfo> Find(const Math::PointF& point, const Math::PointF& vector, float zNear,
        const CutPlanes* cutPlanes, const std::vector<uint32_t>* targetEntityIDs, bool hideMode,
        bool nearestOnly = false) const;
    // Hide and solid mode from the host setting AlphaMode.
    std::optional<FindInfo> Find(const Math::PointF& point, const Math::PointF& vector, float zNear,
        const CutPlanes* cutPlanes, const std::vector<uint32_t>* targetEntityIDs) const;

    // Union of the entities' enabled ranges; disabled when there are none.
    Math::RangeF GetRange() const;
    // Batches of the entities that draw alike (null without a panel).
    std::unique_ptr<ShadingEntitiesBuffer> CreateShadingEntitiesBuffer(IShadingPanel* panel) const;
    void UpdateCutPlaneFlag(uint32_t externalID, const CutPlanes& cutPlanes);

    // The ray search skips whole entities by their bounds, kept from the last search. Geometry
    // changes of the store's entities are counted and noticed by the next search (a reference
    // store reads its owner's count); an opacity raised in place is caught when the entity is
    // next reached. This forces a rebuild for entities that change otherwise.
    void InvalidateSearch() { searchValid = false; }
    // Switches the bound-skipping search off (linear visit), to measure what it gains.
    void SetSearchAcceleration(bool enabled) { accelerate = enabled; }

private:
    struct Slot
    {
        ShadingEntity* entity = nullptr;
        std::unique_ptr<ShadingEntity> owned;
    };

    void Insert(ShadingEntity* entity, std::unique_ptr<ShadingEntity> owned);
    void Dispose(size_t slot);
    void Withdraw(const ShadingEntity* entity);
    void Compact();
    template <class Visit> void ForEach(Visit&& visit) const;
    void BuildSearch() const;
    // Whether the kept bounds still describe every entity.
    bool SearchCurrent() const;
    uint64_t GeometryChanges() const;

    bool isReferenceMode;
    std::vector<Slot> entries; // insertion order; null entity = removed
    size_t removedSlots = 0;
    std::unordered_map<uint32_t, size_t> index;
    std::vector<ShadingEntity*> perforated;
    std::vector<ShadingEntity*> textured;

    // Reference stores filled from this one, and the owner this one references.
    mutable std::vector<ShadingEntities*> references;
    mutable const ShadingEntities* owner = nullptr;

    bool accelerate = true;
    mutable bool searchValid = false;
    mutable BoundsTree searchTree;
    mutable std::vector<size_t> searchSlots; // tree item -> slot
    mutable std::vector<size_t> searchUnbounded; // slots of entities without a range
    mutable std::vector<int16_t> searchNodeAlpha; // highest Alpha any entity under a node may give
    // Advanced by every geometry change of an owned entity; the search was built at searchBuiltAt.
    uint64_t geometryChanges = 0;
    mutable uint64_t searchBuiltAt = 0;
};

} // namespace Tarnic::Shading

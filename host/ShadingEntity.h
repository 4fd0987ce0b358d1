#pragma once

#include "host/Math.h"
#include "host/ShadingMaterialTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tarnic::Drawing {
class Entity;
}

namespace Tarnic::Shading {

class CutPlanes;
class IShadingPanel;
class ShadingFaceItem;
class ShadingItem;
class ShadingLineItem;
class ShadingTextItem;
class ShadingTextureItem;
struct BillboardPlane;
struct HitTestInfo;

// The renderer's object for one drawing entity: geometry items plus how to draw them. The
// renderer component subclasses it; the module fills and queries it through this base.
class ShadingEntity
{
public:
    virtual ~ShadingEntity() = default;

    // The host entity it shows; may be null. Not owned.
    Drawing::Entity* Entity = nullptr;
    uint32_t ID = 0;
    uint32_t LayerID = 0;
    uint32_t DefaultColor = 0;
    bool Hide = false;
    int16_t Opacity = 100;
    int32_t CutPlaneFlag = 0;
    ShadingMaterialTypes MaterialType{};
    bool EnabledLineBrightness = false;

    // True when the host entity is drawn in its fixed colour.
    bool Highlight() const;

    virtual IShadingPanel* ShadingPanel() const = 0;
    virtual bool HasItem() const = 0;
    virtual bool HasTextureItem() const = 0;
    virtual bool HasDrillItem() const = 0;

    // The entity takes the items over.
    virtual void Add(std::unique_ptr<ShadingTextureItem> item) = 0;
    virtual void Add(std::unique_ptr<ShadingTextItem> item) = 0;
    virtual void Add(std::unique_ptr<ShadingFaceItem> item) = 0;
    virtual void Add(std::unique_ptr<ShadingLineItem> item) = 0;
    virtual void Add(std::unique_ptr<ShadingItem> item) = 0;
    // Items drawn turned towards the viewer about the anchor point, in the given local frames.
    virtual void AddBillboard(std::unique_ptr<ShadingTextItem> item, const Math::Point& point,
        const std::vector<BillboardPlane>& planes)
        = 0;
    virtual void AddBillboard(std::unique_ptr<ShadingFaceItem> item, const Math::Point& point,
        const std::vector<BillboardPlane>& planes)
        = 0;
    virtual void AddBillboard(std::unique_ptr<ShadingLineItem> item, const Math::Point& point,
        const std::vector<BillboardPlane>& planes)
        = 0;
    virtual void AddBillboard(std::unique_ptr<ShadingTextItem> item, const Math::Point& point) = 0;
    virtual void AddBillboard(std::unique_ptr<ShadingFaceItem> item, const Math::Point& point) = 0;
    virtual void AddBillboard(std::unique_ptr<ShadingLineItem> item, const Math::Point& point) = 0;
    // A hole (the item's solid) cut out of the entity, centred at centerPoint.
    virtual void AddDrill(std::unique_ptr<ShadingItem> item, const Math::Point& centerPoint) = 0;

    // Cheap pre-test: false only when the ray surely misses the entity beyond zNear.
    virtual bool SimpleHitTest(const Math::PointF& point, const Math::PointF& vector, float zNear) const = 0;
    // Exact ray test against the triangles; a hit on a part cut away by cutPlanes is no hit. With
    // gap, hits at the very start of the ray (the surface it starts on) are ignored. Writes every
    // field of info.
    virtual void HitTest(const Math::PointF& point, const Math::PointF& vector, float zNear,
        const CutPlanes* cutPlanes, bool gap, HitTestInfo& info) const = 0;
    // Triangles (three points each) of that item coplanar with the given triangle, itself included.
    virtual Math::PointFArray GetSamePlaneTriangle(int itemIndex, int triangleIndex) const = 0;
    virtual Math::PointFArray GetPoints() const = 0;
    virtual Math::RangeF GetRange() const = 0;
    virtual Math::Box GetBoundingBox(const Math::Point& normal, const Math::Point& vector) const = 0;
    // The solid meshes of the entity (items of lit solids).
    virtual std::vector<const ShadingItem*> GetVizitMeshs() const = 0;
    // Whether the entity is drawn with its drilled holes open for an eye at position looking
    // along vector: some hole lies ahead within distance (the document's hole distance).
    // basePoint moves the entity's coordinates into the document's.
    virtual bool IsRenderPerforated(const Math::PointF& basePoint, const Math::PointF& position,
        const Math::PointF& vector, float distance) const = 0;

    // The highest HitTestInfo::Alpha a hit on this entity can carry. The store's search skips
    // entities by bounds only against hits that such an entity could not beat.
    virtual int16_t MaxHitAlpha() const { return INT16_MAX; }

    // Counts changes of the entity's geometry. The store that owns the entity hands it a counter
    // of its own (null when none), which every change advances as well, so that the store's
    // search bounds follow without any caller telling it.
    uint32_t GeometryRevision() const { return geometryRevision; }
    void SetGeometryChangeCounter(uint64_t* counter) { changeCounter = counter; }

protected:
    void GeometryChanged()
    {
        ++geometryRevision;
        if (changeCounter)
            ++*changeCounter;
    }

private:
    uint32_t geometryRevision = 0;
    uint64_t* changeCounter = nullptr;
};

} // namespace Tarnic::Shading

/*
 * Stands in for the renderer in document and hit tests. A FakeEntity answers ray tests from fields
 * the test sets, a FakeBuffer notes which entities were put into it, and a FakePanel hands out
 * such buffers. No geometry is stored or intersected, so a test controls distances and opacity
 * directly, and it has to keep the range consistent with them when bounds matter.
 */
#pragma once

#include "host/IShadingPanel.h"
#include "host/ShadingEntity.h"
#include "host/ShadingEntityBuffer.h"
#include "view/HitTestInfo.h"

#include <memory>
#include <vector>

// Test doubles of the renderer side: an entity whose ray test answers what the test sets,
// and a batch that records what it was given.
namespace Tarnic::Shading::Testing {

// Collects the IDs of destroyed entities in order of destruction, so a test can see when a store
// lets go of them. It must outlive the entities that point to it.
struct Disposals
{
    std::vector<uint32_t> ids;
};

class FakeEntity final : public ShadingEntity
{
public:
    FakeEntity(uint32_t id, Disposals* disposals = nullptr)
        : disposals(disposals)
    {
        // ID belongs to the base class, so it cannot be set in the initialiser list.
        ID = id;
    }
    ~FakeEntity() override
    {
        if (disposals)
            disposals->ids.push_back(ID);
    }

    // The hit this entity reports; none when hit is false.
    bool hit = false;
    int16_t alpha = 100;
    float nearDist = 0;
    float farDist = 0;
    bool drill = false;
    bool texture = false;
    Math::RangeF range;
    // Counts calls, so a test can tell that an entity was skipped without being tested. It is
    // mutable because HitTest is const.
    mutable int hitTests = 0;

    IShadingPanel* ShadingPanel() const override { return nullptr; }
    bool HasItem() const override { return true; }
    bool HasTextureItem() const override { return texture; }
    bool HasDrillItem() const override { return drill; }
    // This and the following Add functions take ownership and drop the item on return, so HasItem
    // and the other queries do not depend on what was added.
    void Add(std::unique_ptr<ShadingTextureItem>) override { }
    void Add(std::unique_ptr<ShadingTextItem>) override { }
    void Add(std::unique_ptr<ShadingFaceItem>) override { }
    void Add(std::unique_ptr<ShadingLineItem>) override { }
    void Add(std::unique_ptr<ShadingItem>) override { }
    void AddBillboard(
        std::unique_ptr<ShadingTextItem>, const Math::Point&, const std::vector<BillboardPlane>&) override
    { }
    void AddBillboard(
        std::unique_ptr<ShadingFaceItem>, const Math::Point&, const std::vector<BillboardPlane>&) override
    { }
    void AddBillboard(
        std::unique_ptr<ShadingLineItem>, const Math::Point&, const std::vector<BillboardPlane>&) override
    { }
    void AddBillboard(std::unique_ptr<ShadingTextItem>, const Math::Point&) override { }
    void AddBillboard(std::unique_ptr<ShadingFaceItem>, const Math::Point&) override { }
    void AddBillboard(std::unique_ptr<ShadingLineItem>, const Math::Point&) override { }
    void AddDrill(std::unique_ptr<ShadingItem>, const Math::Point&) override { }
    // The quick test lets everything through, so the outcome rests on HitTest below.
    bool SimpleHitTest(const Math::PointF&, const Math::PointF&, float) const override { return true; }
    void HitTest(const Math::PointF&, const Math::PointF&, float, const CutPlanes*, bool,
        HitTestInfo& info) const override
    {
        ++hitTests;
        // Clears whatever the caller's info held from an earlier entity before filling it in. The
        // ray itself is ignored.
        info = HitTestInfo();
        info.NearHit = hit;
        // A far hit needs a positive far distance, so an entity with hit set and farDist left at 0
        // reports a near hit only.
        info.FarHit = hit && farDist > 0;
        info.Alpha = alpha;
        info.NearDist = nearDist;
        info.FarDist = farDist;
        info.NearNormal = Math::PointF(0, 0, 1);
        info.NearItemIndex = 0;
        // The triangle index carries the entity's ID, so a result can be traced to the entity that
        // supplied it.
        info.NearTriangleIndex = int32_t(ID);
    }
    Math::PointFArray GetSamePlaneTriangle(int, int triangleIndex) const override
    {
        // Returns the index it was given as an X coordinate. Passing on the index from a hit on
        // entity 7 gives (7,0,0).
        return {Math::PointF(float(triangleIndex), 0, 0)};
    }
    Math::PointFArray GetPoints() const override { return {}; }
    Math::RangeF GetRange() const override { return range; }
    Math::Box GetBoundingBox(const Math::Point&, const Math::Point&) const override { return {}; }
    std::vector<const ShadingItem*> GetVizitMeshs() const override { return {}; }
    bool IsRenderPerforated(
        const Math::PointF&, const Math::PointF&, const Math::PointF&, float) const override
    {
        return false;
    }
    int16_t MaxHitAlpha() const override { return alpha; }

    // Moves the hit and the bounds along +X, as a geometry change does.
    void MoveTo(float distance)
    {
        // MoveTo(20) sets the hit to 20..30 and the box to x 20..30. GeometryChanged comes last so
        // that anything reacting to it reads the new values. The hit flag is left as it was.
        nearDist = distance;
        farDist = distance + 10;
        range = Math::RangeF(Math::PointF(distance, -1, -1), Math::PointF(distance + 10, 1, 1));
        GeometryChanged();
    }

private:
    Disposals* disposals;
};

// Keeps the IDs in the order they were set up and counts how often the buffer was created, without
// touching graphics resources.
class FakeBuffer final : public ShadingEntityBuffer
{
public:
    std::vector<uint32_t> entityIDs;
    int created = 0;
    void SetupBuffer(const ShadingEntity& entity) override { entityIDs.push_back(entity.ID); }
    void CreateBuffer() override { ++created; }
};

// Supplies batches only. CreateShadingEntity returns null, so this panel does not suit code that
// needs new entities from it.
class FakePanel final : public IShadingPanel
{
public:
    Tarnic::Shading::ShadingDocument* ShadingDocument() const override { return nullptr; }
    QSize ClientSize() const override { return {640, 480}; }
    QWidget* RenderWidget() const override { return nullptr; }
    std::unique_ptr<ShadingEntity> CreateShadingEntity() override { return nullptr; }
    std::unique_ptr<ShadingEntityBuffer> CreateShadingEntityBuffer() override
    {
        return std::make_unique<FakeBuffer>();
    }
};

// Builds an entity that reports a hit 10 deep: nearDist 20 gives a far distance of 30 and a box
// from x = 20 to 30, with y and z from -1 to 1. Passing disposals records its destruction.
inline std::unique_ptr<FakeEntity> MakeHit(
    uint32_t id, int16_t alpha, float nearDist, Disposals* disposals = nullptr)
{
    auto entity = std::make_unique<FakeEntity>(id, disposals);
    entity->hit = true;
    entity->alpha = alpha;
    entity->nearDist = nearDist;
    entity->farDist = nearDist + 10;
    // A box along +X from the eye at the hit distance, so the bounds-skipping search sees it.
    entity->range = Math::RangeF(Math::PointF(nearDist, -1, -1), Math::PointF(nearDist + 10, 1, 1));
    return entity;
}

} // namespace Tarnic::Shading::Testing

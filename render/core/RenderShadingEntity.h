#pragma once

#include "host/ShadingEntity.h"
#include "view/BoundsTree.h"
#include "view/geometry/BillboardPlane.h"

#include <memory>
#include <vector>

namespace Tarnic::Shading::Render {

// The renderer's entity: owns its items, knows its extent and answers ray tests.
//
// Picking looks at the triangles of solid, face and texture items (the "meshes", numbered in
// that order for NearItemIndex). Lines, texts and billboards, which turn with the viewer, are
// drawn but not picked. Above a few dozen triangles a bounding volume hierarchy, built at the
// first test after a change, keeps a test logarithmic in the triangle count.
class RenderShadingEntity final : public ShadingEntity
{
public:
    struct Billboard
    {
        std::unique_ptr<ShadingTextItem> Text;
        std::unique_ptr<ShadingFaceItem> Face;
        std::unique_ptr<ShadingLineItem> Line;
        Math::Point Point;
        std::vector<BillboardPlane> Planes;
    };
    struct Drill
    {
        std::unique_ptr<ShadingItem> Item;
        Math::Point CenterPoint;
    };

    explicit RenderShadingEntity(IShadingPanel* panel = nullptr);
    ~RenderShadingEntity() override;

    // Hits nearer than this to the ray's start are ignored when a test asks for a gap (mm): a
    // measuring ray starts on a surface, and float coordinates of a building-sized model put
    // that surface a few hundredths of a millimetre either side of the start.
    static constexpr float GapDistance = 1.0f;
    // Process-wide switch of the per-entity hierarchy, for measuring what it gains.
    static void SetAcceleration(bool enabled);

    IShadingPanel* ShadingPanel() const override { return panel; }
    bool HasItem() const override;
    bool HasTextureItem() const override { return !textureItems.empty(); }
    bool HasDrillItem() const override { return !drills.empty(); }

    void Add(std::unique_ptr<ShadingTextureItem> item) override;
    void Add(std::unique_ptr<ShadingTextItem> item) override;
    void Add(std::unique_ptr<ShadingFaceItem> item) override;
    void Add(std::unique_ptr<ShadingLineItem> item) override;
    void Add(std::unique_ptr<ShadingItem> item) override;
    void AddBillboard(std::unique_ptr<ShadingTextItem> item, const Math::Point& point,
        const std::vector<BillboardPlane>& planes) override;
    void AddBillboard(std::unique_ptr<ShadingFaceItem> item, const Math::Point& point,
        const std::vector<BillboardPlane>& planes) override;
    void AddBillboard(std::unique_ptr<ShadingLineItem> item, const Math::Point& point,
        const std::vector<BillboardPlane>& planes) override;
    void AddBillboard(std::unique_ptr<ShadingTextItem> item, const Math::Point& point) override;
    void AddBillboard(std::unique_ptr<ShadingFaceItem> item, const Math::Point& point) override;
    void AddBillboard(std::unique_ptr<ShadingLineItem> item, const Math::Point& point) override;
    void AddDrill(std::unique_ptr<ShadingItem> item, const Math::Point& centerPoint) override;

    bool SimpleHitTest(const Math::PointF& point, const Math::PointF& vector, float zNear) const override;
    void HitTest(const Math::PointF& point, const Math::PointF& vector, float zNear,
        const CutPlanes* cutPlanes, bool gap, HitTestInfo& info) const override;
    Math::PointFArray GetSamePlaneTriangle(int itemIndex, int triangleIndex) const override;
    Math::PointFArray GetPoints() const override;
    Math::RangeF GetRange() const override;
    Math::Box GetBoundingBox(const Math::Point& normal, const Math::Point& vector) const override;
    std::vector<const ShadingItem*> GetVizitMeshs() const override;
    bool IsRenderPerforated(const Math::PointF& basePoint, const Math::PointF& position,
        const Math::PointF& vector, float distance) const override;
    int16_t MaxHitAlpha() const override { return Opacity; }

    const std::vector<std::unique_ptr<ShadingItem>>& ShadingItems() const { return shadingItems; }
    const std::vector<std::unique_ptr<ShadingFaceItem>>& FaceItems() const { return faceItems; }
    const std::vector<std::unique_ptr<ShadingLineItem>>& LineItems() const { return lineItems; }
    const std::vector<std::unique_ptr<ShadingTextureItem>>& TextureItems() const { return textureItems; }
    const std::vector<std::unique_ptr<ShadingTextItem>>& TextItems() const { return textItems; }
    const std::vector<Billboard>& Billboards() const { return billboards; }
    const std::vector<Drill>& Drills() const { return drills; }
    int TriangleCount() const;

private:
    // One pickable triangle: which mesh, which triangle of it, and its corners.
    struct Triangle
    {
        int32_t Mesh;
        int32_t Index;
        Math::PointF A, B, C;
    };

    void Changed();
    void PrepareTriangles() const;
    void PrepareRange() const;
    // Calls visit(triangle) for each triangle of mesh m.
    template <class Visit> void ForEachMeshTriangle(int mesh, Visit&& visit) const;
    int MeshCount() const;

    IShadingPanel* panel;
    std::vector<std::unique_ptr<ShadingItem>> shadingItems;
    std::vector<std::unique_ptr<ShadingFaceItem>> faceItems;
    std::vector<std::unique_ptr<ShadingLineItem>> lineItems;
    std::vector<std::unique_ptr<ShadingTextureItem>> textureItems;
    std::vector<std::unique_ptr<ShadingTextItem>> textItems;
    std::vector<Billboard> billboards;
    std::vector<Drill> drills;

    mutable bool rangeValid = false;
    mutable Math::RangeF range;
    mutable Bounds3 bounds;
    mutable bool trianglesValid = false;
    mutable std::vector<Triangle> triangles;
    mutable BoundsTree tree;
};

} // namespace Tarnic::Shading::Render

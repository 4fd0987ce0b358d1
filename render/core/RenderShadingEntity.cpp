/*
 * Holds the geometry of one entity and answers ray hits, ranges and same-plane queries on it.
 * Items are added through the Add methods, and each addition drops the cached range, triangle list
 * and tree, which the next query that needs them builds again. Shading, face and texture items
 * share one running mesh number; hit results report it, and GetSamePlaneTriangle takes it back
 * together with the triangle number. Lines, texts, billboards and drills are kept too but take no
 * part in hit tests.
 */
#include "render/core/RenderShadingEntity.h"

#include "measure/CutPlanes.h"
#include "view/HitTestInfo.h"
#include "view/geometry/ShadingFaceItem.h"
#include "view/geometry/ShadingItem.h"
#include "view/geometry/ShadingLineItem.h"
#include "view/geometry/ShadingTextItem.h"
#include "view/geometry/ShadingTextureItem.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace Tarnic::Shading::Render {

namespace {

// One switch for all entities; it is read at each hit test, so a change applies from the next one.
std::atomic<bool> accelerationEnabled{true};

// Below this a plain loop over the triangles beats building and walking a tree.
constexpr size_t TreeMinimumTriangles = 32;

// Ray against triangle from either side (Moller-Trumbore); t along the ray, or false.
bool intersect(const Math::PointF& origin, const Math::PointF& direction, const Math::PointF& a,
    const Math::PointF& b, const Math::PointF& c, float& t)
{
    const Math::PointF e1 = b - a;
    const Math::PointF e2 = c - a;
    const Math::PointF p = direction.Cross(e2);
    const float det = e1.Dot(p);
    // A determinant near zero means the ray runs parallel to the triangle or the triangle has no
    // area, and dividing by it would be useless. Taking the absolute value lets both sides count.
    if (std::fabs(det) < 1e-12f)
        return false;
    const float inv = 1.0f / det;
    const Math::PointF s = origin - a;
    const float u = s.Dot(p) * inv;
    if (u < 0.0f || u > 1.0f)
        return false;
    const Math::PointF q = s.Cross(e1);
    const float v = direction.Dot(q) * inv;
    // u and v are the weights of corners b and c, and the rest belongs to a. With u = 0.7 and v =
    // 0.5 the sum is 1.2, so the point lies beyond the edge from b to c.
    if (v < 0.0f || u + v > 1.0f)
        return false;
    t = e2.Dot(q) * inv;
    // The distance may be negative for a triangle behind the origin; HitTest sorts those out by
    // the near distance.
    return std::isfinite(t);
}

template <class Vertex, class Visit>
void forEachTriangle(
    const std::vector<Vertex>& vertices, const std::vector<ItemIndex>& indices, Visit&& visit)
{
    // Indices that do not fill a triple are left out: eight of them give two triangles.
    const size_t count = indices.size() / 3;
    for (size_t k = 0; k < count; ++k) {
        const size_t i0 = size_t(indices[k * 3]), i1 = size_t(indices[k * 3 + 1]),
                     i2 = size_t(indices[k * 3 + 2]);
        // A triple that points past the vertices is skipped, but k still counts it, so triangle
        // numbers remain positions in the index list.
        if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size())
            continue;
        visit(int32_t(k), vertices[i0].Position(), vertices[i1].Position(), vertices[i2].Position());
    }
}

template <class Vertex> void addPositions(Math::PointFArray& to, const std::vector<Vertex>& vertices)
{
    for (const Vertex& v : vertices)
        to.push_back(v.Position());
}

} // namespace

RenderShadingEntity::RenderShadingEntity(IShadingPanel* panel)
    : panel(panel)
{ }

RenderShadingEntity::~RenderShadingEntity() = default;

void RenderShadingEntity::SetAcceleration(bool enabled)
{
    accelerationEnabled = enabled;
}

bool RenderShadingEntity::HasItem() const
{
    return !shadingItems.empty() || !faceItems.empty() || !lineItems.empty() || !textureItems.empty()
        || !textItems.empty() || !billboards.empty() || !drills.empty();
}

// The tree refers to triangles by their position in the list, so the two have to be dropped
// together.
void RenderShadingEntity::Changed()
{
    GeometryChanged();
    rangeValid = false;
    trianglesValid = false;
    triangles.clear();
    tree.Clear();
}

void RenderShadingEntity::Add(std::unique_ptr<ShadingTextureItem> item)
{
    // A null item adds nothing, though the caches are dropped all the same.
    if (item)
        textureItems.push_back(std::move(item));
    Changed();
}

void RenderShadingEntity::Add(std::unique_ptr<ShadingTextItem> item)
{
    if (item)
        textItems.push_back(std::move(item));
    Changed();
}

void RenderShadingEntity::Add(std::unique_ptr<ShadingFaceItem> item)
{
    if (item)
        faceItems.push_back(std::move(item));
    Changed();
}

void RenderShadingEntity::Add(std::unique_ptr<ShadingLineItem> item)
{
    if (item)
        lineItems.push_back(std::move(item));
    Changed();
}

void RenderShadingEntity::Add(std::unique_ptr<ShadingItem> item)
{
    if (item)
        shadingItems.push_back(std::move(item));
    Changed();
}

void RenderShadingEntity::AddBillboard(std::unique_ptr<ShadingTextItem> item, const Math::Point& point,
    const std::vector<BillboardPlane>& planes)
{
    // Exactly one of the three item pointers is set in a billboard; the overloads differ only in
    // which one.
    if (item)
        billboards.push_back({std::move(item), nullptr, nullptr, point, planes});
    Changed();
}

void RenderShadingEntity::AddBillboard(std::unique_ptr<ShadingFaceItem> item, const Math::Point& point,
    const std::vector<BillboardPlane>& planes)
{
    if (item)
        billboards.push_back({nullptr, std::move(item), nullptr, point, planes});
    Changed();
}

void RenderShadingEntity::AddBillboard(std::unique_ptr<ShadingLineItem> item, const Math::Point& point,
    const std::vector<BillboardPlane>& planes)
{
    if (item)
        billboards.push_back({nullptr, nullptr, std::move(item), point, planes});
    Changed();
}

void RenderShadingEntity::AddBillboard(std::unique_ptr<ShadingTextItem> item, const Math::Point& point)
{
    AddBillboard(std::move(item), point, {});
}

void RenderShadingEntity::AddBillboard(std::unique_ptr<ShadingFaceItem> item, const Math::Point& point)
{
    AddBillboard(std::move(item), point, {});
}

void RenderShadingEntity::AddBillboard(std::unique_ptr<ShadingLineItem> item, const Math::Point& point)
{
    AddBillboard(std::move(item), point, {});
}

void RenderShadingEntity::AddDrill(std::unique_ptr<ShadingItem> item, const Math::Point& centerPoint)
{
    if (item)
        drills.push_back({std::move(item), centerPoint});
    Changed();
}

int RenderShadingEntity::MeshCount() const
{
    // The order of the sum matches the numbering in ForEachMeshTriangle: shading items first, then
    // faces, then textures.
    return int(shadingItems.size() + faceItems.size() + textureItems.size());
}

template <class Visit> void RenderShadingEntity::ForEachMeshTriangle(int mesh, Visit&& visit) const
{
    if (mesh < 0)
        return;
    // With two shading and three face items, mesh 4 becomes 4 - 2 = 2, the third face, and mesh 5
    // is the first texture. A number past the last mesh visits nothing.
    size_t m = size_t(mesh);
    if (m < shadingItems.size()) {
        forEachTriangle(shadingItems[m]->Vertices(), shadingItems[m]->TriangleIndices(), visit);
        return;
    }
    m -= shadingItems.size();
    if (m < faceItems.size()) {
        forEachTriangle(faceItems[m]->Vertices(), faceItems[m]->Indices(), visit);
        return;
    }
    m -= faceItems.size();
    if (m < textureItems.size())
        forEachTriangle(textureItems[m]->Vertices(), textureItems[m]->Indices(), visit);
}

int RenderShadingEntity::TriangleCount() const
{
    PrepareTriangles();
    return int(triangles.size());
}

void RenderShadingEntity::PrepareTriangles() const
{
    if (trianglesValid)
        return;
    triangles.clear();
    for (int mesh = 0; mesh < MeshCount(); ++mesh) {
        ForEachMeshTriangle(
            mesh, [&](int32_t index, const Math::PointF& a, const Math::PointF& b, const Math::PointF& c) {
                triangles.push_back({mesh, index, a, b, c});
            });
    }
    // The tree is not built here but in the first hit test that uses it, so entities that are
    // never hit tested do not pay for it.
    tree.Clear();
    trianglesValid = true;
}

void RenderShadingEntity::PrepareRange() const
{
    if (rangeValid)
        return;
    range = Math::RangeF();
    for (const Math::PointF& p : GetPoints())
        range.Update(p);
    // Without points the bounds stay empty, and SimpleHitTest stops at the range before using
    // them.
    bounds = Bounds3::Empty();
    if (range.Enabled()) {
        bounds.Extend(range.Min());
        bounds.Extend(range.Max());
    }
    rangeValid = true;
}

bool RenderShadingEntity::SimpleHitTest(
    const Math::PointF& point, const Math::PointF& vector, float zNear) const
{
    PrepareRange();
    if (!range.Enabled())
        return false;
    float entry = 0, exit = 0;
    // Only the exit is compared with the near distance, so a box that the eye stands in still
    // counts.
    return Ray3(point, vector).Intersect(bounds, entry, exit) && exit >= zNear;
}

void RenderShadingEntity::HitTest(const Math::PointF& point, const Math::PointF& vector, float zNear,
    const CutPlanes* cutPlanes, bool gap, HitTestInfo& info) const
{
    // The caller's earlier result is wiped first; on a miss only the opacity is filled in.
    info = HitTestInfo();
    info.Alpha = Opacity;

    PrepareTriangles();
    // The same lower limit as in the triangle test below, used to discard whole boxes that end
    // before it.
    const float minimum = gap ? std::max(zNear, GapDistance) : zNear;
    // A flag of 0 means that no cut plane applies to this entity, which saves the check for each
    // hit.
    const bool clip = cutPlanes && CutPlaneFlag != 0;
    float nearDist = std::numeric_limits<float>::infinity();
    float farDist = -std::numeric_limits<float>::infinity();
    const Triangle* nearTriangle = nullptr;

    auto test = [&](const Triangle& triangle) {
        float t = 0;
        if (!intersect(point, vector, triangle.A, triangle.B, triangle.C, t) || t < zNear
            || (gap && t <= GapDistance))
            return;
        if (clip && cutPlanes->IsClipPoint(CutPlaneFlag, point + vector * t))
            return; // that part is cut away
        // Strictly nearer, so of two triangles at the same distance the one tested first is kept.
        if (t < nearDist) {
            nearDist = t;
            nearTriangle = &triangle;
        }
        farDist = std::max(farDist, t);
    };

    if (accelerationEnabled && triangles.size() >= TreeMinimumTriangles) {
        if (tree.IsEmpty()) {
            // One box per triangle in list order, so the item number the tree passes back is the
            // index into triangles.
            std::vector<Bounds3> boxes;
            boxes.reserve(triangles.size());
            for (const Triangle& triangle : triangles) {
                Bounds3 box = Bounds3::Empty();
                box.Extend(triangle.A);
                box.Extend(triangle.B);
                box.Extend(triangle.C);
                boxes.push_back(box);
            }
            tree.Build(boxes);
        }
        // A box matters while it could hold a nearer entry or a farther exit than found so far.
        tree.Traverse(
            Ray3(point, vector),
            [&](uint32_t, float entry, float exit) {
                // With hits at 5 and 9 so far, a box spanning 6 to 8 can change neither and is
                // skipped, while 4 to 6 or 8 to 10 is still visited.
                return exit >= minimum && (entry <= nearDist || exit >= farDist);
            },
            [&](uint32_t item, float, float) { test(triangles[item]); });
    } else {
        for (const Triangle& triangle : triangles)
            test(triangle);
    }

    if (!nearTriangle)
        return;
    info.NearHit = true;
    info.NearDist = nearDist;
    // A single hit leaves both distances equal; then there is no far hit and FarDist repeats the
    // near one.
    info.FarHit = farDist > nearDist;
    info.FarDist = info.FarHit ? farDist : nearDist;
    // The normal follows the winding of the corners and is not turned toward the ray, so a hit
    // from behind reports a normal facing away from the eye.
    info.NearNormal
        = (nearTriangle->B - nearTriangle->A).Cross(nearTriangle->C - nearTriangle->B).Normalize();
    info.NearItemIndex = nearTriangle->Mesh;
    info.NearTriangleIndex = nearTriangle->Index;
    // Shading items come first in the mesh numbering, so the mesh number is directly their index;
    // hits on faces and textures leave this field at its default.
    if (size_t(nearTriangle->Mesh) < shadingItems.size())
        info.MeasurePointInfo = shadingItems[size_t(nearTriangle->Mesh)]->MeasurePointInfo;
}

// Works in two passes over the mesh: the first finds the plane of the given triangle, the second
// collects the triangles lying in it.
Math::PointFArray RenderShadingEntity::GetSamePlaneTriangle(int itemIndex, int triangleIndex) const
{
    Math::PointFArray result;
    Math::PointF normal;
    Math::PointF origin;
    bool found = false;
    ForEachMeshTriangle(
        itemIndex, [&](int32_t index, const Math::PointF& a, const Math::PointF& b, const Math::PointF& c) {
            if (index == triangleIndex) {
                normal = (b - a).Cross(c - b).Normalize();
                origin = a;
                found = true;
            }
        });
    // An unknown number, or a triangle without a usable normal, defines no plane and gives an
    // empty list.
    if (!found || normal.IsZero())
        return result;
    // Coplanar: the same facing and every corner on the plane, within modelling tolerance.
    const float scale = std::max({std::fabs(origin.X), std::fabs(origin.Y), std::fabs(origin.Z), 1.0f});
    // The tolerance grows with the largest coordinate, as float precision gets coarser there: at
    // 10000 it is 0.01 + 0.01 = 0.02.
    const float distanceTolerance = 0.01f + scale * 1e-6f;
    ForEachMeshTriangle(
        itemIndex, [&](int32_t, const Math::PointF& a, const Math::PointF& b, const Math::PointF& c) {
            const Math::PointF n = (b - a).Cross(c - b).Normalize();
            // A cosine of 0.9999 allows a tilt of about 0.8 degrees. Triangles facing the opposite
            // way have a negative product and drop out, so the back of a thin plate is not
            // included.
            if (n.Dot(normal) < 0.9999f)
                return;
            for (const Math::PointF* p : {&a, &b, &c}) {
                if (std::fabs(normal.Dot(*p - origin)) > distanceTolerance)
                    return;
            }
            // Three corners per triangle, with shared ones repeated. Triangles need not touch, so
            // separate faces in the same plane are returned together.
            result.push_back(a);
            result.push_back(b);
            result.push_back(c);
        });
    return result;
}

Math::PointFArray RenderShadingEntity::GetPoints() const
{
    Math::PointFArray points;
    for (const auto& item : shadingItems)
        addPositions(points, item->Vertices());
    for (const auto& item : faceItems)
        addPositions(points, item->Vertices());
    for (const auto& item : lineItems)
        addPositions(points, item->Vertices());
    for (const auto& item : textureItems)
        addPositions(points, item->Vertices());
    // Texts, like the billboards below, count only with their anchor point, so the range does not
    // cover their drawn extent. Drills add no points.
    for (const auto& item : textItems)
        points.push_back(Math::PointF(item->Point));
    for (const Billboard& billboard : billboards)
        points.push_back(Math::PointF(billboard.Point));
    return points;
}

Math::RangeF RenderShadingEntity::GetRange() const
{
    PrepareRange();
    return range;
}

Math::Box RenderShadingEntity::GetBoundingBox(const Math::Point& normal, const Math::Point& vector) const
{
    return Math::Box::FromPoints(GetPoints(), normal, vector);
}

// The pointers are borrowed and stay valid only as long as this entity holds its items.
std::vector<const ShadingItem*> RenderShadingEntity::GetVizitMeshs() const
{
    std::vector<const ShadingItem*> meshes;
    meshes.reserve(shadingItems.size());
    for (const auto& item : shadingItems)
        meshes.push_back(item.get());
    return meshes;
}

bool RenderShadingEntity::IsRenderPerforated(const Math::PointF& basePoint, const Math::PointF& position,
    const Math::PointF& vector, float distance) const
{
    // Holes are drawn open only near the eye (the document's hole distance) and ahead of it;
    // basePoint moves the entity's coordinates into the document's.
    for (const Drill& drill : drills) {
        // The vector from the eye to the hole: center 100, base 1000 and eye 1050 on the X axis
        // give 50, which is within a distance of 60 and ahead when looking along +X. One such hole
        // is enough for the whole entity.
        const Math::PointF offset = Math::PointF(drill.CenterPoint) + basePoint - position;
        if (offset.Length() <= distance && offset.Dot(vector) >= 0)
            return true;
    }
    return false;
}

} // namespace Tarnic::Shading::Render

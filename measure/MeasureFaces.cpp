/*
 * Emits each triangle in both windings and adds the result to an entity as face items of one
 * colour.
 */
#include "measure/MeasureFaces.h"

#include "host/ShadingEntity.h"
#include "view/geometry/ShadingItemSequence.h"

namespace Tarnic::Shading {

void AddBothSidesFaces(ShadingEntity& entity, const Math::PointFArray& triangles, uint32_t color)
{
    Math::PointFArray points;
    points.reserve(triangles.size() / 3 * 6);
    // Leftover points that form no full triangle are ignored. Seven points hold two triangles and
    // come out as twelve points.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        points.insert(points.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
        points.insert(points.end(), {triangles[i + 2], triangles[i + 1], triangles[i]});
    }
    if (points.empty())
        return;
    ShadingFaceItem prototype;
    prototype.Color = color;
    for (ShadingFaceItem& item : SplitFaceTriangles(points, prototype))
        entity.Add(std::make_unique<ShadingFaceItem>(std::move(item)));
}

} // namespace Tarnic::Shading

#include "view/geometry/ShadingItemSequence.h"

namespace Tarnic::Shading {

std::vector<ShadingFaceItem> SplitFaceTriangles(
    std::span<const Math::PointF> trianglePoints, const ShadingFaceItem& prototype)
{
    ShadingItemSequence<ShadingFaceItem> sequence(prototype);
    for (size_t t = 0; t + 2 < trianglePoints.size(); t += 3) {
        sequence.Add([&](ShadingFaceItem& item) {
            const int b = item.VertexCount();
            return item.AddVertex(trianglePoints.subspan(t, 3)) && item.AddTriangle(b, b + 1, b + 2);
        });
    }
    return sequence.Take();
}

} // namespace Tarnic::Shading

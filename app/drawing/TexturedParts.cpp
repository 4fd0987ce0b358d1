/*
 * Builds a lit, textured renderer item from a part, leaving the part unchanged.
 */
#include "app/drawing/TexturedParts.h"

namespace Tarnic::Drawing {

std::unique_ptr<Shading::ShadingTextureItem> TexturedItem(const MeshPart& part, const Math::PointF& offset)
{
    // Texture coordinates pair with positions by index, so unequal counts are refused before the
    // points are shifted and the mesh is added.
    if (!part.Texture || part.Texture->isNull() || part.Triangles.empty()
        || part.TexCoords.size() != part.Positions.size())
        return nullptr;
    std::vector<Math::PointF> points;
    points.reserve(part.Positions.size());
    for (const Math::PointF& p : part.Positions)
        points.push_back(p + offset);
    auto item = std::make_unique<Shading::ShadingTextureItem>();
    item->Bitmap = *part.Texture;
    item->Lit = true;
    if (!item->AddMesh(points, part.TexCoords, part.Triangles))
        return nullptr;
    return item;
}

} // namespace Tarnic::Drawing

#include "ModelImport.h"

#include <unordered_map>

namespace Tarnic::Drawing {

namespace {

// Parts of at most maxVertices vertices each, triangles and lines in their order; a vertex used
// on both sides of a cut is repeated.
std::vector<MeshPart> split(const MeshPart& source, size_t maxVertices)
{
    std::vector<MeshPart> parts;
    std::unordered_map<uint32_t, uint32_t> local;
    const bool normals = source.Normals.size() == source.Positions.size();
    const bool texCoords = source.TexCoords.size() == source.Positions.size();
    auto start = [&] {
        parts.emplace_back();
        parts.back().Color = source.Color;
        parts.back().Texture = source.Texture;
        local.clear();
    };
    // Adds a primitive of n indices, starting a new part when its new vertices do not fit.
    auto add = [&](const uint32_t* indices, int n, std::vector<uint32_t> MeshPart::*list) {
        for (int i = 0; i < n; ++i)
            if (indices[i] >= source.Positions.size())
                return; // a broken index: the primitive is left out
        int missing = 0;
        for (int i = 0; i < n; ++i)
            missing += local.count(indices[i]) ? 0 : 1;
        if (parts.empty() || parts.back().Positions.size() + size_t(missing) > maxVertices)
            start();
        MeshPart& part = parts.back();
        for (int i = 0; i < n; ++i) {
            auto [it, added] = local.emplace(indices[i], uint32_t(part.Positions.size()));
            if (added) {
                part.Positions.push_back(source.Positions[indices[i]]);
                if (normals)
                    part.Normals.push_back(source.Normals[indices[i]]);
                if (texCoords)
                    part.TexCoords.push_back(source.TexCoords[indices[i]]);
            }
            (part.*list).push_back(it->second);
        }
    };
    for (size_t i = 0; i + 2 < source.Triangles.size(); i += 3)
        add(&source.Triangles[i], 3, &MeshPart::Triangles);
    for (size_t i = 0; i + 1 < source.Lines.size(); i += 2)
        add(&source.Lines[i], 2, &MeshPart::Lines);
    return parts;
}

} // namespace

void SplitLargeParts(DrawingEntity& entity, size_t maxVertices)
{
    bool large = false;
    for (const MeshPart& part : entity.Parts)
        large = large || part.Positions.size() > maxVertices;
    if (!large || maxVertices < 3)
        return;
    std::vector<MeshPart> parts;
    for (MeshPart& part : entity.Parts) {
        if (part.Positions.size() <= maxVertices) {
            parts.push_back(std::move(part));
            continue;
        }
        for (MeshPart& piece : split(part, maxVertices))
            parts.push_back(std::move(piece));
    }
    entity.Parts = std::move(parts);
}

} // namespace Tarnic::Drawing

#pragma once

#include "render/gl/Gl.h"
#include "render/gl/RenderScene.h"
#include "view/geometry/ShadingTextItem.h"

#include <array>
#include <memory>
#include <vector>

namespace Tarnic::Shading::Render {

// The model's geometry on the GPU, built once from the entities. Vertices carry their entity's
// number; colour overrides, opacity, visibility and section flags live in a small state buffer
// read by the shaders, so changing them never touches the geometry.
class GlModel
{
public:
    // Where one entity's indices lie in its page.
    struct Range
    {
        uint32_t First = 0; // in indices
        uint32_t Count = 0;
    };
    // A convex volume of a hole, as planes (normal, offset; inside where dot(n, p) < offset).
    struct Drill
    {
        std::vector<std::array<float, 4>> Planes;
        Math::PointF Center;
    };
    struct Texture
    {
        GLuint Name = 0;
        GLuint Array = 0, Buffer = 0, Indices = 0;
        GLsizei Count = 0;
        bool HideBack = false;
        bool Lit = false;
    };
    struct Entity
    {
        int Page = 0;
        Range Triangles, Edges, Lines, DrillWalls;
        Math::PointF Min, Max, Center;
        float Radius = 0;
        uint32_t TriangleCount = 0;
        uint32_t ClassMask = 0; // transparency classes its items use
        bool OwnSeeThrough = false; // an item has a see-through colour of its own
        bool Architecture = false;
        std::vector<Drill> Drills;
        std::vector<Texture> Textures;
        // Texts drawn as pictures each frame; copies moved by the entity's offset.
        std::vector<ShadingTextItem> Texts;
    };
    struct Page
    {
        GLuint Array = 0;
        GLuint Vertices = 0;
        GLuint TriangleIndices = 0, EdgeIndices = 0, LineIndices = 0, DrillIndices = 0;
    };

    GlModel() = default;
    ~GlModel();
    GlModel(const GlModel&) = delete;
    GlModel& operator=(const GlModel&) = delete;

    // Uploads the entities' items. The context must be current.
    void Build(const std::vector<ModelEntity>& entities);
    void Clear();

    // Writes the per-entity state buffer; only what changed since the last call is sent.
    void UpdateStates(const std::vector<EntityState>& states, const RenderSettings& settings);

    const std::vector<Entity>& Entities() const { return entities; }
    const std::vector<Page>& Pages() const { return pages; }
    GLuint StateTexture() const { return stateTexture; }
    uint64_t TriangleCount() const { return triangleCount; }
    // Bit k: some item of the entity uses class k and is drawn see-through (as of UpdateStates).
    bool IsSeeThrough(size_t entity) const { return seeThrough[entity]; }
    bool IsInvisible(size_t entity) const { return invisible[entity]; }

private:
    std::vector<Entity> entities;
    std::vector<Page> pages;
    GLuint stateBuffer = 0;
    GLuint stateTexture = 0;
    std::vector<uint32_t> stateData;
    std::vector<bool> seeThrough;
    std::vector<bool> invisible;
    uint64_t triangleCount = 0;
};

} // namespace Tarnic::Shading::Render

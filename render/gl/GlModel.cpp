/*
 * Turns entities into GPU buffers and keeps a small table of per-entity states beside them. Build
 * packs the vertices of many entities into shared pages and records for each entity its index
 * ranges, bounds, hole volumes, textures and texts; a page vertex carries the number of its
 * entity. UpdateStates then writes colours, opacities and flags under that same number, so
 * selecting or hiding needs no rebuild. Build has to come before UpdateStates, and the context
 * that owns the buffers must be current for both.
 */
#include "render/gl/GlModel.h"

#include "host/TextDrawingData.h"

#include "view/geometry/ShadingFaceItem.h"
#include "view/geometry/ShadingItem.h"
#include "view/geometry/ShadingLineItem.h"
#include "view/geometry/ShadingTextureItem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace Tarnic::Shading::Render {
namespace {

#pragma pack(push, 1)
// The attribute pointers in uploadPage rely on this layout: position at byte 0, normal at 12,
// colour at 16, entity at 20. Packing rules out padding, and the assertion below stops the build
// if the size changes.
struct GpuVertex
{
    float X, Y, Z;
    uint32_t Normal; // 2_10_10_10, signed normalised
    uint32_t Color; // BGRA bytes; alpha carries the transparency class
    uint32_t Entity;
};
#pragma pack(pop)
static_assert(sizeof(GpuVertex) == 24);

// Vertices of one page; a page is one vertex buffer drawn with few calls.
constexpr size_t PageVertexLimit = 4u << 20;
constexpr size_t MaxDrillPlanes = 32;

// Each component becomes a 10-bit two's complement number, x in the lowest bits, and the top two
// bits stay 0. The normal (0, 0, 1) gives 511 << 20, or 0x1FF00000; a component of -1 gives -511,
// which the mask turns into 0x201.
uint32_t packNormal(float x, float y, float z)
{
    auto component = [](float v) {
        const int i = static_cast<int>(std::lround(std::clamp(v, -1.0F, 1.0F) * 511.0F));
        return static_cast<uint32_t>(i) & 0x3FFu;
    };
    return component(x) | (component(y) << 10) | (component(z) << 20);
}

// The item's own opacity in 63rds for the vertex alpha byte: 0 for opaque (and for colours
// given without alpha).
uint32_t ownOpacityLevel(uint32_t color)
{
    const uint32_t alpha = color >> 24;
    // Alpha 128 gives (128 * 63 + 127) / 255 = 32. The lower clamp matters for faint colours:
    // alpha 1 would come out as 0, which stands for opaque, and is raised to 1.
    if (alpha == 0 || alpha >= 250)
        return 0;
    return std::clamp<uint32_t>((alpha * 63 + 127) / 255, 1, 62);
}

// The two low bits of the alpha byte hold the class, the six above them the item's own opacity.
// The colour 0x80FF0000 in class 1 has level 32, so the byte is 1 | 32 << 2 = 0x81 and the result
// 0x81FF0000. A colour of 0 counts as not given and takes the fallback.
uint32_t vertexColor(uint32_t color, uint32_t fallback, int alphaClass)
{
    const uint32_t argb = color != 0 ? color : fallback;
    const uint32_t alphaByte
        = static_cast<uint32_t>(std::clamp(alphaClass, 0, 3)) | ownOpacityLevel(argb) << 2;
    return (argb & 0xFFFFFFu) | alphaByte << 24;
}

// Forced into 0 to 3 because the class is used as a shift count for mask bits and has two bits in
// the vertex colour.
int alphaClassOf(AlphaTypes type)
{
    return std::clamp(static_cast<int>(type), 0, 3);
}

// The CPU side of one page. The four index lists all refer to the one vertex list.
struct PageBuilder
{
    std::vector<GpuVertex> vertices;
    std::vector<uint32_t> triangles, edges, lines, drills;

    bool Empty() const { return vertices.empty(); }
};

// Leaves the buffer bound on purpose: the attribute pointers set afterwards take their data from
// the array buffer bound at that moment.
void uploadBuffer(GLenum target, GLuint& name, const void* data, size_t bytes)
{
    glGenBuffers(1, &name);
    glBindBuffer(target, name);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
}

GlModel::Page uploadPage(const PageBuilder& b)
{
    GlModel::Page page;
    glGenVertexArrays(1, &page.Array);
    glBindVertexArray(page.Array);
    uploadBuffer(GL_ARRAY_BUFFER, page.Vertices, b.vertices.data(), b.vertices.size() * sizeof(GpuVertex));
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, X)));
    glEnableVertexAttribArray(1);
    // The packed format demands four components although the fourth carries nothing here.
    // Normalising turns 511 back into 1.0.
    glVertexAttribPointer(
        1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, Normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(
        2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, Color)));
    glEnableVertexAttribArray(3);
    // The integer form hands the number over unchanged; the plain one would convert it to float,
    // which is inexact above 2^24.
    glVertexAttribIPointer(
        3, 1, GL_UNSIGNED_INT, stride, reinterpret_cast<void*>(offsetof(GpuVertex, Entity)));
    // An index buffer bound while a vertex array is bound becomes part of that array. A page has
    // four of them, so the array is released first and whoever draws binds the one it wants.
    glBindVertexArray(0);
    uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, page.TriangleIndices, b.triangles.data(), b.triangles.size() * 4);
    uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, page.EdgeIndices, b.edges.data(), b.edges.size() * 4);
    uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, page.LineIndices, b.lines.data(), b.lines.size() * 4);
    uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, page.DrillIndices, b.drills.data(), b.drills.size() * 4);
    return page;
}

// The bounding planes of a convex hole volume, turned so that its centre lies inside.
GlModel::Drill drillVolume(const ShadingItem& item, const Math::PointF& offset)
{
    GlModel::Drill drill;
    const auto& v = item.Vertices();
    if (v.empty())
        return drill;
    // The mean of the vertices lies inside a convex volume, so it can tell the inner side of a
    // plane from the outer one.
    Math::PointF c;
    for (const auto& p : v)
        c = c + Math::PointF{p.x, p.y, p.z};
    c = c / static_cast<float>(v.size()) + offset;
    drill.Center = c;
    const auto& t = item.TriangleIndices();
    for (size_t i = 0; i + 2 < t.size() && drill.Planes.size() < MaxDrillPlanes; i += 3) {
        const auto& a = v[static_cast<size_t>(t[i])];
        const auto& b = v[static_cast<size_t>(t[i + 1])];
        const auto& d = v[static_cast<size_t>(t[i + 2])];
        const Math::PointF pa = Math::PointF{a.x, a.y, a.z} + offset,
                           pb = Math::PointF{b.x, b.y, b.z} + offset,
                           pd = Math::PointF{d.x, d.y, d.z} + offset;
        Math::PointF n = (pb - pa).Cross(pd - pa);
        // A triangle without area has no direction, and dividing by its length would spoil the
        // plane.
        if (n.Length() < 1.0e-6F)
            continue;
        n = n / n.Length();
        float offset = n.Dot(pa);
        // A point p is inside when n.p <= offset. With n = (0, 0, 1), offset 5 and a centre at z =
        // 8 the test fails, so both are negated to (0, 0, -1) and -5, and -8 <= -5 holds.
        if (n.Dot(c) > offset) {
            n = n * -1.0F;
            offset = -offset;
        }
        // The triangles of one flat face all yield the same plane, which is kept once. The
        // tolerances absorb rounding: 0.001 for each normal component, 0.5 for the offset.
        const bool known = std::any_of(drill.Planes.begin(), drill.Planes.end(), [&](const auto& p) {
            return std::abs(p[0] - n.X) < 1e-3F && std::abs(p[1] - n.Y) < 1e-3F
                && std::abs(p[2] - n.Z) < 1e-3F && std::abs(p[3] - offset) < 0.5F;
        });
        if (!known)
            drill.Planes.push_back({n.X, n.Y, n.Z, offset});
    }
    return drill;
}

GlModel::Texture uploadTexture(const ShadingTextureItem& item, const Math::PointF& offset)
{
    GlModel::Texture texture;
    // An item lacking picture, vertices or indices returns with Name 0, which Build takes as
    // nothing to keep.
    if (item.Bitmap.isNull() || item.Vertices().empty() || item.Indices().empty())
        return texture;
    // This format has its bytes in the order of GL_RGBA, and four-byte pixels leave no row padding
    // for the upload to trip over.
    const QImage picture = item.Bitmap.convertToFormat(QImage::Format_RGBA8888);
    glGenTextures(1, &texture.Name);
    glBindTexture(GL_TEXTURE_2D, texture.Name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width(), picture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
        picture.constBits());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenVertexArrays(1, &texture.Array);
    glBindVertexArray(texture.Array);
    uploadBuffer(GL_ARRAY_BUFFER, texture.Buffer, item.Vertices().data(),
        item.Vertices().size() * sizeof(POSITION_TEXTURE));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(POSITION_TEXTURE), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(POSITION_TEXTURE), reinterpret_cast<void*>(12));
    std::vector<uint32_t> indices(item.Indices().begin(), item.Indices().end());
    // The vertex array is still bound here, unlike in uploadPage, so the index buffer becomes part
    // of it.
    uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, texture.Indices, indices.data(), indices.size() * 4);
    glBindVertexArray(0);
    texture.Count = static_cast<GLsizei>(indices.size());
    texture.HideBack = item.HideBack;
    texture.Lit = item.Lit;
    return texture;
}

} // namespace

GlModel::~GlModel()
{
    Clear();
}

void GlModel::Clear()
{
    for (Page& p : pages) {
        glDeleteVertexArrays(1, &p.Array);
        const GLuint buffers[]
            = {p.Vertices, p.TriangleIndices, p.EdgeIndices, p.LineIndices, p.DrillIndices};
        glDeleteBuffers(5, buffers);
    }
    for (Entity& e : entities)
        for (Texture& t : e.Textures) {
            glDeleteTextures(1, &t.Name);
            glDeleteVertexArrays(1, &t.Array);
            const GLuint buffers[] = {t.Buffer, t.Indices};
            glDeleteBuffers(2, buffers);
        }
    if (stateTexture)
        glDeleteTextures(1, &stateTexture);
    if (stateBuffer)
        glDeleteBuffers(1, &stateBuffer);
    stateTexture = stateBuffer = 0;
    pages.clear();
    entities.clear();
    // With the stored table empty, the next UpdateStates finds a different size and sends
    // everything.
    stateData.clear();
    triangleCount = 0;
}

void GlModel::Build(const std::vector<ModelEntity>& input)
{
    Clear();
    entities.resize(input.size());
    PageBuilder builder;
    // Closes the page under construction. The fresh builder makes vertex numbers and index
    // positions start at 0 again for the next page.
    auto flush = [&] {
        if (builder.Empty())
            return;
        pages.push_back(uploadPage(builder));
        builder = PageBuilder{};
    };
    for (size_t index = 0; index < input.size(); ++index) {
        const ModelEntity& in = input[index];
        Entity& out = entities[index];
        size_t vertexCount = 0;
        for (const auto* s : in.Solids)
            vertexCount += s->Vertices().size();
        for (const auto* f : in.Faces)
            vertexCount += f->Vertices().size();
        for (const auto* l : in.Lines)
            vertexCount += l->Vertices().size();
        for (const auto* d : in.Drills)
            vertexCount += d->Vertices().size();
        // An entity is not split between pages. The limit is 4194304 vertices: with 4000000 in the
        // builder, an entity of 300000 starts a new page. One that exceeds the limit by itself
        // gets an oversized page.
        if (builder.vertices.size() + vertexCount > PageVertexLimit)
            flush();
        // The page is not uploaded yet; it takes this number when flush appends it. An entity
        // without vertices may name a page that does not come to exist, and its index ranges are
        // then empty.
        out.Page = static_cast<int>(pages.size());
        out.Architecture = in.Architecture;
        const auto entityNumber = static_cast<uint32_t>(index);
        Math::RangeF range;
        const Math::PointF o = in.Offset;
        // The offset is added to the stored position, so moving an entity this way needs a new
        // Build. The bounds grow with the same moved points.
        auto addVertex = [&](float x, float y, float z, uint32_t normal, uint32_t color) {
            builder.vertices.push_back({x + o.X, y + o.Y, z + o.Z, normal, color, entityNumber});
            range.Update(Math::PointF{x + o.X, y + o.Y, z + o.Z});
        };

        // Indices count from the item's own first vertex, and base moves them into the page: index
        // 3 with base 1000 becomes 1003. The step through uint16_t undoes sign extension, so a
        // 16-bit index held as -1 counts as 65535.
        auto appendIndices = [](std::vector<uint32_t>& to, const auto& list, uint32_t base) {
            for (auto i : list)
                to.push_back(base + static_cast<uint32_t>(static_cast<uint16_t>(i)));
        };
        // Vertices of an item in its colour; returns the number of its first vertex.
        auto addItem = [&](const auto& item, bool lit) {
            const auto base = static_cast<uint32_t>(builder.vertices.size());
            const int alphaClass = alphaClassOf(item.AlphaType);
            // Lets UpdateStates judge visibility by the transparency classes the entity really
            // uses.
            out.ClassMask |= 1u << alphaClass;
            const uint32_t color = vertexColor(item.Color, in.DefaultColor, alphaClass);
            // The bits from 26 up are the own opacity level from vertexColor; anything but 0 means
            // see-through.
            out.OwnSeeThrough = out.OwnSeeThrough || (color >> 26) != 0;
            for (const auto& v : item.Vertices()) {
                if constexpr (requires { v.Nx; })
                    addVertex(v.x, v.y, v.z, lit ? packNormal(v.Nx, v.Ny, v.Nz) : 0, color);
                else
                    addVertex(v.x, v.y, v.z, 0, color); // no normal: drawn unlit
            }
            return base;
        };

        // First and Count are positions in the page's index lists. Items of one entity are
        // appended without a gap, so one range covers its solids and faces together.
        out.Triangles.First = static_cast<uint32_t>(builder.triangles.size());
        out.Edges.First = static_cast<uint32_t>(builder.edges.size());
        for (const auto* s : in.Solids) {
            const uint32_t base = addItem(*s, true);
            appendIndices(builder.triangles, s->TriangleIndices(), base);
            appendIndices(builder.edges, s->LineIndices(), base);
        }
        // addItem runs first, being an argument: it appends the vertices and returns the base that
        // the indices need.
        for (const auto* f : in.Faces)
            appendIndices(builder.triangles, f->Indices(), addItem(*f, false));
        out.Triangles.Count = static_cast<uint32_t>(builder.triangles.size()) - out.Triangles.First;
        out.Edges.Count = static_cast<uint32_t>(builder.edges.size()) - out.Edges.First;

        out.Lines.First = static_cast<uint32_t>(builder.lines.size());
        for (const auto* l : in.Lines)
            appendIndices(builder.lines, l->Indices(), addItem(*l, false));
        out.Lines.Count = static_cast<uint32_t>(builder.lines.size()) - out.Lines.First;

        out.DrillWalls.First = static_cast<uint32_t>(builder.drills.size());
        for (const auto* d : in.Drills) {
            const auto base = static_cast<uint32_t>(builder.vertices.size());
            const uint32_t color = vertexColor(d->Color, in.DefaultColor, 0);
            for (const auto& v : d->Vertices())
                builder.vertices.push_back(
                    {v.x, v.y, v.z, packNormal(v.Nx, v.Ny, v.Nz), color, entityNumber});
            for (auto i : d->TriangleIndices())
                builder.drills.push_back(base + static_cast<uint32_t>(static_cast<uint16_t>(i)));
            out.Drills.push_back(drillVolume(*d, o));
        }
        out.DrillWalls.Count = static_cast<uint32_t>(builder.drills.size()) - out.DrillWalls.First;

        for (const auto* t : in.Textures) {
            Texture texture = uploadTexture(*t, o);
            if (texture.Name)
                out.Textures.push_back(texture);
            for (const auto& v : t->Vertices())
                range.Update(Math::PointF{v.x, v.y, v.z} + o);
            out.ClassMask |= 1u << alphaClassOf(t->AlphaType);
        }
        for (const auto* t : in.Texts) {
            if (!t->DrawingData)
                continue;
            // A copy is moved, so the document's own text stays where it is.
            ShadingTextItem text = *t;
            text.Move(o);
            out.Texts.push_back(text);
            // A box the text fits in whatever its alignment: every line at most a square per character.
            const auto& data = *t->DrawingData;
            qsizetype longest = 1;
            const QStringList lines = data.Text.split(QLatin1Char('\n'));
            for (const QString& line : lines)
                longest = std::max(longest, line.size());
            // Two lines with at most 10 characters, height 2 and scale 1 reach 2 * (10 + 2) = 24
            // from the text's point in each direction. An empty text still counts as one
            // character.
            const float reach = float(data.Height * t->Scale) * float(longest + lines.size());
            const Math::PointF p(text.Point);
            range.Update(p - Math::PointF{reach, reach, reach});
            range.Update(p + Math::PointF{reach, reach, reach});
            out.ClassMask |= 1u << alphaClassOf(t->AlphaType);
        }
        out.TriangleCount = out.Triangles.Count / 3;
        triangleCount += out.TriangleCount;
        if (range.Enabled()) {
            out.Min = range.Min();
            out.Max = range.Max();
            out.Center = range.Center();
            // Half the diagonal, so the sphere around the centre encloses the box: 3 x 4 x 12 has
            // the diagonal 13 and the radius 6.5.
            out.Radius = range.Size().Length() * 0.5F;
        }
    }
    // The last page is still in the builder, as the loop flushes only when another entity does not
    // fit.
    flush();

    // Holds four 32-bit words per entity, read as one RGBA32UI texel. Room for one entity is
    // reserved even in an empty model, so the storage does not have size zero. The contents come
    // from UpdateStates.
    glGenBuffers(1, &stateBuffer);
    glBindBuffer(GL_TEXTURE_BUFFER, stateBuffer);
    glBufferData(GL_TEXTURE_BUFFER,
        static_cast<GLsizeiptr>(std::max<size_t>(1, entities.size()) * 4 * sizeof(uint32_t)), nullptr,
        GL_DYNAMIC_DRAW);
    glGenTextures(1, &stateTexture);
    glBindTexture(GL_TEXTURE_BUFFER, stateTexture);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32UI, stateBuffer);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    seeThrough.assign(entities.size(), false);
    invisible.assign(entities.size(), false);
}

void GlModel::UpdateStates(const std::vector<EntityState>& states, const RenderSettings& settings)
{
    // Per entity: x the override colour (ARGB, alpha 0 for none), y the opacity of each
    // transparency class in a byte, z the section flag (bits 0-5), the architecture preset (bit 8)
    // and the line brightness switch (bit 9).
    std::vector<uint32_t> data(entities.size() * 4, 0);
    for (size_t i = 0; i < entities.size(); ++i) {
        // The list may be shorter than the model; entities beyond its end get a default state.
        const EntityState state = i < states.size() ? states[i] : EntityState{};
        uint32_t* t = &data[i * 4];
        // Selection beats target, and target beats highlight, when several are set.
        const uint32_t overrideColor = state.Selected ? settings.SelectColor
            : state.Target                            ? settings.TargetColor
            : state.Highlight                         ? settings.HighlightColor
                                                      : 0;
        // Alpha is forced to full because alpha 0 means no override: 0x00FF8000 is stored as
        // 0xFFFF8000. A settings colour of exactly 0 leaves the entity in its own colours.
        t[0] = overrideColor ? (overrideColor | 0xFF000000u) : 0;
        bool anySeeThrough = false, anyVisible = false;
        for (int k = 0; k < 4; ++k) {
            const float alpha = state.Hide
                ? 0.0F
                : settings.EffectiveAlpha(state.Opacity, static_cast<RenderSettings::AlphaClass>(k));
            const auto level = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0F, 1.0F) * 255.0F));
            // Class k sits in byte k. An opacity of 0.5 rounds from 127.5 to 128, which for class
            // 2 adds 0x00800000.
            t[1] |= level << (8 * k);
            // Every class gets its byte, but only those present in the entity decide which pass it
            // belongs to.
            if (entities[i].ClassMask & (1u << k)) {
                anySeeThrough = anySeeThrough || (level > 0 && level < 255);
                anyVisible = anyVisible || level > 0;
            }
        }
        t[2] = static_cast<uint32_t>(state.CutPlaneFlag & 63) | (entities[i].Architecture ? 1u << 8 : 0u)
            | (state.EnabledLineBrightness ? 1u << 9 : 0u);
        // Items see-through of their own (glass) go to the see-through pass as well.
        seeThrough[i] = anySeeThrough || (anyVisible && entities[i].OwnSeeThrough);
        // Also true for an entity with no class at all, as nothing could have made it visible.
        invisible[i] = !anyVisible;
    }
    if (data.empty() || data == stateData)
        return;
    // Send the span that changed: usually a handful of entities.
    size_t first = 0, last = data.size();
    // If only the override colour of entity 5 changed, first stops at 20 and last at 21, so 4
    // bytes go to offset 80. After a Build the sizes differ and the whole table is sent.
    if (stateData.size() == data.size()) {
        while (first < data.size() && data[first] == stateData[first])
            ++first;
        while (last > first && data[last - 1] == stateData[last - 1])
            --last;
    }
    glBindBuffer(GL_TEXTURE_BUFFER, stateBuffer);
    glBufferSubData(GL_TEXTURE_BUFFER, static_cast<GLintptr>(first * sizeof(uint32_t)),
        static_cast<GLsizeiptr>((last - first) * sizeof(uint32_t)), data.data() + first);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    // Stored last, because the upload above reads from data; the next call compares against this
    // copy.
    stateData = std::move(data);
}

} // namespace Tarnic::Shading::Render

// Meshes larger than one renderer item (32 767 vertices) are split over several parts and items, none
// dropped.

#include "app/drawing/DrawingDocument.h"
#include "app/drawing/ModelImport.h"
#include "host/IShadingPanel.h"
#include "host/ShadingEntityBuffer.h"
#include "render/core/RenderShadingEntity.h"
#include "view/ShadingDocument.h"
#include "view/geometry/ShadingItem.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using namespace Tarnic::Drawing;
namespace Shading = Tarnic::Shading;

// Takes the place of a window. Building entities needs only CreateShadingEntity from it, and that
// returns real render entities, so the test can count the items they hold.
class EntityPanel final : public Shading::IShadingPanel
{
public:
    Shading::ShadingDocument* ShadingDocument() const override { return nullptr; }
    QSize ClientSize() const override { return {800, 600}; }
    QWidget* RenderWidget() const override { return nullptr; }
    std::unique_ptr<Shading::ShadingEntity> CreateShadingEntity() override
    {
        return std::make_unique<Shading::Render::RenderShadingEntity>(this);
    }
    std::unique_ptr<Shading::ShadingEntityBuffer> CreateShadingEntityBuffer() override { return nullptr; }
};

// A binary STL of separate triangles, none sharing a corner: three vertices each.
QByteArray separateTriangles(int count)
{
    // The STL header of 80 bytes. A little-endian 32-bit count follows, then 50 bytes per
    // triangle: twelve floats and a two-byte attribute field.
    QByteArray bytes(80, '\0');
    auto add32 = [&](quint32 v) {
        const quint32 le = qToLittleEndian(v);
        bytes.append(reinterpret_cast<const char*>(&le), 4);
    };
    auto addFloat = [&](float f) {
        // The float's bits are copied unchanged into an integer, so that add32 can put them in
        // little-endian order too.
        quint32 v;
        std::memcpy(&v, &f, 4);
        add32(v);
    };
    add32(quint32(count));
    for (int i = 0; i < count; ++i) {
        // A grid 100 triangles wide with a step of 10 and legs of 5, so neighbours never touch:
        // triangle 101 starts at (10, 10).
        const float x = float(i % 100) * 10, y = float(i / 100) * 10;
        // The normal comes first, then the three corners.
        for (float v : {0.F, 0.F, 1.F, x, y, 0.F, x + 5, y, 0.F, x, y + 5, 0.F})
            addFloat(v);
        bytes.append(2, '\0');
    }
    return bytes;
}

TEST(MeshSplitTest, ALargeSingleMeshIsSplitNotDropped)
{
    constexpr int Triangles = 15000; // 45 000 vertices
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.stl"));
    {
        // The inner scope closes the file, so all its bytes are written before the import opens
        // it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(separateTriangles(Triangles));
    }
    ImportResult result = ImportModel(path);
    ASSERT_TRUE(result.Model) << result.Error.toStdString();
    ASSERT_EQ(result.Model->Entities.size(), 1u);
    const DrawingEntity& entity = *result.Model->Entities.front();
    // 45 000 vertices at 32 767 a part need at least two parts.
    EXPECT_GE(entity.Parts.size(), 2u);
    size_t triangles = 0, vertices = 0;
    for (const MeshPart& part : entity.Parts) {
        EXPECT_LE(part.Positions.size(), 32767u);
        EXPECT_EQ(part.Normals.size(), part.Positions.size());
        triangles += part.Triangles.size() / 3;
        vertices += part.Positions.size();
    }
    EXPECT_EQ(triangles, size_t(Triangles));
    // No corner is shared between triangles, so splitting has nothing to duplicate and the total
    // must stay exactly 45 000.
    EXPECT_EQ(vertices, size_t(Triangles) * 3);
    EXPECT_EQ(result.Model->TriangleCount(), Triangles);

    // Every triangle reaches the renderer's items.
    EntityPanel panel;
    Shading::ShadingDocument shading;
    // The panel is declared before the document that points to it, so it is destroyed after it.
    shading.SetShadingPanel(&panel);
    Document drawing;
    // This moves the model out of result, so the checks on the imported parts, and the entity
    // reference taken from it, belong above this line.
    drawing.SetContent(std::move(*result.Model), QString());
    drawing.SetShadingDocument(&shading);
    drawing.BuildShadingEntities();
    ASSERT_EQ(shading.Entities().Count(), 1);
    const auto* built = dynamic_cast<const Shading::Render::RenderShadingEntity*>(shading.Entities().Item(1));
    ASSERT_TRUE(built);
    int shown = 0;
    for (const auto& item : built->ShadingItems())
        shown += item->TriangleCount();
    EXPECT_EQ(shown, Triangles);
    // Drops the entities while the drawing they were built from still exists; as a later local it
    // would otherwise be destroyed before the shading document.
    shading.ClearShadingEntities();
}

TEST(MeshSplitTest, SplittingKeepsTrianglesAndLinesWithTheirPoints)
{
    DrawingEntity entity;
    MeshPart part;
    part.Color = 0xFF112233;
    part.Texture = std::make_shared<const QImage>(2, 2, QImage::Format_RGB32);
    // Point i lies at (i, i * i), so the Y of a corner tells which source point it came from. U is
    // X / 10, which ties each texture coordinate to its own position even after the indices are
    // renumbered.
    for (int i = 0; i < 10; ++i) {
        part.Positions.emplace_back(float(i), float(i * i), 0.F);
        part.TexCoords.push_back({float(i) / 10, 0.5F});
    }
    // With a limit of 4, {0,1,2} and {2,3,4} need five points together and cannot share a part, so
    // point 2 has to appear in both. {0,9,5} joins points from far apart in the list.
    part.Triangles = {0, 1, 2, 2, 3, 4, 5, 6, 7, 7, 8, 9, 0, 9, 5};
    part.Lines = {0, 9, 3, 4};
    // This stores a copy; part itself stays whole as the reference for the comparisons below.
    entity.Parts.push_back(part);
    SplitLargeParts(entity, 4);
    size_t triangles = 0, lines = 0;
    std::vector<std::array<float, 2>> corners;
    for (const MeshPart& p : entity.Parts) {
        EXPECT_LE(p.Positions.size(), 4u);
        EXPECT_EQ(p.Color, 0xFF112233u);
        EXPECT_EQ(p.Texture, part.Texture);
        ASSERT_EQ(p.TexCoords.size(), p.Positions.size());
        // Indices count within their own part after the split, so they are looked up in p and not
        // in the source.
        for (uint32_t i : p.Triangles) {
            corners.push_back({p.Positions[i].X, p.Positions[i].Y});
            EXPECT_FLOAT_EQ(p.TexCoords[i][0], p.Positions[i].X / 10); // each point keeps its own
        }
        triangles += p.Triangles.size() / 3;
        lines += p.Lines.size() / 2;
    }
    EXPECT_EQ(triangles, 5u);
    EXPECT_EQ(lines, 2u);
    // The corners in their order, as the source had them.
    ASSERT_EQ(corners.size(), part.Triangles.size());
    // Source index 7 must give Y = 49 at the same place in the list, which checks the order of the
    // triangles and their winding as well as their points.
    for (size_t i = 0; i < corners.size(); ++i)
        EXPECT_EQ(corners[i][1], float(part.Triangles[i] * part.Triangles[i]));
}

} // namespace

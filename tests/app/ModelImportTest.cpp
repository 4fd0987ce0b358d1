/*
 * Writes small OBJ, STL and glTF files into a temporary folder, imports them, and checks the
 * drawing model or the error that comes back. The successful cases follow geometry, layers,
 * colours, floors, names and textures from the file's text into entities and their parts. The
 * failing cases expect no model and an error that names the cause, as a damaged file must not come
 * back as a partial model. The tests share only two helpers, one that writes a file and one that
 * finds an entity by its layer, and each test has a folder of its own.
 */
#include "app/drawing/ModelImport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Drawing;

// Closes the file on return, so an import may follow directly. A failed assertion here leaves only
// this helper; the calling test carries on and fails at its own checks.
void write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Goes from each entity through its LayerID to the layer's name and returns the first match. The
// result is null when nothing matches, so callers assert it before use, and the pointer is valid
// only as long as the model.
const DrawingEntity* entityOn(const DrawingModel& model, const QString& layerName)
{
    for (const auto& e : model.Entities)
        if (const Layer* layer = model.FindLayer(e->LayerID); layer && layer->Name == layerName)
            return e.get();
    return nullptr;
}

TEST(ModelImportTest, ObjGroupsBecomeEntitiesOnLayersWithTheirMaterialColours)
{
    QTemporaryDir folder;
    write(folder.filePath(QStringLiteral("plant.mtl")),
        "newmtl blue\nKd 0.2 0.4 0.8\n"
        "newmtl red\nKd 1.0 0.0 0.0\nd 0.5\n");
    write(folder.filePath(QStringLiteral("plant.obj")),
        "mtllib plant.mtl\n"
        "v 0 0 0\nv 1000 0 0\nv 1000 1000 0\nv 0 1000 0\nv 0 0 1000\nv 1000 0 1000\n"
        "g Duct\nusemtl blue\nf 1 2 3 4\n"
        "g Pipe\nusemtl red\nf 1 2 6\nf 1 6 5\n");
    const ImportResult result = ImportModel(folder.filePath(QStringLiteral("plant.obj")));
    ASSERT_TRUE(result.Model) << result.Error.toStdString();
    const DrawingModel& model = *result.Model;
    ASSERT_EQ(model.Entities.size(), 2u);
    ASSERT_EQ(model.Layers.size(), 2u);
    // The four-cornered face of Duct becomes two triangles, and Pipe adds its own two.
    EXPECT_EQ(model.TriangleCount(), 4);

    const DrawingEntity* duct = entityOn(model, QStringLiteral("Duct"));
    const DrawingEntity* pipe = entityOn(model, QStringLiteral("Pipe"));
    ASSERT_TRUE(duct && pipe);
    // Kd 0.2 0.4 0.8 times 255 is 51, 102, 204, or 33 66 CC in hex. The material states no
    // opacity, so the alpha byte is FF.
    EXPECT_EQ(duct->Color, 0xFF3366CCu);
    EXPECT_EQ(model.FindLayer(duct->LayerID)->CGColor, 0xFF3366CCu);
    // d 0.5 times 255 is 127.5, which rounds to 80 in the alpha byte above pure red.
    EXPECT_EQ(pipe->Color, 0x80FF0000u);
    // 36 characters is the length of a UUID in text form with hyphens and without braces.
    EXPECT_EQ(duct->Guid.size(), 36);
    EXPECT_NE(duct->Guid, pipe->Guid);
    // The file's Y (up) is the drawing's Z, in millimetres as written: the face stands upright.
    const Tarnic::Math::RangeF range = duct->Range();
    EXPECT_NEAR(range.Size().X, 1000, 1e-3);
    EXPECT_NEAR(range.Size().Y, 0, 1e-3);
    EXPECT_NEAR(range.Size().Z, 1000, 1e-3);
}

TEST(ModelImportTest, StlSolidIsOneEntityOnTheFilesLayer)
{
    QTemporaryDir folder;
    write(folder.filePath(QStringLiteral("valve.stl")),
        "solid valve\n"
        "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 10 0 0\nvertex 10 10 0\nendloop\nendfacet\n"
        "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 10 10 0\nvertex 0 10 0\nendloop\nendfacet\n"
        "endsolid valve\n");
    const ImportResult result = ImportModel(folder.filePath(QStringLiteral("valve.stl")));
    ASSERT_TRUE(result.Model) << result.Error.toStdString();
    // Both facets belong to one solid, so they end up in one entity and not in one each.
    ASSERT_EQ(result.Model->Entities.size(), 1u);
    ASSERT_EQ(result.Model->Layers.size(), 1u);
    EXPECT_EQ(result.Model->TriangleCount(), 2);
    const DrawingEntity& entity = *result.Model->Entities.front();
    ASSERT_FALSE(entity.Parts.empty());
    // The shading needs a normal for every position, so the two lists must match in length.
    EXPECT_EQ(entity.Parts.front().Normals.size(), entity.Parts.front().Positions.size());
    EXPECT_NEAR(entity.Range().Size().Z, 0, 1e-3); // STL stays Z up
}

// Node names as Assimp gives them for IFC, in a glTF file (metres, Y up): a storey raised 3 m, a
// wall under it whose mesh sits in an unnamed child node, and a door of its own.
TEST(ModelImportTest, IfcNodeNamesGiveGuidsLayersAndFloors)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("house.gltf"));
    // Node 0 is the storey with the wall and the door as children, and the wall's geometry hangs
    // one level lower in node 2. Wall and door use the same mesh, so only their nodes tell them
    // apart. The 36-byte buffer is three positions of three 4-byte floats.
    write(path, R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": [
    {"name": "IfcBuildingStorey_2F_0B1RwEzzP3CfME5NR$Vqh5", "translation": [0, 3, 0], "children": [1, 3]},
    {"name": "IfcWallStandardCase_Wand-Ext-ERDG-1_3rPX_Juz59peXXY6wDJl18", "children": [2]},
    {"name": "IfcMappedItem", "mesh": 0},
    {"name": "IfcDoor_Haustuer_2jTRqchjf7oB0yhQ6462T0", "mesh": 0, "translation": [2, 0, 0]}
  ],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                 "min": [0, 0, 0], "max": [1, 1, 0]}],
  "bufferViews": [{"buffer": 0, "byteLength": 36}],
  "buffers": [{"byteLength": 36, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}]
})");
    const ImportResult result = ImportModel(path);
    ASSERT_TRUE(result.Model) << result.Error.toStdString();
    const DrawingModel& model = *result.Model;
    ASSERT_EQ(model.Floors.size(), 1u);
    EXPECT_EQ(model.Floors[0].Name, QStringLiteral("2F"));
    // The storey's translation of 3 along the file's Y becomes a height: metres to millimetres
    // gives 3000.
    EXPECT_NEAR(model.Floors[0].BaseHeight, 3000, 1e-3);
    ASSERT_EQ(model.Entities.size(), 2u); // the mapped item belongs to the wall
    const DrawingEntity* wall = entityOn(model, QStringLiteral("IfcWallStandardCase"));
    const DrawingEntity* door = entityOn(model, QStringLiteral("IfcDoor"));
    ASSERT_TRUE(wall && door);
    // This identifier contains an underscore itself, so the node name cannot be cut at its last
    // underscore; the 22 characters at the end have to be taken as a whole.
    EXPECT_EQ(wall->IfcGuid, QStringLiteral("3rPX_Juz59peXXY6wDJl18"));
    EXPECT_EQ(wall->Guid.size(), 36);
    EXPECT_EQ(wall->Name, QStringLiteral("Wand-Ext-ERDG-1"));
    // The floor comes from the storey node above the wall in the tree.
    EXPECT_EQ(wall->FloorName, QStringLiteral("2F"));
    EXPECT_EQ(door->Name, QStringLiteral("Haustuer"));
    // The door's own shift of 2 m gives X = 2000, and the storey's 3 m reach it through the parent
    // node as Z = 3000.
    EXPECT_NEAR(door->Range().Min().X, 2000, 1e-3);
    EXPECT_NEAR(door->Range().Min().Z, 3000, 1e-3);
}

TEST(ModelImportTest, AnUnreadableModelGivesTheFileAndTheReason)
{
    QTemporaryDir folder;
    const QString broken = folder.filePath(QStringLiteral("broken.stl"));
    // A binary header that promises triangles the file does not hold.
    QByteArray bytes(80, '\0');
    // The bytes are 0x000003E8 in little-endian order, so the header announces 1000 triangles, or
    // 50 000 bytes, in a file that ends after 84. The length is passed because the text contains
    // zero bytes, which would otherwise end it early.
    bytes.append("\xe8\x03\x00\x00", 4);
    write(broken, bytes);
    // A damaged file and one that does not exist must give errors of the same form.
    for (const QString& path : {broken, folder.filePath(QStringLiteral("missing.glb"))}) {
        SCOPED_TRACE(path.toStdString());
        const ImportResult result = ImportModel(path);
        EXPECT_FALSE(result.Model);
        EXPECT_TRUE(result.Error.startsWith(QStringLiteral("Cannot read the model")));
        EXPECT_TRUE(result.Error.contains(path));
        // The opening words take 21 characters, so more than 30 beyond the path leaves at least
        // ten for the separators and the reason.
        EXPECT_GT(result.Error.size(), path.size() + 30); // a reason follows
    }
}

// A sparse or wiped file of gigabytes is refused from its first bytes, whatever reader its name picks.
TEST(ModelImportTest, AFileOfZeroBytesIsRefusedWithoutBeingRead)
{
    QTemporaryDir folder;
    for (const char* name : {"huge.obj", "huge.ifc", "huge.glb"}) {
        SCOPED_TRACE(name);
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 3 GiB does not fit in a 32-bit int, so the value is widened before the shift.
        ASSERT_TRUE(file.resize(qint64(3) << 30)); // sparse: no disk space used
        file.close();
        const ImportResult result = ImportModel(path);
        EXPECT_FALSE(result.Model);
        EXPECT_TRUE(result.Error.contains(QStringLiteral("only zero bytes"))) << result.Error.toStdString();
        EXPECT_TRUE(result.Error.contains(path));
    }
}

} // namespace

namespace {

// A file cut short is refused with the reason, not shown as the part that was read (IFC files
// have their own reader and tests).
TEST(ModelImportTest, ATruncatedFileIsReportedNotShownInPart)
{
    QTemporaryDir folder;
    const QByteArray obj = "v 0 0 0\nv 1000 0 0\nv 1000 1000 0\nv 0 1000 0\nv 0 0 1000\nv 1000 0 1000\n"
                           "g Duct\nf 1 2 3 4\ng Pipe\nf 1 2 6\nf 1 6 5\n";
    const QByteArray stl = "solid part\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
                           "vertex 1 1 0\nendloop\nendfacet\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\n"
                           "vertex 1 1 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid part\n";
    // Cut is the number of bytes removed from the end of Whole; 0 leaves the file complete.
    struct Case
    {
        const char* Name;
        QByteArray Whole;
        int Cut;
    };
    // The cuts fall inside the last statement. Taking 5 bytes off the OBJ text leaves "f 1" of its
    // last face, and 7 leave a bare "f". Taking 30 off the STL text leaves all three vertices of
    // the second facet but only the "e" of its endloop, so the facet is never closed.
    for (const Case& c : {Case{"cut.obj", obj, 5}, Case{"cut2.obj", obj, 7}, Case{"cut.stl", stl, 30}}) {
        SCOPED_TRACE(c.Name);
        const QString path = folder.filePath(QString::fromLatin1(c.Name));
        write(path, c.Whole.left(c.Whole.size() - c.Cut));
        const ImportResult result = ImportModel(path);
        EXPECT_FALSE(result.Model);
        EXPECT_TRUE(result.Error.startsWith(QStringLiteral("Cannot read the model")))
            << result.Error.toStdString();
        EXPECT_TRUE(result.Error.contains(QStringLiteral("cut short"))) << result.Error.toStdString();
    }
    // Whole files still read.
    for (const Case& c : {Case{"whole.obj", obj, 0}, Case{"whole.stl", stl, 0}}) {
        SCOPED_TRACE(c.Name);
        const QString path = folder.filePath(QString::fromLatin1(c.Name));
        // The same bytes must import without the cut, which shows that the refusals above come
        // from the missing end and not from the sample text.
        write(path, c.Whole);
        const ImportResult result = ImportModel(path);
        EXPECT_TRUE(result.Model) << result.Error.toStdString();
    }
}

} // namespace

namespace {

// Glass keeps its see-through colour: glTF's base colour alpha, OBJ's opacity or transparency.
TEST(ModelImportTest, TransparentMaterialsKeepTheirAlpha)
{
    QTemporaryDir folder;
    // Tr states transparency, the reverse of d, so 0.75 means an opacity of 0.25.
    write(folder.filePath(QStringLiteral("glass.mtl")), "newmtl clear\nKd 0.6 0.8 1.0\nTr 0.75\n");
    write(folder.filePath(QStringLiteral("glass.obj")),
        "mtllib glass.mtl\nv 0 0 0\nv 1000 0 0\nv 1000 1000 0\ng Pane\nusemtl clear\nf 1 2 3\n");
    const QByteArray gltf
        = R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)"
          R"("materials":[{"pbrMetallicRoughness":{"baseColorFactor":[0.5,0.7,0.9,0.3]},"alphaMode":"BLEND"}],)"
          R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"material":0}]}],)"
          R"("buffers":[{"byteLength":36,"uri":"data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}],)"
          R"("bufferViews":[{"buffer":0,"byteLength":36}],)"
          R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]}]})";
    write(folder.filePath(QStringLiteral("glass.gltf")), gltf);
    struct Case
    {
        const char* File;
        uint32_t Alpha;
    };
    // 0.25 * 255 is 63.75, close to 0x40, and the glTF alpha of 0.3 * 255 is 76.5, close to 0x4D.
    for (const Case& c : {Case{"glass.obj", 0x40}, Case{"glass.gltf", 0x4D}}) {
        SCOPED_TRACE(c.File);
        const ImportResult result = ImportModel(folder.filePath(QString::fromLatin1(c.File)));
        ASSERT_TRUE(result.Model) << result.Error.toStdString();
        ASSERT_FALSE(result.Model->Entities.empty());
        ASSERT_FALSE(result.Model->Entities.front()->Parts.empty());
        // Alpha is the top byte of the colour. The tolerance of one step allows for rounding in
        // either direction.
        EXPECT_NEAR(double(result.Model->Entities.front()->Parts.front().Color >> 24), double(c.Alpha), 1.0);
    }
}

} // namespace

namespace {

// A sliver (zero-area) triangle of a tessellation is dropped, not turned into a line segment
// drawn over the faces.
TEST(ModelImportTest, SliverTrianglesLeaveNoLines)
{
    QTemporaryDir folder;
    // Point 4 lies on the edge between points 1 and 2, so the face 1 4 2 has no area.
    write(folder.filePath(QStringLiteral("fan.obj")),
        "v 0 0 0\nv 1000 0 0\nv 1000 1000 0\nv 500 0 0\ng Plate\nf 1 2 3\nf 1 4 2\n");
    const ImportResult result = ImportModel(folder.filePath(QStringLiteral("fan.obj")));
    ASSERT_TRUE(result.Model) << result.Error.toStdString();
    size_t lines = 0, triangles = 0;
    for (const auto& entity : result.Model->Entities)
        for (const MeshPart& part : entity->Parts) {
            lines += part.Lines.size();
            triangles += part.Triangles.size();
        }
    EXPECT_EQ(lines, 0u);
    // Triangles holds indices, three to a triangle, so this is the one real face.
    EXPECT_EQ(triangles, 3u);
}

} // namespace

namespace {

// A base-colour picture next to the model reaches the part with a coordinate per position; a
// picture named outside the model's folder is not read.
TEST(ModelImportTest, BaseColourTexturesAreTakenFromTheModelsFolderOnly)
{
    QTemporaryDir outside;
    // The sides differ, so the size check further down would also notice a picture with width and
    // height swapped.
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The picture really exists one level above the model's folder, so its absence from the import
    // cannot be put down to a missing file.
    ASSERT_TRUE(picture.save(outside.filePath(QStringLiteral("secret.png"))));
    const QString folder = outside.filePath(QStringLiteral("model"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/maps")));
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/maps/brick.png")));
    // Both materials share one library and differ only in where their picture lies: in a
    // subfolder, which is allowed, or above the model.
    write(folder + QStringLiteral("/wall.mtl"),
        "newmtl brick\nKd 1 1 1\nmap_Kd maps/brick.png\nnewmtl stolen\nKd 1 1 1\nmap_Kd ../secret.png\n");
    const QByteArray geometry = "v 0 0 0\nv 1000 0 0\nv 1000 1000 0\nvt 0 0\nvt 1 0\nvt 1 1\n";
    write(folder + QStringLiteral("/wall.obj"),
        "mtllib wall.mtl\n" + geometry + "g Wall\nusemtl brick\nf 1/1 2/2 3/3\n");
    write(folder + QStringLiteral("/stolen.obj"),
        "mtllib wall.mtl\n" + geometry + "g Wall\nusemtl stolen\nf 1/1 2/2 3/3\n");

    const ImportResult wall = ImportModel(folder + QStringLiteral("/wall.obj"));
    ASSERT_TRUE(wall.Model) << wall.Error.toStdString();
    const MeshPart& part = wall.Model->Entities.front()->Parts.front();
    ASSERT_TRUE(part.Texture);
    EXPECT_EQ(part.Texture->size(), QSize(8, 4));
    ASSERT_EQ(part.TexCoords.size(), part.Positions.size());
    // v runs down the picture: the file's v = 0 is its bottom row.
    bool bottom = false;
    // The file's corner (0, 0) must arrive as (0, 1), since v is turned into 1 - v.
    for (const auto& t : part.TexCoords)
        bottom = bottom || (t[0] == 0 && t[1] == 1);
    EXPECT_TRUE(bottom);

    const ImportResult stolen = ImportModel(folder + QStringLiteral("/stolen.obj"));
    // The refused picture does not fail the import: the geometry still loads and only the texture
    // is left out.
    ASSERT_TRUE(stolen.Model) << stolen.Error.toStdString();
    EXPECT_FALSE(stolen.Model->Entities.front()->Parts.front().Texture);
}

} // namespace

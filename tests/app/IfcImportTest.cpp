/*
 * Imports small IFC files and checks the model and the report that come back. ImportModel hands
 * over a model, an error or a cancelled flag in one result, so the tests assert the model before
 * using it. Meshes are judged by solidOf, which measures volume and closedness, and expectVolume,
 * which compares them with a figure worked out by hand. Truncated and dangling files are made at
 * run time by altering a fixture's bytes in a temporary folder. Coordinates are in millimetres,
 * volumes in cubic metres.
 */
#include "app/drawing/ModelImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace {

using namespace Tarnic::Drawing;

// TARNIC_TEST_DATA_DIR must be a string literal from the build, as it is joined to the text after
// it at compile time.
QString fixture(const char* name)
{
    return QStringLiteral(TARNIC_TEST_DATA_DIR "/ifc/") + QString::fromLatin1(name);
}

// Volume and closedness of an entity's triangles. A closed surface covers every straight line of
// its edges as often in one direction as in the other; a cut face may split an edge on one side only
// (a T-junction), so coverage is compared along each line, not edge by edge. Outward faces give a
// positive signed volume.
struct Solid
{
    double Volume = 0; // m³
    bool Closed = false;
    size_t Triangles = 0;
};

// Adds up the signed tetrahedra between the origin and each triangle for the volume, and enters
// every triangle edge into a table of lines to find out whether the surface is closed.
Solid solidOf(const DrawingEntity& entity)
{
    Solid s;
    using Line = std::tuple<long, long, long, long, long, long>; // direction, foot point
    // Each edge adds its sign where it starts and takes it away where it ends. An edge from 0 to
    // 1000 gives +1 and -1 there; if the neighbours run back as 1000 to 400 and 400 to 0, they
    // give -1 at 0, +1 and -1 at 400, and +1 at 1000. Every sum is 0, so the split edge still
    // counts as closed.
    std::map<Line, std::map<long, int>> coverage; // position along the line -> change of cover
    auto addEdge = [&](const Tarnic::Math::PointF& p, const Tarnic::Math::PointF& q) {
        double d[3] = {double(q.X) - p.X, double(q.Y) - p.Y, double(q.Z) - p.Z};
        const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        // An edge this short has no reliable direction, and dividing by its length would blow up
        // rounding errors.
        if (length < 1e-3)
            return;
        int sign = 1;
        for (double& v : d)
            v /= length;
        // The first component clearly different from zero decides the sign, so both ways along a
        // line share one key: (-1, 0, 0) becomes (1, 0, 0) with sign -1. The 1e-6 keeps rounding
        // noise from deciding.
        for (double v : d)
            if (std::abs(v) > 1e-6) {
                sign = v > 0 ? 1 : -1;
                break;
            }
        for (double& v : d)
            v *= sign;
        // Positions are measured from the point of the line nearest the origin, so edges from
        // different triangles on the same line share one scale.
        const double tp = p.X * d[0] + p.Y * d[1] + p.Z * d[2];
        const double tq = q.X * d[0] + q.Y * d[1] + q.Z * d[2];
        // The foot is the line's point nearest the origin. It comes out the same whichever point
        // of the line is used, so with the direction it identifies the line.
        const double foot[3] = {p.X - tp * d[0], p.Y - tp * d[1], p.Z - tp * d[2]};
        // Rounding the direction to 1e-4 and the foot to a tenth of a millimetre lets edges with
        // small float differences meet under one key.
        const Line line{std::lround(d[0] * 1e4), std::lround(d[1] * 1e4), std::lround(d[2] * 1e4),
            std::lround(foot[0] * 10), std::lround(foot[1] * 10), std::lround(foot[2] * 10)};
        auto& events = coverage[line];
        events[std::lround(std::min(tp, tq) * 10)] += sign;
        events[std::lround(std::max(tp, tq) * 10)] -= sign;
    };
    // Coverage is gathered over all parts together, so an entity can be closed although its single
    // parts are open. One or two indices left over at the end of a part are ignored.
    for (const MeshPart& part : entity.Parts)
        for (size_t i = 0; i + 2 < part.Triangles.size(); i += 3) {
            const Tarnic::Math::PointF& a = part.Positions[part.Triangles[i]];
            const Tarnic::Math::PointF& b = part.Positions[part.Triangles[i + 1]];
            const Tarnic::Math::PointF& c = part.Positions[part.Triangles[i + 2]];
            // This is a · (b × c) / 6, with 1e9 turning mm³ into m³. For a closed surface the
            // shares outside the body cancel out, so the distance from the origin does not matter.
            s.Volume += (double(a.X) * (double(b.Y) * c.Z - double(b.Z) * c.Y)
                            - double(a.Y) * (double(b.X) * c.Z - double(b.Z) * c.X)
                            + double(a.Z) * (double(b.X) * c.Y - double(b.Y) * c.X))
                / 6.0 / 1e9;
            ++s.Triangles;
            addEdge(a, b);
            addEdge(b, c);
            addEdge(c, a);
        }
    // An entity without triangles has no uncovered edge either, so it must be ruled out here.
    s.Closed = s.Triangles > 0;
    // A sum other than 0 means that from this position on the line is covered more often in one
    // direction than in the other.
    for (const auto& [line, events] : coverage)
        for (const auto& [t, change] : events)
            if (change != 0)
                s.Closed = false;
    return s;
}

// The pointer belongs to the model and is valid only as long as the model lives; it is null when
// no entity has the id.
const DrawingEntity* byGuid(const DrawingModel& model, const char* guid)
{
    for (const auto& e : model.Entities)
        if (e->IfcGuid == QLatin1String(guid))
            return e.get();
    return nullptr;
}

QString layerOf(const DrawingModel& model, const DrawingEntity& entity)
{
    const Layer* layer = model.FindLayer(entity.LayerID);
    return layer ? layer->Name : QString();
}

// The 2 percent leave room for round shapes made of flat facets: a circle drawn with 24 sides
// loses about 1.1 percent of its area. Faces turned inward give a negative volume and fail the
// check above zero.
void expectVolume(const DrawingEntity& entity, double expected)
{
    const Solid s = solidOf(entity);
    EXPECT_TRUE(s.Closed) << entity.IfcGuid.toStdString();
    EXPECT_GT(s.Volume, 0) << entity.IfcGuid.toStdString();
    EXPECT_NEAR(s.Volume, expected, expected * 0.02) << entity.IfcGuid.toStdString();
}

class IfcWallTest : public testing::TestWithParam<const char*>
{
};

// 5000 x 200 x 3000 mm less two openings of 1000 x 1000 and 800 x 1200 through it.
TEST_P(IfcWallTest, WallWithTwoOpeningsIsClosedOutwardAndCut)
{
    const ImportResult result = ImportModel(fixture(GetParam()));
    ASSERT_TRUE(result.Model) << result.Error.toStdString();
    const DrawingModel& model = *result.Model;
    // The openings are cut out of the wall and must not appear as entities of their own.
    ASSERT_EQ(model.Entities.size(), 1u);
    const DrawingEntity& wall = *model.Entities.front();
    EXPECT_EQ(wall.IfcGuid, QStringLiteral("2WallWithOpenings00001"));
    // 32 hex digits and 4 hyphens.
    EXPECT_EQ(wall.Guid.size(), 36);
    EXPECT_TRUE(layerOf(model, wall).startsWith(QStringLiteral("IfcWall")));
    EXPECT_EQ(wall.Name, QStringLiteral("Wall with two openings"));
    EXPECT_EQ(wall.FloorName, QStringLiteral("Level 1"));
    // 3.0 - 0.2 * 1.96 = 2.608 m³. Missing either opening would add more than 7 percent, well
    // outside the tolerance.
    expectVolume(wall, 5.0 * 0.2 * 3.0 - 0.2 * (1.0 * 1.0 + 0.8 * 1.2));
    // The wall stands on its storey, 3 m up, in millimetres.
    EXPECT_NEAR(wall.Range().Min().Z, 3000, 1);
    EXPECT_NEAR(wall.Range().Max().X, 5000, 1);
    ASSERT_EQ(model.Floors.size(), 1u);
    EXPECT_NEAR(model.Floors[0].BaseHeight, 3000, 1e-6);
    EXPECT_TRUE(result.Report.WithoutGeometry.empty());
    EXPECT_EQ(result.Report.Products, 1);
    EXPECT_EQ(result.Report.WithGeometry, 1);
}

// Both schema versions must give the same wall, so one set of checks runs on each file.
INSTANTIATE_TEST_SUITE_P(
    Schemas, IfcWallTest, testing::Values("wall-openings-ifc2x3.ifc", "wall-openings-ifc4.ifc"));

} // namespace

namespace {

TEST(IfcImportTest, HollowPipeKeepsItsBoreAndItsSystem)
{
    const ImportResult result = ImportModel(fixture("hollow-pipe-ifc4.ifc"));
    ASSERT_TRUE(result.Model) << result.Error.toStdString();
    EXPECT_EQ(result.Report.Format, QStringLiteral("IFC4"));
    const DrawingModel& model = *result.Model;
    const DrawingEntity* pipe = byGuid(model, "3HollowPipe00000000001");
    ASSERT_TRUE(pipe);
    EXPECT_EQ(layerOf(model, *pipe), QStringLiteral("IfcPipeSegment"));
    EXPECT_EQ(pipe->FloorName, QStringLiteral("Level 1"));
    EXPECT_EQ(pipe->SystemName, QStringLiteral("Heating supply"));
    EXPECT_EQ(pipe->IfcType, QStringLiteral("Steel pipe"));
    // A filled section would be 4.5 times as much.
    expectVolume(*pipe, std::numbers::pi * (0.05 * 0.05 - 0.045 * 0.045) * 2.0);
    EXPECT_NEAR(pipe->Range().Size().X, 2000, 1);
    EXPECT_NEAR(pipe->Range().Center().Z, 3500, 1);
    // Its round faces are shaded round: normals on the mantles point straight out of the axis
    // (outside) or into it (bore), not along the flat facets.
    int radial = 0;
    for (const MeshPart& part : pipe->Parts)
        for (size_t i = 0; i < part.Positions.size(); ++i) {
            const Tarnic::Math::PointF& n = part.Normals[i];
            // The pipe runs along X, so end faces have normals close to (±1, 0, 0) and mantle
            // normals have an X close to 0.
            if (std::abs(n.X) > 0.5F)
                continue; // an end face
            const double y = part.Positions[i].Y, z = part.Positions[i].Z - 3500.0;
            const double r = std::hypot(y, z);
            // For a unit normal this is the cosine of its angle to the radius: 1 on the outside,
            // -1 in the bore. The limit 0.9999 allows about 0.8 degrees, while the flat normal of
            // a 24-sided pipe would be 7.5 degrees off at the corners.
            const double outward = (n.Y * y + n.Z * z) / r;
            EXPECT_GT(std::abs(outward), 0.9999);
            // 47.5 lies midway between the bore's radius of 45 and the outer radius of 50.
            EXPECT_EQ(outward > 0, r > 47.5); // the bore's normals face its axis
            ++radial;
        }
    // Two mantles with a ring of points at each end, at least 24 to a ring. Without this count the
    // loop could pass without having checked a point.
    EXPECT_GE(radial, 4 * 24);
    // Looked up by key, since the order does not matter here; a missing key gives an empty string
    // and fails the comparison.
    std::map<QString, QString> properties;
    for (const Property& p : pipe->Properties)
        properties[p.Key] = p.Value;
    EXPECT_EQ(
        properties[QStringLiteral("Pset_PipeSegmentTypeCommon.NominalDiameter")], QStringLiteral("100"));
    EXPECT_EQ(properties[QStringLiteral("Pset_PipeSegmentTypeCommon.Reference")], QStringLiteral("P-01"));
}

TEST(IfcImportTest, SpacesAreOnAHiddenLayerAndAProductWithoutMeshIsItsBoundingBox)
{
    const ImportResult result = ImportModel(fixture("hollow-pipe-ifc4.ifc"));
    ASSERT_TRUE(result.Model) << result.Error.toStdString();
    const DrawingModel& model = *result.Model;
    const DrawingEntity* space = byGuid(model, "3PlantRoom000000000001");
    ASSERT_TRUE(space);
    EXPECT_EQ(layerOf(model, *space), QStringLiteral("IfcSpace"));
    EXPECT_EQ(model.FindLayer(space->LayerID)->Opacity, 0);
    EXPECT_EQ(space->FloorName, QStringLiteral("Level 1"));
    const DrawingEntity* pipe = byGuid(model, "3HollowPipe00000000001");
    ASSERT_TRUE(pipe);
    EXPECT_GT(model.FindLayer(pipe->LayerID)->Opacity, 0);

    // Its indexed-polyline profile gives no solid; its Box representation stands in for it.
    const DrawingEntity* square = byGuid(model, "3PolylinePipe000000001");
    ASSERT_TRUE(square);
    expectVolume(*square, 1.5 * 0.08 * 0.08);
    ASSERT_EQ(square->Parts.size(), 1u);
    EXPECT_EQ(square->Parts[0].Normals.size(), square->Parts[0].Positions.size()); // lit like the rest
    EXPECT_NEAR(square->Range().Min().X, 0, 0.5);
    EXPECT_NEAR(square->Range().Max().X, 1500, 0.5);
    EXPECT_NEAR(square->Range().Center().Y, 1000, 0.5);
    EXPECT_NEAR(square->Range().Center().Z, 3500, 0.5);
    // The pipe, the space and the square pipe. The last is drawn as its box but still counts as
    // without geometry, so its id stands in both lists below.
    EXPECT_EQ(result.Report.Products, 3);
    EXPECT_EQ(result.Report.WithGeometry, 2);
    EXPECT_EQ(result.Report.WithoutGeometry, std::vector<QString>{QStringLiteral("3PolylinePipe000000001")});
    EXPECT_EQ(result.Report.BoxFallbacks, std::vector<QString>{QStringLiteral("3PolylinePipe000000001")});
    ASSERT_EQ(result.Report.Messages.size(), 1u);
    EXPECT_TRUE(result.Report.Messages[0].contains(QStringLiteral("bounding box")));
}

TEST(IfcImportTest, SlabTakesItsSurfaceColourPropertiesQuantitiesAndType)
{
    const ImportResult result = ImportModel(fixture("coloured-slab-ifc2x3.ifc"));
    ASSERT_TRUE(result.Model) << result.Error.toStdString();
    EXPECT_EQ(result.Report.Format, QStringLiteral("IFC2X3"));
    const DrawingModel& model = *result.Model;
    const DrawingEntity* slab = byGuid(model, "1ColouredSlab000000001");
    ASSERT_TRUE(slab);
    EXPECT_EQ(layerOf(model, *slab), QStringLiteral("IfcSlab"));
    // 0.8 * 255 = 204 = CC, 0.2 * 255 = 51 = 33, and 0.1 * 255 = 25.5 is rounded up to 26 = 1A.
    EXPECT_EQ(slab->Color, 0xFFCC331Au); // surface colour 0.8 0.2 0.1, opaque
    EXPECT_EQ(slab->FloorName, QStringLiteral("Ground floor"));
    EXPECT_EQ(slab->IfcType, QStringLiteral("Concrete slab 250"));
    expectVolume(*slab, 4.0 * 3.0 * 0.25);
    // A list and not a map, so that the order and any duplicate key are checked too: the slab's
    // own values come first, then what only the type adds.
    std::vector<std::pair<QString, QString>> properties;
    for (const Property& p : slab->Properties)
        properties.emplace_back(p.Key, p.Value);
    const std::vector<std::pair<QString, QString>> expected{
        {QStringLiteral("Pset_SlabCommon.IsExternal"), QStringLiteral("FALSE")},
        {QStringLiteral("Pset_SlabCommon.FireRating"), QStringLiteral("REI 90")}, // its own, not the type's
        {QStringLiteral("Qto_SlabBaseQuantities.Depth"), QStringLiteral("250")},
        {QStringLiteral("Qto_SlabBaseQuantities.GrossArea"), QStringLiteral("12")},
        {QStringLiteral("Qto_SlabBaseQuantities.GrossVolume"), QStringLiteral("3")},
        {QStringLiteral("Pset_SlabCommon.LoadBearing"), QStringLiteral("TRUE")}, // from the type
    };
    EXPECT_EQ(properties, expected);
    // Both storeys are floors, lowest first, at their elevations.
    ASSERT_EQ(model.Floors.size(), 2u);
    EXPECT_EQ(model.Floors[0].Name, QStringLiteral("Ground floor"));
    EXPECT_NEAR(model.Floors[0].BaseHeight, 0, 1e-6);
    EXPECT_EQ(model.Floors[1].Name, QStringLiteral("Level 1"));
    EXPECT_NEAR(model.Floors[1].BaseHeight, 3000, 1e-6);
}

TEST(IfcImportTest, CurtainWallPartsAreEntitiesOnTheStoreyOfTheirWall)
{
    const ImportResult result = ImportModel(fixture("curtain-wall-ifc2x3.ifc"));
    ASSERT_TRUE(result.Model) << result.Error.toStdString();
    const DrawingModel& model = *result.Model;
    // Two plates and three members; the curtain wall itself has no entity.
    ASSERT_EQ(model.Entities.size(), 5u);
    int plates = 0;
    for (const auto& e : model.Entities) {
        SCOPED_TRACE(e->IfcGuid.toStdString());
        EXPECT_EQ(e->FloorName, QStringLiteral("Level 1"));
        const QString layer = layerOf(model, *e);
        ASSERT_TRUE(layer == QLatin1String("IfcPlate") || layer == QLatin1String("IfcMember"));
        const bool plate = layer == QLatin1String("IfcPlate");
        plates += plate ? 1 : 0;
        // 0.04 m³ for a plate and 0.01 m³ for a member.
        expectVolume(*e, plate ? 1.0 * 0.02 * 2.0 : 0.05 * 0.1 * 2.0);
    }
    EXPECT_EQ(plates, 2);
    ASSERT_TRUE(byGuid(model, "2Plate0000000000000002"));
    EXPECT_EQ(byGuid(model, "2Plate0000000000000002")->Name, QStringLiteral("Glass 2"));
}

TEST(IfcImportTest, ABrokenProductIsReportedAndTheRestLoads)
{
    const QString path = fixture("broken-product-ifc2x3.ifc");
    const ImportResult result = ImportModel(path);
    ASSERT_TRUE(result.Model) << result.Error.toStdString();
    const DrawingModel& model = *result.Model;
    EXPECT_EQ(model.Entities.size(), 2u);
    EXPECT_TRUE(byGuid(model, "1Column000000000000001"));
    EXPECT_TRUE(byGuid(model, "1Column000000000000003"));
    EXPECT_FALSE(byGuid(model, "1Column000000000000002"));
    EXPECT_EQ(result.Report.Products, 3);
    EXPECT_EQ(result.Report.WithGeometry, 2);
    EXPECT_EQ(result.Report.WithoutGeometry, std::vector<QString>{QStringLiteral("1Column000000000000002")});
    ASSERT_EQ(result.Report.Messages.size(), 1u);
    EXPECT_TRUE(result.Report.Messages[0].contains(path));
    EXPECT_TRUE(result.Report.Messages[0].contains(QStringLiteral("1Column000000000000002")));
}

} // namespace

namespace {

// ASSERT_TRUE returns from the function it stands in, which therefore has to be void. The file is
// flushed and closed when QFile goes out of scope, so callers can import it straight away.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray fixtureBytes(const char* name)
{
    QFile file(fixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(IfcImportTest, FilesThatAreNoModelsFailWithTheFileAndTheReason)
{
    QTemporaryDir folder;
    const QString text = folder.filePath(QStringLiteral("notes.ifc"));
    write(text, "These are meeting notes, not a model.\n");
    const QString empty = folder.filePath(QStringLiteral("empty.ifc"));
    write(empty, QByteArray());
    const QString headerOnly = folder.filePath(QStringLiteral("header.ifc"));
    // Begins like a real model but breaks off after 200 bytes.
    write(headerOnly, fixtureBytes("wall-openings-ifc2x3.ifc").left(200));
    // A folder exists under its path but cannot be read as a file, unlike the missing path tested
    // next to it.
    const QString folderNamedIfc = folder.filePath(QStringLiteral("folder.ifc"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.ifc")));
    for (const QString& path :
        {text, empty, headerOnly, folderNamedIfc, folder.filePath(QStringLiteral("missing.ifc"))}) {
        SCOPED_TRACE(path.toStdString());
        const ImportResult result = ImportModel(path);
        EXPECT_FALSE(result.Model);
        EXPECT_TRUE(result.Error.startsWith(QStringLiteral("Cannot read the model")));
        EXPECT_TRUE(result.Error.contains(path));
        // The fixed opening words take 21 characters, so 30 beyond the path leave room for
        // separators and some text of the reason.
        EXPECT_GT(result.Error.size(), path.size() + 30); // a reason follows
    }
}

TEST(IfcImportTest, ATruncatedFileShowsWhatItHoldsAndSaysSo)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cut.ifc"));
    QByteArray bytes = fixtureBytes("broken-product-ifc2x3.ifc");
    // Cut in the middle of the third column's record.
    bytes.truncate(bytes.indexOf("IFCCOLUMN('1Column000000000000003'") + 20);
    write(path, bytes);
    const ImportResult result = ImportModel(path);
    ASSERT_TRUE(result.Model) << result.Error.toStdString();
    ASSERT_EQ(result.Model->Entities.size(), 1u);
    EXPECT_EQ(result.Model->Entities.front()->IfcGuid, QStringLiteral("1Column000000000000001"));
    ASSERT_FALSE(result.Report.Messages.empty());
    EXPECT_TRUE(result.Report.Messages.front().contains(path));
    EXPECT_TRUE(result.Report.Messages.front().contains(QStringLiteral("cut short")));
}

TEST(IfcImportTest, CancellingBetweenProductsGivesNoModel)
{
    int asked = 0;
    std::vector<double> progress;
    ImportControl control;
    control.Progress = [&](double f) { progress.push_back(f); };
    // Answers false twice and true from the third question on, so the import is under way when it
    // is stopped.
    control.Cancelled = [&] { return ++asked > 2; };
    const ImportResult result = ImportModel(fixture("curtain-wall-ifc2x3.ifc"), control);
    EXPECT_TRUE(result.Cancelled);
    EXPECT_FALSE(result.Model);
    // Cancelling is no failure: the flag alone reports it and the error stays empty.
    EXPECT_TRUE(result.Error.isEmpty());
    ASSERT_FALSE(progress.empty());
    // Progress may repeat a value but never goes back, and a cancelled import must not report that
    // it is complete.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.back(), 1.0);
}

} // namespace

namespace {

TEST(IfcImportTest, ARecordNamingAMissingOneIsReportedAndTheRestLoads)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("dangling.ifc"));
    QByteArray bytes = fixtureBytes("broken-product-ifc2x3.ifc");
    // The third column's shape representation names an item the file does not have.
    bytes.replace("#127=IFCSHAPEREPRESENTATION(#25,'Body','SweptSolid',(#126));",
        "#127=IFCSHAPEREPRESENTATION(#25,'Body','SweptSolid',(#9999));");
    write(path, bytes);
    const ImportResult result = ImportModel(path);
    ASSERT_TRUE(result.Model) << result.Error.toStdString();
    ASSERT_EQ(result.Model->Entities.size(), 1u);
    EXPECT_EQ(result.Model->Entities.front()->IfcGuid, QStringLiteral("1Column000000000000001"));
    // Other messages may be present, for the second column is broken as well; one that names both
    // the file and the record is enough.
    bool named = false;
    for (const QString& message : result.Report.Messages)
        named = named || (message.contains(path) && message.contains(QStringLiteral("#127")));
    EXPECT_TRUE(named);
    EXPECT_EQ(result.Report.WithoutGeometry.size(), 2u);
}

} // namespace

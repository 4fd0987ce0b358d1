#include "app/drawing/ModelImport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace {

using namespace Tarnic::Drawing;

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

Solid solidOf(const DrawingEntity& entity)
{
    Solid s;
    using Line = std::tuple<long, long, long, long, long, long>; // direction, foot point
    std::map<Line, std::map<long, int>> coverage; // position along the line -> change of cover
    auto addEdge = [&](const Tarnic::Math::PointF& p, const Tarnic::Math::PointF& q) {
        double d[3] = {double(q.X) - p.X, double(q.Y) - p.Y, double(q.Z) - p.Z};
        const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (length < 1e-3)
            return;
        int sign = 1;
        for (double& v : d)
            v /= length;
        for (double v : d)
            if (std::abs(v) > 1e-6) {
                sign = v > 0 ? 1 : -1;
                break;
            }
        for (double& v : d)
            v *= sign;
        const double tp = p.X * d[0] + p.Y * d[1] + p.Z * d[2];
        const double tq = q.X * d[0] + q.Y * d[1] + q.Z * d[2];
        const double foot[3] = {p.X - tp * d[0], p.Y - tp * d[1], p.Z - tp * d[2]};
        const Line line{std::lround(d[0] * 1e4), std::lround(d[1] * 1e4), std::lround(d[2] * 1e4),
            std::lround(foot[0] * 10), std::lround(foot[1] * 10), std::lround(foot[2] * 10)};
        auto& events = coverage[line];
        events[std::lround(std::min(tp, tq) * 10)] += sign;
        events[std::lround(std::max(tp, tq) * 10)] -= sign;
    };
    for (const MeshPart& part : entity.Parts)
        for (size_t i = 0; i + 2 < part.Triangles.size(); i += 3) {
            const Tarnic::Math::PointF& a = part.Positions[part.Triangles[i]];
            const Tarnic::Math::PointF& b = part.Positions[part.Triangles[i + 1]];
            const Tarnic::Math::PointF& c = part.Positions[part.Triangles[i + 2]];
            s.Volume += (double(a.X) * (double(b.Y) * c.Z - double(b.Z) * c.Y)
                            - double(a.Y) * (double(b.X) * c.Z - double(b.Z) * c.X)
                            + double(a.Z) * (double(b.X) * c.Y - double(b.Y) * c.X))
                / 6.0 / 1e9;
            ++s.Triangles;
            addEdge(a, b);
            addEdge(b, c);
            addEdge(c, a);
        }
    s.Closed = s.Triangles > 0;
    for (const auto& [line, events] : coverage)
        for (const auto& [t, change] : events)
            if (change != 0)
                s.Closed = false;
    return s;
}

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

void expectVolume(const DrawingEntity& entity, double expected)
{
    const Solid s = solidOf(entity);
    EXPECT_TRUE(s.Closed) << entity.IfcGuid.toStdString();
    EXPECT_GT(s.Volume, 0) << entity.IfcGuid.toStdString();
    EXPECT_NEAR(s.Volume, expected, expected * 0.02) << entity.IfcGuid.toStdString();
}

class IfcWallTest : public testing::TestWithParam<const char*>
{ };

// 5000 x 200 x 3000 mm less two openings of 1000 x 1000 and 800 x 1200 through it.
TEST_P(IfcWallTest, WallWithTwoOpeningsIsClosedOutwardAndCut)
{
    const ImportResult result = ImportModel(fixture(GetParam()));
    ASSERT_TRUE(result.Model) << result.Error.toStdString();
    const DrawingModel& model = *result.Model;
    ASSERT_EQ(model.Entities.size(), 1u);
    const DrawingEntity& wall = *model.Entities.front();
    EXPECT_EQ(wall.IfcGuid, QStringLiteral("2WallWithOpenings00001"));
    EXPECT_EQ(wall.Guid.size(), 36);
    EXPECT_TRUE(layerOf(model, wall).startsWith(QStringLiteral("IfcWall")));
    EXPECT_EQ(wall.Name, QStringLiteral("Wall with two openings"));
    EXPECT_EQ(wall.FloorName, QStringLiteral("Level 1"));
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

INSTANTIATE_TEST_SUITE_P(
    Schemas, IfcWallTest, testing::Values("wall-openings-ifc2x3.ifc", "wall-openings-ifc4.ifc"));

} // namespace

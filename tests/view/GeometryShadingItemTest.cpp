/*
 * Builds ShadingItem objects from points, primitives and raw indices and compares the vertex,
 * triangle and line lists they end up with. The lists are compared whole and in order, so the
 * tests pin the sequence in which an item writes vertices and indices as well as the shapes. Quads
 * and triangles get their normals while they are added, whereas cylinders and cones keep zero
 * normals until ReCalcNormal fills them in. Later tests cover normal averaging, moving, the vertex
 * limit, where a refused shape must leave the item unchanged, and the index helpers.
 */
#include "view/geometry/ShadingItem.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace Tarnic::Shading;
using namespace GeometryTestSupport;
using Tarnic::Math::Point;

namespace {

// Compares each component with an absolute tolerance and does not normalise first, so the same
// check also serves for normals expected to be zero.
void ExpectNormal(const POSITION_NORMAL& v, float x, float y, float z)
{
    EXPECT_NEAR(v.Nx, x, 1e-6F);
    EXPECT_NEAR(v.Ny, y, 1e-6F);
    EXPECT_NEAR(v.Nz, z, 1e-6F);
}

// A, B, C, D run counterclockwise seen from +Z. (B-A) x (C-A) = (10,0,0) x (10,10,0) = (0,0,100),
// hence the +Z normals expected for shapes built in this order.
const Point A{0, 0, 0};
const Point B{10, 0, 0};
const Point C{10, 10, 0};
const Point D{0, 10, 0};

// Which corners of the quad coincide, which triangle remains and which edge lines it carries.
struct QuadCase
{
    std::string name;
    Point p0, p1, p2, p3;
    std::vector<Point> vertices;
    std::vector<int> lines;
};

void PrintTo(const QuadCase& c, std::ostream* os)
{
    *os << c.name;
}

// Two neighbouring corners coincide in each case, so one side of the quad has no length and the
// quad must shrink to a single triangle.
class QuadDegeneration : public testing::TestWithParam<QuadCase>
{
};

TEST_P(QuadDegeneration, KeepsTheRemainingCornersAndTheirEdges)
{
    const QuadCase& c = GetParam();
    ShadingItem item;
    // Only edge lines 1 and 3 are asked for, so the kept edges tell which sides survived.
    ASSERT_TRUE(item.AddPrimitive(c.p0, c.p1, c.p2, c.p3, false, true, false, true, false));
    EXPECT_EQ(Positions(item), c.vertices);
    EXPECT_EQ(ToInts(item.TriangleIndices()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ToInts(item.LineIndices()), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Quads, QuadDegeneration,
    testing::Values(QuadCase{"FirstTwoEqual", A, A, C, D, {A, C, D}, {0, 1, 2, 0}},
        QuadCase{"SecondAndThirdEqual", A, B, B, D, {A, B, D}, {2, 0}},
        // The edge-case rule: the third edge line is edge3, not edge2.
        QuadCase{"LastTwoEqual", A, B, C, C, {A, B, C}, {1, 2, 2, 0}},
        QuadCase{"LastAndFirstEqual", A, B, C, A, {A, B, C}, {1, 2}}),
    [](const auto& info) { return info.param.name; });

TEST(ShadingItemQuad, SplitsAlongTheDiagonalWithoutADiagonalLine)
{
    ShadingItem item;
    ASSERT_TRUE(item.AddPrimitive(A, B, C, D, true, true, true, true, false));
    // The two triangles share no vertices: C and A are stored twice, giving six entries for four
    // corners. The line pairs 0-1, 1-2, 3-4 and 4-5 are AB, BC, CD and DA; no pair joins C to A
    // inside a triangle, so the diagonal stays undrawn.
    EXPECT_EQ(Positions(item), (std::vector<Point>{A, B, C, C, D, A}));
    EXPECT_EQ(ToInts(item.TriangleIndices()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(ToInts(item.LineIndices()), (std::vector<int>{0, 1, 1, 2, 3, 4, 4, 5}));
    for (const POSITION_NORMAL& v : item.Vertices()) {
        ExpectNormal(v, 0, 0, 1);
    }
}

TEST(ShadingItemTriangle, BothSidesAddsTheReversedBackFace)
{
    ShadingItem item;
    ASSERT_TRUE(item.AddPrimitive(A, B, C, true, false, true, true));
    // The back face repeats the corners in reverse order, which flips its winding. It needs
    // vertices of its own because a vertex holds one normal: A is entry 0 with +Z and entry 5 with
    // -Z. The edge lines refer to the front copies alone, so they are not drawn twice.
    EXPECT_EQ(Positions(item), (std::vector<Point>{A, B, C, C, B, A}));
    EXPECT_EQ(ToInts(item.TriangleIndices()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(ToInts(item.LineIndices()), (std::vector<int>{0, 1, 2, 0}));
    ExpectNormal(item.Vertices()[0], 0, 0, 1);
    ExpectNormal(item.Vertices()[5], 0, 0, -1);
}

// One solid with the counts it must produce; cone chooses between the two primitive calls.
struct SolidCase
{
    std::string name;
    bool cone;
    bool edgeLine;
    int vertices;
    int triangles;
    int lines;
};

void PrintTo(const SolidCase& c, std::ostream* os)
{
    *os << c.name;
}

class Solids : public testing::TestWithParam<SolidCase>
{
};

TEST_P(Solids, HaveTwelvePointRingsAndOutwardNormals)
{
    const SolidCase& c = GetParam();
    ShadingItem item;
    // The axis runs along +Z from z = 300 to z = 800, away from the origin, so a ring built around
    // the origin instead of the axis would fail the radius check.
    const Point s{100, 200, 300};
    const Point e{100, 200, 800};
    ASSERT_TRUE(c.cone ? item.AddPrimitiveCone(s, e, 50, c.edgeLine)
                       : item.AddPrimitiveCylinder(s, e, 50, c.edgeLine));
    EXPECT_EQ(item.VertexCount(), c.vertices);
    EXPECT_EQ(item.TriangleCount(), c.triangles);
    EXPECT_EQ(item.LineCount(), c.lines);
    for (const POSITION_NORMAL& v : item.Vertices()) {
        // The solids leave their normals at zero. That is what lets the following
        // ReCalcNormal(true), which replaces empty normals only, compute all of them.
        ExpectNormal(v, 0, 0, 0);
    }
    item.ReCalcNormal(true);
    // The cap at s faces away from e, the side faces outward from the axis.
    const int capCentreS = 24;
    // Vertex 24 follows the first two blocks of twelve in both solids, so one index serves the
    // cylinder and the cone.
    ExpectNormal(item.Vertices()[capCentreS], 0, 0, -1);
    for (int k = 0; k < 12; ++k) {
        // The ring examined starts at vertex 0 in the cylinder but at vertex 12 in the cone.
        const POSITION_NORMAL& ring = item.Vertices()[(c.cone ? 12 : 0) + k];
        // Dot product of the normal with the offset from the axis at (100, 200). Z is left out
        // because a cone's side normal also tilts along the axis; a positive result means the
        // normal points outward.
        const float outward = (ring.x - 100) * ring.Nx + (ring.y - 200) * ring.Ny;
        EXPECT_GT(outward, 0.0F) << k;
        EXPECT_NEAR(std::hypot(ring.x - 100, ring.y - 200), 50, 1e-3) << k;
    }
}

// The sums follow the blocks of the mesh. The cylinder has two side rings of 12 and two caps of
// 13, a centre plus 12 rim points, so 50 vertices, and 24 side triangles plus 12 per cap, so 48.
// The cone has one cap: 37 vertices and 24 triangles. Asking for edge lines must change the line
// count and nothing else.
INSTANTIATE_TEST_SUITE_P(Primitives, Solids,
    testing::Values(SolidCase{"Cylinder", false, false, 12 + 12 + 13 + 13, 24 + 12 + 12, 0},
        SolidCase{"CylinderWithEdges", false, true, 50, 48, 24},
        SolidCase{"Cone", true, false, 12 + 12 + 13, 12 + 12, 0},
        SolidCase{"ConeWithEdges", true, true, 37, 24, 12}),
    [](const auto& info) { return info.param.name; });

} // namespace

namespace {

// A unit cube corner: three faces meeting at the origin, one of them given twice as a degenerate sliver.
TEST(ShadingItemNormals, AverageTheUnitNormalsOfTheTrianglesAtEachVertex)
{
    ShadingItem item;
    const std::vector<Point> points{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 5, 5}, {6, 6, 6}};
    ASSERT_TRUE(item.AddVertex(points, Point{}));
    ASSERT_TRUE(item.AddTriangle(0, 2, 1)); // z = 0 face, normal -Z
    ASSERT_TRUE(item.AddTriangle(0, 1, 3)); // y = 0 face, normal -Y
    ASSERT_TRUE(item.AddTriangle(0, 3, 2)); // x = 0 face, normal -X
    ASSERT_TRUE(item.AddTriangle(4, 5, 4)); // degenerate: contributes nothing
    item.ReCalcNormal(false);

    const float third = 1.0F / std::sqrt(3.0F);
    // Vertex 0 lies in all three faces: (0,0,-1) + (0,-1,0) + (-1,0,0) = (-1,-1,-1), which
    // normalises to -1/sqrt(3) per component. Vertex 1 lies in the z and y faces alone, giving
    // (0,-1,-1)/sqrt(2).
    ExpectNormal(item.Vertices()[0], -third, -third, -third);
    const float half = 1.0F / std::sqrt(2.0F);
    ExpectNormal(item.Vertices()[1], 0, -half, -half);
    // A triangle without area has no direction to normalise. Its vertices must keep a zero normal
    // and not end up with NaN from a division by zero length.
    ExpectNormal(item.Vertices()[4], 0, 0, 0);
    ExpectNormal(item.Vertices()[5], 0, 0, 0);
}

TEST(ShadingItemNormals, EmptyOnlyKeepsGivenNormals)
{
    ShadingItem item;
    // Vertex 0 brings its own normal, deliberately different from the +Z of the triangle; a zero
    // normal counts as empty.
    ASSERT_TRUE(item.AddVertex(Point{0, 0, 0}, Point{1, 0, 0}));
    ASSERT_TRUE(item.AddVertex(Point{1, 0, 0}, Point{}));
    ASSERT_TRUE(item.AddVertex(Point{0, 1, 0}, Point{}));
    ASSERT_TRUE(item.AddTriangle(0, 1, 2));

    item.ReCalcNormal(true);
    ExpectNormal(item.Vertices()[0], 1, 0, 0);
    ExpectNormal(item.Vertices()[1], 0, 0, 1);

    // With false the given normal is overwritten as well, so vertex 0 changes from +X to the
    // triangle's +Z.
    item.ReCalcNormal(false);
    ExpectNormal(item.Vertices()[0], 0, 0, 1);
}

TEST(ShadingItemNormals, IgnoreTrianglesPastTheLastVertex)
{
    ShadingItem item;
    ASSERT_TRUE(item.AddVertex(std::vector<Point>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, Point{}));
    ASSERT_TRUE(item.AddTriangle(0, 1, 2));
    // AddTriangle accepts an index with no vertex behind it, so ReCalcNormal has to skip such a
    // triangle or it would read past the vertex list. Vertex 0 belongs to both triangles and must
    // take its normal from the valid one.
    ASSERT_TRUE(item.AddTriangle(0, 1, 200));
    item.ReCalcNormal(false);
    ExpectNormal(item.Vertices()[0], 0, 0, 1);
}

TEST(ShadingItemVertices, NormalListMustMatchThePoints)
{
    ShadingItem item;
    // Two points with one normal are refused before anything is stored, so the item is still empty
    // afterwards.
    EXPECT_FALSE(item.AddVertex(std::vector<Point>{{0, 0, 0}, {1, 0, 0}}, std::vector<Point>{{0, 0, 1}}));
    EXPECT_TRUE(item.IsEmpty());
    ASSERT_TRUE(item.AddVertex(std::vector<Point>{{1.5, 2, 3}}, std::vector<Point>{{0, 1, 0}}));
    EXPECT_EQ(item.Vertices()[0], (POSITION_NORMAL{1.5F, 2, 3, 0, 1, 0}));
}

TEST(ShadingItemMove, ShiftsPositionsAndKeepsNormals)
{
    ShadingItem item;
    ASSERT_TRUE(item.AddPrimitive(A, B, C, false, false, false, false));
    item.Move(Tarnic::Math::PointF{1, 2, 3});
    EXPECT_EQ(Positions(item), (std::vector<Point>{{1, 2, 3}, {11, 2, 3}, {11, 12, 3}}));
    ExpectNormal(item.Vertices()[2], 0, 0, 1);
}

// The 16-bit limit: an item never holds more than MaxVertexCount vertices, and a shape that would
// cross it is refused whole.
TEST(ShadingItemLimit, RefusesAShapeThatWouldCrossTheLimit)
{
    ShadingItem item;
    // Leaves room for two vertices, fewer than the smallest shape needs.
    const std::vector<Point> filler(MaxVertexCount - 2, Point{});
    ASSERT_TRUE(item.AddVertex(filler, Point{}));
    EXPECT_FALSE(item.AddPrimitive(A, B, C, true, true, true, false));
    EXPECT_FALSE(item.AddPrimitive(A, B, C, D, true, true, true, true, false));
    EXPECT_FALSE(item.AddPrimitiveCylinder(A, B, 1, true));
    // The refused calls asked for triangles and edge lines too. All three counts are checked
    // because a partly written shape would leave indices to vertices that were never added.
    EXPECT_EQ(item.VertexCount(), MaxVertexCount - 2);
    EXPECT_EQ(item.TriangleCount(), 0);
    EXPECT_EQ(item.LineCount(), 0);

    // The limit is inclusive: two more vertices fill the item exactly, and the next one is
    // refused.
    EXPECT_TRUE(item.AddVertex(std::vector<Point>{A, B}, Point{}));
    EXPECT_EQ(item.VertexCount(), MaxVertexCount);
    EXPECT_FALSE(item.AddVertex(A, Point{}));
    EXPECT_TRUE(item.AddTriangle(MaxVertexCount - 3, MaxVertexCount - 2, MaxVertexCount - 1));
    // The highest possible index must come back unchanged, which shows that it fits the index type
    // without wrapping.
    EXPECT_EQ(item.TriangleIndices().back(), MaxVertexCount - 1);
}

} // namespace

namespace {

// Triangle helpers fill TriangleIndices, line helpers LineIndices.
TEST(ShadingItemIndices, HelpersFillTheirOwnList)
{
    ShadingItem item;
    ASSERT_TRUE(item.AddTriangleStripStep(0, 1, 2, 2));
    ASSERT_TRUE(item.AddTriangleStrip(0, 10, 2, 5));
    ASSERT_TRUE(item.AddTriangleLoop(0, 3, 1));
    ASSERT_TRUE(item.AddTriangleFan(0, 1, 2));
    ASSERT_TRUE(item.AddTriangleCircle(0, 1, 1));
    // In call order: 0,2,3 and 3,1,0 from the strip step, four triangles joining 0,1,2 to 10,11,12
    // from the strip, 0,0,3 and 3,3,0 from the loop, 0,1,2 from the fan, and 0,1,1 from the
    // circle. The loop and the circle close on their first point, so with a single point they
    // yield collapsed triangles that are still stored. That makes 2 + 4 + 2 + 1 + 1 = 10
    // triangles.
    EXPECT_EQ(ToInts(item.TriangleIndices()),
        (std::vector<int>{
            0, 2, 3, 3, 1, 0, 0, 1, 10, 10, 1, 11, 1, 2, 11, 11, 2, 12, 0, 0, 3, 3, 3, 0, 0, 1, 2, 0, 1, 1}));
    EXPECT_TRUE(item.LineIndices().empty());

    ASSERT_TRUE(item.AddLine(1, 2));
    ASSERT_TRUE(item.AddLineStrip(3, 2));
    ASSERT_TRUE(item.AddLineStripStep(0, 2, 4));
    ASSERT_TRUE(item.AddLineLoop(7, 1));
    // A loop of one point closes on itself, which is where the final 7,7 comes from.
    EXPECT_EQ(ToInts(item.LineIndices()), (std::vector<int>{1, 2, 3, 4, 0, 4, 7, 7}));
    EXPECT_EQ(item.TriangleCount(), 10);
}

TEST(ShadingItemQuad, BothSidesDoublesEachTriangle)
{
    ShadingItem item;
    ASSERT_TRUE(item.AddPrimitive(A, B, C, D, true, false, false, false, true));
    // Two triangles of three vertices, each doubled for its back face: 2 * 3 * 2 = 12. The single
    // requested edge line still appears once.
    EXPECT_EQ(item.VertexCount(), 12);
    EXPECT_EQ(item.TriangleCount(), 4);
    EXPECT_EQ(ToInts(item.LineIndices()), (std::vector<int>{0, 1}));
}

} // namespace

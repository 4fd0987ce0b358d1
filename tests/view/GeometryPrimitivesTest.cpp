/*
 * Checks the vertices and indices that the lit, face, line and texture items produce for the same
 * basic shapes. Polygons and curves run through parameter tables, where one row drives several
 * item types so that their subdivision stays alike; rectangles, arcs, polyfaces and cylinders have
 * tests of their own. Expected values are exact index lists or counts, so a change of corner
 * order, centre position or closing side fails here even if the picture would look the same. Curve
 * counts come from Calc::GetDivideCount rather than from literals.
 */
#include "view/geometry/ShadingFaceItem.h"
#include "view/geometry/ShadingItem.h"
#include "view/geometry/ShadingLineItem.h"
#include "view/geometry/ShadingTextureItem.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace Tarnic::Shading;
using namespace GeometryTestSupport;
using namespace Tarnic::Math;

namespace {

// Corners lie on a circle of radius 10 about the origin and run counter-clockwise seen from +Z,
// which is why the normals are expected to be +Z. With four corners the angles are 0, 90, 180 and
// 270 degrees.
Polygon RegularPolygon(int corners)
{
    PointArray points;
    for (int k = 0; k < corners; ++k) {
        points.push_back(Point(10, 0, 0).RotateZ(360.0 * k / corners));
    }
    return Polygon(points);
}

// Polygons: corners become vertices, five or more add the centre for a triangle circle.
struct PolygonCase
{
    std::string name;
    int corners;
    // One more than corners once a centre is added: 5 corners give 6 vertices.
    int vertices;
    std::vector<int> triangles;
    std::vector<int> lines;
};

void PrintTo(const PolygonCase& c, std::ostream* os)
{
    *os << c.name;
}

class PolygonPrimitive : public testing::TestWithParam<PolygonCase>
{
};

// The normal is checked from three corners up only, because two corners span no plane.
TEST_P(PolygonPrimitive, ShadingItemTriangulatesByCornerCount)
{
    const PolygonCase& c = GetParam();
    ShadingItem item;
    ASSERT_TRUE(item.AddPrimitive(RegularPolygon(c.corners), true));
    EXPECT_EQ(item.VertexCount(), c.vertices);
    EXPECT_EQ(ToInts(item.TriangleIndices()), c.triangles);
    EXPECT_EQ(ToInts(item.LineIndices()), c.lines);
    if (c.corners >= 3) {
        for (const POSITION_NORMAL& v : item.Vertices()) {
            EXPECT_NEAR(v.Nz, 1.0F, 1e-6F);
        }
    }
}

// Reuses the triangle column of the table and ignores the line column, so both item types are held
// to the same triangulation.
TEST_P(PolygonPrimitive, FaceItemTriangulatesAlikeWithoutLines)
{
    const PolygonCase& c = GetParam();
    ShadingFaceItem item;
    ASSERT_TRUE(item.AddPrimitive(RegularPolygon(c.corners)));
    EXPECT_EQ(item.VertexCount(), c.vertices);
    EXPECT_EQ(ToInts(item.Indices()), c.triangles);
}

// Two corners give no triangle but still a closed outline, there and back. The pentagon's centre
// is appended after the corners as index 5 and leads each triangle; the last one, 5-4-0, closes
// the ring.
INSTANTIATE_TEST_SUITE_P(Polygons, PolygonPrimitive,
    testing::Values(PolygonCase{"TwoCorners", 2, 2, {}, {0, 1, 1, 0}},
        PolygonCase{"Triangle", 3, 3, {0, 1, 2}, {0, 1, 1, 2, 2, 0}},
        PolygonCase{"Quad", 4, 4, {0, 1, 2, 2, 3, 0}, {0, 1, 1, 2, 2, 3, 3, 0}},
        PolygonCase{
            "Pentagon", 5, 6, {5, 0, 1, 5, 1, 2, 5, 2, 3, 5, 3, 4, 5, 4, 0}, {0, 1, 1, 2, 2, 3, 3, 4, 4, 0}}),
    [](const auto& info) { return info.param.name; });

// The corners are uneven on purpose: x averages to 25 / 5 = 5 and y to 40 / 5 = 8, while the
// middle of the bounding box would be at y = 10. The centre is the last vertex.
TEST(PolygonPrimitive, PentagonCentreIsTheAverageOfTheCorners)
{
    PointArray corners{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5, 20, 0}, {0, 10, 0}};
    ShadingFaceItem item;
    ASSERT_TRUE(item.AddPrimitive(Polygon(corners)));
    EXPECT_EQ(Positions(item).back(), (Point{5, 8, 0}));
}

// A 20 by 10 rectangle about its centre has corners at 10 and 5 to either side. They start at +X
// +Y and run counter-clockwise about the normal, and both item types must keep that order.
TEST(RectanglePrimitive, CornersInEdgeOrderAsTwoTriangles)
{
    const Rectangle rectangle(Point(0, 0, 5), Point(0, 0, 1), Point(1, 0, 0), 20, 10);
    const std::vector<Point> corners{{10, 5, 5}, {-10, 5, 5}, {-10, -5, 5}, {10, -5, 5}};
    ShadingItem item;
    ASSERT_TRUE(item.AddPrimitive(rectangle, true));
    EXPECT_EQ(Positions(item), corners);
    EXPECT_EQ(ToInts(item.TriangleIndices()), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(item.LineCount(), 4);

    ShadingFaceItem face;
    ASSERT_TRUE(face.AddPrimitive(rectangle));
    EXPECT_EQ(Positions(face), corners);
    EXPECT_EQ(ToInts(face.Indices()), (std::vector<int>{0, 1, 2, 2, 3, 0}));
}

// Circles and ellipses: the centre, then the divided outline as a triangle circle.
struct CurveCase
{
    std::string name;
    bool ellipse;
    // Zero is only a marker of this table. Passed on as a count it would be refused, so the tests
    // branch on it and call the overload taking a DivideSetting.
    int divCount; // 0: from the division setting
    int divisions; // outline points expected
};

void PrintTo(const CurveCase& c, std::ostream* os)
{
    *os << c.name;
}

const DivideSetting fine{5};
const Circle circle(Point(1, 2, 3), Point(0, 0, 1), Point(1, 0, 0), 500);
// A narrow ellipse: its count follows the larger radius.
const Ellipse ellipse(Point(1, 2, 3), Point(0, 0, 1), Point(1, 0, 0), 2, 500);

class CurvePrimitive : public testing::TestWithParam<CurveCase>
{
};

// Unlike polygons, curves put the centre first, as vertex 0, and the outline at 1 to n. With n = 7
// there are 8 vertices and 7 triangles, and the last triangle 0-7-1 returns to the first outline
// point.
TEST_P(CurvePrimitive, ShadingItemMakesACentredTriangleCircle)
{
    const CurveCase& c = GetParam();
    ShadingItem item;
    const bool added = c.divCount == 0
        ? (c.ellipse ? item.AddPrimitive(ellipse, true, fine) : item.AddPrimitive(circle, true, fine))
        : (c.ellipse ? item.AddPrimitive(ellipse, true, c.divCount)
                     : item.AddPrimitive(circle, true, c.divCount));
    ASSERT_TRUE(added);
    const int n = c.divisions;
    EXPECT_EQ(item.VertexCount(), n + 1);
    EXPECT_EQ(item.TriangleCount(), n);
    EXPECT_EQ(item.LineCount(), n);
    EXPECT_EQ(Positions(item)[0], (Point{1, 2, 3}));
    const std::vector<int> triangles = ToInts(item.TriangleIndices());
    EXPECT_EQ(std::vector<int>(triangles.end() - 3, triangles.end()), (std::vector<int>{0, n, 1}));
}

// The face item carries the centre as an extra vertex, while the line item holds outline points
// only. For 7 divisions that is 8 vertices against 7, with 7 triangles and 7 lines; the final line
// index 0 closes the outline.
TEST_P(CurvePrimitive, FaceAndLineItemsDivideAlike)
{
    const CurveCase& c = GetParam();
    ShadingFaceItem face;
    ShadingLineItem line;
    if (c.divCount == 0) {
        ASSERT_TRUE(c.ellipse ? face.AddPrimitive(ellipse, fine) : face.AddPrimitive(circle, fine));
        ASSERT_TRUE(c.ellipse ? line.AddPrimitive(ellipse, fine) : line.AddPrimitive(circle, fine));
    } else {
        ASSERT_TRUE(
            c.ellipse ? face.AddPrimitive(ellipse, c.divCount) : face.AddPrimitive(circle, c.divCount));
        ASSERT_TRUE(
            c.ellipse ? line.AddPrimitive(ellipse, c.divCount) : line.AddPrimitive(circle, c.divCount));
    }
    EXPECT_EQ(face.VertexCount(), c.divisions + 1);
    EXPECT_EQ(face.Count(), c.divisions);
    // The outline alone, closed.
    EXPECT_EQ(line.VertexCount(), c.divisions);
    EXPECT_EQ(line.Count(), c.divisions);
    EXPECT_EQ(line.Indices().back(), 0);
}

INSTANTIATE_TEST_SUITE_P(Curves, CurvePrimitive,
    testing::Values(CurveCase{"CircleGivenCount", false, 7, 7},
        CurveCase{"CircleFromSetting", false, 0, Calc::GetDivideCount(fine, 360, 500)},
        CurveCase{"EllipseGivenCount", true, 9, 9},
        CurveCase{"EllipseFromLargerRadius", true, 0, Calc::GetDivideCount(fine, 360, 500)}),
    [](const auto& info) { return info.param.name; });

// Covers a count just below a triangle, zero and a negative one. A refusal must also leave no
// vertices or indices behind.
TEST(CurvePrimitive, TooFewDivisionsAreRefused)
{
    ShadingItem item;
    ShadingFaceItem face;
    ShadingLineItem line;
    EXPECT_FALSE(item.AddPrimitive(circle, true, 2));
    EXPECT_FALSE(face.AddPrimitive(ellipse, 0));
    EXPECT_FALSE(line.AddPrimitive(circle, -1));
    EXPECT_TRUE(item.IsEmpty() && face.IsEmpty() && line.IsEmpty());
}

TEST(CurvePrimitive, SettingCountDiffersFromTheCoarseCount)
{
    // Guards the table above: the two radii of the ellipse must give different counts.
    EXPECT_NE(Calc::GetDivideCount(fine, 360, 2), Calc::GetDivideCount(fine, 360, 500));
}

TEST(LinePrimitive, SegmentsAndPointLists)
{
    ShadingLineItem item;
    ASSERT_TRUE(item.AddPrimitive(Point(0, 0, 0), Point(1, 0, 0)));
    ASSERT_TRUE(item.AddPrimitive(Line(Point(2, 0, 0), Point(3, 0, 0))));
    const PointArray points{{0, 5, 0}, {1, 5, 0}, {2, 5, 0}};
    ASSERT_TRUE(item.AddPrimitive(points, false));
    ASSERT_TRUE(item.AddPrimitive(points, true));
    EXPECT_EQ(item.VertexCount(), 10);
    EXPECT_EQ(ToInts(item.Indices()), (std::vector<int>{0, 1, 2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 9, 7}));
}

// An open curve has one more point than it has chords, with no line back to the start. The count
// is asked for the 90 degree sweep, not the full circle, and the last point must land on the end
// angle at (0, 500, 0).
TEST(LinePrimitive, ArcsStayOpen)
{
    const Arc arc(Point(0, 0, 0), Point(0, 0, 1), Point(1, 0, 0), 500, 0, 90);
    ShadingLineItem item;
    ASSERT_TRUE(item.AddPrimitive(arc, fine));
    const int chords = Calc::GetDivideCount(fine, 90, 500);
    EXPECT_EQ(item.VertexCount(), chords + 1);
    EXPECT_EQ(item.Count(), chords);
    EXPECT_TRUE(item.Vertices().back().Position().IsNear(PointF(0, 500, 0)));

    ShadingLineItem elliptic;
    ASSERT_TRUE(elliptic.AddPrimitive(EllipseArc(ellipse, 0, 180), fine));
    EXPECT_EQ(elliptic.Count(), elliptic.VertexCount() - 1);
}

// Sides do not share vertices here: three corners become six vertices with indices simply counting
// up. The first pair is the side from the last corner to the first.
TEST(LinePrimitive, PolygonSidesStartWithTheClosingSide)
{
    const PointArray corners{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    ShadingLineItem item;
    ASSERT_TRUE(item.AddPrimitive(Polygon(corners)));
    EXPECT_EQ(Positions(item),
        (std::vector<Point>{corners[2], corners[0], corners[0], corners[1], corners[1], corners[2]}));
    EXPECT_EQ(ToInts(item.Indices()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// Also two vertices per side, but the closing side comes last, unlike for polygons.
TEST(LinePrimitive, RectangleSidesInCornerOrder)
{
    const Rectangle rectangle(Point(0, 0, 0), Point(0, 0, 1), Point(1, 0, 0), 2, 2);
    const PointArray c = rectangle.Edges();
    ShadingLineItem item;
    ASSERT_TRUE(item.AddPrimitive(rectangle));
    EXPECT_EQ(Positions(item), (std::vector<Point>{c[0], c[1], c[1], c[2], c[2], c[3], c[3], c[0]}));
    EXPECT_EQ(item.Count(), 4);
}

std::vector<std::pair<float, float>> TextureCoordinates(const ShadingTextureItem& item)
{
    std::vector<std::pair<float, float>> uv;
    for (const POSITION_TEXTURE& v : item.Vertices()) {
        uv.emplace_back(v.tu, v.tv);
    }
    return uv;
}

// Texture coordinates in the order top right, top left, bottom left, bottom right, with v growing
// downwards from the top edge.
const std::vector<std::pair<float, float>> cornerUV{{1, 0}, {0, 0}, {0, 1}, {1, 1}};

// Adding the same rectangle twice shows that the second one gets its own four vertices and that
// its indices are shifted by 4. Count() is in triangles, two per rectangle.
TEST(TexturePrimitive, RectangleMapsThePictureOntoItsCorners)
{
    ShadingTextureItem item;
    ASSERT_TRUE(item.AddRectangle(Rectangle(Point(), Point(0, 0, 1), Point(1, 0, 0), 4, 2)));
    ASSERT_TRUE(item.AddRectangle(Rectangle(Point(), Point(0, 0, 1), Point(1, 0, 0), 4, 2)));
    std::vector<std::pair<float, float>> twice = cornerUV;
    twice.insert(twice.end(), cornerUV.begin(), cornerUV.end());
    EXPECT_EQ(TextureCoordinates(item), twice);
    EXPECT_EQ(ToInts(item.Indices()), (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(item.Count(), 4);
}

TEST(TexturePrimitive, FaceIsTheOnlyShapeOfItsItem)
{
    const Point rt(1, 1, 0), lt(0, 1, 0), lb(0, 0, 0), rb(1, 0, 0);
    ShadingTextureItem item;
    ASSERT_TRUE(item.AddFace(rt, lt, lb, rb));
    EXPECT_EQ(TextureCoordinates(item), cornerUV);
    EXPECT_EQ(ToInts(item.Indices()), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    // Its indices count from the first vertex, so a second face would point at the first one.
    EXPECT_FALSE(item.AddFace(rt, lt, lb, rb));
    EXPECT_EQ(item.VertexCount(), 4);
}

// The three frame points are the picture's top left, top right and bottom left. The point (5, 5)
// thus gets u = 5 / 20 = 0.25 and v = (10 - 5) / 10 = 0.5. The rectangle added first makes the
// polyface start at vertex 4 and at list position 6, so its own indices must be shifted by 4.
TEST(TexturePrimitive, PolyfaceCoordinatesFollowThePictureFrame)
{
    Polyface polyface;
    polyface.Points = {{0, 10, 0}, {20, 10, 0}, {20, 0, 0}, {5, 5, 0}};
    polyface.Indices = {0, 1, 2, 0, 2, 3};
    ShadingTextureItem item;
    ASSERT_TRUE(item.AddRectangle(Rectangle(Point(), Point(0, 0, 1), Point(1, 0, 0), 1, 1)));
    ASSERT_TRUE(item.AddPolyface(polyface, Point(0, 10, 0), Point(20, 10, 0), Point(0, 0, 0)));
    const auto uv = TextureCoordinates(item);
    EXPECT_EQ(std::vector(uv.begin() + 4, uv.end()),
        (std::vector<std::pair<float, float>>{{0, 0}, {1, 0}, {1, 1}, {0.25F, 0.5F}}));
    EXPECT_EQ(std::vector(item.Indices().begin() + 6, item.Indices().end()),
        (std::vector<ItemIndex>{4, 5, 6, 4, 6, 7}));
}

// First the frame has no width, as its first two points coincide, so u could not be computed. Then
// index 3 points past the three points. Neither call may leave anything in the item.
TEST(TexturePrimitive, PolyfaceWithoutFrameOrWithBadIndicesIsRefused)
{
    Polyface polyface;
    polyface.Points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    polyface.Indices = {0, 1, 2};
    ShadingTextureItem item;
    EXPECT_FALSE(item.AddPolyface(polyface, Point(0, 0, 0), Point(0, 0, 0), Point(0, 1, 0)));
    polyface.Indices = {0, 1, 3};
    EXPECT_FALSE(item.AddPolyface(polyface, Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 0)));
    EXPECT_TRUE(item.IsEmpty());
}

// The seam point is stored twice at the same position, once with u = 0 and once with u = 1; with a
// shared vertex the last strip would run the picture backwards. Hence n is the division count plus
// one. The lower ring has v = 1 and fills 0 to n - 1, the upper ring has v = 0 and starts at n.
TEST(TexturePrimitive, CylinderWrapsThePictureOnceRound)
{
    const Circle lower(Point(0, 0, 0), Point(0, 0, 1), Point(1, 0, 0), 100);
    const DivideSetting coarse{1};
    const int n = Calc::GetDivideCount(coarse, 360, 100) + 1;
    ShadingTextureItem item;
    ASSERT_TRUE(item.AddCylinder(lower, coarse, 30));
    ASSERT_EQ(item.VertexCount(), 2 * n);
    EXPECT_EQ(item.Count(), 2 * (n - 1));
    const auto& v = item.Vertices();
    EXPECT_EQ(v[0].Position(), v[n - 1].Position());
    EXPECT_EQ((std::pair{v[0].tu, v[0].tv}), (std::pair{0.0F, 1.0F}));
    EXPECT_EQ((std::pair{v[n - 1].tu, v[n - 1].tv}), (std::pair{1.0F, 1.0F}));
    EXPECT_EQ((std::pair{v[n].tu, v[n].tv}), (std::pair{0.0F, 0.0F}));
    EXPECT_FLOAT_EQ(v[n].z, 30.0F);
    EXPECT_EQ(std::vector(item.Indices().begin(), item.Indices().begin() + 6),
        (std::vector<ItemIndex>{0, 1, ItemIndex(n + 1), ItemIndex(n + 1), ItemIndex(n), 0}));
    // Like a face, a cylinder is accepted only into an empty texture item.
    EXPECT_FALSE(item.AddCylinder(lower, coarse, 30));
}

} // namespace

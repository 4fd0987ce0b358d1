/*
 * Checks how geometry that exceeds the vertex limit of one item is spread over several.
 * ShadingItemSequence hands its last item to a build callback and, when the callback fails,
 * restores that item and runs the callback again on a fresh one made from the prototype. The Split
 * functions do the same job for finished triangle lists and indexed meshes. Since vertices are
 * renumbered from zero in a new item, the mesh tests compare triangles by position rather than by
 * index.
 */
#include "view/geometry/ShadingItem.h"
#include "view/geometry/ShadingItemSequence.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

using namespace Tarnic::Shading;
using namespace Tarnic::Math;
using namespace GeometryTestSupport;

namespace {

// The colour serves as a marker: finding it on a later item proves that the item was made from the
// prototype.
ShadingItem Prototype()
{
    ShadingItem item;
    item.Color = 0xFF112233;
    return item;
}

// A cylinder takes 50 vertices here. 32767 / 50 is 655, so 655 cylinders fill the first item with
// 32750 vertices and number 656 would need 32800, which opens the second item.
TEST(ShadingItemSequence, StartsANewItemWhenTheShapeDoesNotFit)
{
    ShadingItemSequence<ShadingItem> items(Prototype());
    const int cylinders = MaxVertexCount / 50 + 1;
    for (int k = 0; k < cylinders; ++k) {
        ASSERT_TRUE(items.Add([&](ShadingItem& item) {
            return item.AddPrimitiveCylinder(Point(k, 0, 0), Point(k, 0, 10), 1, true);
        }));
    }
    ASSERT_EQ(items.Items().size(), 2u);
    const ShadingItem& first = items.Items()[0];
    const ShadingItem& second = items.Items()[1];
    EXPECT_EQ(first.VertexCount(), (cylinders - 1) * 50);
    EXPECT_EQ(second.VertexCount(), 50);
    // The second item numbers its vertices from zero again.
    EXPECT_EQ(*std::max_element(second.TriangleIndices().begin(), second.TriangleIndices().end()), 49);
    EXPECT_EQ(second.Color, 0xFF112233u);
}

// The filler leaves room for exactly four vertices, so the build succeeds halfway before the
// cylinder fails. The first item must lose both the four vertices and the two triangles made from
// them. The new item gets 4 + 50 vertices and 2 + 48 triangles.
TEST(ShadingItemSequence, TakesBackAPartlyBuiltShapeBeforeMovingOn)
{
    ShadingItemSequence<ShadingItem> items(Prototype());
    const std::vector<Point> filler(MaxVertexCount - 4, Point{});
    ASSERT_TRUE(items.Add([&](ShadingItem& item) { return item.AddVertex(filler, Point{}); }));
    // Four vertices fit, the following cylinder does not: the whole build moves to a new item.
    ASSERT_TRUE(items.Add([](ShadingItem& item) {
        // The base index has to be read inside the callback, since it may run twice on items of
        // different size. A value captured outside would be wrong on the second run.
        const int b = item.VertexCount();
        return item.AddVertex(std::vector<Point>(4, Point{}), Point{})
            && item.AddTriangle(b, b + 1, b + 2, b + 3)
            && item.AddPrimitiveCylinder(Point(), Point(0, 0, 1), 1, false);
    }));
    ASSERT_EQ(items.Items().size(), 2u);
    EXPECT_EQ(items.Items()[0].VertexCount(), MaxVertexCount - 4);
    EXPECT_EQ(items.Items()[0].TriangleCount(), 0);
    EXPECT_EQ(items.Items()[1].VertexCount(), 54);
    EXPECT_EQ(items.Items()[1].TriangleCount(), 50);
}

// A shape that fails even on an empty item must not leave that empty item in the sequence, whether
// or not other items came before it. Take() hands the items over and leaves the sequence empty.
TEST(ShadingItemSequence, RefusesAShapeLargerThanAnyItem)
{
    ShadingItemSequence<ShadingItem> items(Prototype());
    const std::vector<Point> tooMany(MaxVertexCount + 1, Point{});
    EXPECT_FALSE(items.Add([&](ShadingItem& item) { return item.AddVertex(tooMany, Point{}); }));
    EXPECT_TRUE(items.Items().empty());
    ASSERT_TRUE(items.Add([](ShadingItem& item) {
        return item.AddPrimitive(Point(), Point(1, 0, 0), Point(0, 1, 0), false, false, false, false);
    }));
    EXPECT_FALSE(items.Add([&](ShadingItem& item) { return item.AddVertex(tooMany, Point{}); }));
    ASSERT_EQ(items.Items().size(), 1u);
    EXPECT_EQ(items.Items()[0].VertexCount(), 3);

    const std::vector<ShadingItem> taken = items.Take();
    EXPECT_EQ(taken.size(), 1u);
    EXPECT_TRUE(items.Items().empty());
}

// The prototype already holds one vertex. A count of 1 after one Add shows that its geometry was
// dropped while its colour was kept.
TEST(ShadingItemSequence, PrototypeLendsAttributesNotGeometry)
{
    ShadingItem prototype = Prototype();
    ASSERT_TRUE(prototype.AddVertex(Point(), Point()));
    ShadingItemSequence<ShadingItem> items(prototype);
    ASSERT_TRUE(items.Add([](ShadingItem& item) { return item.AddVertex(Point(1, 1, 1), Point()); }));
    EXPECT_EQ(items.Items()[0].VertexCount(), 1);
    EXPECT_EQ(items.Items()[0].Color, 0xFF112233u);
}

// 32767 / 3 gives 10922 whole triangles per item, or 32766 vertices, so a triangle is never cut by
// an item border. The two extra triangles go to a second item whose indices restart at 0. The x
// coordinate holds the triangle number, which lets the last vertex prove the order.
TEST(SplitFaceTriangles, SpreadsALargeFaceListOverItemsWithinTheLimit)
{
    constexpr int perItem = MaxVertexCount / 3;
    std::vector<PointF> points;
    for (int t = 0; t < perItem + 2; ++t) {
        points.insert(points.end(), {PointF(t, 0, 0), PointF(t, 1, 0), PointF(t, 0, 1)});
    }
    points.push_back(PointF(9, 9, 9)); // a trailing partial triangle is ignored
    ShadingFaceItem prototype;
    prototype.Color = 0xFF00FF00;

    const std::vector<ShadingFaceItem> items = SplitFaceTriangles(points, prototype);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Count(), perItem);
    EXPECT_EQ(items[0].VertexCount(), 3 * perItem);
    EXPECT_EQ(items[1].Count(), 2);
    EXPECT_EQ(std::vector<int>(items[1].Indices().begin(), items[1].Indices().end()),
        (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(items[1].Vertices()[5].Position(), PointF(perItem + 1, 0, 1));
    EXPECT_EQ(items[1].Color, 0xFF00FF00u);

    EXPECT_TRUE(SplitFaceTriangles({}, prototype).empty());
}

} // namespace

namespace {

// A side x side grid of points, two triangles per cell.
struct Grid
{
    std::vector<PointF> points;
    std::vector<PointF> normals;
    std::vector<uint32_t> indices;
};

// Points are stored row by row, so the point at column i of row j has index j * side + i. For side
// 200 the first cell gives the triangles 0-1-201 and 201-200-0.
Grid MakeGrid(uint32_t side)
{
    Grid grid;
    for (uint32_t j = 0; j < side; ++j) {
        for (uint32_t i = 0; i < side; ++i) {
            grid.points.emplace_back(float(i), float(j), 0.0F);
            grid.normals.emplace_back(0.0F, 0.0F, 1.0F);
        }
    }
    // Written as j + 1 < side because side - 1 would wrap round to a huge number for an unsigned
    // side of 0.
    for (uint32_t j = 0; j + 1 < side; ++j) {
        for (uint32_t i = 0; i + 1 < side; ++i) {
            const uint32_t a = j * side + i;
            grid.indices.insert(grid.indices.end(), {a, a + 1, a + side + 1, a + side + 1, a + side, a});
        }
    }
    return grid;
}

// Every triangle of the items, as its three positions, in order.
template <class Item> std::vector<std::array<PointF, 3>> Triangles(const std::vector<Item>& items)
{
    std::vector<std::array<PointF, 3>> triangles;
    for (const Item& item : items) {
        // ShadingItem keeps triangles and lines in separate lists, the face item has only one. The
        // explicit reference return type avoids copying the list, which a deduced return type
        // would do.
        const auto& list = [&]() -> const ItemIndices::List& {
            if constexpr (std::is_same_v<Item, ShadingItem>) {
                return item.TriangleIndices();
            } else {
                return item.Indices();
            }
        }();
        // Adding to t instead of subtracting from size() keeps an empty list from wrapping round.
        for (size_t t = 0; t + 2 < list.size(); t += 3) {
            triangles.push_back({item.Vertices()[list[t]].Position(), item.Vertices()[list[t + 1]].Position(),
                item.Vertices()[list[t + 2]].Position()});
        }
    }
    return triangles;
}

// Points used on both sides of the item border have to be repeated in the second item, so the
// vertex totals say little. The flattened triangle positions must still equal the input in number
// and order, with and without normals.
TEST(SplitMesh, KeepsEveryTriangleInOrderAcrossItems)
{
    const Grid grid = MakeGrid(200); // 40000 points: more than one item holds
    std::vector<std::array<PointF, 3>> expected;
    for (size_t t = 0; t < grid.indices.size(); t += 3) {
        expected.push_back({grid.points[grid.indices[t]], grid.points[grid.indices[t + 1]],
            grid.points[grid.indices[t + 2]]});
    }
    ShadingItem prototype;
    prototype.Color = 0xFF0000FF;

    const std::vector<ShadingItem> items = SplitMesh(grid.points, grid.normals, grid.indices, prototype);
    ASSERT_EQ(items.size(), 2u);
    for (const ShadingItem& item : items) {
        EXPECT_LE(item.VertexCount(), MaxVertexCount);
        EXPECT_EQ(item.Color, 0xFF0000FFu);
        EXPECT_EQ(item.Vertices().back().Normal(), PointF(0, 0, 1));
    }
    EXPECT_EQ(Triangles(items), expected);

    const std::vector<ShadingFaceItem> faces = SplitFaceMesh(grid.points, grid.indices, ShadingFaceItem());
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(Triangles(faces), expected);
}

// Six valid indices use only four points, so four vertices are expected, not six. The triangle
// with index 9 is dropped because there are four points, yet 3-3-3 stays: only the index range
// counts, not the area. With no normals given, the vertices get a zero normal.
TEST(SplitMesh, SharesPointsWithinAnItemAndSkipsBadTriangles)
{
    const std::vector<PointF> points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::vector<uint32_t> indices{0, 1, 2, 2, 3, 0, 0, 1, 9, 3, 3, 3};
    const std::vector<ShadingItem> items = SplitMesh(points, {}, indices, ShadingItem());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].VertexCount(), 4);
    EXPECT_EQ(ToInts(items[0].TriangleIndices()), (std::vector<int>{0, 1, 2, 2, 3, 0, 3, 3, 3}));
    EXPECT_EQ(items[0].Vertices()[0].Normal(), PointF());

    EXPECT_TRUE(SplitFaceMesh(points, {}, ShadingFaceItem()).empty());
}

} // namespace

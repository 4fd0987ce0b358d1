#include "view/geometry/ShadingItem.h"
#include "view/geometry/ShadingItemSequence.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tarnic::Shading;
using namespace Tarnic::Math;

namespace {

ShadingItem Prototype()
{
    ShadingItem item;
    item.Color = 0xFF112233;
    return item;
}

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

TEST(ShadingItemSequence, TakesBackAPartlyBuiltShapeBeforeMovingOn)
{
    ShadingItemSequence<ShadingItem> items(Prototype());
    const std::vector<Point> filler(MaxVertexCount - 4, Point{});
    ASSERT_TRUE(items.Add([&](ShadingItem& item) { return item.AddVertex(filler, Point{}); }));
    // Four vertices fit, the following cylinder does not: the whole build moves to a new item.
    ASSERT_TRUE(items.Add([](ShadingItem& item) {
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

TEST(ShadingItemSequence, RefusesAShapeLargerThanAnyItem)
{
    ShadingItemSequence<ShadingItem> items(Prototype());
    ASSERT_TRUE(items.Add([](ShadingItem& item) {
        return item.AddPrimitive(Point(), Point(1, 0, 0), Point(0, 1, 0), false, false, false, false);
    }));
    const std::vector<Point> tooMany(MaxVertexCount + 1, Point{});
    EXPECT_FALSE(items.Add([&](ShadingItem& item) { return item.AddVertex(tooMany, Point{}); }));
    ASSERT_EQ(items.Items().size(), 1u);
    EXPECT_EQ(items.Items()[0].VertexCount(), 3);

    const std::vector<ShadingItem> taken = items.Take();
    EXPECT_EQ(taken.size(), 1u);
    EXPECT_TRUE(items.Items().empty());
}

TEST(ShadingItemSequence, PrototypeLendsAttributesNotGeometry)
{
    ShadingItem prototype = Prototype();
    ASSERT_TRUE(prototype.AddVertex(Point(), Point()));
    ShadingItemSequence<ShadingItem> items(prototype);
    ASSERT_TRUE(items.Add([](ShadingItem& item) { return item.AddVertex(Point(1, 1, 1), Point()); }));
    EXPECT_EQ(items.Items()[0].VertexCount(), 1);
    EXPECT_EQ(items.Items()[0].Color, 0xFF112233u);
}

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

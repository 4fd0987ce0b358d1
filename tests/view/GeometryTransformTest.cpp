/*
 * Applies rotations and moves to each kind of drawable item, then checks the frames BillboardPlane
 * builds toward a viewer. The item tests share one quarter turn whose axis does not pass through
 * the origin, so its matrix both rotates and translates. Positions must take both parts and
 * directions the rotation alone, which these values can tell apart. The billboard cases cover
 * ordinary views first, then those where the up or view direction gives no usable axis.
 */
#include "view/geometry/BillboardPlane.h"
#include "view/geometry/ShadingFaceItem.h"
#include "view/geometry/ShadingItem.h"
#include "view/geometry/ShadingLineItem.h"
#include "view/geometry/ShadingTextItem.h"
#include "view/geometry/ShadingTextureItem.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace Tarnic::Shading;
using namespace Tarnic::Math;

namespace {

// Wraps IsNear so that a failure prints both points, which the plain true/false check would not
// do.
void ExpectNear(const PointF& actual, const PointF& expected)
{
    EXPECT_TRUE(actual.IsNear(expected, 1e-4F))
        << "(" << actual.X << ", " << actual.Y << ", " << actual.Z << ") vs (" << expected.X << ", "
        << expected.Y << ", " << expected.Z << ")";
}

// Converts to float first, so double points are held to the same tolerance as float ones.
void ExpectNear(const Point& actual, const Point& expected)
{
    ExpectNear(PointF(actual), PointF(expected));
}

// A quarter turn about the vertical axis through (10, 0, 0): (11, 0, 5) goes to (10, 1, 5).
const Matrix quarterTurn = Matrix::Rotation(Point(10, 0, 0), Point(0, 0, 1), 90);

TEST(ItemTransforms, FaceAndLineItemsMoveAndTurnEveryVertex)
{
    ShadingFaceItem face;
    ASSERT_TRUE(face.AddPrimitive(Polygon(PointArray{{11, 0, 5}, {12, 0, 5}, {11, 1, 5}})));
    ShadingLineItem line;
    ASSERT_TRUE(line.AddPrimitive(Point(11, 0, 5), Point(12, 0, 5)));

    face.Rotate(quarterTurn);
    line.Rotate(quarterTurn);
    // The turn maps (x, y) to (10 - y, x - 10) and leaves z alone: (11,0) goes to (10,1), (12,0)
    // to (10,2) and (11,1) to (9,1).
    ExpectNear(face.Vertices()[0].Position(), PointF(10, 1, 5));
    ExpectNear(face.Vertices()[2].Position(), PointF(9, 1, 5));
    ExpectNear(line.Vertices()[1].Position(), PointF(10, 2, 5));

    face.Move(PointF(0, 0, -5));
    line.Move(PointF(1, 1, 1));
    // Moves add to the turned positions: (10,2,5) + (0,0,-5) = (10,2,0).
    ExpectNear(face.Vertices()[1].Position(), PointF(10, 2, 0));
    ExpectNear(line.Vertices()[0].Position(), PointF(11, 2, 6));
    EXPECT_EQ(face.Count(), 1);
}

TEST(ItemTransforms, ShadingItemTurnsNormalsWithoutTranslating)
{
    ShadingItem item;
    ASSERT_TRUE(item.AddVertex(Point(11, 0, 5), Point(1, 0, 0)));
    item.Rotate(quarterTurn);
    ExpectNear(item.Vertices()[0].Position(), PointF(10, 1, 5));
    // The normal (1,0,0) becomes (0,1,0). Treated as a position, it would have picked up the
    // translation and become (10,-9,0).
    ExpectNear(item.Vertices()[0].Normal(), PointF(0, 1, 0));
}

TEST(ItemTransforms, TextureItemKeepsItsCoordinates)
{
    ShadingTextureItem item;
    ASSERT_TRUE(item.AddFace(Point(12, 0, 0), Point(11, 0, 0), Point(11, 0, -1), Point(12, 0, -1)));
    item.Rotate(quarterTurn);
    item.Move(PointF(0, 0, 1));
    ExpectNear(item.Vertices()[1].Position(), PointF(10, 1, 1));
    // Texture coordinates belong to the corner, not to its place in space, so neither the turn nor
    // the move may alter them.
    EXPECT_EQ(item.Vertices()[1].tu, 0.0F);
    EXPECT_EQ(item.Vertices()[2].tv, 1.0F);
}

TEST(ItemTransforms, TextMovesItsPointAndTurnsItsFrame)
{
    ShadingTextItem text;
    text.Point = Point(11, 0, 5);
    text.XVector = Point(1, 0, 0);
    text.YVector = Point(0, 0, 1);
    text.Rotate(quarterTurn);
    ExpectNear(text.Point, Point(10, 1, 5));
    // Directions take the rotation only; the turn's translation would otherwise skew them.
    ExpectNear(text.XVector, Point(0, 1, 0));
    ExpectNear(text.YVector, Point(0, 0, 1));

    text.Move(PointF(0.5F, 0, -5));
    ExpectNear(text.Point, Point(10.5, 1, 0));
    // A move shifts the anchor point alone; the text's direction vectors have no position to
    // shift.
    ExpectNear(text.XVector, Point(0, 1, 0));
}

// The viewing input of one case and the three axes expected from it.
struct BillboardCase
{
    std::string name;
    PointF towardViewer;
    PointF up;
    PointF x, y, z;
};

void PrintTo(const BillboardCase& c, std::ostream* os)
{
    *os << c.name;
}

class BillboardOrientation : public testing::TestWithParam<BillboardCase>
{
};

TEST_P(BillboardOrientation, FacesTheViewerUpright)
{
    const BillboardCase& c = GetParam();
    const BillboardPlane plane = BillboardPlane::Facing(PointF(5, 6, 7), c.towardViewer, c.up);
    ExpectNear(plane.Offset, PointF(5, 6, 7));
    ExpectNear(plane.XVector, c.x);
    ExpectNear(plane.YVector, c.y);
    ExpectNear(plane.ZVector, c.z);
    // X cross Y must equal Z, so the frame is right-handed. A mirrored frame would show text back
    // to front.
    ExpectNear(plane.XVector.Cross(plane.YVector), plane.ZVector);
}

// Input lengths do not matter: (0,-3,0) yields the unit axis (0,-1,0). In UpLeaningIn the part of
// (0,-1,1) along the view is removed, leaving (0,0,1) as Y. In ZeroUpAlongY the substitute model Y
// is itself parallel to the view, so the frame falls back to model X for its Y axis. Without a
// view direction the model axes are used.
INSTANTIATE_TEST_SUITE_P(Billboards, BillboardOrientation,
    testing::Values(BillboardCase{"FromTheFront", {0, -3, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        BillboardCase{"FromTheRight", {2, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        // Up leaning toward the viewer: only its part across the view counts.
        BillboardCase{"UpLeaningIn", {0, -1, 0}, {0, -1, 1}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        // From straight above, up is meaningless: model Y stands in for it.
        BillboardCase{"FromAbove", {0, 0, 4}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        BillboardCase{"ZeroUpAlongY", {0, 1, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        BillboardCase{"NoViewDirection", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(BillboardOrientation, LocalPointsLandInTheFrame)
{
    const BillboardPlane plane = BillboardPlane::Facing(PointF(5, 6, 7), PointF(0, -1, 0), PointF(0, 0, 1));
    // Here X is (1,0,0), Y is (0,0,1) and Z is (0,-1,0), so the local point (2,3,4) gives (5+2,
    // 6-4, 7+3) = (7,2,10).
    ExpectNear(plane.ToWorld(PointF(2, 3, 4)), PointF(7, 2, 10));
}

} // namespace

/*
 * Builds the geometry of one lit item: vertices, triangle indices and edge line indices. The shape
 * builders check the room for their vertices first, take VertexCount() as base b, push the
 * vertices and then add indices counted from b, so b has to be read before the first push. Flat
 * shapes get their normal at once, while cylinders and cones push zero normals and need a later
 * ReCalcNormal to be lit. A shape made of two separate additions uses Mark and Restore to stay
 * all-or-nothing.
 */
#include "view/geometry/ShadingItem.h"

#include "view/geometry/VertexLists.h"

#include <cmath>

namespace Tarnic::Shading {

namespace {

// Exact comparison without a tolerance: corners that differ only by rounding count as different
// points.
bool SamePoint(const Math::Point& a, const Math::Point& b)
{
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}

// Crosses two consecutive edges, so the corner order decides the side: (0,0,0), (1,0,0), (0,1,0)
// has edges (1,0,0) and (-1,1,0) and gives (0,0,1), and the reverse order gives (0,0,-1).
Math::Point TriangleNormal(const Math::Point& p0, const Math::Point& p1, const Math::Point& p2)
{
    return (p1 - p0).Cross(p2 - p1).Normalize();
}

// The vertex totals in the cylinder and cone builders and the loops in AddCap are all derived from
// this count, so a ring must hold this many points.
constexpr int ringCount = 12;

// Ring of a cylinder or cone about the axis, starting at the axis's host perpendicular.
Math::PointArray Ring(const Math::Point& centre, const Math::Point& axis, double radius)
{
    // Only the direction of the axis matters here. Two rings built on the same axis start at the
    // same perpendicular, so point k of one lies opposite point k of the other, which the cylinder
    // wall relies on.
    return Math::Circle(centre, axis.Normalize(), axis.Vertical(), radius).Divide(ringCount);
}

} // namespace

void ShadingItem::PushVertex(const Math::Point& point, const Math::PointF& normal)
{
    vertices.push_back({static_cast<float>(point.X), static_cast<float>(point.Y), static_cast<float>(point.Z),
        normal.X, normal.Y, normal.Z});
}

void ShadingItem::PushVertex(const Math::Point& point, const Math::Point& normal)
{
    PushVertex(point,
        Math::PointF{
            static_cast<float>(normal.X), static_cast<float>(normal.Y), static_cast<float>(normal.Z)});
}

bool ShadingItem::AddVertex(const Math::Point& point, const Math::Point& normal)
{
    if (!HasRoom(1)) {
        return false;
    }
    PushVertex(point, normal);
    return true;
}

bool ShadingItem::AddVertex(PointList points, const Math::Point& normal)
{
    // Room for the whole list is checked before the first push, so a refused list leaves no
    // vertices behind.
    if (!HasRoom(points.size())) {
        return false;
    }
    for (const Math::Point& p : points) {
        PushVertex(p, normal);
    }
    return true;
}

bool ShadingItem::AddVertex(PointList points, PointList normals)
{
    if (points.size() != normals.size() || !HasRoom(points.size())) {
        return false;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        PushVertex(points[i], normals[i]);
    }
    return true;
}

// The index helpers from here to AddLineLoop take indices counted from the start of the item, not
// from the last shape, and do not compare them with VertexCount() here. ReCalcNormal therefore
// tests them again before using them.
bool ShadingItem::AddTriangle(int i0, int i1, int i2)
{
    return ItemIndices::AddTriangle(triangleIndices, i0, i1, i2);
}
bool ShadingItem::AddTriangle(int i0, int i1, int i2, int i3)
{
    return ItemIndices::AddTriangle(triangleIndices, i0, i1, i2, i3);
}
bool ShadingItem::AddTriangleStrip(int s0, int s1, int count)
{
    return ItemIndices::AddTriangleStrip(triangleIndices, s0, s1, count);
}
bool ShadingItem::AddTriangleStripStep(int s0, int s1, int count, int step)
{
    return ItemIndices::AddTriangleStripStep(triangleIndices, s0, s1, count, step);
}
bool ShadingItem::AddTriangleStrip(int s0, int s1, int count, int stepIndex)
{
    return ItemIndices::AddTriangleStrip(triangleIndices, s0, s1, count, stepIndex);
}
bool ShadingItem::AddTriangleLoop(int s0, int s1, int count)
{
    return ItemIndices::AddTriangleLoop(triangleIndices, s0, s1, count);
}
bool ShadingItem::AddTriangleFan(int c, int s, int count)
{
    return ItemIndices::AddTriangleFan(triangleIndices, c, s, count);
}
bool ShadingItem::AddTriangleCircle(int c, int s, int count)
{
    return ItemIndices::AddTriangleCircle(triangleIndices, c, s, count);
}
bool ShadingItem::AddLine(int i0, int i1)
{
    return ItemIndices::AddLine(lineIndices, i0, i1);
}
bool ShadingItem::AddLineStrip(int s, int count)
{
    return ItemIndices::AddLineStrip(lineIndices, s, count);
}
bool ShadingItem::AddLineStripStep(int s, int count, int step)
{
    return ItemIndices::AddLineStripStep(lineIndices, s, count, step);
}
bool ShadingItem::AddLineLoop(int s, int count)
{
    return ItemIndices::AddLineLoop(lineIndices, s, count);
}

// One flat triangle: edge0 is the side p0-p1, edge1 is p1-p2 and edge2 is p2-p0.
bool ShadingItem::AddPrimitive(const Math::Point& p0, const Math::Point& p1, const Math::Point& p2,
    bool edge0, bool edge1, bool edge2, bool bothSides)
{
    if (!HasRoom(bothSides ? 6 : 3)) {
        return false;
    }
    const int b = VertexCount();
    const Math::Point n = TriangleNormal(p0, p1, p2);
    PushVertex(p0, n);
    PushVertex(p1, n);
    PushVertex(p2, n);
    AddTriangle(b, b + 1, b + 2);
    if (bothSides) {
        // A vertex holds a single normal, so the back needs three vertices of its own. Pushing
        // them as p2, p1, p0 turns the winding round to agree with the negated normal.
        const Math::Point back = n * -1.0;
        PushVertex(p2, back);
        PushVertex(p1, back);
        PushVertex(p0, back);
        AddTriangle(b + 3, b + 4, b + 5);
    }
    // Edge lines use the front vertices only, so bothSides does not draw them twice.
    if (edge0) {
        AddLine(b, b + 1);
    }
    if (edge1) {
        AddLine(b + 1, b + 2);
    }
    if (edge2) {
        AddLine(b + 2, b);
    }
    return true;
}

bool ShadingItem::AddPrimitive(const Math::Point& p0, const Math::Point& p1, const Math::Point& p2,
    const Math::Point& p3, bool edge0, bool edge1, bool edge2, bool edge3, bool bothSides)
{
    // When two neighbours coincide, the side between them has no length and its edge flag is
    // dropped; the three flags left stay with their sides. With p1 equal to p2, for example, the
    // triangle p0, p2, p3 keeps edge0, edge2 and edge3.
    if (SamePoint(p0, p1)) {
        return AddPrimitive(p1, p2, p3, edge1, edge2, edge3, bothSides);
    }
    if (SamePoint(p1, p2)) {
        return AddPrimitive(p0, p2, p3, edge0, edge2, edge3, bothSides);
    }
    if (SamePoint(p2, p3)) {
        return AddPrimitive(p0, p1, p3, edge0, edge1, edge3, bothSides);
    }
    if (SamePoint(p3, p0)) {
        return AddPrimitive(p0, p1, p2, edge0, edge1, edge2, bothSides);
    }
    // The quad is split along p0-p2, and that diagonal gets no edge line in either half. Each half
    // has its own normal, so a quad that is not flat shows two flat faces. With room for only four
    // vertices the first half fits and the second does not, and the mark is what takes the first
    // one back.
    const ItemMark mark = Mark();
    if (AddPrimitive(p0, p1, p2, edge0, edge1, false, bothSides)
        && AddPrimitive(p2, p3, p0, edge2, edge3, false, bothSides)) {
        return true;
    }
    Restore(mark);
    return false;
}

bool ShadingItem::AddPrimitive(const Math::Polygon& polygon, bool edgeLine)
{
    const Math::PointArray& corners = polygon.Points;
    const int n = static_cast<int>(corners.size());
    // From five corners on, one more vertex is needed for the centre.
    if (!HasRoom(corners.size() + (n >= 5 ? 1 : 0))) {
        return false;
    }
    const int b = VertexCount();
    const Math::Point normal = polygon.Normal();
    AddVertex(corners, normal);
    if (n == 3) {
        AddTriangle(b, b + 1, b + 2);
    } else if (n == 4) {
        AddTriangle(b, b + 1, b + 2, b + 3);
    } else if (n >= 5) {
        // The centre goes in after the corners, so its index is b + n: six corners take b to b + 5
        // and the centre b + 6. The edge loop below can then run over the n corners from b without
        // touching it.
        PushVertex(polygon.Center(), normal);
        AddTriangleCircle(b + n, b, n);
    }
    if (edgeLine) {
        AddLineLoop(b, n);
    }
    return true;
}

bool ShadingItem::AddPrimitive(const Math::Rectangle& rectangle, bool edgeLine)
{
    if (!HasRoom(4)) {
        return false;
    }
    const int b = VertexCount();
    // The four indices below rest on Edges() giving exactly four corners.
    AddVertex(rectangle.Edges(), rectangle.Normal.Normalize());
    AddTriangle(b, b + 1, b + 2, b + 3);
    if (edgeLine) {
        AddLineLoop(b, 4);
    }
    return true;
}

bool ShadingItem::AddCentredOutline(const Math::Point& centre, const Math::Point& normal,
    const std::vector<Math::Point>& outline, bool edgeLine)
{
    const int count = static_cast<int>(outline.size());
    // Rejects outlines that enclose no area before anything is pushed; the circle and ellipse
    // overloads depend on this test when a division yields too few points.
    if (count < 3 || !HasRoom(outline.size() + 1)) {
        return false;
    }
    const int b = VertexCount();
    // Here the centre comes first, at b, and the outline starts at b + 1, which is why the edge
    // loop starts there too. Twelve outline points make 13 vertices.
    PushVertex(centre, normal);
    AddVertex(outline, normal);
    AddTriangleCircle(b, b + 1, count);
    if (edgeLine) {
        AddLineLoop(b + 1, count);
    }
    return true;
}

bool ShadingItem::AddPrimitive(const Math::Circle& circle, bool edgeLine, int divCount)
{
    return AddCentredOutline(
        circle.Center, circle.Normal.Normalize(), VertexLists::DividedOutline(circle, divCount), edgeLine);
}

bool ShadingItem::AddPrimitive(const Math::Circle& circle, bool edgeLine, const DivideSetting& divide)
{
    return AddCentredOutline(circle.Center, circle.Normal.Normalize(), circle.Divide(divide), edgeLine);
}

bool ShadingItem::AddPrimitive(const Math::Ellipse& ellipse, bool edgeLine, int divCount)
{
    return AddCentredOutline(
        ellipse.Center, ellipse.Normal.Normalize(), VertexLists::DividedOutline(ellipse, divCount), edgeLine);
}

bool ShadingItem::AddPrimitive(const Math::Ellipse& ellipse, bool edgeLine, const DivideSetting& divide)
{
    return AddCentredOutline(ellipse.Center, ellipse.Normal.Normalize(), ellipse.Divide(divide), edgeLine);
}

// Makes no room check of its own: the caller must already have counted ringCount + 1 vertices for
// each cap. The cap repeats the ring points instead of sharing those of the wall, since shared
// vertices would make ReCalcNormal blend both normals and round off the rim.
void ShadingItem::AddCap(
    const Math::Point& centre, const std::vector<Math::Point>& ring, bool reversed, bool edgeLine)
{
    const int b = VertexCount();
    const Math::Point zero{};
    PushVertex(centre, zero);
    for (int k = 0; k < ringCount; ++k) {
        // Reversing the ring, so that k = 0 takes ring[11] and k = 11 takes ring[0], flips the
        // winding and makes the start cap face the opposite way to the end cap.
        PushVertex(ring[reversed ? ringCount - 1 - k : k], zero);
    }
    AddTriangleCircle(b, b + 1, ringCount);
    if (edgeLine) {
        AddLineLoop(b + 1, ringCount);
    }
}

bool ShadingItem::AddPrimitiveCylinder(
    const Math::Point& s, const Math::Point& e, double radius, bool edgeLine)
{
    // Two wall rings of 12 and two caps of 13 make 50 vertices. Counting them together here lets
    // the calls below go unchecked.
    if (!HasRoom(4 * ringCount + 2)) {
        return false;
    }
    const Math::Point axis = e - s;
    const Math::PointArray ringS = Ring(s, axis, radius);
    const Math::PointArray ringE = Ring(e, axis, radius);
    const int b = VertexCount();
    const Math::Point zero{};
    AddVertex(ringS, zero);
    AddVertex(ringE, zero);
    // Neighbouring wall faces share their ring vertices, so ReCalcNormal averages across them and
    // the wall looks round.
    AddTriangleLoop(b, b + ringCount, ringCount);
    AddCap(s, ringS, true, edgeLine);
    AddCap(e, ringE, false, edgeLine);
    return true;
}

bool ShadingItem::AddPrimitiveCone(const Math::Point& s, const Math::Point& e, double radius, bool edgeLine)
{
    // Twelve apex copies, twelve ring points and a cap of 13 make 37 vertices.
    if (!HasRoom(3 * ringCount + 1)) {
        return false;
    }
    const Math::PointArray ring = Ring(s, e - s, radius);
    const int b = VertexCount();
    const Math::Point zero{};
    // The apex e is repeated once per side face so that each copy gets the normal of its own face.
    // A single shared apex would sum all the side normals into one along the axis.
    for (int k = 0; k < ringCount; ++k) {
        PushVertex(e, zero);
    }
    AddVertex(ring, zero);
    const int r = b + ringCount;
    for (int k = 0; k < ringCount; ++k) {
        // The modulo closes the ring: for k = 11 the second ring index wraps back to r.
        AddTriangle(b + k, r + k, r + (k + 1) % ringCount);
    }
    AddCap(s, ring, true, edgeLine);
    return true;
}

void ShadingItem::ReCalcNormal(bool emptyOnly)
{
    // Sums in double: products of float coordinates neither overflow nor underflow there, so every
    // triangle with a non-zero cross product contributes a true unit normal.
    struct Sum
    {
        double X = 0, Y = 0, Z = 0;
    };
    const size_t count = vertices.size();
    std::vector<Sum> sums(count);
    // A trailing group of fewer than three indices is left out, so t + 2 stays inside the list.
    const size_t triangleEnd = triangleIndices.size() - triangleIndices.size() % 3;
    for (size_t t = 0; t < triangleEnd; t += 3) {
        // Indices are never negative (the builders refuse them), so the casts only have to catch
        // indices past the last vertex.
        const auto i0 = static_cast<size_t>(triangleIndices[t]);
        const auto i1 = static_cast<size_t>(triangleIndices[t + 1]);
        const auto i2 = static_cast<size_t>(triangleIndices[t + 2]);
        if (i0 >= count || i1 >= count || i2 >= count) {
            continue;
        }
        const POSITION_NORMAL& p0 = vertices[i0];
        const POSITION_NORMAL& p1 = vertices[i1];
        const POSITION_NORMAL& p2 = vertices[i2];
        const double ax = double(p1.x) - p0.x, ay = double(p1.y) - p0.y, az = double(p1.z) - p0.z;
        const double bx = double(p2.x) - p1.x, by = double(p2.y) - p1.y, bz = double(p2.z) - p1.z;
        const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
        const double length = std::sqrt(cx * cx + cy * cy + cz * cz);
        // Written as a negated comparison so that a NaN length is skipped along with zero.
        if (!(length > 0.0) || !std::isfinite(length)) {
            continue;
        }
        const double inverse = 1.0 / length;
        const Sum n{cx * inverse, cy * inverse, cz * inverse};
        // Each triangle adds a vector of length one whatever its area, so a large face does not
        // outweigh a small one at a shared vertex.
        for (const size_t i : {i0, i1, i2}) {
            sums[i].X += n.X;
            sums[i].Y += n.Y;
            sums[i].Z += n.Z;
        }
    }
    for (size_t i = 0; i < count; ++i) {
        POSITION_NORMAL& v = vertices[i];
        // Only the writing is limited by emptyOnly; the sums still include triangles whose
        // vertices keep their normals.
        if (emptyOnly && !(v.Nx == 0.0F && v.Ny == 0.0F && v.Nz == 0.0F)) {
            continue;
        }
        const Sum& sum = sums[i];
        // Two faces with normals (1,0,0) and (0,1,0) sum to (1,1,0) of length about 1.414, giving
        // roughly (0.707, 0.707, 0). The small threshold below keeps the rounding residue of
        // opposite normals from being scaled up into a random direction. Without emptyOnly, a
        // vertex that no triangle uses ends with a zero normal.
        const double length = std::sqrt(sum.X * sum.X + sum.Y * sum.Y + sum.Z * sum.Z);
        // A vertex of degenerate triangles only, or whose normals cancel, keeps a zero normal.
        const double scale = length > 1e-12 ? 1.0 / length : 0.0;
        v.Nx = static_cast<float>(sum.X * scale);
        v.Ny = static_cast<float>(sum.Y * scale);
        v.Nz = static_cast<float>(sum.Z * scale);
    }
}

void ShadingItem::Move(const Math::PointF& offset)
{
    VertexLists::Move(vertices, offset);
}

// Normals are not normalised again afterwards, so a matrix that scales changes their length as
// well.
void ShadingItem::Rotate(const Math::Matrix& matrix)
{
    for (POSITION_NORMAL& v : vertices) {
        const Math::PointF p = matrix.Transform(v.Position());
        const Math::PointF n = matrix.TransformVector(v.Normal());
        v = {p.X, p.Y, p.Z, n.X, n.Y, n.Z};
    }
}

// Cuts back geometry only; Color, AlphaType and MeasurePointInfo stay. The mark must come from
// this item at an earlier, shorter state, or be a default one, with which ShadingItemSequence
// empties its prototype.
void ShadingItem::Restore(const ItemMark& mark)
{
    VertexLists::Truncate(vertices, mark.Vertices);
    VertexLists::Truncate(triangleIndices, mark.Indices);
    VertexLists::Truncate(lineIndices, mark.LineIndices);
}

} // namespace Tarnic::Shading

#pragma once

#include "view/geometry/GeometryTypes.h"
#include "view/geometry/ItemIndices.h"
#include "view/geometry/VertexFormats.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tarnic::Shading {

// A lit solid with edge lines: vertices with normals, triangles and edge lines.
//
// One item holds at most MaxVertexCount vertices because its indices are 16-bit. Every operation
// that adds vertices or indices is all-or-nothing: when the result would not fit (or an index would
// fall outside 0 .. MaxVertexCount - 1) it changes nothing and returns false. Callers building
// large geometry start a further item when that happens; ShadingItemSequence does it for them.
class ShadingItem
{
public:
    uint32_t Color = 0;
    AlphaTypes AlphaType = AlphaTypes::Normal;
    std::shared_ptr<ShadingMeasurePointInfo> MeasurePointInfo;

    const std::vector<POSITION_NORMAL>& Vertices() const { return vertices; }
    const ItemIndices::List& TriangleIndices() const { return triangleIndices; }
    const ItemIndices::List& LineIndices() const { return lineIndices; }
    int VertexCount() const { return static_cast<int>(vertices.size()); }
    int TriangleCount() const { return static_cast<int>(triangleIndices.size() / 3); }
    int LineCount() const { return static_cast<int>(lineIndices.size() / 2); }
    bool IsEmpty() const { return vertices.empty(); }

    // Vertices; double coordinates become float.
    bool AddVertex(const Math::Point& point, const Math::Point& normal);
    bool AddVertex(PointList points, const Math::Point& normal);
    // False also when the lists differ in length.
    bool AddVertex(PointList points, PointList normals);

    // Index helpers (see ItemIndices for the patterns).
    bool AddTriangle(int i0, int i1, int i2);
    bool AddTriangle(int i0, int i1, int i2, int i3);
    bool AddTriangleStrip(int s0, int s1, int count);
    bool AddTriangleStripStep(int s0, int s1, int count, int step);
    bool AddTriangleStrip(int s0, int s1, int count, int stepIndex);
    bool AddTriangleLoop(int s0, int s1, int count);
    bool AddTriangleFan(int c, int s, int count);
    bool AddTriangleCircle(int c, int s, int count);
    bool AddLine(int i0, int i1);
    bool AddLineStrip(int s, int count);
    bool AddLineStripStep(int s, int count, int step);
    bool AddLineLoop(int s, int count);

    // Primitives.
    bool AddPrimitive(const Math::Point& p0, const Math::Point& p1, const Math::Point& p2, bool edge0,
        bool edge1, bool edge2, bool bothSides);
    // Degenerates to one triangle when two neighbouring corners coincide.
    bool AddPrimitive(const Math::Point& p0, const Math::Point& p1, const Math::Point& p2,
        const Math::Point& p3, bool edge0, bool edge1, bool edge2, bool edge3, bool bothSides);
    bool AddPrimitive(const Math::Polygon& polygon, bool edgeLine);
    bool AddPrimitive(const Math::Rectangle& rectangle, bool edgeLine);
    // A divCount below 3 is refused.
    bool AddPrimitive(const Math::Circle& circle, bool edgeLine, int divCount);
    bool AddPrimitive(const Math::Circle& circle, bool edgeLine, const DivideSetting& divide);
    bool AddPrimitive(const Math::Ellipse& ellipse, bool edgeLine, int divCount);
    bool AddPrimitive(const Math::Ellipse& ellipse, bool edgeLine, const DivideSetting& divide);
    // Twelve-point rings; normals stay zero until ReCalcNormal.
    bool AddPrimitiveCylinder(const Math::Point& s, const Math::Point& e, double radius, bool edgeLine);
    bool AddPrimitiveCone(const Math::Point& s, const Math::Point& e, double radius, bool edgeLine);

    // Vertex normals as the normalised sum of the unit normals of the triangles using each vertex;
    // with emptyOnly only vertices whose normal is exactly zero are replaced.
    void ReCalcNormal(bool emptyOnly);

    void Move(const Math::PointF& offset);
    // Positions by the whole matrix, normals by it without the translation.
    void Rotate(const Math::Matrix& matrix);

    ItemMark Mark() const { return {vertices.size(), triangleIndices.size(), lineIndices.size()}; }
    // Takes back everything added after the mark.
    void Restore(const ItemMark& mark);

private:
    bool HasRoom(size_t count) const { return vertices.size() + count <= size_t(MaxVertexCount); }
    void PushVertex(const Math::Point& point, const Math::PointF& normal);
    void PushVertex(const Math::Point& point, const Math::Point& normal);
    bool AddCentredOutline(const Math::Point& centre, const Math::Point& normal,
        const std::vector<Math::Point>& outline, bool edgeLine);
    // Centre and the ring (optionally reversed) as a triangle circle with zero normals.
    void AddCap(
        const Math::Point& centre, const std::vector<Math::Point>& ring, bool reversed, bool edgeLine);

    std::vector<POSITION_NORMAL> vertices;
    ItemIndices::List triangleIndices;
    ItemIndices::List lineIndices;
};

} // namespace Tarnic::Shading

#pragma once

#include "host/math/Point.h"

#include <array>

namespace Tarnic::Math {

// A 4x4 affine transform of column vectors: Transform(p) = M * p. A * B applies B first.
class Matrix
{
public:
    Matrix(); // identity

    static Matrix Identity() { return Matrix(); }
    static Matrix Translation(const Point& offset);
    static Matrix Scaling(double sx, double sy, double sz);
    // Counter-clockwise rotation by degrees about an axis through the origin (or through center).
    static Matrix Rotation(const Point& axis, double degrees);
    static Matrix Rotation(const Point& center, const Point& axis, double degrees);

    // Into the local frame of a plane: origin goes to (0, 0, 0), normal to +Z and xAxis
    // (made perpendicular to the normal) to +X; Y = Z x X. A zero or parallel xAxis is
    // replaced by the normal's perpendicular (Point::Vertical); a zero normal is taken as +Z.
    static Matrix ToPlane(const Point& origin, const Point& normal, const Point& xAxis);
    // Out of that frame back to model coordinates: the inverse of ToPlane.
    static Matrix FromPlane(const Point& origin, const Point& normal, const Point& xAxis);

    double operator()(int row, int column) const { return m[row * 4 + column]; }
    double& operator()(int row, int column) { return m[row * 4 + column]; }

    Point Transform(const Point& p) const;
    PointF Transform(const PointF& p) const { return PointF(Transform(Point(p))); }
    // Without the translation, for directions.
    Point TransformVector(const Point& v) const;
    PointF TransformVector(const PointF& v) const { return PointF(TransformVector(Point(v))); }

    // False, leaving result untouched, when the matrix is singular.
    bool Inverse(Matrix& result) const;

    friend Matrix operator*(const Matrix& a, const Matrix& b);
    friend bool operator==(const Matrix&, const Matrix&) = default;

private:
    std::array<double, 16> m;
};

} // namespace Tarnic::Math

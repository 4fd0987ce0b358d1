/*
 * Builds, combines, applies and inverts 4x4 transforms. The builders start from the identity and
 * overwrite just the entries they need, which leaves the bottom row at 0, 0, 0, 1. Rotation about
 * a centre is composed from simpler transforms through operator*, while the two plane conversions
 * read their axes from a Plane.
 */
#include "host/math/Matrix.h"

#include "host/math/Angle.h"
#include "host/math/Plane.h"

#include <cmath>
#include <utility>

namespace Tarnic::Math {

Matrix::Matrix()
    : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}
{ }

Matrix Matrix::Translation(const Point& offset)
{
    Matrix r;
    r(0, 3) = offset.X;
    r(1, 3) = offset.Y;
    r(2, 3) = offset.Z;
    return r;
}

Matrix Matrix::Scaling(double sx, double sy, double sz)
{
    Matrix r;
    r(0, 0) = sx;
    r(1, 1) = sy;
    r(2, 2) = sz;
    return r;
}

Matrix Matrix::Rotation(const Point& axis, double degrees)
{
    const Point u = axis.Normalize();
    Matrix r;
    // An axis without a direction yields the identity instead of a matrix that would scale by the
    // cosine.
    if (u.IsZero())
        return r;
    const double a = Angle::ToRadian(degrees), c = std::cos(a), s = std::sin(a), t = 1 - c;
    // Axis-angle formula, valid only for a unit axis. For 90 degrees about +Z, c = 0 and s = 1, so
    // r(1, 0) = 1 and r(0, 1) = -1, and +X turns to +Y.
    r(0, 0) = c + u.X * u.X * t;
    r(0, 1) = u.X * u.Y * t - u.Z * s;
    r(0, 2) = u.X * u.Z * t + u.Y * s;
    r(1, 0) = u.Y * u.X * t + u.Z * s;
    r(1, 1) = c + u.Y * u.Y * t;
    r(1, 2) = u.Y * u.Z * t - u.X * s;
    r(2, 0) = u.Z * u.X * t - u.Y * s;
    r(2, 1) = u.Z * u.Y * t + u.X * s;
    r(2, 2) = c + u.Z * u.Z * t;
    return r;
}

Matrix Matrix::Rotation(const Point& center, const Point& axis, double degrees)
{
    // Read from the right: move the centre to the origin, rotate, move back.
    return Translation(center) * Rotation(axis, degrees) * Translation(-center);
}

Matrix Matrix::ToPlane(const Point& origin, const Point& normal, const Point& xAxis)
{
    const Plane frame(origin, normal, xAxis);
    const Point axes[3] = {frame.XVector, frame.YVector(), frame.Normal};
    Matrix r;
    // With the axes as rows, each output coordinate is a dot product with one axis. The last
    // column subtracts the origin's own coordinate, so the origin lands on zero.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) = axes[row].X;
        r(row, 1) = axes[row].Y;
        r(row, 2) = axes[row].Z;
        r(row, 3) = -axes[row].Dot(origin);
    }
    return r;
}

Matrix Matrix::FromPlane(const Point& origin, const Point& normal, const Point& xAxis)
{
    const Plane frame(origin, normal, xAxis);
    const Point axes[3] = {frame.XVector, frame.YVector(), frame.Normal};
    Matrix r;
    // The axes are unit and perpendicular, so placing them as columns undoes the rows of ToPlane.
    for (int column = 0; column < 3; ++column) {
        r(0, column) = axes[column].X;
        r(1, column) = axes[column].Y;
        r(2, column) = axes[column].Z;
    }
    r(0, 3) = origin.X;
    r(1, 3) = origin.Y;
    r(2, 3) = origin.Z;
    return r;
}

Point Matrix::Transform(const Point& p) const
{
    // The bottom row is ignored and there is no divide by w, so the result is right only for
    // affine matrices.
    const Matrix& a = *this;
    return Point(a(0, 0) * p.X + a(0, 1) * p.Y + a(0, 2) * p.Z + a(0, 3),
        a(1, 0) * p.X + a(1, 1) * p.Y + a(1, 2) * p.Z + a(1, 3),
        a(2, 0) * p.X + a(2, 1) * p.Y + a(2, 2) * p.Z + a(2, 3));
}

Point Matrix::TransformVector(const Point& v) const
{
    const Matrix& a = *this;
    return Point(a(0, 0) * v.X + a(0, 1) * v.Y + a(0, 2) * v.Z, a(1, 0) * v.X + a(1, 1) * v.Y + a(1, 2) * v.Z,
        a(2, 0) * v.X + a(2, 1) * v.Y + a(2, 2) * v.Z);
}

bool Matrix::Inverse(Matrix& result) const
{
    // Gauss-Jordan elimination with partial pivoting.
    Matrix a = *this, r;
    // The singularity limit scales with the largest entry, translation included: with an offset of
    // 1e6, a pivot of 1e-8 or less fails.
    double largest = 0;
    for (double v : m)
        largest = std::max(largest, std::abs(v));
    if (!(largest > 0) || !std::isfinite(largest))
        return false;
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row) {
            if (std::abs(a(row, column)) > std::abs(a(pivot, column)))
                pivot = row;
        }
        if (std::abs(a(pivot, column)) <= 1e-14 * largest)
            return false;
        for (int k = 0; k < 4; ++k) {
            std::swap(a(column, k), a(pivot, k));
            std::swap(r(column, k), r(pivot, k));
        }
        // Taken before the loop, which overwrites the pivot itself with 1; factor below is copied
        // for the same reason.
        const double scale = 1 / a(column, column);
        for (int k = 0; k < 4; ++k) {
            a(column, k) *= scale;
            r(column, k) *= scale;
        }
        for (int row = 0; row < 4; ++row) {
            if (row == column)
                continue;
            const double factor = a(row, column);
            for (int k = 0; k < 4; ++k) {
                a(row, k) -= factor * a(column, k);
                r(row, k) -= factor * r(column, k);
            }
        }
    }
    // Written only on success and after the last read of this matrix, so result may be the same
    // object.
    result = r;
    return true;
}

Matrix operator*(const Matrix& a, const Matrix& b)
{
    Matrix r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a(row, k) * b(k, column);
            r(row, column) = sum;
        }
    }
    return r;
}

} // namespace Tarnic::Math

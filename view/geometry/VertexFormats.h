/*
 * Defines plain vertex structs that all begin with the same three position floats and differ in
 * what follows: nothing, texture coordinates, a packed colour or a normal. Position() gives code
 * written for any format, such as VertexLists::Transform, one way to read the point, while writes
 * go straight to x, y and z. The assertions at the end pin sizes and offsets, so a changed field
 * stops the build instead of shifting the data.
 */
#pragma once

#include "host/Math.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Vertex layouts handed to the renderer byte for byte. Every field is four bytes wide, so packing
// to one byte changes nothing on common ABIs; it only guarantees that no compiler pads them.

namespace Tarnic::Shading {

#pragma pack(push, 1)

struct POSITION_ONLY
{
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;

    // Has to be declared because the constructors below suppress the implicit one.
    POSITION_ONLY() = default;
    POSITION_ONLY(float x, float y, float z)
        : x(x)
        , y(y)
        , z(z)
    { }
    explicit POSITION_ONLY(const Math::PointF& p)
        : x(p.X)
        , y(p.Y)
        , z(p.Z)
    { }

    Math::PointF Position() const { return Math::PointF{x, y, z}; }
    // Compares the floats exactly, so points that differ only by rounding are unequal.
    bool operator==(const POSITION_ONLY&) const = default;
};

struct POSITION_TEXTURE
{
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    float tu = 0.0F;
    float tv = 0.0F;

    Math::PointF Position() const { return Math::PointF{x, y, z}; }
    bool operator==(const POSITION_TEXTURE&) const = default;
};

struct POSITION_COLORED
{
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    uint32_t color = 0;

    Math::PointF Position() const { return Math::PointF{x, y, z}; }
    bool operator==(const POSITION_COLORED&) const = default;
};

struct POSITION_NORMAL
{
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    float Nx = 0.0F;
    float Ny = 0.0F;
    float Nz = 0.0F;

    Math::PointF Position() const { return Math::PointF{x, y, z}; }
    Math::PointF Normal() const { return Math::PointF{Nx, Ny, Nz}; }
    bool operator==(const POSITION_NORMAL&) const = default;
};

#pragma pack(pop)

static_assert(sizeof(POSITION_ONLY) == 12);
static_assert(sizeof(POSITION_TEXTURE) == 20);
static_assert(sizeof(POSITION_COLORED) == 16);
static_assert(sizeof(POSITION_NORMAL) == 24);
// Three floats of four bytes precede tu, hence 12; tv follows at 16.
static_assert(offsetof(POSITION_TEXTURE, tu) == 12 && offsetof(POSITION_TEXTURE, tv) == 16);
static_assert(offsetof(POSITION_COLORED, color) == 12);
static_assert(offsetof(POSITION_NORMAL, Nx) == 12 && offsetof(POSITION_NORMAL, Nz) == 20);
// Copying a vertex as raw bytes is only defined for trivially copyable types.
static_assert(
    std::is_trivially_copyable_v<
        POSITION_ONLY> && std::is_trivially_copyable_v<POSITION_TEXTURE> && std::is_trivially_copyable_v<POSITION_COLORED> && std::is_trivially_copyable_v<POSITION_NORMAL>);
// Standard layout is what makes the offsetof checks above well defined.
static_assert(
    std::is_standard_layout_v<
        POSITION_ONLY> && std::is_standard_layout_v<POSITION_TEXTURE> && std::is_standard_layout_v<POSITION_COLORED> && std::is_standard_layout_v<POSITION_NORMAL>);

} // namespace Tarnic::Shading

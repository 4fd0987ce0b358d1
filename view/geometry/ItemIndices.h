#pragma once

#include <cstdint>
#include <vector>

// Index list builders shared by the geometry items.
//
// Indices are 16-bit signed, so an item addresses vertices 0 .. MaxVertexCount - 1. Every builder is
// all-or-nothing: when any index it would produce falls outside that range it appends nothing and
// returns false, so a list never holds a wrapped index. Arguments are taken as int and computed in
// 64 bits, so large or negative inputs are refused rather than overflowing.

namespace Tarnic::Shading {

using ItemIndex = int16_t;

// Largest number of vertices one item may hold.
inline constexpr int MaxVertexCount = 32767;

namespace ItemIndices {

using List = std::vector<ItemIndex>;

// (i0, i1, i2)
bool AddTriangle(List& to, int i0, int i1, int i2);
// (i0, i1, i2), (i2, i3, i0)
bool AddTriangle(List& to, int i0, int i1, int i2, int i3);
// k = 0 .. count-2, a = s0+k, b = s1+k: (a, a+1, b+1), (b+1, b, a)
bool AddTriangleStrip(List& to, int s0, int s1, int count);
// as the strip with a, b advancing by step: (a, a+step, b+step), (b+step, b, a)
bool AddTriangleStripStep(List& to, int s0, int s1, int count, int step);
// k = 0 .. count-1 except where (k+1) is a multiple of stepIndex: (a, a+1, b), (b, a+1, b+1).
// A stepIndex below 1 is refused.
bool AddTriangleStrip(List& to, int s0, int s1, int count, int stepIndex);
// the strip, then (s0+count-1, s0, s1), (s1, s1+count-1, s0+count-1); nothing for count < 1
bool AddTriangleLoop(List& to, int s0, int s1, int count);
// (c, s+k, s+k+1) for k = 0 .. count-2
bool AddTriangleFan(List& to, int c, int s, int count);
// the fan, then (c, s+count-1, s); nothing for count < 1
bool AddTriangleCircle(List& to, int c, int s, int count);
// (i0, i1)
bool AddLine(List& to, int i0, int i1);
// (s+k, s+k+1) for k = 0 .. count-2
bool AddLineStrip(List& to, int s, int count);
// (s+k*step, s+(k+1)*step) for k = 0 .. count-2
bool AddLineStripStep(List& to, int s, int count, int step);
// the strip, then (s+count-1, s); a single point gives the line (s, s); nothing for count < 1
bool AddLineLoop(List& to, int s, int count);

} // namespace ItemIndices
} // namespace Tarnic::Shading

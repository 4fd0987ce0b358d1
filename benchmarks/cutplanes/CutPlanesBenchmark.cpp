// Clip tests of about a million vertices against the section planes, for one to six planes named in
// the flag. Prints the time per million vertices and the vertex rate.

#include "measure/CutPlanes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

using Tarnic::Math::PointF;
using Tarnic::Shading::CutPlanes;

namespace {

constexpr int vertexCount = 1 << 20;

// Vertices spread through a 20 m cube, so that each plane cuts some and keeps the rest.
std::vector<PointF> MakeVertices()
{
    std::vector<PointF> vertices;
    vertices.reserve(vertexCount);
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1 << 24) * 20000.0f - 10000.0f;
    };
    for (int i = 0; i < vertexCount; ++i) {
        const float x = next(), y = next(), z = next();
        vertices.emplace_back(x, y, z);
    }
    return vertices;
}

// Six planes that keep the inner 16 m box; a vertex is clipped by the first plane it lies beyond.
CutPlanes MakePlanes(int count)
{
    const PointF normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    CutPlanes planes;
    for (int i = 0; i < count; ++i)
        planes.Add(normals[i] * 8000.0f, normals[i]);
    return planes;
}

void IsClipPoint(benchmark::State& state)
{
    const int planeCount = int(state.range(0));
    const std::vector<PointF> vertices = MakeVertices();
    const CutPlanes planes = MakePlanes(planeCount);
    const std::uint32_t flag = (1u << planeCount) - 1;
    std::int64_t clipped = 0;
    for (auto _ : state) {
        clipped = 0;
        for (const PointF& v : vertices)
            clipped += planes.IsClipPoint(flag, v) ? 1 : 0;
        benchmark::DoNotOptimize(clipped);
    }
    state.counters["planes"] = planeCount;
    state.counters["clipped"] = double(clipped);
    state.counters["vertices/s"]
        = benchmark::Counter(double(vertices.size()), benchmark::Counter::kIsIterationInvariantRate);
    // Inverted rate: seconds per million vertices.
    state.counters["per_Mvertex"] = benchmark::Counter(double(vertices.size()) * 1e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same vertices with only a flag that names no plane: the cost of skipping.
void IsClipPointUnflagged(benchmark::State& state)
{
    const std::vector<PointF> vertices = MakeVertices();
    const CutPlanes planes = MakePlanes(CutPlanes::MaxCount);
    std::int64_t clipped = 0;
    for (auto _ : state) {
        clipped = 0;
        for (const PointF& v : vertices)
            clipped += planes.IsClipPoint(0, v) ? 1 : 0;
        benchmark::DoNotOptimize(clipped);
    }
    state.counters["per_Mvertex"] = benchmark::Counter(double(vertices.size()) * 1e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(IsClipPoint)->DenseRange(1, CutPlanes::MaxCount)->Unit(benchmark::kMillisecond);
BENCHMARK(IsClipPointUnflagged)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

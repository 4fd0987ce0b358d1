// Normal recalculation over about a million vertices, split into items at the 16-bit vertex limit.
// Prints the time per million vertices and the vertex rate.

#include "view/geometry/ShadingItem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Tarnic::Shading;

namespace {

constexpr int gridSide = 181; // 181 x 181 = 32761 vertices, just under the limit
constexpr int itemCount = 31; // about 1.02 million vertices in all

// A wavy grid, so that neighbouring triangles differ in normal.
ShadingItem MakeGrid(int seed)
{
    ShadingItem item;
    std::vector<Tarnic::Math::Point> row;
    for (int j = 0; j < gridSide; ++j) {
        row.clear();
        for (int i = 0; i < gridSide; ++i) {
            row.push_back(Tarnic::Math::Point{double(i), double(j), std::sin(0.3 * i + 0.2 * j + seed)});
        }
        item.AddVertex(row, Tarnic::Math::Point{});
    }
    for (int j = 0; j + 1 < gridSide; ++j) {
        item.AddTriangleStrip(j * gridSide, (j + 1) * gridSide, gridSide);
    }
    return item;
}

void ReCalcNormal(benchmark::State& state)
{
    std::vector<ShadingItem> items;
    int64_t vertices = 0;
    for (int k = 0; k < itemCount; ++k) {
        items.push_back(MakeGrid(k));
        vertices += items.back().VertexCount();
    }
    const bool emptyOnly = state.range(0) != 0;
    for (auto _ : state) {
        for (ShadingItem& item : items) {
            item.ReCalcNormal(emptyOnly);
        }
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = double(vertices);
    state.counters["vertices/s"]
        = benchmark::Counter(double(vertices), benchmark::Counter::kIsIterationInvariantRate);
    // Inverted rate: seconds per million vertices.
    state.counters["per_Mvertex"] = benchmark::Counter(
        double(vertices) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(ReCalcNormal)->Arg(0)->ArgName("emptyOnly")->Unit(benchmark::kMillisecond);
BENCHMARK(ReCalcNormal)->Arg(1)->ArgName("emptyOnly")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

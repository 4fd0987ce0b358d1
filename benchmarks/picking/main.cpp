// Store fill, batch build and ray-pick times on the generated sample model.
//
//   build/benchmarks/picking/picking [--rays N] [--large]
//
// Three sizes (1 k, 10 k, 100 k entities); --large adds 100 k entities with finely divided round
// sections (several million triangles). Picks are timed one by one over random rays from eyes
// inside the building, with and without the acceleration (the store's bound skipping and the
// entities' hierarchies).
#include "app/sample/SampleModel.h"
#include "host/IShadingPanel.h"
#include "render/core/RenderShadingEntity.h"
#include "render/core/RenderShadingEntityBuffer.h"
#include "view/ShadingEntities.h"
#include "view/ShadingEntitiesBuffer.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

using namespace Tarnic;
using Clock = std::chrono::steady_clock;

namespace {

// Times filling a store with the sample model, building its batches and casting random rays at it,
// for growing entity counts. Each run warms up with all its rays so that lazily built hierarchies
// are ready, then picks with the same rays twice, accelerated and linear, and compares the hit
// counts as a cross-check. Acceleration has two switches, one on the store and a static one on the
// entity class, and both must be back on before the next run starts.
double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Serves as a factory without a window: the document and widget are null. Entities receive the
// panel's address, so it has to outlive them; run declares it before the store for that reason.
class BenchmarkPanel final : public Shading::IShadingPanel
{
public:
    Shading::ShadingDocument* ShadingDocument() const override { return nullptr; }
    QSize ClientSize() const override { return {1920, 1080}; }
    QWidget* RenderWidget() const override { return nullptr; }
    std::unique_ptr<Shading::ShadingEntity> CreateShadingEntity() override
    {
        return std::make_unique<Shading::Render::RenderShadingEntity>(this);
    }
    std::unique_ptr<Shading::ShadingEntityBuffer> CreateShadingEntityBuffer() override
    {
        return std::make_unique<Shading::Render::RenderShadingEntityBuffer>();
    }
};

struct Ray
{
    Math::PointF Origin, Direction;
};

// Gives unit directions from origins inside the range. The constant seed repeats the rays, so
// figures from separate runs are comparable.
std::vector<Ray> randomRays(const Math::RangeF& range, int count)
{
    std::mt19937 random(20261222);
    // Scales a 32-bit value to 0 to 1; the conversion to float can round the largest values up to
    // exactly 1.
    auto unit = [&] { return float(double(random()) / 4294967296.0); };
    std::vector<Ray> rays;
    rays.reserve(size_t(count));
    const Math::PointF size = range.Size();
    while (int(rays.size()) < count) {
        const Math::PointF origin
            = range.Min() + Math::PointF(size.X * unit(), size.Y * unit(), size.Z * unit());
        const Math::PointF direction(unit() * 2 - 1, unit() * 2 - 1, unit() * 2 - 1);
        const float length = direction.Length();
        // Keeping only points inside the unit sphere stops directions from crowding towards the
        // cube's corners: (0.9, 0.9, 0.9) has length 1.56 and is drawn again. The lower bound
        // avoids dividing by a tiny length.
        if (length > 0.1f && length <= 1)
            rays.push_back({origin, direction / length});
    }
    return rays;
}

struct PickFigures
{
    double median = 0, p95 = 0, total = 0;
    int hits = 0;
};

// Needs at least one ray, as the median is read without a check; main raises the count to 1.
PickFigures pick(const Shading::ShadingEntities& store, const std::vector<Ray>& rays)
{
    std::vector<double> times;
    times.reserve(rays.size());
    PickFigures figures;
    const auto all = Clock::now();
    for (const Ray& ray : rays) {
        const auto start = Clock::now();
        const auto found = store.Find(ray.Origin, ray.Direction, 100, nullptr, nullptr, false);
        times.push_back(millisecondsSince(start));
        figures.hits += found ? 1 : 0;
    }
    figures.total = millisecondsSince(all);
    std::sort(times.begin(), times.end());
    figures.median = times[times.size() / 2];
    // Integer division keeps the index in range: 10,000 rays read element 9500, a single ray
    // element 0.
    figures.p95 = times[times.size() * 95 / 100];
    return figures;
}

void run(int entityCount, int roundSegments, int rayCount)
{
    BenchmarkPanel panel;
    Shading::ShadingEntities store;
    Sample::SampleModelOptions options;
    options.EntityCount = entityCount;
    options.RoundSegments = roundSegments;

    auto start = Clock::now();
    const Sample::SampleModel model
        = Sample::BuildSampleModel(options, store, [&] { return panel.CreateShadingEntity(); });
    const double fill = millisecondsSince(start);

    start = Clock::now();
    auto batches = store.CreateShadingEntitiesBuffer(&panel);
    const double batch = millisecondsSince(start);

    // Made after the fill, since the origins are spread over the store's range.
    const std::vector<Ray> rays = randomRays(store.GetRange(), rayCount);
    start = Clock::now();
    for (const Ray& ray : rays) // first picks build the hierarchies they need
        store.Find(ray.Origin, ray.Direction, 100, nullptr, nullptr, false);
    const double warmUp = millisecondsSince(start);
    const PickFigures fast = pick(store, rays);

    store.SetSearchAcceleration(false);
    // This switch is static and so reaches every entity in the process, not just this store's.
    Shading::Render::RenderShadingEntity::SetAcceleration(false);
    const PickFigures slow = pick(store, rays);
    store.SetSearchAcceleration(true);
    Shading::Render::RenderShadingEntity::SetAcceleration(true);

    std::printf("%8d entities %10lld triangles %4zu floors %6d batches\n", store.Count(),
        static_cast<long long>(model.TriangleCount), model.FloorNames.size(), batches->Count());
    std::printf("  store fill            %10.1f ms\n", fill);
    std::printf("  batch build           %10.1f ms\n", batch);
    std::printf("  first %d picks        %10.1f ms (builds hierarchies lazily)\n", rayCount, warmUp);
    std::printf("  pick, accelerated     median %9.4f ms  p95 %9.4f ms  (%d hits)\n", fast.median, fast.p95,
        fast.hits);
    std::printf("  pick, linear          median %9.4f ms  p95 %9.4f ms  (%d hits)\n", slow.median, slow.p95,
        slow.hits);
    // Both searches get the same rays, so different counts mean that one found an entity where the
    // other found none.
    if (fast.hits != slow.hits)
        std::printf("  WARNING: hit counts differ\n");
    // Shows this size's figures before the next, longer run, even when the output goes to a file
    // or pipe.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    int rays = 10000;
    const int raysAt = int(args.indexOf(QStringLiteral("--rays")));
    // A missing flag gives -1 and position 0 is the program's name, so only later positions count.
    if (raysAt > 0 && raysAt + 1 < args.size())
        rays = std::max(1, args[raysAt + 1].toInt());
    for (int entities : {1000, 10000, 100000})
        run(entities, 8, rays);
    if (args.contains(QStringLiteral("--large")))
        run(100000, 32, rays);
    return 0;
}

/*
 * Generates a building of repeated bays, floor by floor, until the requested number of entities is
 * reached. The plan is sized from that number first; each floor then gets its slab, columns and
 * outer walls, and each bay its ducts, pipe, valve and sometimes equipment. Every entity passes
 * through one Add step, which numbers it, stores it and records a matching element. One random
 * sequence drives positions, sizes and GUIDs, so the order of the calls decides the result for a
 * given seed.
 */
#include "app/sample/SampleModel.h"

#include "host/Math.h"
#include "host/ShadingEntity.h"
#include "measure/ShadingMeasurePointInfo.h"
#include "view/ShadingEntities.h"
#include "view/geometry/ShadingItem.h"
#include "view/geometry/ShadingLineItem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>

#include <QStringList>

namespace Tarnic::Sample {

namespace {

using Math::Point;

constexpr double BayWidth = 6000;
constexpr double FloorHeight = 4000;
constexpr double SlabDepth = 200;
// Entities one bay of one floor brings on average (services plus its share of structure).
constexpr double EntitiesPerBay = 7.5;

// The values count from 1 and index Layers and Kinds as value - 1, so all three must keep the same
// order. Services start at RectDuct, which Add uses to tell them from structure.
enum Layer : uint32_t
{
    Slab = 1,
    Wall,
    Column,
    GridLine,
    RectDuct,
    RoundDuct,
    DuctFitting,
    Pipe,
    InsulationWrap,
    Equipment,
    Valve,
};

const std::array<SampleLayer, 11> Layers = {{
    {Slab, QStringLiteral("Architecture.Slab"), 0xFFB0B0B0},
    {Wall, QStringLiteral("Architecture.Wall"), 0xFFD8D0C0},
    {Column, QStringLiteral("Architecture.Column"), 0xFF909090},
    {GridLine, QStringLiteral("Architecture.GridLine"), 0xFF4060C0},
    {RectDuct, QStringLiteral("Duct.Rectangular"), 0xFF6FA8DC},
    {RoundDuct, QStringLiteral("Duct.Round"), 0xFF9FC5E8},
    {DuctFitting, QStringLiteral("Duct.Fitting"), 0xFF3D85C6},
    {Pipe, QStringLiteral("Pipe"), 0xFFCC4125},
    {InsulationWrap, QStringLiteral("Pipe.InsulationWrap"), 0xFFF6B26B},
    {Equipment, QStringLiteral("Equipment"), 0xFF93C47D},
    {Valve, QStringLiteral("Valve"), 0xFFE69138},
}};

const std::array<const char*, 11> Kinds = {"Slab", "Wall", "Column", "GridLine", "RectDuct", "RoundDuct",
    "DuctFitting", "Pipe", "InsulationWrap", "Equipment", "Valve"};

// A unit frame about an axis: U and V span the section, D runs along the axis.
struct Frame
{
    Point D, U, V;
    // The axis must not have zero length, as it is normalised. With U square to D, U, V and D are
    // right-handed, so going from U to V runs counter-clockwise about D.
    explicit Frame(const Point& axis)
    {
        D = axis.Normalize();
        U = D.Vertical();
        V = D.Cross(U);
    }
};

// Adds a quad with its outward normal, whatever order the corners come in.
void addQuad(Shading::ShadingItem& item, const Point& a, const Point& b, const Point& c, const Point& d,
    const Point& outward)
{
    const int base = item.VertexCount();
    // The cross product of the first two edges shows which way the corners turn. For (0,0), (1,0),
    // (1,1), (0,1) it points to +Z; with outward -Z the dot product is negative, and swapping b
    // and d reverses the turn.
    const bool flip = (b - a).Cross(c - b).Dot(outward) < 0;
    const std::array<Point, 4> corners
        = flip ? std::array<Point, 4>{a, d, c, b} : std::array<Point, 4>{a, b, c, d};
    for (const Point& p : corners)
        item.AddVertex(p, outward);
    item.AddTriangle(base, base + 1, base + 2, base + 3);
}

// A box of section width x height swept from s to e, with its edge lines.
void addBox(Shading::ShadingItem& item, const Point& s, const Point& e, double width, double height)
{
    const Frame f(e - s);
    const Point u = f.U * (width / 2), v = f.V * (height / 2);
    const std::array<Point, 4> ring = {u + v, v - u, -u - v, u - v};
    std::array<Point, 4> low, high;
    for (int k = 0; k < 4; ++k) {
        low[k] = s + ring[k];
        high[k] = e + ring[k];
    }
    for (int k = 0; k < 4; ++k) {
        const int n = (k + 1) % 4;
        // Adding two neighbouring corners cancels the part they do not share: (u + v) + (v - u) is
        // 2v, so that side faces along V.
        const Point outward = (ring[k] + ring[n]).Normalize();
        addQuad(item, low[k], low[n], high[n], high[k], outward);
    }
    addQuad(item, low[0], low[1], low[2], low[3], -f.D);
    addQuad(item, high[0], high[1], high[2], high[3], f.D);
    // The edge lines get eight corners of their own, low ring first and high ring from base + 4,
    // apart from the face vertices with their flat normals.
    const int base = item.VertexCount();
    std::vector<Point> corners(low.begin(), low.end());
    corners.insert(corners.end(), high.begin(), high.end());
    item.AddVertex(corners, Point());
    item.AddLineLoop(base, 4);
    item.AddLineLoop(base + 4, 4);
    for (int k = 0; k < 4; ++k)
        item.AddLine(base + k, base + 4 + k);
}

// A rectangular duct: the box with its section, so that measuring can start from and end at the
// centres of its sides.
void addDuct(Shading::ShadingItem& item, const Point& s, const Point& e, double width, double height)
{
    addBox(item, s, e, width, height);
    // The same axis gives the same frame as in addBox, so the measured section lines up with the
    // drawn one.
    const Frame f(e - s);
    item.MeasurePointInfo = std::make_shared<Shading::ShadingMeasurePointInfo>(
        Math::Rectangle(s, f.D, f.U, width, height), (e - s).Length());
}

// A round section of the given radius swept from s to e: smooth sides and two flat caps.
void addRound(Shading::ShadingItem& item, const Point& s, const Point& e, double radius, int segments)
{
    const Frame f(e - s);
    std::vector<Point> ring(static_cast<size_t>(segments));
    for (int k = 0; k < segments; ++k) {
        const double a = 2 * std::numbers::pi * k / segments;
        ring[size_t(k)] = f.U * std::cos(a) + f.V * std::sin(a);
    }
    // Both side rings carry radial normals, which makes the sides look smooth. The caps repeat the
    // same positions with normals along the axis, so the rim stays sharp.
    const int sides = item.VertexCount();
    for (const Point& r : ring)
        item.AddVertex(s + r * radius, r);
    for (const Point& r : ring)
        item.AddVertex(e + r * radius, r);
    item.AddTriangleLoop(sides, sides + segments, segments);
    const int lowCap = item.VertexCount();
    // Seen from the low end the ring runs the other way, so it is added backwards to make this cap
    // face -D.
    for (auto r = ring.rbegin(); r != ring.rend(); ++r)
        item.AddVertex(s + *r * radius, -f.D);
    item.AddTriangleFan(lowCap, lowCap + 1, segments - 1);
    const int highCap = item.VertexCount();
    for (const Point& r : ring)
        item.AddVertex(e + r * radius, f.D);
    item.AddTriangleFan(highCap, highCap + 1, segments - 1);
    item.AddLineLoop(lowCap, segments);
    item.AddLineLoop(highCap, segments);
}

// Sizes as whole millimetres joined by "x".
QString sizeText(std::initializer_list<double> values)
{
    QStringList parts;
    for (double v : values)
        parts << QString::number(std::lround(v));
    return parts.join(QLatin1Char('x'));
}

class Generator
{
public:
    // The three arguments are kept as references and must outlive the generator.
    Generator(const SampleModelOptions& options, Shading::ShadingEntities& store, const EntityFactory& create)
        : options(options)
        , store(store)
        , create(create)
        , random(options.Seed)
    {
        model.Layers.assign(Layers.begin(), Layers.end());
    }

    SampleModel Run()
    {
        const int target = std::max(options.EntityCount, 0);
        // For 1000 entities: 133.3 bays, whose cube root 5.11 over 1.5 rounds to 3 floors; 44.4
        // bays a floor then give nx = 7 and ny = 7. The floor count only sizes the plan: the loop
        // below adds as many floors as the target needs, and stops early when the factory fails.
        const double bays = std::max(1.0, target / EntitiesPerBay);
        const int floors = std::clamp(int(std::lround(std::cbrt(bays) / 1.5)), 1, 60);
        const double baysPerFloor = std::max(1.0, bays / floors);
        nx = std::max(1, int(std::ceil(std::sqrt(baysPerFloor))));
        ny = std::max(1, int(std::ceil(baysPerFloor / nx)));
        // Floors are added until the count is reached; the last one may stay unfinished.
        for (int floor = 0; int(model.Elements.size()) < target && !failed; ++floor)
            AddFloor(floor, target);
        // The model is moved out, so a generator can run only once.
        return std::move(model);
    }

private:
    // A 32-bit draw over 2^32 lies from 0 up to but not including 1.
    double Uniform() { return double(random()) / 4294967296.0; }
    int Pick(int count) { return int(random() % uint32_t(count)); }

    QString NewGuid()
    {
        // Four draws fill the 16 bytes; the version and variant bits are then set to make a random
        // (version 4) GUID. As the draws come from the shared sequence, they also shift the values
        // that follow.
        std::array<uint8_t, 16> bytes;
        for (size_t i = 0; i < bytes.size(); i += 4) {
            const uint32_t r = random();
            for (size_t k = 0; k < 4; ++k)
                bytes[i + k] = uint8_t(r >> (8 * k));
        }
        bytes[6] = uint8_t((bytes[6] & 0x0F) | 0x40);
        bytes[8] = uint8_t((bytes[8] & 0x3F) | 0x80);
        QString text;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (i == 4 || i == 6 || i == 8 || i == 10)
                text += QLatin1Char('-');
            text += QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0'));
        }
        return text;
    }

    // Makes and stores one entity of that layer from a builder of its solid item; false once the
    // target is reached or the factory fails.
    template <class Build> bool Add(Layer layer, int floor, int16_t opacity, Build&& build)
    {
        // Once the target is met or a factory call has failed, every later call ends here, so
        // callers can ignore the result and let their loops run out.
        if (int(model.Elements.size()) >= limit || failed)
            return false;
        std::unique_ptr<Shading::ShadingEntity> entity = create ? create() : nullptr;
        if (!entity) {
            failed = true;
            return false;
        }
        const SampleLayer& info = Layers[layer - 1];
        // IDs run from 1 without gaps, in step with the element list.
        entity->ID = uint32_t(model.Elements.size() + 1);
        entity->LayerID = layer;
        entity->DefaultColor = info.Color;
        entity->Opacity = opacity;
        entity->EnabledLineBrightness = layer == Slab || layer == Wall || layer == Column;
        build(*entity, info.Color);
        // Taking nextSize also clears it, so a wall or column cannot inherit the size of the
        // service before it. Only services record the bay; structure gets -1, because the field
        // still holds the last bay of the floor below.
        model.Elements.push_back({entity->ID, NewGuid(), QString::fromLatin1(Kinds[layer - 1]), layer,
            info.Color, floor, std::exchange(nextSize, QString()), layer >= RectDuct ? bay : -1});
        store.Add(std::move(entity));
        return true;
    }

    template <class Shape> bool AddSolid(Layer layer, int floor, int16_t opacity, Shape&& shape)
    {
        return Add(layer, floor, opacity, [&](Shading::ShadingEntity& entity, uint32_t color) {
            auto item = std::make_unique<Shading::ShadingItem>();
            item->Color = color;
            shape(*item);
            // Counted before the item is moved into the entity.
            model.TriangleCount += item->TriangleCount();
            entity.Add(std::move(item));
        });
    }

    bool AddBox(Layer layer, int floor, const Point& s, const Point& e, double width, double height,
        int16_t opacity = 100)
    {
        return AddSolid(
            layer, floor, opacity, [&](Shading::ShadingItem& item) { addBox(item, s, e, width, height); });
    }

    bool AddRound(
        Layer layer, int floor, const Point& s, const Point& e, double radius, int16_t opacity = 100)
    {
        return AddSolid(layer, floor, opacity,
            [&](Shading::ShadingItem& item) { addRound(item, s, e, radius, options.RoundSegments); });
    }

    bool AddGridLine(const Point& s, const Point& e)
    {
        return Add(GridLine, 0, 100, [&](Shading::ShadingEntity& entity, uint32_t color) {
            auto item = std::make_unique<Shading::ShadingLineItem>();
            item->Color = color;
            item->AddPrimitive(s, e);
            entity.Add(std::move(item));
        });
    }

    void AddFloor(int floor, int target)
    {
        // Must be set before the first Add, which refuses everything while the limit is 0.
        limit = target;
        const double z0 = floor * FloorHeight;
        // The underside of the next slab: on the ground floor 3800, with that slab filling 3800 to
        // 4000.
        const double top = z0 + FloorHeight - SlabDepth;
        const double width = nx * BayWidth, depth = ny * BayWidth;
        model.FloorNames.push_back(QStringLiteral("%1F").arg(floor + 1));
        model.FloorLevels.push_back(z0);

        // Boxes are centred on their axis: the slab's top is the floor level, walls stand on it.
        AddBox(Slab, floor, Point(width / 2, 0, z0 - SlabDepth / 2),
            Point(width / 2, depth, z0 - SlabDepth / 2), width, SlabDepth);
        if (floor == 0) {
            for (int i = 0; i <= nx; ++i)
                AddGridLine(Point(i * BayWidth, -2000, 0), Point(i * BayWidth, depth + 2000, 0));
            for (int j = 0; j <= ny; ++j)
                AddGridLine(Point(-2000, j * BayWidth, 0), Point(width + 2000, j * BayWidth, 0));
        }
        // Columns stand on every grid crossing, one more than the bays each way: 7 by 7 bays take
        // 64.
        for (int i = 0; i <= nx; ++i) {
            for (int j = 0; j <= ny; ++j)
                AddBox(Column, floor, Point(i * BayWidth, j * BayWidth, z0),
                    Point(i * BayWidth, j * BayWidth, top), 500, 500);
        }
        // Walls are swept along their length, so the axis lies at half height. Each stops 250
        // short of the grid at both ends, half a 500 column, and is 5500 long.
        const double zWall = (z0 + top) / 2;
        for (int i = 0; i < nx; ++i) {
            for (const double y : {0.0, depth})
                AddBox(Wall, floor, Point(i * BayWidth + 250, y, zWall),
                    Point((i + 1) * BayWidth - 250, y, zWall), 200, top - z0, 100);
        }
        for (int j = 0; j < ny; ++j) {
            for (const double x : {0.0, width})
                AddBox(Wall, floor, Point(x, j * BayWidth + 250, zWall),
                    Point(x, (j + 1) * BayWidth - 250, zWall), 200, top - z0, 100);
        }
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i)
                AddBay(floor, i, j, z0, top);
        }
    }

    void AddBay(int floor, int i, int j, double z0, double top)
    {
        static constexpr std::array<std::array<double, 2>, 4> DuctSizes
            = {{{400, 300}, {600, 400}, {800, 400}, {1000, 500}}};
        static constexpr std::array<double, 4> RoundRadii = {125, 150, 200, 250};
        static constexpr std::array<double, 4> PipeRadii = {25, 40, 50, 75};
        const double x0 = i * BayWidth, y0 = j * BayWidth;
        // Counted row by row and alike on every floor: with nx = 7, i = 2 and j = 1 give 9. It is
        // set before the bay's services are added, since Add records it.
        bay = j * nx + i;
        const double yDuct = y0 + BayWidth * (0.3 + 0.1 * Uniform());

        // Rectangular duct main along X under the slab, a fitting at the bay's joint.
        const auto& size = DuctSizes[size_t(Pick(4))];
        // For a 400x300 duct on the ground floor this is 3800 - 300 - 150 = 3350; the duct's axis
        // lies half a height lower, at 3200, and the round branch runs at 3350 itself.
        const double zDuct = top - 300 - size[1] / 2;
        // Set right before each service and again for the fitting, because Add empties it each
        // time.
        nextSize = sizeText({size[0], size[1]});
        AddSolid(RectDuct, floor, 100, [&](Shading::ShadingItem& item) {
            addDuct(item, Point(x0 + 350, yDuct, zDuct - size[1] / 2),
                Point(x0 + BayWidth - 350, yDuct, zDuct - size[1] / 2), size[0], size[1]);
        });
        nextSize = sizeText({size[0], size[1]});
        AddBox(DuctFitting, floor, Point(x0 + BayWidth - 350, yDuct, zDuct - size[1] / 2 - 50),
            Point(x0 + BayWidth + 350, yDuct, zDuct - size[1] / 2 - 50), size[0] + 100, size[1] + 100);

        // Round branch duct along Y.
        const double radius = RoundRadii[size_t(Pick(4))];
        const double xBranch = x0 + BayWidth * (0.4 + 0.2 * Uniform());
        // Round parts record the radius, not the diameter.
        nextSize = sizeText({radius});
        AddRound(RoundDuct, floor, Point(xBranch, y0 + 400, zDuct),
            Point(xBranch, y0 + BayWidth - 400, zDuct), radius);

        // Insulated pipe along X below the ducts, with a valve on it.
        const double pipe = PipeRadii[size_t(Pick(4))];
        const double yPipe = y0 + BayWidth * (0.65 + 0.1 * Uniform());
        const double zPipe = zDuct - 700;
        const Point ps(x0 + 300, yPipe, zPipe), pe(x0 + BayWidth - 300, yPipe, zPipe);
        nextSize = sizeText({pipe});
        AddRound(Pipe, floor, ps, pe, pipe);
        nextSize = sizeText({pipe});
        // The wrap is 40 thicker than the pipe all round and 200 shorter at each end, and has
        // opacity 60 instead of 100.
        AddRound(InsulationWrap, floor, ps + Point(200, 0, 0), pe - Point(200, 0, 0), pipe + 40, 60);
        // The valve's centre falls 1800 to 4200 into the bay, well within the pipe's 300 to 5700.
        // Its body, 60 over the pipe's radius, stands 20 proud of the wrap.
        const double xValve = x0 + BayWidth * (0.3 + 0.4 * Uniform());
        nextSize = sizeText({pipe});
        AddSolid(Valve, floor, 100, [&](Shading::ShadingItem& item) {
            addRound(item, Point(xValve - 120, yPipe, zPipe), Point(xValve + 120, yPipe, zPipe), pipe + 60,
                options.RoundSegments);
            addBox(item, Point(xValve, yPipe, zPipe + pipe + 60), Point(xValve, yPipe, zPipe + pipe + 260),
                40, 40);
        });

        // Equipment on the floor in some bays.
        if (Pick(4) == 0) {
            // About one bay in four gets here. Width, depth and height are drawn in that order;
            // the width stays from 800 to below 1200.
            const double w = 800 + 400 * Uniform(), d = 600 + 400 * Uniform(), h = 900 + 600 * Uniform();
            const Point base(x0 + BayWidth * 0.5, y0 + BayWidth * 0.5, z0);
            nextSize = sizeText({w, d, h});
            AddBox(Equipment, floor, base, base + Point(0, 0, h), w, d);
        }
    }

    const SampleModelOptions& options;
    Shading::ShadingEntities& store;
    const EntityFactory& create;
    // Shared by all random choices: one more or one fewer draw changes everything generated after
    // it.
    std::mt19937 random;
    SampleModel model;
    int nx = 1, ny = 1;
    int limit = 0;
    // What the next entity's element records beside its geometry.
    QString nextSize;
    int bay = -1;
    bool failed = false;
};

} // namespace

SampleModel BuildSampleModel(
    const SampleModelOptions& options, Shading::ShadingEntities& store, const EntityFactory& create)
{
    return Generator(options, store, create).Run();
}

} // namespace Tarnic::Sample

#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Tarnic::Shading {
class ShadingEntities;
class ShadingEntity;
} // namespace Tarnic::Shading

namespace Tarnic::Sample {

// A generated building-services model: a building of several floors (slabs, walls, columns,
// grid lines) with rectangular and round ducts and their fittings, insulated pipes, equipment
// and valves. The same options and seed always give the same model.
struct SampleModelOptions
{
    uint32_t Seed = 1;
    // Entities to generate; floors and bays are sized to reach exactly this many.
    int EntityCount = 1000;
    // Sides of round sections (ducts, pipes, wraps); more sides, more triangles.
    int RoundSegments = 8;
};

struct SampleLayer
{
    uint32_t ID = 0;
    QString Name;
    uint32_t Color = 0; // ARGB
};

// What the host would know of each generated entity.
struct SampleElement
{
    uint32_t ID = 0;
    QString Guid; // 36 characters, lower case
    QString Kind; // "Slab", "Wall", "Column", "GridLine", "RectDuct", "RoundDuct", "DuctFitting",
                  // "Pipe", "InsulationWrap", "Equipment", "Valve"
    uint32_t LayerID = 0;
    uint32_t Color = 0;
    int Floor = 0;
    // Section or body size in mm ("600x400", "250" for a round duct's or pipe's radius,
    // "1000x800x1200" for equipment); empty for structure.
    QString Size;
    int Bay = -1; // the bay of the floor, row by row; -1 for structure
};

struct SampleModel
{
    std::vector<SampleLayer> Layers;
    std::vector<SampleElement> Elements;
    // Floor names ("1F", "2F", ...) and their levels in mm.
    std::vector<QString> FloorNames;
    std::vector<double> FloorLevels;
    int64_t TriangleCount = 0;
};

using EntityFactory = std::function<std::unique_ptr<Shading::ShadingEntity>()>;

// Generates the model into the store, each entity made by create and filled with geometry items.
SampleModel BuildSampleModel(
    const SampleModelOptions& options, Shading::ShadingEntities& store, const EntityFactory& create);

} // namespace Tarnic::Sample

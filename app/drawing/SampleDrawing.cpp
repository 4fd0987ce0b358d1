/*
 * Turns the generated sample into a plain drawing model. The generator fills a temporary store
 * with renderer entities and returns a list of elements; each element is matched to its entity by
 * ID, its meshes and lines are copied into parts, and its properties are derived from kind, size
 * and bay. The store dies with the function, so nothing in the result may point into it.
 */
#include "SampleDrawing.h"

#include "app/sample/SampleModel.h"
#include "render/core/RenderShadingEntity.h"
#include "view/ShadingEntities.h"
#include "view/geometry/ShadingItem.h"
#include "view/geometry/ShadingLineItem.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Tarnic::Drawing {

namespace {

// What a building-services drawing knows of a generated part beyond its geometry: system, size,
// part code and design values. Derived from the kind, size and bay, so one model always gets
// the same data.
std::vector<Property> serviceProperties(const Sample::SampleElement& element)
{
    // The size text is split at "x": a rectangular section gives width and height, a round one a
    // single radius, equipment three values. A missing value reads as an empty string and counts
    // as 0, as for walls and slabs, which carry no size.
    const QStringList size = element.Size.split(QLatin1Char('x'));
    const double first = size.value(0).toDouble();
    const int bay = std::max(element.Bay, 0);
    const QString& kind = element.Kind;
    // Two bays of every three are on SA and the third on RA, while the water systems alternate:
    // bay 5 gives RA and CHR.
    const QString airSystem = bay % 3 == 2 ? QStringLiteral("RA") : QStringLiteral("SA");
    const QString waterSystem = bay % 2 ? QStringLiteral("CHR") : QStringLiteral("CHS");
    // The size holds the radius, so a pipe of 25 becomes 50A.
    const QString nominal = QString::number(std::lround(first * 2)) + QLatin1Char('A');
    std::vector<Property> result;
    auto add = [&](const char* key, const QString& value) {
        result.push_back({QString::fromLatin1(key), value});
    };
    if (kind == QLatin1String("Equipment")) {
        // The width alone picks the unit: 900 gives FCU-1, 1000 gives FCU-2 and 1150 gives AHU-1.
        // The rates below follow the same choice.
        const bool fanCoil = first < 1100;
        const QString code = first < 950 ? QStringLiteral("FCU-1")
            : fanCoil                    ? QStringLiteral("FCU-2")
                                         : QStringLiteral("AHU-1");
        add("System", QStringLiteral("AC"));
        add("Type", fanCoil ? QStringLiteral("Fan coil unit") : QStringLiteral("Air handling unit"));
        add("PartCode", code);
        add("Size", element.Size);
        add("FlowRate",
            code == QLatin1String("FCU-1") ? QStringLiteral("680 m3/h")
                : fanCoil                  ? QStringLiteral("1020 m3/h")
                                           : QStringLiteral("2400 m3/h"));
        add("CoolingCapacity",
            code == QLatin1String("FCU-1") ? QStringLiteral("3.6 kW")
                : fanCoil                  ? QStringLiteral("5.6 kW")
                                           : QStringLiteral("14.0 kW"));
    } else if (kind == QLatin1String("RectDuct") || kind == QLatin1String("DuctFitting")) {
        // 4 m/s through the section.
        const double area = first * size.value(1).toDouble() / 1e6;
        add("System", airSystem);
        add("Size", element.Size);
        add("PartCode",
            (kind == QLatin1String("RectDuct") ? QStringLiteral("RD-") : QStringLiteral("DF-"))
                + element.Size);
        // Square metres times 4 m/s times 3600 s, rounded to tens: 400x300 is 0.12 m2, so 1728
        // becomes 1730 m3/h.
        add("FlowRate", QString::number(std::lround(area * 4 * 3600 / 10) * 10) + QStringLiteral(" m3/h"));
    } else if (kind == QLatin1String("RoundDuct")) {
        // A radius of 150 is shown as φ300; its 0.0707 m2 gives 1017.9, rounded to 1020 m3/h.
        const double area = 3.14159265 * first * first / 1e6;
        const QString diameter = QStringLiteral("φ") + QString::number(std::lround(first * 2));
        add("System", airSystem);
        add("Size", diameter);
        add("PartCode", QStringLiteral("SD-") + diameter);
        add("FlowRate", QString::number(std::lround(area * 4 * 3600 / 10) * 10) + QStringLiteral(" m3/h"));
    } else if (kind == QLatin1String("Pipe") || kind == QLatin1String("Valve")) {
        // 1.5 m/s through the bore.
        const double area = 3.14159265 * first * first / 1e6;
        add("System", waterSystem);
        add("Size", nominal);
        add("PartCode",
            (kind == QLatin1String("Pipe") ? QStringLiteral("SGP-") : QStringLiteral("GV-")) + nominal);
        // Cubic metres per second times 60000 are litres per minute: radius 25 has 0.00196 m2 and
        // gives 177 L/min.
        add("FlowRate", QString::number(std::lround(area * 1.5 * 60000)) + QStringLiteral(" L/min"));
    } else if (kind == QLatin1String("InsulationWrap")) {
        // The wrap's element records the radius of the pipe inside, so both show the same nominal
        // size.
        add("System", waterSystem);
        add("Size", nominal);
    }
    return result;
}

} // namespace

DrawingModel BuildSampleDrawing(int entityCount, uint32_t seed)
{
    // The generator fills renderer entities; their items are read back into plain meshes.
    Shading::ShadingEntities store;
    Sample::SampleModelOptions options;
    options.EntityCount = entityCount;
    options.Seed = seed;
    const Sample::SampleModel sample = Sample::BuildSampleModel(
        options, store, [] { return std::make_unique<Shading::Render::RenderShadingEntity>(); });

    DrawingModel model;
    for (const Sample::SampleLayer& layer : sample.Layers)
        model.Layers.push_back({layer.ID, layer.Name, layer.Color, 100});
    LayerGroup building{QStringLiteral("Building"), {}}, services{QStringLiteral("Services"), {}};
    for (size_t i = 0; i < sample.FloorNames.size(); ++i)
        model.Floors.push_back(
            {sample.FloorNames[i], i < sample.FloorLevels.size() ? sample.FloorLevels[i] : 0});

    for (const Sample::SampleElement& element : sample.Elements) {
        const auto* source
            = dynamic_cast<const Shading::Render::RenderShadingEntity*>(store.Item(element.ID));
        // An element whose ID finds no renderer entity is left out of the drawing.
        if (!source)
            continue;
        auto entity = std::make_unique<DrawingEntity>();
        entity->ID = element.ID;
        entity->LayerID = element.LayerID;
        entity->Color = element.Color;
        entity->Guid = element.Guid;
        entity->Name = element.Kind + QLatin1Char('-') + QString::number(element.ID);
        if (element.Floor >= 0 && size_t(element.Floor) < sample.FloorNames.size())
            entity->FloorName = sample.FloorNames[size_t(element.Floor)];
        entity->Properties
            = {{QStringLiteral("Kind"), element.Kind}, {QStringLiteral("Floor"), entity->FloorName}};
        // The returned vector lives until the loop ends, so its entries can be moved out.
        for (Property& p : serviceProperties(element))
            entity->Properties.push_back(std::move(p));
        entity->Movable = element.Kind != QLatin1String("GridLine");
        // Each item becomes a part of its own, because its indices are copied unchanged and must
        // keep counting from its own first vertex.
        for (const auto& item : source->ShadingItems()) {
            MeshPart part;
            part.Color = item->Color;
            for (const Shading::POSITION_NORMAL& v : item->Vertices()) {
                part.Positions.emplace_back(v.x, v.y, v.z);
                part.Normals.emplace_back(v.Nx, v.Ny, v.Nz);
            }
            part.Triangles.assign(item->TriangleIndices().begin(), item->TriangleIndices().end());
            part.Lines.assign(item->LineIndices().begin(), item->LineIndices().end());
            entity->Parts.push_back(std::move(part));
        }
        // Line items bring positions only, so Normals and Triangles stay empty in these parts.
        for (const auto& item : source->LineItems()) {
            MeshPart part;
            part.Color = item->Color;
            for (const Shading::POSITION_ONLY& v : item->Vertices())
                part.Positions.emplace_back(v.x, v.y, v.z);
            part.Lines.assign(item->Indices().begin(), item->Indices().end());
            entity->Parts.push_back(std::move(part));
        }
        const bool isBuilding = element.Kind == QLatin1String("Slab") || element.Kind == QLatin1String("Wall")
            || element.Kind == QLatin1String("Column") || element.Kind == QLatin1String("GridLine");
        LayerGroup& group = isBuilding ? building : services;
        // Many entities share a layer; the search keeps each layer ID once, in order of first use.
        // A layer without entities joins no group.
        if (std::find(group.LayerIDs.begin(), group.LayerIDs.end(), element.LayerID) == group.LayerIDs.end())
            group.LayerIDs.push_back(element.LayerID);
        model.Entities.push_back(std::move(entity));
    }
    // The groups are copied in only now, once the loop has collected their layers.
    model.LayerGroups = {building, services};
    return model;
}

} // namespace Tarnic::Drawing

#include "SampleDrawing.h"

#include "app/sample/SampleModel.h"
#include "render/core/RenderShadingEntity.h"
#include "view/ShadingEntities.h"
#include "view/geometry/ShadingItem.h"
#include "view/geometry/ShadingLineItem.h"

namespace Tarnic::Drawing {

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
        entity->Movable = element.Kind != QLatin1String("GridLine");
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
        if (std::find(group.LayerIDs.begin(), group.LayerIDs.end(), element.LayerID) == group.LayerIDs.end())
            group.LayerIDs.push_back(element.LayerID);
        model.Entities.push_back(std::move(entity));
    }
    model.LayerGroups = {building, services};
    return model;
}

} // namespace Tarnic::Drawing

#include "DrawingUndo.h"

#include "DrawingDocument.h"

namespace Tarnic::Drawing {

DrawingSnapshot DrawingUndo::Capture(const Document& document, const std::vector<EntityKey>& entities)
{
    DrawingSnapshot snapshot;
    auto addLayers = [&](uint32_t externalID, const DrawingModel& model) {
        for (const Layer& layer : model.Layers)
            snapshot.Layers.push_back({externalID, layer.ID, layer.CGColor, layer.Opacity});
    };
    addLayers(0, document.Content());
    for (const ExternalReference& x : document.ExternalReferences())
        addLayers(x.ID, x.Content);
    for (const EntityKey& key : entities)
        if (const DrawingEntity* entity = document.FindEntity(key.ExternalID, key.EntityID))
            snapshot.Entities.push_back({key.ExternalID, key.EntityID, entity->Color, entity->Offset});
    return snapshot;
}

void DrawingUndo::Push(const QString& text, DrawingSnapshot before, DrawingSnapshot after)
{
    if (before == after)
        return;
    entries.resize(size_t(index));
    entries.push_back({text, std::move(before), std::move(after)});
    if (int(entries.size()) > Limit)
        entries.erase(entries.begin());
    index = int(entries.size());
}

bool DrawingUndo::Undo(Document& document)
{
    if (!CanUndo())
        return false;
    --index;
    Apply(document, entries[size_t(index)].Before);
    return true;
}

bool DrawingUndo::Redo(Document& document)
{
    if (!CanRedo())
        return false;
    Apply(document, entries[size_t(index)].After);
    ++index;
    return true;
}

void DrawingUndo::Clear()
{
    entries.clear();
    index = 0;
}

void DrawingUndo::Apply(Document& document, const DrawingSnapshot& snapshot)
{
    for (const DrawingSnapshot::LayerValue& value : snapshot.Layers) {
        DrawingModel* model = document.Model(value.ExternalID);
        if (Layer* layer = model ? model->FindLayer(value.LayerID) : nullptr) {
            layer->CGColor = value.CGColor;
            layer->Opacity = value.Opacity;
        }
    }
    for (const DrawingSnapshot::EntityValue& value : snapshot.Entities)
        if (DrawingEntity* entity = document.FindEntity(value.ExternalID, value.EntityID)) {
            entity->Edited = entity->Edited || entity->Color != value.Color;
            entity->Color = value.Color;
            entity->Offset = value.Offset;
        }
    document.EditsApplied();
}

} // namespace Tarnic::Drawing

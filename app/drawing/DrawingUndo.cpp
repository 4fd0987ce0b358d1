/*
 * Records edits as pairs of snapshots and sets those values back on undo and redo. The caller
 * captures before its edit, makes the edit, captures again with the same keys and hands both to
 * Push. Values are kept by ID and not by pointer, so Apply passes over a layer or entity it no
 * longer finds.
 */
#include "DrawingUndo.h"

#include "DrawingDocument.h"

#include <QUndoStack>

#include <utility>

namespace Tarnic::Drawing {

DrawingSnapshot DrawingUndo::Capture(const Document& document, const std::vector<EntityKey>& entities)
{
    DrawingSnapshot snapshot;
    auto addLayers = [&](uint32_t externalID, const DrawingModel& model) {
        for (const Layer& layer : model.Layers)
            snapshot.Layers.push_back({externalID, layer.ID, layer.CGColor, layer.Opacity});
    };
    // The document's own layers are filed under external ID 0, those of a reference under its ID.
    addLayers(0, document.Content());
    for (const ExternalReference& x : document.ExternalReferences())
        addLayers(x.ID, x.Content);
    for (const EntityKey& key : entities)
        if (const DrawingEntity* entity = document.FindEntity(key.ExternalID, key.EntityID))
            snapshot.Entities.push_back({key.ExternalID, key.EntityID, entity->Color, entity->Offset});
    return snapshot;
}

namespace {

class SnapshotCommand final : public QUndoCommand
{
public:
    SnapshotCommand(Document& document, const QString& text, DrawingSnapshot before, DrawingSnapshot after)
        : document(document)
        , before(std::move(before))
        , after(std::move(after))
    {
        setText(text);
    }
    void undo() override { DrawingUndo::Apply(document, before); }
    void redo() override
    {
        // Pushed after the edit was made: only a later redo sets the values again.
        if (std::exchange(made, false))
            return;
        DrawingUndo::Apply(document, after);
    }

private:
    // Held by reference: the document must outlive the commands on the stack.
    Document& document;
    DrawingSnapshot before, after;
    // QUndoStack::push calls redo at once; this flag swallows that one call.
    bool made = true;
};

} // namespace

void DrawingUndo::Push(
    QUndoStack& stack, Document& document, const QString& text, DrawingSnapshot before, DrawingSnapshot after)
{
    // The lists compare in order, so both captures need the same keys in the same order.
    if (before == after)
        return;
    stack.push(new SnapshotCommand(document, text, std::move(before), std::move(after)));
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
            // Tested before the colour is overwritten. The mark is never taken back, even when
            // undo restores the first colour.
            entity->Edited = entity->Edited || entity->Color != value.Color;
            entity->Color = value.Color;
            entity->Offset = value.Offset;
        }
    document.EditsApplied();
}

} // namespace Tarnic::Drawing

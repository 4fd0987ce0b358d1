#pragma once

#include "host/Math.h"

#include <QString>

class QUndoStack;

#include <cstdint>
#include <vector>

namespace Tarnic::Drawing {

class Document;

// What undo brings back of a drawing: every layer's CG colour and opacity, and the own colour and
// accumulated move of the entities an edit touched.
struct DrawingSnapshot
{
    struct LayerValue
    {
        uint32_t ExternalID = 0, LayerID = 0;
        uint32_t CGColor = 0;
        int16_t Opacity = 100;
        bool operator==(const LayerValue&) const = default;
    };
    struct EntityValue
    {
        uint32_t ExternalID = 0, EntityID = 0;
        uint32_t Color = 0;
        Math::Point Offset;
        bool operator==(const EntityValue&) const = default;
    };
    std::vector<LayerValue> Layers;
    std::vector<EntityValue> Entities;

    bool operator==(const DrawingSnapshot&) const = default;
};

// The drawing's edits kept on its undo stack as the state before and after each, so undoing and
// redoing only set values back and never replay commands.
class DrawingUndo
{
public:
    struct EntityKey
    {
        uint32_t ExternalID = 0, EntityID = 0;
    };

    // The layers of every model and those entities, as they are now.
    static DrawingSnapshot Capture(const Document& document, const std::vector<EntityKey>& entities);
    // Records an edit already made on the stack; nothing when it changed nothing.
    static void Push(QUndoStack& stack, Document& document, const QString& text, DrawingSnapshot before,
        DrawingSnapshot after);
    // Sets the document to a snapshot and has its entities made again.
    static void Apply(Document& document, const DrawingSnapshot& snapshot);
};

} // namespace Tarnic::Drawing

#pragma once

#include "host/Math.h"

#include <QString>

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

// The drawing's undo stack: each edit is kept as the state before and after it, so undoing and
// redoing only set values back and never replay commands.
class DrawingUndo
{
public:
    struct EntityKey
    {
        uint32_t ExternalID = 0, EntityID = 0;
    };
    static constexpr int Limit = 200;

    // The layers of every model and those entities, as they are now.
    static DrawingSnapshot Capture(const Document& document, const std::vector<EntityKey>& entities);
    // Records an edit; nothing when the edit changed nothing. Clears what could be redone.
    void Push(const QString& text, DrawingSnapshot before, DrawingSnapshot after);

    bool CanUndo() const { return index > 0; }
    bool CanRedo() const { return index < int(entries.size()); }
    QString UndoText() const { return CanUndo() ? entries[size_t(index - 1)].Text : QString(); }
    QString RedoText() const { return CanRedo() ? entries[size_t(index)].Text : QString(); }
    int Count() const { return int(entries.size()); }
    // Sets the document back (or forward); false when there is nothing to do.
    bool Undo(Document& document);
    bool Redo(Document& document);
    void Clear();

private:
    struct Entry
    {
        QString Text;
        DrawingSnapshot Before, After;
    };
    static void Apply(Document& document, const DrawingSnapshot& snapshot);

    std::vector<Entry> entries;
    int index = 0; // entries below it are done
};

} // namespace Tarnic::Drawing

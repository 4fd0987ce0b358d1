#pragma once

#include "parts/PartsOutline.h"
#include "parts/PartsOutlineSettings.h"
#include "parts/PartsProperties.h"
#include "view/panel/EntityKeys.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class QObject;
class QUndoStack;

namespace Tarnic::Drawing {

class Document;
class DrawingEntity;
struct Property;

// The drawing's side of the parts panel: the outline built from its entities, the tree settings
// kept with it, the answers to the panel's selections, property edits (undoable, kept by entity
// GUID so they are saved with the drawing) and the highlighting of the parts searched for.
class DrawingParts
{
public:
    // Entity GUID -> property key -> value.
    using Edits = std::map<QString, std::map<QString, QString>>;

    explicit DrawingParts(Document& document);
    ~DrawingParts();

    Shading::PartsOutlines& Outlines() { return outlines; }
    Shading::PartsOutlineSettings& Settings() { return settings; }
    const Shading::PartsOutlineSettings& Settings() const { return settings; }
    // Builds the outline from the drawing anew.
    void Rebuild();
    // The drawing got new content: outline, selection, highlights, history and edits go.
    void Reset();

    // The parts commands; false for any other command.
    bool OnCommand(const QString& name, const QStringList& args);
    // The parts the panel selected last.
    const Shading::EntityKeys& Selection() const { return selection; }
    // Called with the properties of every selection and after every edit.
    std::function<void(const Shading::PartsProperties&)> ShowProperties;

    // Sets the property on each part, as one undoable step; false when none had it.
    bool ChangeProperty(const Shading::EntityKeys& parts, const QString& key, const QString& value);
    QUndoStack& UndoStack() { return *undoStack; }
    void Undo();
    void Redo();
    // The values that differ from those the model came with.
    Edits PropertyEdits() const;
    // Puts saved edits back onto the entities of that GUID.
    void ApplyEdits(const Edits& saved);

    // The host parts search the view's targets go through.
    const QString& SearchKey() const { return searchKey; }
    void SetSearchKey(const QString& key) { searchKey = key; }
    void ClearSearch();
    const Shading::EntityKeys& Highlighted() const { return highlighted; }

private:
    void Select(const QStringList& args, bool onlyProperty);
    void ChangeParameter(const QStringList& args);
    void Highlight(const QStringList& args);
    void SetHighlighted(const Shading::EntityKeys& keys);
    void Answer();
    // A property that places parts in the outline changed: the outline is built again once the
    // panel's edit has returned.
    void PlacementChanged(const QString& property);
    friend class PropertyChange;
    void SetValue(const Shading::EntityKey& key, const QString& property, const QString& value);
    void KeepOriginal(const DrawingEntity& entity, const Property& property);

    Document& document;
    Shading::PartsOutlines outlines;
    Shading::PartsOutlineSettings settings;
    Shading::EntityKeys selection;
    Shading::EntityKeys highlighted;
    QString searchKey;
    Edits originals; // each edited property's value as the model came

    std::unique_ptr<QUndoStack> undoStack;
    std::unique_ptr<QObject> pending; // owns the deferred outline rebuild
};

} // namespace Tarnic::Drawing

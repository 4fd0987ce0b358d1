/*
 * Turns the parts panel's text commands into a selection, property edits and highlighting, and
 * answers with the selected parts' properties. An edit runs from ChangeParameter through
 * ChangeProperty, which pushes a PropertyChange; its redo and undo both write through SetValue,
 * then answer the panel and, where the property affects the outline, schedule a rebuild. SetValue
 * records the first value it overwrites in originals, and PropertyEdits compares the entities with
 * that record to find what must be saved. ApplyEdits puts saved values back using the same record,
 * but without the undo stack.
 */
#include "DrawingParts.h"

#include "DrawingDocument.h"
#include "PartsOutlineBuilder.h"
#include "view/ShadingDocument.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUndoStack>

namespace Tarnic::Drawing {

namespace {

// Gives 0 for text that is not an unsigned number, negative or too large included.
uint32_t toUInt(const QString& text)
{
    bool ok = false;
    const uint32_t value = text.toUInt(&ok);
    return ok ? value : 0;
}

// Empty pieces are dropped but an unreadable one stays as 0, so "4, x,,7" gives 4, 0, 7.
std::vector<uint32_t> idList(const QString& text)
{
    std::vector<uint32_t> ids;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.push_back(toUInt(part.trimmed()));
    return ids;
}

} // namespace

// One property edit over several parts: each part's value before and after.
class PropertyChange : public QUndoCommand
{
public:
    struct Change
    {
        Shading::EntityKey Key;
        QString Before, After;
    };
    PropertyChange(DrawingParts& parts, QString property, std::vector<Change> changes)
        : parts(parts)
        , property(std::move(property))
        , changes(std::move(changes))
    {
        setText(QCoreApplication::translate("DrawingParts", "Change %1").arg(this->property));
    }
    // Also makes the first change, since QUndoStack::push calls it at once. The parts are looked
    // up by key on each run, so the command holds no entity pointers.
    void redo() override
    {
        for (const Change& c : changes)
            parts.SetValue(c.Key, property, c.After);
        parts.Answer();
        parts.PlacementChanged(property);
    }
    void undo() override
    {
        for (const Change& c : changes)
            parts.SetValue(c.Key, property, c.Before);
        parts.Answer();
        parts.PlacementChanged(property);
    }

private:
    DrawingParts& parts;
    QString property;
    std::vector<Change> changes;
};

DrawingParts::DrawingParts(Document& document)
    : document(document)
    , undoStack(std::make_unique<QUndoStack>())
    , pending(std::make_unique<QObject>())
{
    settings.CategoryOrders = PartsCategoryOrder();
}

// Defined here because the header only forward-declares QUndoStack, and unique_ptr needs the
// complete type to delete it.
DrawingParts::~DrawingParts() = default;

void DrawingParts::Rebuild()
{
    BuildPartsOutline(document, outlines);
    // Categories the order does not know yet still show, after the known ones.
    for (const auto& [key, list] : outlines.PartsOutlineCategories())
        if (!settings.CategoryOrders.contains(key))
            settings.CategoryOrders << key;
}

// Drops the highlighted keys without clearing FixColor on their entities, so it fits only where
// the content is replaced. The undo history goes too, as its keys name entities of the former
// content.
void DrawingParts::Reset()
{
    outlines.Clear();
    outlines.IsInitialized = false;
    selection.clear();
    highlighted.clear();
    searchKey.clear();
    originals.clear();
    undoStack->clear();
    settings.CustomOrderKeyList.clear();
    settings.SetExpandNodes({});
    settings.FirstNodeKey.clear();
    settings.LastNodeKey.clear();
    settings.SelectedNodeKey.clear();
}

bool DrawingParts::OnCommand(const QString& name, const QStringList& args)
{
    if (name == QLatin1String("Doc.ShadingPartsOutlineSelectChanged"))
        Select(args, false);
    else if (name == QLatin1String("Doc.ShadingPartsOutlineSelectChanged.OnlyProperty"))
        Select(args, true);
    else if (name == QLatin1String("Cmd.Common.ParameterChange"))
        ChangeParameter(args);
    else if (name == QLatin1String("Cmd.Drawing.PartsSearch.CG_PartsOutlineTarget")
        || name == QLatin1String("Cmd.Drawing.PartsSearch.CG_SceneTarget"))
        Highlight(args);
    else
        return false;
    return true;
}

// A plain selection reads the first pair alone. With onlyProperty each pair carries an id list:
// "0", "12,15", "2", "7" selects 12 and 15 of reference 0 and 7 of reference 2. Without a complete
// pair the selection ends up empty, and the panel is answered all the same.
void DrawingParts::Select(const QStringList& args, bool onlyProperty)
{
    selection.clear();
    // "ext|id" for one part; "ext|id,id,...|ext|..." for several.
    for (int i = 0; i + 1 < args.size(); i += 2) {
        const uint32_t externalID = toUInt(args[i]);
        for (uint32_t id : onlyProperty ? idList(args[i + 1]) : std::vector<uint32_t>{toUInt(args[i + 1])})
            selection.push_back({externalID, id});
        if (!onlyProperty)
            break;
    }
    Answer();
}

void DrawingParts::Answer()
{
    if (ShowProperties)
        ShowProperties(BuildPartsProperties(document, selection));
}

void DrawingParts::ChangeParameter(const QStringList& args)
{
    // "IDs", the parts' entity ids, each id's external reference, the parameter and the value.
    if (args.size() < 5 || args[0] != QLatin1String("IDs") || args[3].isEmpty())
        return;
    const std::vector<uint32_t> ids = idList(args[1]);
    const std::vector<uint32_t> externals = idList(args[2]);
    Shading::EntityKeys parts;
    for (size_t i = 0; i < ids.size(); ++i) {
        // Pairs by position only when both lists are equally long: ids "5,8" with references "0,2"
        // give 5 in 0 and 8 in 2.
        if (externals.size() == ids.size()) {
            parts.push_back({externals[i], ids[i]});
            continue;
        }
        // Without references the ids are the selection's.
        auto it = std::find_if(selection.begin(), selection.end(),
            [&](const Shading::EntityKey& k) { return k.EntityID == ids[i]; });
        // An id outside the selection is taken as one of reference 0.
        parts.push_back(it != selection.end() ? *it : Shading::EntityKey{0, ids[i]});
    }
    ChangeProperty(parts, args[3], args[4]);
}

// Collects the changes before pushing anything, so one undo reverts them all. Parts that are gone,
// lack the property or already hold the value are left out; when none remains the result is false
// and the history stays as it was.
bool DrawingParts::ChangeProperty(const Shading::EntityKeys& parts, const QString& key, const QString& value)
{
    std::vector<PropertyChange::Change> changes;
    for (const Shading::EntityKey& part : parts) {
        const DrawingEntity* entity = document.FindEntity(part.ExternalID, part.EntityID);
        if (!entity)
            continue;
        for (const Property& p : entity->Properties)
            if (p.Key == key) {
                if (p.Value != value)
                    changes.push_back({part, p.Value, value});
                break;
            }
    }
    if (changes.empty())
        return false;
    undoStack->push(new PropertyChange(*this, key, std::move(changes)));
    return true;
}

// Runs for edits and their undo alike, so either marks the drawing dirty and redraws.
void DrawingParts::SetValue(const Shading::EntityKey& key, const QString& property, const QString& value)
{
    DrawingEntity* entity = document.FindEntity(key.ExternalID, key.EntityID);
    if (!entity)
        return;
    for (Property& p : entity->Properties)
        if (p.Key == property) {
            // Must come before the assignment, or the edited value would be kept as the original.
            KeepOriginal(*entity, p);
            p.Value = value;
        }
    document.SetDirty(true);
    if (document.Host.Redraw)
        document.Host.Redraw();
}

void DrawingParts::PlacementChanged(const QString& property)
{
    static const QStringList placing
        = {QStringLiteral("System"), QStringLiteral("Type"), QStringLiteral("Size"),
            QStringLiteral("PartCode"), QStringLiteral("TypeName"), QStringLiteral("IfcType"),
            QStringLiteral("ObjectType"), QStringLiteral("PredefinedType"), QStringLiteral("SystemName"),
            QStringLiteral("IfcSystem"), QStringLiteral("Building"), QStringLiteral("Tag")};
    if (!outlines.IsInitialized || !placing.contains(property))
        return;
    // The zero timer fires from the event loop, after the calling command has returned. With
    // pending as its context, it is dropped if this object is destroyed first.
    QTimer::singleShot(0, pending.get(), [this] {
        if (document.Host.UpdatePartsOutline)
            document.Host.UpdatePartsOutline();
    });
}

void DrawingParts::Undo()
{
    undoStack->undo();
}

void DrawingParts::Redo()
{
    undoStack->redo();
}

// try_emplace keeps the first value only: after A, B, C the original is still A. An entity without
// a GUID could not be found again on loading, so nothing is kept for it and its edits do not reach
// PropertyEdits.
void DrawingParts::KeepOriginal(const DrawingEntity& entity, const Property& property)
{
    if (!entity.Guid.isEmpty())
        originals[entity.Guid].try_emplace(property.Key, property.Value);
}

DrawingParts::Edits DrawingParts::PropertyEdits() const
{
    // Whatever changed the values since (an edit, its undo), only what differs is an edit.
    Edits edits;
    auto collect = [&](const DrawingModel& model) {
        for (const auto& entity : model.Entities) {
            const auto found = originals.find(entity->Guid);
            if (entity->Guid.isEmpty() || found == originals.end())
                continue;
            for (const Property& p : entity->Properties)
                if (const auto original = found->second.find(p.Key);
                    original != found->second.end() && original->second != p.Value)
                    edits[entity->Guid][p.Key] = p.Value;
        }
    };
    collect(document.Content());
    for (const ExternalReference& x : document.ExternalReferences())
        collect(x.Content);
    return edits;
}

// Saved GUIDs or keys that no entity has are skipped. Nothing goes onto the undo stack, so
// restoring edits is not a step the user can undo.
void DrawingParts::ApplyEdits(const Edits& saved)
{
    auto apply = [&](DrawingModel& model) {
        for (const auto& entity : model.Entities) {
            const auto found = saved.find(entity->Guid);
            if (entity->Guid.isEmpty() || found == saved.end())
                continue;
            for (const auto& [key, value] : found->second)
                for (Property& p : entity->Properties)
                    if (p.Key == key) {
                        // Without this the restored values would count as the model's own and be
                        // missing from the next PropertyEdits.
                        KeepOriginal(*entity, p);
                        p.Value = value;
                    }
        }
    };
    apply(document.Content());
    for (ExternalReference& x : document.ExternalReferences())
        apply(x.Content);
}

void DrawingParts::Highlight(const QStringList& args)
{
    Shading::EntityKeys keys;
    for (int i = 0; i + 1 < args.size(); i += 2)
        keys.push_back({toUInt(args[i]), toUInt(args[i + 1])});
    SetHighlighted(keys);
}

void DrawingParts::ClearSearch()
{
    searchKey.clear();
    SetHighlighted({});
}

void DrawingParts::SetHighlighted(const Shading::EntityKeys& keys)
{
    // Old keys are cleared before the new ones are set, as a part in both lists must end up
    // highlighted. Keys whose entity is gone are passed over.
    for (const Shading::EntityKey& key : highlighted)
        if (DrawingEntity* entity = document.FindEntity(key.ExternalID, key.EntityID))
            entity->FixColor = false;
    highlighted = keys;
    for (const Shading::EntityKey& key : highlighted)
        if (DrawingEntity* entity = document.FindEntity(key.ExternalID, key.EntityID))
            entity->FixColor = true;
    // The highlight colour lives in the draw batches.
    if (Shading::ShadingDocument* shading = document.ShadingDocument())
        shading->SetUpdateShadingEntityBuffer(true);
    if (document.Host.Redraw)
        document.Host.Redraw();
}

} // namespace Tarnic::Drawing

/*
 * Keeps a drawing's own model and its external references, edits them as text commands ask, and
 * turns them into renderer entities for the attached shading document. OnCommand offers each
 * command to the parts first, then picks a handler that changes the model, sets dirty and calls
 * Changed. Changed only raises a flag and asks for a redraw; the entities are made later, when the
 * view calls back and BuildShadingEntities runs. Undoable edits capture a snapshot, change the
 * model, then call RecordEdit, in that order. External ID 0 stands for the own content throughout.
 */
#include "DrawingDocument.h"
#include "TexturedParts.h"

#include "DrawingParts.h"
#include "host/Host.h"
#include "host/IShadingPanel.h"
#include "host/ShadingEntity.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "view/ShadingDocument.h"
#include "view/ShadingEntities.h"
#include "view/geometry/ShadingItem.h"
#include "view/geometry/ShadingLineItem.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUndoStack>
#include <QUrl>

#include <algorithm>

namespace Tarnic::Drawing {

namespace {

bool isLayerKind(const QString& kind)
{
    return kind.compare(QLatin1String("Layer"), Qt::CaseInsensitive) == 0;
}

// Text that is no unsigned number gives 0, the same result as "0"; as an external ID, 0 selects
// the own content.
uint32_t toUInt(const QString& text)
{
    bool ok = false;
    const uint32_t value = text.toUInt(&ok);
    return ok ? value : 0;
}

// Builds one renderer item of a mesh part, shifted by offset.
template <class Item>
void addVertices(Item& item, const MeshPart& part, const Math::PointF& offset, bool normals)
{
    std::vector<Math::Point> points;
    points.reserve(part.Positions.size());
    for (const Math::PointF& p : part.Positions)
        points.emplace_back(double(p.X + offset.X), double(p.Y + offset.Y), double(p.Z + offset.Z));
    // Chosen at compile time: a ShadingItem takes a normal with each vertex, while the line item
    // takes positions alone.
    if constexpr (std::is_same_v<Item, Shading::ShadingItem>) {
        std::vector<Math::Point> n;
        n.reserve(part.Normals.size());
        for (const Math::PointF& v : part.Normals)
            n.emplace_back(double(v.X), double(v.Y), double(v.Z));
        // Normals are used only when there is exactly one per position. With 4 positions and 3
        // normals each vertex gets a zero normal instead, so the vertex count still matches the
        // part's triangle and line indices.
        if (normals && n.size() == points.size())
            item.AddVertex(points, n);
        else
            for (const Math::Point& p : points)
                item.AddVertex(p, Math::Point());
    } else {
        item.AddVertex(points);
    }
}

} // namespace

// The parts receive a reference to a Document still under construction: content and externals
// exist by then, but members declared after parts, such as modelPath and selected, do not, so the
// DrawingParts constructor must not touch those.
Document::Document()
    : parts(std::make_unique<DrawingParts>(*this))
{ }

Document::~Document()
{
    // Detaches while this object is still whole, so the shading document does not keep a pointer
    // to a destroyed drawing.
    SetShadingDocument(nullptr);
}

// The pointer leads into content or into an element of externals, so do not keep it across
// AddExternalReference or SetContent: growing or clearing the vector invalidates it. If two
// references share an ID, the first one is found.
DrawingModel* Document::Model(uint32_t externalID)
{
    if (externalID == 0)
        return &content;
    for (ExternalReference& x : externals)
        if (x.ID == externalID)
            return &x.Content;
    return nullptr;
}

const DrawingModel* Document::Model(uint32_t externalID) const
{
    // The cast only lets both overloads share one lookup, which changes nothing.
    return const_cast<Document*>(this)->Model(externalID);
}

// Gives a changeable entity even from a const Document, so a caller can edit through it; null when
// either the model or the entity is not found.
DrawingEntity* Document::FindEntity(uint32_t externalID, uint32_t entityID) const
{
    const DrawingModel* model = Model(externalID);
    return model ? model->FindEntity(entityID) : nullptr;
}

void Document::SetContent(DrawingModel model, const QString& path)
{
    content = std::move(model);
    // External references, the selection and a running move all belong to the old model and its
    // IDs, so they go with it. The new model starts out clean (dirty is false) and needs a full
    // rebuild.
    externals.clear();
    modelPath = path;
    parts->Reset();
    selected.reset();
    pendingMove = Math::Point();
    moving = false;
    dirty = false;
    Changed(true);
}

void Document::AddExternalReference(ExternalReference reference)
{
    // ID 0 is taken by the own content, so it asks for a free ID here: one above the highest in
    // use. With references 3 and 7 the candidate goes 1, 4, 8; with none it stays 1. A nonzero ID
    // is kept as given, without a check for duplicates.
    if (reference.ID == 0) {
        reference.ID = 1;
        for (const ExternalReference& x : externals)
            reference.ID = std::max(reference.ID, x.ID + 1);
    }
    externals.push_back(std::move(reference));
    Changed(true);
}

Opacities Document::LayerOpacities() const
{
    Opacities result;
    for (const Layer& layer : content.Layers)
        result.Set(layer.ID, layer.Opacity);
    return result;
}

ExternalOpacities Document::ExternalLayerOpacities() const
{
    ExternalOpacities result;
    for (const ExternalReference& x : externals) {
        // Made before the layer loop, so a reference without layers still gets an (empty) table.
        Opacities& table = result.GetOrAdd(x.ID);
        for (const Layer& layer : x.Content.Layers)
            table.Set(layer.ID, layer.Opacity);
    }
    return result;
}

void Document::SetLayerOpacities(uint32_t externalID, const Opacities& opacities)
{
    DrawingModel* model = Model(externalID);
    if (!model)
        return;
    // The present opacity goes in as the fallback for layers the table does not list. Unlike
    // ChangeOpacity, this path records no undo step.
    for (Layer& layer : model->Layers)
        layer.Opacity = opacities.Get(layer.ID, layer.Opacity);
    dirty = true;
    Changed(false);
}

void Document::ApplyLayerOpacities(
    const std::optional<Opacities>& opacities, const std::optional<ExternalOpacities>& externalOpacities)
{
    if (opacities)
        SetLayerOpacities(0, *opacities);
    // An entry under ID 0 is skipped, so the external tables cannot override what was just set on
    // the own drawing. IDs without a reference are ignored by SetLayerOpacities.
    if (externalOpacities)
        for (const auto& [externalID, table] : *externalOpacities)
            if (externalID != 0)
                SetLayerOpacities(externalID, table);
}

void Document::ShowScene(const QStringList& args)
{
    const Shading::Scenes* scenes = shadingDocument ? shadingDocument->Scenes() : nullptr;
    if (!scenes || args.size() < 3)
        return;
    const std::shared_ptr<Shading::Scene> scene = scenes->Find(args[0], args[1]);
    bool ok = false;
    const int index = args[2].toInt(&ok);
    // All arguments are checked before anything changes. With 3 viewpoints "2" is the last index
    // accepted; "3", "-1" or "x" leave layers and camera as they were.
    if (!scene || !ok || index < 0 || index >= scene->Viewpoints.Count())
        return;
    const Shading::SceneViewpoint& viewpoint = scene->Viewpoints[index];
    ApplyLayerOpacities(viewpoint.LayerOpacities, viewpoint.ExternalLayerOpacities);
    // With this fourth argument only the layer opacities follow the scene and the camera stays
    // where it is.
    const bool noUpdateView = args.size() > 3 && args[3] == QLatin1String("NoUpdateView");
    if (!noUpdateView && Host.SetView)
        Host.SetView(viewpoint.View);
}

bool Document::UpdateLayer(uint32_t externalID, const Layer& changed)
{
    DrawingModel* model = Model(externalID);
    Layer* layer = model ? model->FindLayer(changed.ID) : nullptr;
    if (!layer)
        return false;
    // An unchanged layer counts as success, but neither marks the drawing dirty nor causes a
    // rebuild. Only colour and opacity are compared and taken over; a different name in the
    // argument is ignored.
    if (layer->CGColor == changed.CGColor && layer->Opacity == changed.Opacity)
        return true;
    layer->CGColor = changed.CGColor;
    // Keeps the stored opacity within 0 to 100: 150 becomes 100 and -5 becomes 0.
    layer->Opacity = std::clamp<int16_t>(changed.Opacity, 0, 100);
    dirty = true;
    Changed(false);
    return true;
}

NameToIdConverterDictionary Document::LayerNameToIdConverters() const
{
    NameToIdConverterDictionary result;
    // The table is created inside the loop, so a drawing or reference without layers has no entry
    // at all, unlike in ExternalLayerOpacities.
    for (const Layer& layer : content.Layers)
        result.GetOrAdd(0).Add(layer.Name, layer.ID);
    for (const ExternalReference& x : externals)
        for (const Layer& layer : x.Content.Layers)
            result.GetOrAdd(x.ID).Add(layer.Name, layer.ID);
    return result;
}

QString Document::FloorAt(double z) const
{
    const Floor* best = nullptr;
    // The small tolerance lets a z that rounding put just under a floor's base still count as on
    // that floor. With bases 0, 3000 and 6000, z = 4500 picks 3000. Of two floors with the same
    // base the first listed wins, and the list need not be sorted.
    for (const Floor& floor : content.Floors)
        if (floor.BaseHeight <= z + 1e-6 && (!best || floor.BaseHeight > best->BaseHeight))
            best = &floor;
    // Below every floor the answer is the first one listed, which need not be the lowest.
    if (!best && !content.Floors.empty())
        best = &content.Floors.front();
    return best ? best->Name : QString();
}

void Document::SetShadingDocument(Shading::ShadingDocument* document)
{
    // The old shading document is released only if it still refers to this drawing; one that has
    // since been given another drawing keeps it. Attaching does not build the entities.
    if (shadingDocument && shadingDocument->Document() == this)
        shadingDocument->SetDocument(nullptr);
    shadingDocument = document;
    if (shadingDocument)
        shadingDocument->SetDocument(this);
}

void Document::FillStore(const DrawingModel& model, Shading::ShadingEntities& store) const
{
    // Needs an attached shading document and does not test for it; BuildShadingEntities checks
    // before calling.
    Shading::IShadingPanel* panel = shadingDocument->ShadingPanel();
    for (const auto& source : model.Entities) {
        std::unique_ptr<Shading::ShadingEntity> entity = panel ? panel->CreateShadingEntity() : nullptr;
        // The panel makes the renderer entities, so without one the whole fill ends here and the
        // store stays empty.
        if (!entity)
            return;
        const Layer* layer = model.FindLayer(source->LayerID);
        // An entity whose layer is not found is still drawn, with a fixed colour and full opacity.
        const uint32_t layerColor = layer ? layer->CGColor : 0xFFC0C0C0;
        // A plain pointer back to the model's entity, which GetMoveEntityInfo casts again. It does
        // not keep the source alive, so removing entities from the model calls for a rebuild.
        entity->Entity = source.get();
        entity->ID = source->ID;
        entity->LayerID = source->LayerID;
        // A colour of 0 means "not set" and passes the choice on: the part's colour comes first,
        // then the entity's, then the layer's.
        entity->DefaultColor = source->Color ? source->Color : layerColor;
        entity->Opacity = layer ? layer->Opacity : 100;
        entity->Hide = entity->Opacity <= 0;
        // A running move shows its entity where the steps so far take it.
        const Math::Point shift = moving && &model == &content && source->ID == moveTarget
            ? source->Offset + pendingMove
            : source->Offset;
        // Offset and pending move are added in double and narrowed to float only here.
        const Math::PointF offset(float(shift.X), float(shift.Y), float(shift.Z));
        for (const MeshPart& part : source->Parts) {
            const uint32_t color = part.Color ? part.Color : entity->DefaultColor;
            // A part yields at most one item. A textured one wins; otherwise triangles and lines
            // share a ShadingItem, and a part with lines only becomes a line item. A part with
            // neither adds nothing.
            if (auto textured = TexturedItem(part, offset)) {
                entity->Add(std::move(textured));
            } else if (!part.Triangles.empty()) {
                auto item = std::make_unique<Shading::ShadingItem>();
                item->Color = color;
                addVertices(*item, part, offset, true);
                // The bound drops an incomplete group at the end: 7 indices give 2 triangles, and
                // the last index is ignored. The line loops do the same with pairs.
                for (size_t i = 0; i + 2 < part.Triangles.size(); i += 3)
                    item->AddTriangle(
                        int(part.Triangles[i]), int(part.Triangles[i + 1]), int(part.Triangles[i + 2]));
                for (size_t i = 0; i + 1 < part.Lines.size(); i += 2)
                    item->AddLine(int(part.Lines[i]), int(part.Lines[i + 1]));
                entity->Add(std::move(item));
            } else if (!part.Lines.empty()) {
                auto item = std::make_unique<Shading::ShadingLineItem>();
                item->Color = color;
                addVertices(*item, part, offset, false);
                for (size_t i = 0; i + 1 < part.Lines.size(); i += 2)
                    item->AddLine(int(part.Lines[i]), int(part.Lines[i + 1]));
                entity->Add(std::move(item));
            }
        }
        store.Add(std::move(entity));
    }
}

void Document::BuildShadingEntities()
{
    if (!shadingDocument)
        return;
    // The own entities are filled into the shading document's existing store, so without clearing
    // it first each rebuild would add them a second time.
    shadingDocument->ClearShadingEntities();
    FillStore(content, shadingDocument->Entities());
    for (const ExternalReference& x : externals) {
        auto store = std::make_unique<Shading::ShadingEntities>();
        FillStore(x.Content, *store);
        // The base point travels beside the store and is not added to the vertices, so external
        // geometry stays in the reference's own coordinates.
        const Math::PointF base(float(x.BasePoint.X), float(x.BasePoint.Y), float(x.BasePoint.Z));
        shadingDocument->AddExternalShadingEntities({x.ID, base}, std::move(store));
    }
    // These come last because range and cut flags must take in the own entities as well as the
    // external ones; the last call then asks for the buffers to be renewed.
    shadingDocument->UpdateRange();
    shadingDocument->UpdateCutPlaneFlag();
    shadingDocument->SetUpdateShadingEntityBuffer(true);
}

// Reached through UpdateShadingEntityByLayer, so a layer change costs as much as a full rebuild.
void Document::ApplyLayerStates()
{
    // Colours live in the renderer items, so the entities are made again from their layers.
    BuildShadingEntities();
}

void Document::SelectEntity(uint32_t externalID, uint32_t entityID)
{
    // Only the pair 0, 0 clears the selection; entity 5 of the own drawing (0, 5) is a normal one.
    if (externalID == 0 && entityID == 0)
        selected.reset();
    else
        selected = std::make_pair(externalID, entityID);
}

std::optional<Shading::MoveEntityInfo> Document::GetMoveEntityInfo(const Shading::ShadingEntity& entity) const
{
    // The cast gives null for a source that is not a DrawingEntity, and such an entity counts as
    // not movable, just like one without the Movable flag.
    const auto* source = dynamic_cast<const DrawingEntity*>(entity.Entity);
    if (!source || !source->Movable)
        return std::nullopt;
    return Shading::MoveEntityInfo{};
}

QString Document::GetShadingRouteInfomationText(uint32_t externalID, uint32_t entityID) const
{
    const DrawingEntity* entity = FindEntity(externalID, entityID);
    if (!entity)
        return {};
    const DrawingModel* model = Model(externalID);
    const Layer* layer = model ? model->FindLayer(entity->LayerID) : nullptr;
    // Missing pieces are left out, so there are no blank lines: layer "Walls", no name and floor
    // "2F" give two lines.
    QStringList lines;
    if (layer)
        lines << layer->Name;
    if (!entity->Name.isEmpty())
        lines << entity->Name;
    if (!entity->FloorName.isEmpty())
        lines << entity->FloorName;
    return lines.join(QLatin1Char('\n'));
}

QString Document::PartsSearchKey() const
{
    return parts->SearchKey();
}

void Document::SetPartsSearchKey(const QString& key)
{
    parts->SetSearchKey(key);
}

void Document::ClearPartsSearch()
{
    parts->ClearSearch();
}

void Document::Undo()
{
    parts->Undo();
}

void Document::Redo()
{
    parts->Redo();
}

Drawing::HyperLinks Document::GetHyperLinks(const Shading::MenuEntity& menuEntity) const
{
    const DrawingEntity* entity = FindEntity(menuEntity.ExternalID, menuEntity.EntityID);
    return entity ? entity->HyperLinks : Drawing::HyperLinks();
}

std::optional<Shading::EntityColorOpacity> Document::GetColorAndOpacity(
    const Shading::MenuEntity& menuEntity) const
{
    const DrawingModel* model = Model(menuEntity.ExternalID);
    const DrawingEntity* entity = model ? model->FindEntity(menuEntity.EntityID) : nullptr;
    // A layer found here implies that model and entity are not null either, which is why the code
    // below uses both without a test.
    const Layer* layer = entity ? model->FindLayer(entity->LayerID) : nullptr;
    if (!layer)
        return std::nullopt;
    Shading::EntityColorOpacity info;
    info.EntityColor = entity->Color;
    info.LayerCGColor = layer->CGColor;
    info.LayerPenColor = layer->CGColor;
    info.LayerOpacity = layer->Opacity;
    info.LayerName = layer->Name;
    // Holds for a layer without a group, and for a group whose layers all agree.
    info.LayerGroupOpacity = layer->Opacity;
    if (const LayerGroup* group = model->GroupOf(layer->ID)) {
        info.LayerGroupName = group->Name;
        // One layer that differs is enough: opacities 100, 100 and 50 give -2. IDs in the group
        // that match no layer are skipped.
        for (uint32_t id : group->LayerIDs)
            if (const Layer* other = model->FindLayer(id); other && other->Opacity != layer->Opacity)
                info.LayerGroupOpacity = -2; // the group's layers differ
    }
    return info;
}

void Document::OnCommand(const QString& text)
{
    const Application::ParsedCommand command = Application::ParseCommand(text);
    const QString& name = command.Name;
    const QStringList& args = command.Arguments;
    // The parts come first; a command they accept never reaches the branches below, and a name
    // that matches none of these is dropped.
    if (parts->OnCommand(name, args))
        return;
    if (name == QLatin1String("Cmd.Drawing.ShadingColorChange")) {
        ChangeColor(args);
    } else if (name == QLatin1String("Cmd.Drawing.ShadingOpacityChange")) {
        ChangeOpacity(args);
    } else if (name == QLatin1String("Cmd.Common.Move.CG")) {
        StartMove(args);
    } else if (name == QLatin1String("Cmd.Operation.CGMove")) {
        Math::Point vector;
        if (!args.isEmpty() && Math::Point::TryParse(args[0], vector)) {
            // Steps add up: (10,0,0) followed by (0,5,0) leaves (10,5,0) pending. The entity's own
            // Offset stays untouched until Enter.
            pendingMove = pendingMove + vector;
            // A move can also begin without Cmd.Common.Move.CG: the first vector then takes the
            // selected entity as its target, provided it belongs to the own drawing.
            if (!moving && selected && selected->first == 0) {
                moveTarget = selected->second;
                moving = true;
            }
        }
    } else if (name == QLatin1String("Cmd.Operation.CGMoveCancel")) {
        // Takes back the distance but not the move itself: moving stays on, so the next vector
        // counts from the entity's stored offset.
        pendingMove = Math::Point();
    } else if (name == QLatin1String("Cmd.Operation.CGMoveFlush")) {
        // The preview is the accumulated vector; it is applied on Enter.
        Changed(moving);
    } else if (name == QLatin1String("Cmd.Operation.Enter")) {
        ConfirmMove();
    } else if (name == QLatin1String("Cmd.Operation.Cancel")) {
        // Worked out before the state is cleared. Entities need a rebuild only if the preview
        // could have shown them displaced.
        const bool shown = moving && !pendingMove.IsZero();
        pendingMove = Math::Point();
        moving = false;
        if (shown)
            Changed(true);
    } else if (name == QLatin1String("Cmd.Drawing.ShadingScene")) {
        ShowScene(args);
    } else if (name == QLatin1String("Cmd.Drawing.ShadingLayersSetting")) {
        if (Host.ShowLayerDialog)
            Host.ShowLayerDialog(-1, false);
    } else if (name == QLatin1String("Cmd.Drawing.ShadingLayersSetting.Cut")) {
        // A missing argument becomes -1, which the test below turns away.
        const int index = args.isEmpty() ? -1 : args[0].toInt();
        const QString mode = args.size() > 1 ? args[1] : QString();
        // "DefaultSet" (the building's layers), "Add" (a new plane's chosen layers) or none
        // (an existing plane's layers): the window answers.
        if (Host.CutLayers && index >= 0)
            Host.CutLayers(index, mode);
    } else if (name == QLatin1String("Cmd.Property.Shading")) {
        if (args.size() >= 2 && Host.ShowProperty)
            Host.ShowProperty(toUInt(args[0]), toUInt(args[1]));
    } else if (name == QLatin1String("Cmd.Drawing.ShadingEntityBoxFit")) {
        FitEntities(args);
    } else if (name == QLatin1String("Doc.ShadingPartsOutlineUpdate")) {
        if (Host.UpdatePartsOutline)
            Host.UpdatePartsOutline();
    } else if (name == QLatin1String("Cmd.Common.HyperLink")) {
        EditHyperLinks(args);
    }
}

void Document::EditHyperLinks(const QStringList& args)
{
    // external ID (always 0: only the drawing's own entities), then entity IDs
    if (args.size() < 2 || toUInt(args[0]) != 0 || !Host.EditHyperLinks)
        return;
    std::vector<DrawingEntity*> entities;
    for (int i = 1; i < args.size(); ++i)
        if (DrawingEntity* entity = content.FindEntity(toUInt(args[i])))
            entities.push_back(entity);
    if (entities.empty())
        return;
    // The first entity's links fill the dialog, and the accepted list replaces those of every
    // entity named. If A has one link and B has two, accepting the list unchanged leaves both with
    // A's one.
    Drawing::HyperLinks links = entities.front()->HyperLinks;
    // The collected entity pointers are used again after this call, so the host must not replace
    // the drawing's content while it runs.
    if (!Host.EditHyperLinks(links))
        return;
    for (DrawingEntity* entity : entities) {
        entity->HyperLinks = links;
        entity->Edited = true;
    }
    // Links change nothing that is drawn, so a repaint is enough and no rebuild is flagged. This
    // edit records no undo step.
    dirty = true;
    if (Host.Redraw)
        Host.Redraw();
}

void Document::ChangeColor(const QStringList& args)
{
    // kind ("Layer" or "Entity"), entity ID, colour; own entities only
    if (args.size() < 3)
        return;
    DrawingEntity* entity = content.FindEntity(toUInt(args[1]));
    bool ok = false;
    const uint32_t color = args[2].toUInt(&ok);
    if (!entity || !ok)
        return;
    // Must be taken before the change. The same entity key goes to RecordEdit, so that the before
    // and after snapshots cover the same entity.
    DrawingSnapshot before = DrawingUndo::Capture(*this, {{0, entity->ID}});
    // A layer colour shows on entities and parts that have none of their own; an entity with a
    // nonzero Color keeps it.
    if (isLayerKind(args[0])) {
        if (Layer* layer = content.FindLayer(entity->LayerID))
            layer->CGColor = color;
    } else {
        entity->Color = color;
        entity->Edited = true;
    }
    RecordEdit(QCoreApplication::translate("Document", "Colour"), std::move(before), {{0, entity->ID}});
    dirty = true;
    Changed(false);
}

void Document::ChangeOpacity(const QStringList& args)
{
    // kind ("LayerGroup" or "Layer"), external ID, entity ID, opacity
    if (args.size() < 4)
        return;
    DrawingModel* model = Model(toUInt(args[1]));
    DrawingEntity* entity = model ? model->FindEntity(toUInt(args[2])) : nullptr;
    bool ok = false;
    const int opacity = args[3].toInt(&ok);
    if (!entity || !ok)
        return;
    // Clamped while still an int: 70000 becomes 100, whereas narrowing first would not keep its
    // value.
    const auto value = int16_t(std::clamp(opacity, 0, 100));
    // No entity keys are passed because only layers change here; the entity ID merely serves to
    // find the layer.
    DrawingSnapshot before = DrawingUndo::Capture(*this, {});
    // Asking for "LayerGroup" on a layer that is in no group falls through to changing that layer
    // alone.
    const LayerGroup* group
        = args[0] == QLatin1String("LayerGroup") ? model->GroupOf(entity->LayerID) : nullptr;
    if (group) {
        for (uint32_t id : group->LayerIDs)
            if (Layer* layer = model->FindLayer(id))
                layer->Opacity = value;
    } else if (Layer* layer = model->FindLayer(entity->LayerID)) {
        layer->Opacity = value;
    }
    RecordEdit(QCoreApplication::translate("Document", "Opacity"), std::move(before));
    dirty = true;
    Changed(false);
}

void Document::FitEntities(const QStringList& args)
{
    // the first argument is the animation flag, then external ID / entity ID pairs
    std::vector<Math::Box> boxes;
    // Arguments 1, 0, 5, 2, 8 give the pairs (0, 5) and (2, 8); a last ID without a partner is
    // ignored. Entities that are unknown or have no range are left out of the fit.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const uint32_t externalID = toUInt(args[i]);
        const DrawingEntity* entity = FindEntity(externalID, toUInt(args[i + 1]));
        if (!entity)
            continue;
        Math::RangeF range = entity->Range();
        if (!range.Enabled())
            continue;
        // Moves the range by the reference's base point, because the renderer also receives that
        // point apart from the geometry.
        for (const ExternalReference& x : externals)
            if (x.ID == externalID)
                range.Move(Math::PointF(float(x.BasePoint.X), float(x.BasePoint.Y), float(x.BasePoint.Z)));
        const Math::PointF size = range.Size();
        const Math::PointF min = range.Min();
        // The box is placed by the centre of its bottom face, so Z is not halved: min (0,0,0) with
        // size (4,2,3) gives (2,1,0).
        boxes.emplace_back(Math::Point(min.X + size.X / 2, min.Y + size.Y / 2, min.Z), Math::Point(0, 0, 1),
            Math::Point(1, 0, 0), size.X, size.Y, size.Z);
    }
    if (!boxes.empty() && Host.FitBoxes)
        Host.FitBoxes(boxes);
}

void Document::StartMove(const QStringList& args)
{
    // "Cmd.Common.Move.CG|entity ID": the drawing's own entities only.
    DrawingEntity* entity = args.isEmpty() ? nullptr : content.FindEntity(toUInt(args[0]));
    if (!entity || !entity->Movable)
        return;
    // The move is set up before the host is asked, so MovingEntity already answers correctly
    // during that call. If the callback is unset or refuses, moving is switched off again.
    moveTarget = entity->ID;
    pendingMove = Math::Point();
    moving = true;
    if (!Host.StartMove || !Host.StartMove())
        moving = false;
}

void Document::ConfirmMove()
{
    DrawingEntity* entity = moving ? content.FindEntity(moveTarget) : nullptr;
    // The vector is copied and the move ended before anything else, also on the early return. If
    // the move stayed active, the rebuild would add it twice: an offset of 100 moved by 50 is
    // stored as 150 but would be drawn at 200.
    const Math::Point vector = pendingMove;
    pendingMove = Math::Point();
    moving = false;
    // A zero vector or an entity that no longer exists leaves no undo step and does not set dirty.
    if (!entity || vector.IsZero())
        return;
    DrawingSnapshot before = DrawingUndo::Capture(*this, {{0, entity->ID}});
    entity->Offset = entity->Offset + vector;
    RecordEdit(QCoreApplication::translate("Document", "Move"), std::move(before), {{0, entity->ID}});
    dirty = true;
    Changed(true);
}

// Applies the same conditions as StartMove: an entity of the own drawing with its Movable flag
// set.
bool Document::CanMove(const Shading::MenuEntity& menuEntity) const
{
    const DrawingEntity* entity
        = menuEntity.ExternalID == 0 ? content.FindEntity(menuEntity.EntityID) : nullptr;
    return entity && entity->Movable;
}

bool Document::CanUndo() const
{
    return parts->UndoStack().canUndo();
}

bool Document::CanRedo() const
{
    return parts->UndoStack().canRedo();
}

// Captures the after state itself, so call it once the change is complete, with the keys that were
// used for before.
void Document::RecordEdit(
    const QString& text, DrawingSnapshot before, const std::vector<DrawingUndo::EntityKey>& entities)
{
    DrawingUndo::Push(
        parts->UndoStack(), *this, text, std::move(before), DrawingUndo::Capture(*this, entities));
}

void Document::EditsApplied()
{
    // Undoing back to the state last saved still leaves the drawing dirty.
    dirty = true;
    Changed(true);
}

// Makes no entities itself: it flags a full or a layer update, and the redraw leads the view to
// ask for them, so several edits before one paint can share a rebuild. Without a shading document
// only the redraw is requested.
void Document::Changed(bool rebuild)
{
    if (shadingDocument) {
        if (rebuild)
            shadingDocument->SetUpdateShadingEntity(true);
        else
            shadingDocument->SetUpdateShadingEntityByLayer(true);
    }
    if (Host.Redraw)
        Host.Redraw();
}

QString Document::SafeLinkTarget(const QString& path)
{
    const QUrl url(path, QUrl::StrictMode);
    // Lower case lets "HTTPS" match as well. A web address is returned without asking whether it
    // can be reached.
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return url.toString();
    // A file URL is turned into a path, while other text is tried as a path as it stands.
    // "mailto:x" therefore ends up empty, since it is no absolute path.
    const QString local = scheme == QLatin1String("file") ? url.toLocalFile() : path;
    const QFileInfo info(local);
    // A relative path is refused even if the file exists, as its meaning would depend on the
    // working directory.
    if (!local.isEmpty() && info.isAbsolute() && info.exists())
        return QUrl::fromLocalFile(info.absoluteFilePath()).toString();
    return {};
}

bool Document::OpenSafeLink(const QString& path)
{
    const QString target = SafeLinkTarget(path);
    // Opens the URL that SafeLinkTarget returned, not the text passed in; with an empty result the
    // desktop is not called at all.
    return !target.isEmpty() && QDesktopServices::openUrl(QUrl(target));
}

} // namespace Tarnic::Drawing

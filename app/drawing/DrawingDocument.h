#pragma once

#include "DrawingModel.h"
#include "DrawingUndo.h"
#include "host/Commands.h"
#include "host/NameToIdConverter.h"
#include "host/Opacities.h"
#include "host/SettingsProvider.h"
#include "view/ShadingView.h"
#include "view/menus/ContextMenuDrawing.h"
#include "view/panel/PanelDrawing.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Tarnic::Shading {
class ShadingDocument;
class ShadingEntities;
} // namespace Tarnic::Shading

namespace Tarnic::Drawing {

class DrawingParts;

// The sample host's drawing: layers, layer groups, entities with their host data, floors and
// external references. It builds the shading document's renderer entities, rebuilds them when the
// view asks, and serves the commands the view sends. Its own state (model path, layer states,
// floor) is saved apart from the model by DrawingState.
class Document final : public Shading::ShadingPanelDrawing,
                       public Shading::ContextMenuDrawing,
                       public Application::ICommandTarget
{
public:
    Document();
    ~Document() override;

    DrawingModel& Content() { return content; }
    const DrawingModel& Content() const { return content; }
    std::vector<ExternalReference>& ExternalReferences() { return externals; }
    const std::vector<ExternalReference>& ExternalReferences() const { return externals; }
    // The model of that external ID (0: the own content); null when none.
    DrawingModel* Model(uint32_t externalID);
    const DrawingModel* Model(uint32_t externalID) const;
    DrawingEntity* FindEntity(uint32_t externalID, uint32_t entityID) const;
    // Replaces everything by a freshly loaded model.
    void SetContent(DrawingModel model, const QString& modelPath);
    const QString& ModelPath() const { return modelPath; }
    void AddExternalReference(ExternalReference reference);

    // Layer opacities of the own drawing and of each external one, and name -> ID converters.
    Opacities LayerOpacities() const;
    ExternalOpacities ExternalLayerOpacities() const;
    void SetLayerOpacities(uint32_t externalID, const Opacities& opacities);
    // A scene viewpoint's opacities: the own drawing's and each external one's; none keeps the
    // layers as they are.
    void ApplyLayerOpacities(
        const std::optional<Opacities>& opacities, const std::optional<ExternalOpacities>& externalOpacities);
    // Takes the layer's colour and opacity (found by ID); false when there is no such layer.
    bool UpdateLayer(uint32_t externalID, const Layer& layer);
    NameToIdConverterDictionary LayerNameToIdConverters() const;
    // The floor whose base height is highest at or below z; empty without floors.
    QString FloorAt(double z) const;

    // The shading document the drawing fills (not owned; null to detach).
    void SetShadingDocument(Shading::ShadingDocument* document);
    Shading::ShadingDocument* ShadingDocument() const { return shadingDocument; }
    // Disposes the document's entities and makes them again from the drawing.
    void BuildShadingEntities();
    // Colours, opacities and visibility of the existing entities from their layers.
    void ApplyLayerStates();

    bool IsDirty() const { return dirty; }
    void SetDirty(bool value) { dirty = value; }

    // ShadingPanelDrawing.
    bool IsLayerSettingsDialogOpen() const override { return layerDialogOpen; }
    void UpdateShadingEntity() override { BuildShadingEntities(); }
    void UpdateShadingEntityByLayer() override { ApplyLayerStates(); }
    void SetDirtyOfShadingMovie() override
    {
        dirty = true;
        if (Host.Redraw)
            Host.Redraw();
    }
    void SelectEntity(uint32_t externalID, uint32_t entityID) override;
    std::optional<Shading::MoveEntityInfo> GetMoveEntityInfo(
        const Shading::ShadingEntity& entity) const override;
    QString GetShadingRouteInfomationText(uint32_t externalID, uint32_t entityID) const override;
    QString PartsSearchKey() const override;
    void SetPartsSearchKey(const QString& key) override;
    void ClearPartsSearch() override;

    // The parts outline, its settings and the property edits of the drawing.
    DrawingParts& Parts() { return *parts; }
    const DrawingParts& Parts() const { return *parts; }

    // ContextMenuDrawing: what the view's menus show of an entity.
    Drawing::HyperLinks GetHyperLinks(const Shading::MenuEntity& entity) const override;
    std::optional<Shading::EntityColorOpacity> GetColorAndOpacity(
        const Shading::MenuEntity& entity) const override;
    void OpenHyperLink(const QString& address) override
    {
        if (Host.OpenLink)
            Host.OpenLink(address);
    }
    bool CanMove(const Shading::MenuEntity& entity) const override;
    // DrawingRanges.cpp: the floor plans that show an entity, and looking at one.
    std::vector<Shading::DrawingLayoutGroup> GetDrawingRanges(
        const Shading::MenuEntity& entity) const override;
    QString CurrentViewportID() const override;
    void LookAt(const QString& viewportID) override;
    Application::SettingsProvider* Parameters() override { return &menuParameters; }
    // One undo stack for the drawing: colour, opacity, visibility and move edits as well as the
    // parts' property edits.
    void Undo() override;
    void Redo() override;
    bool CanUndo() const override;
    bool CanRedo() const override;
    // Records an edit made since before was captured (DrawingUndo::Capture with those entities).
    void RecordEdit(const QString& text, DrawingSnapshot before,
        const std::vector<DrawingUndo::EntityKey>& entities = {});
    // After the undo stack set values back: the entities are made again.
    void EditsApplied();

    // ICommandTarget: the view's commands. Unknown ones are ignored.
    void OnCommand(const QString& text) override;

    // What the host window does for a command; any may be unset.
    struct Callbacks
    {
        // The layer dialog, for the layers of the view (cutPlaneIndex < 0) or of one section plane.
        std::function<void(int cutPlaneIndex, bool addToDefault)> ShowLayerDialog;
        std::function<void(uint32_t externalID, uint32_t entityID)> ShowProperty;
        // Fit the view to those boxes.
        std::function<void(const std::vector<Math::Box>& boxes)> FitBoxes;
        std::function<void()> UpdatePartsOutline;
        // Repaint the view (after a change that the next paint rebuilds).
        std::function<void()> Redraw;
        // Opens a hyperlink's target; false when it cannot.
        std::function<bool(const QString& path)> OpenLink;
        // The hyperlink setting of entities of the drawing: the links they share in, the new
        // list out; false when cancelled.
        std::function<bool(Drawing::HyperLinks& links)> EditHyperLinks;
        // Set the view's camera (a scene switch without "NoUpdateView").
        std::function<void(const Shading::ShadingView& view)> SetView;
        // Start the view's move of the entity picked for the menu; false when it cannot be moved.
        std::function<bool()> StartMove;
        // Show that floor's plan from above.
        std::function<void(const QString& floorName)> LookAtFloor;
        // "Cmd.Drawing.ShadingLayersSetting.Cut|index[|mode]": the section plane's layers.
        std::function<void(int cutPlaneIndex, const QString& mode)> CutLayers;
    };
    Callbacks Host;
    void SetLayerDialogOpen(bool open) { layerDialogOpen = open; }

    // A hyperlink target the viewer may open: a web address (http, https) or an existing local
    // file, as a URL; empty for anything else.
    static QString SafeLinkTarget(const QString& path);
    // Opens it through the desktop (never a shell); false when refused or failed.
    static bool OpenSafeLink(const QString& path);

    // The entity the view's move commands act on (the one selected for its menu).
    std::optional<std::pair<uint32_t, uint32_t>> SelectedEntity() const { return selected; }
    // The preview offset of a running move, and the entity it moves (0 when none).
    const Math::Point& PendingMove() const { return pendingMove; }
    uint32_t MovingEntity() const { return moving ? moveTarget : 0; }

private:
    void FillStore(const DrawingModel& model, Shading::ShadingEntities& store) const;
    void ChangeColor(const QStringList& args);
    void ChangeOpacity(const QStringList& args);
    void FitEntities(const QStringList& args);
    void EditHyperLinks(const QStringList& args);
    void StartMove(const QStringList& args);
    void ConfirmMove();
    // "Cmd.Drawing.ShadingScene|guid|tab|viewpoint[|NoUpdateView]".
    void ShowScene(const QStringList& args);
    void Changed(bool rebuild);

    DrawingModel content;
    std::vector<ExternalReference> externals;
    std::unique_ptr<DrawingParts> parts;
    QString modelPath;
    Shading::ShadingDocument* shadingDocument = nullptr;
    bool dirty = false;
    bool layerDialogOpen = false;
    std::optional<std::pair<uint32_t, uint32_t>> selected;
    Math::Point pendingMove;
    bool moving = false;
    uint32_t moveTarget = 0;
    Application::SettingsProvider menuParameters;
};

} // namespace Tarnic::Drawing

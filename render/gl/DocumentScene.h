#pragma once

#include "host/ShadingSettings.h"
#include "render/gl/RenderScene.h"
#include "view/geometry/ShadingFaceItem.h"
#include "view/geometry/ShadingLineItem.h"
#include "view/geometry/ShadingTextItem.h"

#include <QSize>

#include <memory>
#include <vector>

namespace Tarnic::Shading {
class IShadingPanel;
class ShadingDocument;
class ShadingEntity;
} // namespace Tarnic::Shading

namespace Tarnic::Shading::Render {

// What the device draws of a document, gathered without touching the GPU.
//
// The model lists the drawing's own entities and then each external drawing's, moved by its base
// point. Its signature changes when an entity is added, removed or replaced, which is when the GPU
// model must be rebuilt; everything else is read per frame into the frame input.
class DocumentScene
{
public:
    // The renderer entities in model order; parallel to Entities().
    const std::vector<const ShadingEntity*>& Sources() const { return sources; }
    const std::vector<ModelEntity>& Entities() const { return entities; }
    const std::vector<uint32_t>& ExternalIDs() const { return externalIDs; }

    // Re-reads the list of entities; true when it differs from the previous one. Entities are
    // compared by identity and by a fingerprint of their items (counts, item identities, first
    // vertices), so a replacement at a reused address or moved geometry is noticed too.
    bool Collect(const ShadingDocument& document);
    // A model of arbitrary renderer entities (the panel's overlay entities), each drawn shifted
    // by its offset.
    struct Placed
    {
        const ShadingEntity* Entity = nullptr;
        Math::PointF Offset;
    };
    bool Collect(const std::vector<Placed>& list);

    // The frame: camera, settings, section planes, per-entity state and what the panel shows over
    // the model. perforatedEntities: holes may be shown open.
    FrameInput Frame(const ShadingDocument& document, const IShadingPanel* panel, QSize size,
        bool perforatedEntities) const;

    // The billboard items of the collected entities placed for this camera: items with planes in
    // each plane's frame about their anchor, the others in a frame facing the eye (local x right,
    // y up, z towards the viewer). owners[k] is the collected entity billboard entity k belongs to.
    const std::vector<ModelEntity>& Billboards(const RenderCamera& camera, std::vector<size_t>& owners);
    bool HasBillboards() const { return !billboardOwners.empty(); }

    static RenderSettings SettingsFrom(const Tools::ShadingSettings& settings);
    // Geometry of one renderer entity (none when it is not the renderer's own kind).
    static ModelEntity ModelOf(const ShadingEntity& entity, uint32_t externalID, const Math::PointF& offset);

private:
    void Add(const ShadingEntity* entity, uint32_t externalID, const Math::PointF& offset);
    bool Finish();

    std::vector<const ShadingEntity*> sources;
    std::vector<uint32_t> externalIDs;
    std::vector<Math::PointF> offsets;
    // Built again only when the fingerprint of the collected entities changes.
    std::vector<ModelEntity> entities;
    uint64_t pending = 0;
    std::vector<size_t> billboardOwners; // collected entities with billboards
    std::vector<ModelEntity> billboards;
    std::vector<std::unique_ptr<ShadingFaceItem>> billboardFaces;
    std::vector<std::unique_ptr<ShadingLineItem>> billboardLines;
    std::vector<std::unique_ptr<ShadingTextItem>> billboardTexts;
    uint64_t fingerprint = 0;
    bool collected = false;
};

} // namespace Tarnic::Shading::Render

#pragma once

#include "host/Math.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QWidget;

namespace Tarnic::Shading {

class ShadingDocument;
class ShadingEntity;
class ShadingEntityBuffer;

// What the renderer reads from the view control it draws for. The view control
// (ShadingPanel) implements it; tests and off-screen users give a small stand-in.
class IShadingPanel
{
public:
    virtual ~IShadingPanel() = default;

    // The document shown, or null while none is assigned.
    virtual Tarnic::Shading::ShadingDocument* ShadingDocument() const = 0;
    // Client area in pixels.
    virtual QSize ClientSize() const = 0;
    // The widget the device draws into; null when drawing off screen only.
    virtual QWidget* RenderWidget() const = 0;

    // New renderer-side objects from the panel's device (null without a device).
    virtual std::unique_ptr<ShadingEntity> CreateShadingEntity() = 0;
    virtual std::unique_ptr<ShadingEntityBuffer> CreateShadingEntityBuffer() = 0;

    // View state the renderer draws besides the document. The defaults show none of it.
    // Entity keys are (external model ID, entity ID) pairs.
    using EntityKey = std::pair<uint32_t, uint32_t>;
    virtual std::vector<EntityKey> SelectEntityKeys() const { return {}; }
    virtual std::vector<EntityKey> SceneCommentTargetKeys() const { return {}; }
    virtual bool IsRenderOnlySceneCommentTargets() const { return false; }
    virtual bool HighlightSceneCommentTargets() const { return false; }
    // The picked point while it is shown.
    virtual std::optional<Math::PointF> ShownCrossPoint() const { return std::nullopt; }
    // Section plane handles are drawn while true; the selected one is drawn larger.
    virtual bool ShowCutPlaneIcon() const { return false; }
    virtual int SelectCutPlaneIndex() const { return -1; }
    // Renderer entities drawn over the model and rebuilt often: measure items and base points,
    // move arrows, route-information picks, grid lines. Owned by the panel or the document.
    virtual std::vector<const ShadingEntity*> OverlayEntities() const { return {}; }
    // Move arrows (overlay entities with the move-arrow IDs) stay as built while the entity moves
    // step by step: they are drawn shifted by the entity's total move so far.
    virtual Math::PointF MoveArrowOffset() const { return {}; }
    // Texts drawn facing the viewer at model points (measure values, grid line names).
    struct OverlayText
    {
        Math::PointF Anchor; // bottom centre of the text
        QString Text;
        uint32_t Color = 0xFF000000;
        float Height = 300; // model units
    };
    virtual std::vector<OverlayText> OverlayTexts() const { return {}; }
    // The 360-degree background is shown while true (CelestialSphereInfo is set).
    virtual bool ShowCelestialSphere() const { return false; }
    // Called once per drawn frame while the panel's benchmark runs.
    virtual void CountBenchmarkFrame() { }
    // Paints the view's markup layer over a presented frame of that size; a capture draws the
    // items plainly (no selection, no trackers, nothing in progress).
    virtual void DrawMarkupItem(QPainter& painter, const QSize& size, bool capture) { }
};

} // namespace Tarnic::Shading

#pragma once

#include "host/Math.h"
#include "markup/MarkupItems.h"
#include "markup/edit/MarkupRevision.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>

class QWidget;

namespace Tarnic::Shading {

class MarkupPanelLink;
class MeasureItem;

// What the markup interaction asks of the view it edits in and of the window that holds the
// edited scene. The window implements it over its view control.
class MarkupEditView
{
public:
    virtual ~MarkupEditView() = default;

    // The layer shown; null while it is hidden.
    virtual MarkupItems* Layer() const = 0;
    virtual MarkupPanelLink& Panel() const = 0;
    // The view control's widget (events, cursor, overlays) and its client size.
    virtual QWidget* ViewWidget() const = 0;
    virtual QSize ViewSize() const = 0;
    virtual MarkupProjection Projection() const = 0;
    // Model point to float pixels, depth in Z.
    virtual Math::PointF ModelToScreenF(const Math::PointF& point) const = 0;
    virtual void Repaint() = 0;
    virtual void UpdateCursor() = 0;

    // A scene is edited (the layer can be restored).
    virtual bool HasMarkupScene() const = 0;
    // Hides the layer; the view keeps its camera.
    virtual void HideLayer() = 0;
    // The camera back to the current viewpoint's view and its layer shown; false when no scene is
    // edited or the layer is shown already.
    virtual bool RestoreLayer() = 0;
    // The current camera into the current viewpoint of the edited scene.
    virtual void StoreViewIntoViewpoint() = 0;
    // The camera back to the current viewpoint's view.
    virtual void ReturnToViewpoint() = 0;

    // Model-element selection of the view, the picked point and the highlighted targets.
    virtual void EndSelectEntity() = 0;
    virtual void ClearPicks() = 0;

    // The measurement of the markup measure tool.
    virtual bool CanResetMeasure() const = 0;
    virtual bool ResetMeasure() = 0;
    virtual bool BackMeasure() = 0;
    virtual bool CanBackMeasure() const = 0;
    // The measurement's next step (Space); true when it changed.
    virtual bool NextMeasure() = 0;
    virtual const MeasureItem* FirstMeasure() const = 0;

    // Comment targets picked in the view.
    virtual int PickedTargetCount() const = 0;
    virtual void RemoveLastPickedTarget() = 0;
    // Hands every picked target the window can describe to the panel and drops the picks.
    virtual void TakePickedTargets() = 0;

    // Renderer: markup editing starts or ends.
    virtual void StartCheckAntiAliasing() = 0;
    virtual void EndCheckAntiAliasing() = 0;
};

} // namespace Tarnic::Shading

#pragma once

#include "scenes/SceneCommentTarget.h"
#include "view/ShadingView.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>

class QWidget;

namespace Tarnic::Shading {

class Scene;

// What the scene panel needs of the shading window and its 3D view. The panel never reaches the
// window directly, so it runs against a stand-in in tests.
class ShadingScenePanelWindow
{
public:
    using ScenePtr = std::shared_ptr<Scene>;

    virtual ~ShadingScenePanelWindow() = default;

    // Scene switching.
    virtual void ChangeScene(const ScenePtr& scene, int index) = 0;
    virtual void ChangeSceneCurrentViewpoint(const ScenePtr& scene) = 0;
    // A new scene of the view's current state (camera, transparency, opacities, sections).
    virtual ScenePtr GetCurrentStatus() const = 0;
    virtual void SetCurrentStatus(const ScenePtr& scene, bool movie) = 0;
    virtual std::uint32_t ViewportID() const = 0;

    // Starts editing the scene in the view; lastSelectScene is the scene a new one was inserted
    // after (null when none, or when an existing scene is edited). Ending the edit reports back
    // through the panel (ReplaceScene, RemoveScene, SetFocus).
    virtual void StartMarkupMode(const ScenePtr& scene, const ScenePtr& lastSelectScene) = 0;

    // The 3D view.
    virtual QImage GetThumbnail(QSize size) = 0;
    virtual bool IsRendering() const = 0;
    // Paints the view now, without interruption.
    virtual void UpdateView() = 0;
    virtual void EndMeasureMode() = 0;
    // The view shows a still picture while a progress window runs, and its live frame again.
    virtual void BackupPaintImageForProgress() { }
    virtual void DeletePaintImageForProgress() { }
    // Layer-dependent entities follow the current layer opacities.
    virtual void UpdateShadingEntityByLayer() = 0;
    virtual void ClearSceneCommentTargets() = 0;
    // onlyTargets: the view draws only the targets; otherwise everything with the targets lit.
    virtual void AddSceneCommentTargets(const SceneCommentTargets& targets, bool onlyTargets) = 0;
    // The view stops showing markups of that scene (any scene when null).
    virtual void ReleaseViewMarkups(const Scene* scene) = 0;
    // True when the view's camera is the scene's current viewpoint camera.
    virtual bool HasCurrentCamera(const Scene& scene) const = 0;
    // Where the 3D view is on screen (the comment window goes beside it).
    virtual QRect ViewScreenRect() const = 0;

    // The drawing's scene data changed (the host then asks to save it).
    virtual void SetDirtyOfShadingScene() = 0;
};

} // namespace Tarnic::Shading

#pragma once

#include "scenes/panel/ShadingScenePanelWindow.h"

#include <QObject>

#include <functional>

namespace Tarnic::Shading {

class ShadingForm;
class ShadingScenePanel;

// The scene panel's services served by a shading window and its view control.
class ShadingFormScenePanelWindow : public QObject, public ShadingScenePanelWindow
{
    Q_OBJECT
public:
    // What the host does for the panel beyond the window; each may be unset.
    struct HostCallbacks
    {
        // The drawing's scene data changed.
        std::function<void()> SetDirtyOfShadingScene;
        // Layer-dependent entities follow the drawing's current layer opacities now.
        std::function<void()> UpdateShadingEntityByLayer;
    };

    ShadingFormScenePanelWindow(ShadingForm& form, HostCallbacks callbacks, QObject* parent = nullptr);

    // Creates the scene panel in the window's scene page, reads its parameters, gives it the
    // document's scenes and stores its parameters when the window closes.
    static ShadingScenePanel* Attach(ShadingForm& form, HostCallbacks callbacks);
    // The panel Attach placed in the window; null when none.
    static ShadingScenePanel* Of(const ShadingForm& form);

    void SetPanel(ShadingScenePanel* value) { panel = value; }

    void ChangeScene(const ScenePtr& scene, int index) override;
    void ChangeSceneCurrentViewpoint(const ScenePtr& scene) override;
    ScenePtr GetCurrentStatus() const override;
    void SetCurrentStatus(const ScenePtr& scene, bool movie) override;
    std::uint32_t ViewportID() const override;
    void StartMarkupMode(const ScenePtr& scene, const ScenePtr& lastSelectScene) override;
    QImage GetThumbnail(QSize size) override;
    bool IsRendering() const override;
    void UpdateView() override;
    void EndMeasureMode() override;
    void UpdateShadingEntityByLayer() override;
    void BackupPaintImageForProgress() override;
    void DeletePaintImageForProgress() override;
    void ClearSceneCommentTargets() override;
    void AddSceneCommentTargets(const SceneCommentTargets& targets, bool onlyTargets) override;
    void ReleaseViewMarkups(const Scene* scene) override;
    bool HasCurrentCamera(const Scene& scene) const override;
    QRect ViewScreenRect() const override;
    void SetDirtyOfShadingScene() override;

private:
    // Editing a scene until the window edits markups itself: a new comment on the scene's
    // current viewpoint through the comment edit dialog.
    void EditSceneComment(const ScenePtr& scene);

    ShadingForm& form;
    HostCallbacks callbacks;
    ShadingScenePanel* panel = nullptr;
};

} // namespace Tarnic::Shading

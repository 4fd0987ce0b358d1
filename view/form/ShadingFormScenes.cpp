// The window's scene switching: a saved scene's state into the live view, and the view back
// into a new scene. The host hears of each switch through "Cmd.Drawing.ShadingScene" and sets
// the drawing's layer opacities (and, unless told "NoUpdateView", the camera) itself.

#include "view/ShadingForm.h"

#include "host/Commands.h"
#include "host/Host.h"
#include "markup/MarkupItems.h"
#include "markup/edit/MarkupEditTool.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/panel/ShadingFormScenePanelWindow.h"
#include "scenes/panel/ShadingScenePanel.h"
#include "view/ShadingDocument.h"
#include "view/ShadingPanel.h"
#include "view/form/ShadingFormHost.h"

namespace Tarnic::Shading {

namespace {

// Refuses a null scene and an index outside 0 .. Count()-1: with two viewpoints, 1 passes while 2
// and -1 do not. Callers check here before indexing Viewpoints.
bool validViewpoint(const std::shared_ptr<Scene>& scene, int index)
{
    return scene && index >= 0 && index < scene->Viewpoints.Count();
}

} // namespace

// Tells the host which scene is being shown. Without an installed host nothing is sent, and the
// callers still apply the scene to their own window.
void ShadingForm::SendSceneCommand(const Scene& scene, int viewpointIndex, bool noUpdateView)
{
    if (!Host::IsInstalled())
        return;
    Application::CommandBuilder command(QStringLiteral("Cmd.Drawing.ShadingScene"));
    // The order of the arguments matters: GUID, tab name, viewpoint index, then the flag, which is
    // added only when the host must leave the camera alone.
    command.Arg(scene.Guid()).Arg(scene.TabName()).Arg(viewpointIndex);
    if (noUpdateView)
        command.Arg("NoUpdateView");
    Host::Current().MainForm().OnCommand(command.ToString());
}

// Chooses the viewpoint whose markups the window shows. The shared pointer keeps that scene alive
// while it is shown; a null scene clears the choice and resets the index to 0.
void ShadingForm::SetViewMarkups(const std::shared_ptr<Scene>& scene, int viewpointIndex)
{
    markupsScene = scene;
    markupsViewpointIndex = scene ? viewpointIndex : 0;
    // Called after both fields are set, so that ViewMarkupItems() already answers for the new
    // viewpoint while the edit tool reacts.
    if (markupEdit)
        markupEdit->LayerChanged();
}

// Checks the index on each call, because the scene is shared and its viewpoints may have changed
// since SetViewMarkups(). The returned items stay owned by the viewpoint; null means there are
// none.
Tarnic::Shading::MarkupItems* ShadingForm::ViewMarkupItems() const
{
    if (!validViewpoint(markupsScene, markupsViewpointIndex))
        return nullptr;
    return markupsScene->Viewpoints[markupsViewpointIndex].MarkupItems.get();
}

bool ShadingForm::HasMarkups() const
{
    const Tarnic::Shading::MarkupItems* items = ViewMarkupItems();
    return items && items->Count() > 0;
}

void ShadingForm::ApplySections(const SceneViewpoint& viewpoint)
{
    if (!shadingDocument)
        return;
    const auto& settings = viewpoint.CutPlaneSettings;
    // A viewpoint without cut planes passes null instead of skipping the call, so the document
    // hears of that case too. The flag is updated afterwards, from the settings just given.
    shadingDocument->CutPlanes().SetCutPlaneSettings(settings ? &*settings : nullptr);
    shadingDocument->UpdateCutPlaneFlag();
}

// Writes the viewpoint's four modes into the host's own settings object, so they outlast this call
// and are what GetCurrentStatus() later reads. Without a host nothing changes.
void ShadingForm::ApplyTransparency(const SceneViewpoint& viewpoint)
{
    if (!Host::IsInstalled())
        return;
    Application::ShadingSettings& settings = Host::Current().ShadingSettings();
    settings.SetAlphaMode(viewpoint.AlphaMode);
    settings.SetAlphaOfResistCoverMode(viewpoint.AlphaOfResistCoverMode);
    settings.SetAlphaOfInsulationWrapMode(viewpoint.AlphaOfInsulationWrapMode);
    settings.SetAlphaOfCoverMode(viewpoint.AlphaOfCoverMode);
    // The document gets a new settings object built from the host's, so this must follow the four
    // setters or it would carry the old modes.
    if (shadingDocument)
        shadingDocument->SetSettings(std::make_shared<Tools::ShadingSettings>(settings));
    if (buttonAlpha)
        UpdateAlphaButton();
}

void ShadingForm::ApplyBackground(const Scene& scene)
{
    if (shadingPanel)
        shadingPanel->SetCelestialSphereInfo(
            scene.CelestialSphereInfo ? &*scene.CelestialSphereInfo : nullptr);
}

// Shows a scene at its default viewpoint: the 0 sent to the host and the 0 kept for the markups
// both go with DefaultViewpoint(). A null scene leaves the window as it is.
void ShadingForm::ChangeScene(const std::shared_ptr<Scene>& scene, int index)
{
    if (!scene)
        return;
    SetMeasureMode(false);
    // The host finds the scene by GUID and tab and shows the default viewpoint, as the window
    // does; the list index alone would not name it.
    (void)index;
    SendSceneCommand(*scene, 0, false);
    const SceneViewpoint& viewpoint = scene->DefaultViewpoint();
    SetViewMarkups(scene, 0);
    ApplySections(viewpoint);
    ApplyBackground(*scene);
    ApplyTransparency(viewpoint);
    // Comes last, so that one redraw shows the markups, sections, background and transparency
    // together.
    RefreshAndRedraw(true);
}

// The lighter switch used during a movie: the host is told not to move the camera, and measure
// mode, markups and background stay as they are. It does not ask for a redraw itself.
void ShadingForm::ChangeSceneForMovie(const std::shared_ptr<Scene>& scene, int sceneViewpointsIndex)
{
    if (!validViewpoint(scene, sceneViewpointsIndex))
        return;
    SendSceneCommand(*scene, sceneViewpointsIndex, true);
    const SceneViewpoint& viewpoint = scene->Viewpoints[sceneViewpointsIndex];
    ApplySections(viewpoint);
    ApplyTransparency(viewpoint);
}

void ShadingForm::ChangeSceneViewpoint(const std::shared_ptr<Scene>& scene, int viewpointIndex)
{
    // Checked before anything is touched, so a bad index leaves both the host and the window
    // unchanged.
    if (!validViewpoint(scene, viewpointIndex))
        return;
    SetMeasureMode(false);
    SendSceneCommand(*scene, viewpointIndex, false);
    const SceneViewpoint& viewpoint = scene->Viewpoints[viewpointIndex];
    SetViewMarkups(scene, viewpointIndex);
    RefreshMarkupTargets(viewpoint);
    ApplySections(viewpoint);
    ApplyBackground(*scene);
    ApplyTransparency(viewpoint);
    RefreshAndRedraw(true);
}

// The current index is not checked here; ChangeSceneViewpoint() refuses it when it names no
// viewpoint.
void ShadingForm::ChangeSceneCurrentViewpoint(const std::shared_ptr<Scene>& scene)
{
    if (scene)
        ChangeSceneViewpoint(scene, scene->Viewpoints.CurrentIndex());
}

// Collects the live state into the default viewpoint of a new scene. Where the document or the
// panel is absent, the matching fields keep the values a new scene starts with.
std::shared_ptr<Scene> ShadingForm::GetCurrentStatus() const
{
    auto scene = std::make_shared<Scene>();
    if (shadingDocument)
        scene->ViewportID = shadingDocument->ViewportID();
    if (shadingPanel && shadingPanel->CelestialSphereInfo())
        scene->CelestialSphereInfo = *shadingPanel->CelestialSphereInfo();
    SceneViewpoint& viewpoint = scene->DefaultViewpoint();
    if (shadingPanel)
        viewpoint.View = shadingPanel->View();
    const Application::ShadingSettings defaults;
    // Without a host, default-constructed shading settings stand in, so the viewpoint's status is
    // still filled.
    viewpoint.SetCurrentCGStatus(Host::IsInstalled() ? Host::Current().ShadingSettings() : defaults,
        host->LayerOpacities(), host->ExternalLayerOpacities(),
        shadingDocument ? shadingDocument->CutPlanes().GetCutPlaneSettings()
                        : Application::SettingsProvider());
    // A clone, so that the new scene and the viewpoint on show do not hold the same markup object.
    if (const Tarnic::Shading::MarkupItems* items = ViewMarkupItems())
        viewpoint.MarkupItems = items->Clone();
    return scene;
}

// Restores a scene without sending the scene command, so the layer opacities are handed to the
// host here. With movie set, the camera, markups and background are left alone.
void ShadingForm::SetCurrentStatus(const std::shared_ptr<Scene>& scene, bool movie)
{
    if (!scene)
        return;
    const SceneViewpoint& viewpoint = scene->DefaultViewpoint();
    host->SetLayerOpacities(viewpoint.LayerOpacities, viewpoint.ExternalLayerOpacities);
    ApplyTransparency(viewpoint);
    if (shadingDocument)
        shadingDocument->SetViewportID(scene->ViewportID);
    if (!movie) {
        if (shadingPanel)
            shadingPanel->SetView(scene->DefaultView());
        SetViewMarkups(scene, 0);
        ApplyBackground(*scene);
    }
    ApplySections(viewpoint);
    // Must come after the opacities, transparency and sections are set, since the rebuild takes
    // them up.
    if (shadingDocument) {
        // Rebuilt at the next paint, with the new opacities and sections.
        shadingDocument->ClearShadingEntitiesBuffer(true);
        shadingDocument->SetUpdateShadingEntityBuffer(true);
        shadingDocument->SetUpdateShadingEntityByLayer(true);
    }
}

// Reduces a clone to the one wanted viewpoint, then restores that as a default: index 2 of four
// becomes the clone's only source of state. The caller's scene keeps its full list. Outside a
// movie the window then shows the clone's markups, at index 0.
void ShadingForm::SetCurrentStatus(const std::shared_ptr<Scene>& scene, int viewpointIndex, bool movie)
{
    if (!validViewpoint(scene, viewpointIndex))
        return;
    std::shared_ptr<Scene> single = scene->Clone();
    single->Viewpoints.Initialize();
    single->DefaultViewpoint().Copy(scene->Viewpoints[viewpointIndex]);
    SetCurrentStatus(single, movie);
}

// Gives the scene whose markups are shown and writes its index. A scene whose viewpoint has no
// markup items counts as none: the result is null and the index 0.
std::shared_ptr<Scene> ShadingForm::GetCurrentScene(int& viewpointIndex) const
{
    if (!ViewMarkupItems()) {
        viewpointIndex = 0;
        return nullptr;
    }
    viewpointIndex = markupsViewpointIndex;
    return markupsScene;
}

void ShadingForm::ShadingScenePanelUpdate(const QString& selectSceneGuid, const QString& tabName)
{
    if (!shadingDocument)
        return;
    SetShowScenePanel(true);
    // Looked up only after the panel has been asked to show, and still checked for null.
    ShadingScenePanel* panel = ShadingFormScenePanelWindow::Of(*this);
    if (!panel)
        return;
    // The list is filled before the focus is set, so the scene to select is already in it. With an
    // empty GUID or tab name the list is refreshed and no focus is set.
    panel->SetScenes(shadingDocument->Scenes());
    if (!selectSceneGuid.isEmpty() && !tabName.isEmpty() && shadingDocument->Scenes())
        panel->SetFocus(shadingDocument->Scenes()->Find(selectSceneGuid, tabName));
    panel->CommentPanelActivate(true);
}

} // namespace Tarnic::Shading

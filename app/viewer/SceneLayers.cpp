/*
 * Lets the scene panel edit the layer opacities stored in scenes by borrowing the drawing's layer
 * dialog. The command text is resolved to scenes, the first scene's opacities are put on the
 * drawing for the dialog to work on, and an accepted result is copied to the scenes found. The
 * drawing's own opacities are set aside before and put back after, so the order of these steps
 * matters.
 */
#include "SceneLayers.h"

#include "app/drawing/DrawingDocument.h"
#include "app/drawing/LayerDialog.h"
#include "host/Commands.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"

namespace Tarnic::Viewer {

std::optional<std::vector<std::shared_ptr<Shading::Scene>>> SceneLayersTargets(
    const QString& command, const Shading::Scenes& scenes)
{
    const Application::ParsedCommand parsed = Application::ParseCommand(command);
    // Without arguments the command is the view's own layer setting.
    if (parsed.Name != QLatin1String("Cmd.Drawing.ShadingLayersSetting") || parsed.Arguments.size() < 2)
        return std::nullopt;
    // Argument 0 is the tab and the rest are GUIDs: a tab with two GUIDs looks up arguments 1 and
    // 2 in it. A GUID that is not found is skipped, so the result can be an empty list, which
    // differs from nullopt.
    std::vector<std::shared_ptr<Shading::Scene>> found;
    for (int i = 1; i < parsed.Arguments.size(); ++i)
        if (auto scene = scenes.Find(parsed.Arguments[i], parsed.Arguments[0]))
            found.push_back(std::move(scene));
    return found;
}

void StoreSceneLayers(const std::vector<std::shared_ptr<Shading::Scene>>& scenes,
    const Drawing::Opacities& opacities, const Drawing::ExternalOpacities& externalOpacities)
{
    for (const auto& scene : scenes) {
        scene->CurrentViewpoint().LayerOpacities = opacities;
        scene->CurrentViewpoint().ExternalLayerOpacities = externalOpacities;
        scene->NeedSaveByViewer = true;
    }
}

bool EditSceneLayers(const QString& command, Drawing::Document& drawing, Shading::Scenes& scenes,
    QWidget* parent, bool& changed)
{
    changed = false;
    const auto targets = SceneLayersTargets(command, scenes);
    if (!targets)
        return false;
    // The command was meant for scenes though none was found, so it counts as handled and the
    // caller does not pass it on to the drawing.
    if (targets->empty())
        return true;
    // These are copies, not references, as the drawing's opacities are overwritten a few lines
    // below.
    const Drawing::Opacities ownOpacities = drawing.LayerOpacities();
    const Drawing::ExternalOpacities ownExternal = drawing.ExternalLayerOpacities();
    const bool wasDirty = drawing.IsDirty();
    const Shading::SceneViewpoint& first = targets->front()->CurrentViewpoint();
    drawing.ApplyLayerOpacities(first.LayerOpacities, first.ExternalLayerOpacities);
    Drawing::LayerDialog dialog(drawing, nullptr, parent);
    drawing.SetLayerDialogOpen(true);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    drawing.SetLayerDialogOpen(false);
    if (accepted) {
        StoreSceneLayers(*targets, drawing.LayerOpacities(), drawing.ExternalLayerOpacities());
        changed = true;
    }
    drawing.ApplyLayerOpacities(ownOpacities, ownExternal);
    // Swapping opacities is no edit of the drawing, so the earlier flag returns: clean and
    // cancelled stays clean. An accepted change makes it dirty, because scenes are saved with the
    // drawing.
    drawing.SetDirty(wasDirty || changed);
    return true;
}

} // namespace Tarnic::Viewer

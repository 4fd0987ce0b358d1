#pragma once

#include "host/Opacities.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace Tarnic::Drawing {
class Document;
}
namespace Tarnic::Shading {
class Scene;
class Scenes;
} // namespace Tarnic::Shading

namespace Tarnic::Viewer {

// The scenes "Cmd.Drawing.ShadingLayersSetting|TAB|GUID|..." names (those found); none for
// another command or one without scenes.
std::optional<std::vector<std::shared_ptr<Shading::Scene>>> SceneLayersTargets(
    const QString& command, const Shading::Scenes& scenes);

// Every scene's current viewpoint takes these layer opacities and is marked for saving.
void StoreSceneLayers(const std::vector<std::shared_ptr<Shading::Scene>>& scenes,
    const Drawing::Opacities& opacities, const Drawing::ExternalOpacities& externalOpacities);

// The scene panel's scene layers command: the layer dialog on the first scene's layer opacities;
// on OK every listed scene takes the result. The drawing's own opacities come back afterwards.
// False when the command is not that one; changed tells whether scenes were edited.
bool EditSceneLayers(const QString& command, Drawing::Document& drawing, Shading::Scenes& scenes,
    QWidget* parent, bool& changed);

} // namespace Tarnic::Viewer

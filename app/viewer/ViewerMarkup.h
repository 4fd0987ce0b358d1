#pragma once

namespace Tarnic::Shading {
class Scenes;
class ShadingForm;
} // namespace Tarnic::Shading

namespace Tarnic::Viewer {

// The viewer's scene button until the scene panel takes its place: shows a scene of the drawing,
// starts markup editing on a new scene of the current view or on the scene shown.
void AddSceneMenu(Shading::ShadingForm& form, Shading::Scenes& scenes);

} // namespace Tarnic::Viewer

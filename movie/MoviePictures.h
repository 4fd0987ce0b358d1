#pragma once

#include "view/ShadingView.h"

#include <memory>
#include <vector>

namespace Tarnic::Application {
class ShadingSettings;
}

namespace Tarnic::Shading {

class MovieScene;
class Scene;
class Scenes;

// One picture of an exported movie. A picture with a scene has the exporter switch the view to
// that viewpoint's state first; one without keeps the state the last switch left.
struct MoviePicture
{
    ShadingView View;
    std::shared_ptr<Tarnic::Shading::Scene> Scene;
    int ViewpointIndex = 0;
};

// The pictures of a movie taken framesPerSecond times a second at the movie speed (50 normal),
// with the movie speeds of the settings. The first frame's scene is shown still for a second
// at normal speed. A rate that is not positive gives no pictures; a flight whose time cannot be
// computed (a speed setting of 0) is cut to its end frame.
std::vector<MoviePicture> GetMoviePictures(const MovieScene& movie, const Scenes* scenes,
    double framesPerSecond, float speed, const Application::ShadingSettings& settings);

} // namespace Tarnic::Shading

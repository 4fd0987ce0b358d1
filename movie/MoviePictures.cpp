/*
 * Turns a movie into the list of pictures an export needs, sampled at a fixed rate. One clock, t,
 * runs through the opening hold and each flight; what is left over at the end of one is carried
 * into the next, so the spacing stays even across frames. Pictures of a flight carry a scene only
 * when that flight switches to another viewpoint, and the last frame is always added as the
 * closing picture.
 */
#include "movie/MoviePictures.h"

#include "host/ShadingSettings.h"
#include "movie/MovieScene.h"
#include "scenes/Scene.h"

#include <cmath>

namespace Tarnic::Shading {

namespace {

// Summed steps of 1/rate drift; without this slack a flight of exactly k steps gains a picture.
constexpr double StepSlack = 1e-9;

// Seconds a scene is shown still, or a scene switch without camera change is flown.
double SceneHold(const MovieFrame& frame, double speed)
{
    // At speed 50 and frame speed 1 this is 1 second; a frame speed of 2 halves it.
    return 1.0 / (frame.SafeFrameSpeed() * speed / 50.0);
}

} // namespace

std::vector<MoviePicture> GetMoviePictures(const MovieScene& movie, const Scenes* scenes,
    double framesPerSecond, float speed, const Application::ShadingSettings& settings)
{
    std::vector<MoviePicture> pictures;
    const int n = movie.Count();
    // The negated comparisons also turn away NaN, which a plain "<= 0" would let through.
    if (n == 0 || !(framesPerSecond > 0) || !std::isfinite(framesPerSecond) || !(speed > 0))
        return pictures;
    const double s = speed;
    const double distancePerSecond = settings.MovieLength() * s;
    const double anglePerSecond = settings.MovieAngle() * s;
    const double dt = 1.0 / framesPerSecond;
    double t = 0;

    struct State
    {
        std::shared_ptr<Tarnic::Shading::Scene> Scene;
        int ViewpointIndex = 0;
    } current;
    const MovieFrame& first = *movie[0];
    if (auto scene = first.GetPlayableScene(scenes)) {
        current = {scene, first.RefScene->ViewpointIndex};
        // The opening hold is paced by the second frame, the one flown to next.
        const double hold = n > 1 ? SceneHold(*movie[1], s) : 0.0;
        // A single-frame movie has no hold, but it needs this picture to carry its scene, since
        // the closing picture has none.
        if (hold == 0)
            pictures.push_back({first.View, current.Scene, current.ViewpointIndex});
        for (; t < hold - StepSlack; t += dt)
            pictures.push_back({first.View, current.Scene, current.ViewpointIndex});
        // At 4 pictures a second a hold of 0.9 takes pictures at 0, 0.25, 0.5 and 0.75; t ends at
        // 1.0, so the next flight starts 0.1 in.
        t -= hold;
    }

    for (int i = 1; i < n; ++i) {
        const MovieFrame& a = *movie[i - 1];
        const MovieFrame& b = *movie[i];
        State next;
        if (auto scene = b.GetPlayableScene(scenes))
            next = {scene, b.RefScene->ViewpointIndex};
        // Once a state is known only a different viewpoint counts as a switch.
        if (current.Scene && next.Scene) {
            // The state is already in effect, so the flight's pictures carry no scene.
            if (next.Scene == current.Scene && next.ViewpointIndex == current.ViewpointIndex)
                next = {};
            else
                current = next;
        }
        const float frameSpeed = b.SafeFrameSpeed();
        double lap = a.View.GetLapTime(b.View, frameSpeed * distancePerSecond, frameSpeed * anglePerSecond);
        if (!std::isfinite(lap))
            lap = 0;
        // Without a camera change the flight would yield no pictures and the switch would be lost.
        if (next.Scene && Math::Calc::IsNearZero(lap))
            lap = std::max(lap, SceneHold(b, s));
        for (; t < lap - StepSlack; t += dt)
            pictures.push_back(
                {a.View.GetMovieView(b.View, t / lap), next.Scene, next.Scene ? next.ViewpointIndex : 0});
        t -= lap;
    }
    pictures.push_back({movie[n - 1]->View, nullptr, 0});
    return pictures;
}

} // namespace Tarnic::Shading

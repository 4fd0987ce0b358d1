/*
 * Plays a movie on a target view, driven by Tick calls that carry the current time in
 * milliseconds. MovieFrames holds the frames still to play: the camera flies from its front frame
 * to the second, and a reached frame is dropped from the front. MoviePositonTime is the progress
 * within that flight, in the same units as Lap. MovieSleep asks for a pause, which Tick times and
 * Step then ends. MovieNextScene tracks the scene state of the frame flown to, and Apply carries
 * out both the switch and the camera move.
 */
#include "movie/MoviePlayer.h"

#include "host/Host.h"
#include "movie/MovieScene.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarnic::Shading {

namespace {

using ScenePtr = std::shared_ptr<Scene>;

// A scene switch with no camera change still gets this short flight.
constexpr double SwitchLap = 5.0;
// The speed at which a pause lasts NormalHoldMilliseconds.
constexpr int NormalSpeed = 50;
constexpr int NormalHoldMilliseconds = 500;

// A lap that cannot be computed is endless: the camera stays at the frame it left.
double Defined(double lap)
{
    // NaN would fail both "progress < lap" and "progress >= lap"; infinity keeps the comparisons
    // meaningful, and progress / lap becomes 0.
    return std::isnan(lap) ? std::numeric_limits<double>::infinity() : lap;
}

// The nearest frame at or above start whose scene plays.
const MovieFrame* NearestPlayableAbove(const MovieScene& movie, int start, const Scenes* scenes)
{
    for (int i = start; i >= 0; --i)
        if (movie[i]->GetPlayableScene(scenes))
            return movie[i].get();
    return nullptr;
}

// Undoes the progress window and backdrop of the scene preparation however it ends.
class PreparationScope
{
public:
    PreparationScope(IMoviePlayTarget& target, int steps)
        : target(target)
    {
        // The backdrop is saved before the progress window opens and dropped after it closes; the
        // destructor runs in reverse order.
        target.BackupPaintImageForProgress();
        Host::Current().ProgressBar().Start(QStringLiteral("Creating a cache for the scene"), steps, false);
    }
    ~PreparationScope()
    {
        Host::Current().ProgressBar().End();
        target.DeletePaintImageForProgress();
    }
    // A copy would end the progress and delete the backdrop twice.
    PreparationScope(const PreparationScope&) = delete;
    PreparationScope& operator=(const PreparationScope&) = delete;

private:
    IMoviePlayTarget& target;
};

} // namespace

void MoviePlayInfo::Update(const MovieFrame& frame, const Scenes* scenes)
{
    const ScenePtr scene = frame.GetPlayableScene(scenes);
    if (!scene) {
        // Scene and index are kept: a frame without a playable scene continues the state before
        // it, and later frames are compared with that state.
        IsSame = true;
        return;
    }
    const int index = frame.RefScene->ViewpointIndex;
    // Scene is held weakly, so a deleted scene locks to null and cannot match the one just found.
    if (scene == Scene.lock() && index == ViewpointIndex) {
        IsSame = true;
        return;
    }
    IsSame = false;
    // Marks the new state as not yet applied; Apply sets the flag once it has handled the switch.
    IsCGAreaUpdated = false;
    Scene = scene;
    ViewpointIndex = index;
}

MoviePlayer::MoviePlayer(IMoviePlayTarget& target)
    : target(target)
{ }

MovieScene* MoviePlayer::CurrentMovie() const
{
    const MovieScenes* movies = target.MovieScenes();
    return movies ? movies->Item(movieIndex) : nullptr;
}

bool MoviePlayer::Play(int index, int startRow, std::int64_t now)
{
    const MovieScenes* movies = target.MovieScenes();
    const MovieScene* movie = movies ? movies->Item(index) : nullptr;
    if (!movie || movie->Count() == 0)
        return false;
    // Comes after the checks, so a call that fails leaves a running movie untouched.
    Stop();
    movieIndex = index;
    // A start row outside the movie falls back to the first frame.
    const int start = startRow >= 0 && startRow < movie->Count() ? startRow : 0;
    MovieFrames.assign(movie->begin() + start, movie->end());
    FirstMovieFrame = true;

    const Scenes* scenes = target.Scenes();
    MovieNextScene.reset();
    // Scenes are tracked from the start only if the movie's first frame has a playable one. That
    // also means the search upward from start finds a frame, so from is not null.
    if ((*movie)[0]->GetPlayableScene(scenes)) {
        const MovieFrame* from = NearestPlayableAbove(*movie, start, scenes);
        const ScenePtr scene = from->GetPlayableScene(scenes);
        PrepareSceneStates(*movie, start, scene, from->RefScene->ViewpointIndex);
        TrackScenes(scene, from->RefScene->ViewpointIndex);
    }

    target.SetView(MovieFrames[0]->View);
    MoviePositonTime = 0;
    // The first frame is held before its flight begins.
    MovieSleep = true;
    target.RefreshAndRedraw();
    IsInterference = movie->IsInterference();
    lastTime = now;
    playing = true;
    return true;
}

void MoviePlayer::Stop()
{
    playing = false;
    // Clears a pending pause too, or the next play would begin by waiting for it.
    holdUntil.reset();
}

MoviePlayer::TickResult MoviePlayer::Tick(std::int64_t now)
{
    if (!playing)
        return {true, 0};
    if (holdUntil) {
        // Called during the pause, this reports the time that remains.
        if (now < *holdUntil)
            return {false, int(*holdUntil - now)};
        holdUntil.reset();
        // The pause must not count as flying time. Step gets the interval of the tick that asked
        // for the pause, not the length of the pause.
        lastTime = now;
        return Step(heldDt, true);
    }
    const std::int64_t dt = now - lastTime;
    lastTime = now;
    // A clock that stands still or runs backwards moves nothing; lastTime has already taken the
    // new time.
    if (dt <= 0)
        return {};
    const TickResult result = Step(dt, false);
    if (result.HoldMilliseconds > 0) {
        holdUntil = now + result.HoldMilliseconds;
        heldDt = dt;
    }
    return result;
}

MoviePlayer::TickResult MoviePlayer::Step(std::int64_t dt, bool afterHold)
{
    if (MovieFrames.empty()) {
        Stop();
        return {true, 0};
    }
    // First pass of a pause: only its length is returned and MovieSleep stays set. Tick calls
    // again with afterHold once the time is over.
    if (MovieSleep && !afterHold) {
        const int hold = HoldLength();
        if (hold > 0)
            return {false, hold};
        // A pause that rounds down to 0 is treated as already over.
        afterHold = true;
    }
    if (afterHold) {
        MovieSleep = false;
        // The first frame and a freshly switched scene each show still before the flight.
        if (MovieNextScene
            && (FirstMovieFrame || (!MovieNextScene->IsSame && MovieNextScene->IsCGAreaUpdated)))
            return {};
    }

    ShadingView goal = target.View();
    bool switching = false;
    TickResult result;
    // One frame left means the movie is at its end, and its closing pause is over.
    if (MovieFrames.size() == 1) {
        AdvanceMovie();
        if (MovieFrames.empty()) {
            Stop();
            // goal is still the current view, so Apply below does nothing.
            result.Stop = true;
        } else {
            goal = MovieFrames[0]->View;
            MoviePositonTime = 0;
            MovieSleep = true;
        }
    } else if (IsInterference) {
        StepInterference(dt, goal, switching);
    } else {
        StepOrdinary(dt, goal, switching);
    }
    Apply(goal, switching);
    return result;
}

void MoviePlayer::StepInterference(std::int64_t dt, ShadingView& goal, bool& switching)
{
    // Progress is 0 only at the start of a flight, so the row is selected then and not at each
    // tick.
    if (MoviePositonTime == 0)
        SelectFlownTo();
    const double lap = Lap(switching);
    const double progress = MoviePositonTime + Progress(dt);
    // A flight of near zero length counts as finished at once, which also avoids dividing by it.
    if (progress < lap && !Math::Calc::IsNearZero(lap)) {
        MoviePositonTime = float(progress);
        goal = MovieFrames[0]->View.GetMovieView(MovieFrames[1]->View, progress / lap);
        return;
    }
    // Every clash is reached, held and left on its own.
    MovieFrames.erase(MovieFrames.begin());
    FirstMovieFrame = false;
    // Compares the state with the frame flown to next, so that the next Lap call can see a switch.
    if (MovieNextScene && MovieFrames.size() >= 2)
        MovieNextScene->Update(*MovieFrames[1], target.Scenes());
    goal = MovieFrames[0]->View;
    // Surplus progress is dropped here, unlike in StepOrdinary, because a pause follows.
    MoviePositonTime = 0;
    MovieSleep = true;
}

void MoviePlayer::StepOrdinary(std::int64_t dt, ShadingView& goal, bool& switching)
{
    double lap = Lap(switching);
    double progress = MoviePositonTime + Progress(dt);
    // A long tick passes every flight it covers; the surplus carries into the next one.
    while (progress >= lap || Math::Calc::IsNearZero(lap)) {
        MovieFrames.erase(MovieFrames.begin());
        FirstMovieFrame = false;
        SelectFlownTo();
        // The last frame is reached; without this exit Lap would read a second frame that is not
        // there.
        if (MovieFrames.size() < 2) {
            progress = 0;
            break;
        }
        if (MovieNextScene)
            MovieNextScene->Update(*MovieFrames[1], target.Scenes());
        // The finished lap is subtracted before the next is computed: progress 7 over a lap of 3
        // leaves 4 for the next flight. Lap sets switching but does not clear it, so a switch met
        // on the way still reaches Apply, which uses the last state tracked.
        progress -= lap;
        lap = Lap(switching);
    }
    MoviePositonTime = float(progress);
    if (MovieFrames.size() < 2) {
        goal = MovieFrames[0]->View;
        // Asks for the closing pause; the step after it goes to AdvanceMovie.
        MovieSleep = true;
    } else if (!Math::Calc::IsNearZero(lap)) {
        goal = MovieFrames[0]->View.GetMovieView(MovieFrames[1]->View, progress / lap);
    }
    SelectFlownTo();
}

void MoviePlayer::Apply(const ShadingView& goal, bool switching)
{
    // An unchanged view is not redrawn, but a scene switch has to go through even when the camera
    // stands still.
    if (goal == target.View() && !switching)
        return;
    if (switching && MovieNextScene) {
        // A scene deleted since the frame was read is skipped.
        const ScenePtr scene = MovieNextScene->Scene.lock();
        const Scenes* scenes = target.Scenes();
        if (scene && scenes && scenes->IndexOf(scene.get()) >= 0 && MovieNextScene->ViewpointIndex >= 0
            && MovieNextScene->ViewpointIndex < scene->Viewpoints.Count())
            target.ChangeSceneForMovie(scene, MovieNextScene->ViewpointIndex);
        // The new state is held still before the flight goes on. Together with IsSame being false,
        // the updated flag tells Step that this is a fresh switch and keeps the pause from leading
        // straight into the flight.
        MovieSleep = true;
        MovieNextScene->IsCGAreaUpdated = true;
    }
    // The camera is set after the scene change, so goal is the view that remains.
    target.SetView(goal);
    target.RefreshAndRedraw();
}

void MoviePlayer::AdvanceMovie()
{
    // Emptied first, so each early return below leaves no frames, which Step takes as the end of
    // play.
    MovieFrames.clear();
    FirstMovieFrame = false;
    const bool repeat = target.RepeatPlay();
    const bool nextTab = target.NextTabPlay();
    if (!repeat && !nextTab) {
        MovieNextScene.reset();
        return;
    }
    const MovieScenes* movies = target.MovieScenes();
    if (!movies)
        return;
    if (nextTab) {
        int next = movieIndex + 1;
        // With three movies, index 2 leads to 3, which wraps to 0 when repeating and ends play
        // otherwise. Repeat without next tab keeps movieIndex and plays the same movie again.
        if (next >= movies->Count()) {
            if (!repeat)
                return;
            next = 0;
        }
        movieIndex = next;
        target.SelectMovieTab(next);
    }
    const MovieScene* movie = movies->Item(movieIndex);
    if (!movie || movie->Count() == 0) {
        MovieNextScene.reset();
        return;
    }
    MovieFrames = movie->Frames();
    FirstMovieFrame = true;
    const Scenes* scenes = target.Scenes();
    if (const ScenePtr scene = (*movie)[0]->GetPlayableScene(scenes)) {
        const int index = (*movie)[0]->RefScene->ViewpointIndex;
        // The states are prepared before tracking starts, because TrackScenes assumes that the
        // first one is already applied.
        PrepareSceneStates(*movie, 0, scene, index);
        TrackScenes(scene, index);
        target.RefreshAndRedraw();
    }
    IsInterference = movie->IsInterference();
    target.SelectFrameRow(0);
}

void MoviePlayer::TrackScenes(const ScenePtr& scene, int viewpointIndex)
{
    // A single frame has no flight, so there is no next scene to track.
    if (MovieFrames.size() < 2) {
        MovieNextScene.reset();
        return;
    }
    MovieNextScene.emplace();
    MovieNextScene->Scene = scene;
    MovieNextScene->ViewpointIndex = viewpointIndex;
    // The given state is already on screen. Update then compares it with the second frame and
    // clears the flag only if that one differs.
    MovieNextScene->IsCGAreaUpdated = true;
    MovieNextScene->Update(*MovieFrames[1], target.Scenes());
}

void MoviePlayer::PrepareSceneStates(
    const MovieScene& movie, int start, const ScenePtr& scene, int viewpointIndex)
{
    struct State
    {
        ScenePtr Scene;
        int ViewpointIndex = 0;
        bool operator==(const State&) const = default;
    };
    std::vector<State> states;
    // Starts from the state in effect at the start row, which may come from a frame above it.
    State current{scene, viewpointIndex};
    if (current.Scene)
        states.push_back(current);
    const Scenes* scenes = target.Scenes();
    for (int i = start; i < movie.Count(); ++i) {
        // A frame without a playable scene inherits the state before it and adds nothing new.
        if (ScenePtr own = movie[i]->GetPlayableScene(scenes))
            current = {std::move(own), movie[i]->RefScene->ViewpointIndex};
        // Each state is prepared once, however many frames share it, and the list keeps the order
        // of first use.
        if (current.Scene && std::find(states.begin(), states.end(), current) == states.end())
            states.push_back(current);
    }
    if (states.empty())
        return;
    // One progress step per state; states A, B, C are applied as C, B, A.
    PreparationScope scope(target, int(states.size()));
    // Backwards, so that the state left applied is the first one.
    for (auto it = states.rbegin(); it != states.rend(); ++it) {
        Host::Current().ProgressBar().PerformStep();
        target.ChangeSceneForMovie(it->Scene, it->ViewpointIndex);
        target.UpdateShadingEntityByLayer();
    }
}

double MoviePlayer::Lap(bool& switching) const
{
    const auto& settings = Host::Current().ShadingSettings();
    double lap = Defined(
        MovieFrames[0]->View.GetLapTime(MovieFrames[1]->View, settings.MovieLength(), settings.MovieAngle()));
    // A pending switch needs a flight of some length. SwitchLap is 5 units, which at speed 50 and
    // frame speed 1 lasts 0.1 seconds.
    if (MovieNextScene && MovieNextScene->CGAreaShouldUpdate()) {
        switching = true;
        if (Math::Calc::IsNearZero(lap))
            lap = SwitchLap;
    }
    return lap;
}

double MoviePlayer::Progress(std::int64_t dt) const
{
    // Speed 50 over a tick of 40 milliseconds at frame speed 1 gives 2 units. The speed is that of
    // the frame flown to, so at least two frames must remain.
    return target.Speed() * (double(dt) / 1000.0) * MovieFrames[1]->SafeFrameSpeed();
}

int MoviePlayer::HoldLength() const
{
    // The speed is raised to at least 1 so that the division below cannot be by zero.
    double factor = double(std::max(target.Speed(), 1)) / NormalSpeed;
    if (MovieFrames.size() >= 2)
        factor *= MovieFrames[1]->SafeFrameSpeed();
    // Speed 100 with frame speed 2 gives a factor of 4 and a pause of 125 milliseconds.
    return int(NormalHoldMilliseconds / factor);
}

void MoviePlayer::SelectFlownTo()
{
    const MovieScene* movie = CurrentMovie();
    const int rows = movie ? movie->Count() : 0;
    if (rows == 0)
        return;
    // In a movie of 5 rows with 3 frames left, the camera leaves row 2 and row 3 is selected. With
    // one frame left the formula gives 5, and the clamp brings it back to the last row, 4.
    target.SelectFrameRow(std::clamp(rows + 1 - int(MovieFrames.size()), 0, rows - 1));
}

} // namespace Tarnic::Shading

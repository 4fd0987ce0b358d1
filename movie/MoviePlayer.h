#pragma once

#include "movie/MovieFrame.h"
#include "view/ShadingView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Tarnic::Shading {

class MovieScene;
class MovieScenes;
class Scene;
class Scenes;

// Which scene viewpoint the player has switched on, or must switch on for the flight ahead.
class MoviePlayInfo
{
public:
    bool IsSame = false;
    bool IsCGAreaUpdated = false;
    // Weak: a scene deleted while the movie plays is not kept alive by the player.
    std::weak_ptr<Shading::Scene> Scene;
    int ViewpointIndex = 0;

    bool CGAreaShouldUpdate() const { return !IsSame && !IsCGAreaUpdated; }
    // A frame without a playable scene keeps the state; another viewpoint becomes pending.
    void Update(const MovieFrame& frame, const Scenes* scenes);
};

// What playback drives. The view control implements it, forwarding the scene switch to its
// window and the selections to the movie panel.
class IMoviePlayTarget
{
public:
    virtual ~IMoviePlayTarget() = default;

    virtual const Shading::Scenes* Scenes() const = 0;
    virtual Shading::MovieScenes* MovieScenes() const = 0;

    // The movie panel: speed 1..100 (50 normal), its options, and selections made without
    // stopping the player.
    virtual int Speed() const = 0;
    virtual bool RepeatPlay() const = 0;
    virtual bool NextTabPlay() const = 0;
    virtual void SelectMovieTab(int index) = 0;
    virtual void SelectFrameRow(int row) = 0;

    // The view control: camera, a redraw that is never interrupted, the progress backdrop.
    virtual ShadingView View() const = 0;
    virtual void SetView(const ShadingView& view) = 0;
    virtual void RefreshAndRedraw() = 0;
    virtual void BackupPaintImageForProgress() = 0;
    virtual void DeletePaintImageForProgress() = 0;

    // The window: the viewpoint's display state without moving the camera; then the host
    // drawing's rebuild by layer, used while the scene states are prepared.
    virtual void ChangeSceneForMovie(const std::shared_ptr<Shading::Scene>& scene, int viewpointIndex) = 0;
    virtual void UpdateShadingEntityByLayer() = 0;
};

// Flies the view along a movie, one step per tick of the view control's action timer. Time is
// whatever the caller passes in milliseconds, so tests drive it with their own clock.
//
// A hold does not block the thread: Tick returns the hold's length and every tick before it has
// passed does nothing, so the caller pauses its timer (or keeps ticking) while the window
// repaints and Stop stays available. The hold's time is not counted as flight.
//
// The view control's part: Play, and on true TimerStart(MoviePlay); each action tick of a movie
// calls Tick(now); HoldMilliseconds > 0 may pause the timer for that long and then tick again;
// Stop means TimerStop; TimerStop for any reason calls Stop; resuming from pause calls Resume.
// The player itself sets the camera and redraws (never interrupted) when something changed.
class MoviePlayer
{
public:
    struct TickResult
    {
        bool Stop = false; // the movie has ended: stop the action timer
        int HoldMilliseconds = 0; // > 0: nothing moves for this long
    };

    explicit MoviePlayer(IMoviePlayTarget& target);

    // The play button: movie movieIndex from row startRow (-1 when none is selected). False when
    // there is no such movie or it has no frames; otherwise the caller starts its timer.
    bool Play(int movieIndex, int startRow, std::int64_t now);
    TickResult Tick(std::int64_t now);
    // After a pause: the time paused is not counted.
    void Resume(std::int64_t now) { lastTime = now; }
    // The action timer stopped for any reason; a pending hold is dropped.
    void Stop();

    bool IsPlaying() const { return playing; }
    bool IsHolding() const { return holdUntil.has_value(); }
    // The tab played, which next-tab play moves on.
    int MovieIndex() const { return movieIndex; }

    // The frames still ahead: [0] the frame last reached, [1] the one flown to. They are the
    // movie's own frame objects.
    std::vector<std::shared_ptr<MovieFrame>> MovieFrames;
    bool FirstMovieFrame = false;
    float MoviePositonTime = 0; // progress on the current flight, in lap units
    bool MovieSleep = false; // the next tick first holds the picture
    std::optional<MoviePlayInfo> MovieNextScene; // empty when the movie switches no scenes
    bool IsInterference = false;

private:
    TickResult Step(std::int64_t dt, bool afterHold);
    void StepInterference(std::int64_t dt, ShadingView& goal, bool& switching);
    void StepOrdinary(std::int64_t dt, ShadingView& goal, bool& switching);
    void Apply(const ShadingView& goal, bool switching);
    void AdvanceMovie();
    // MovieNextScene for a movie whose state (scene, viewpointIndex) is applied.
    void TrackScenes(const std::shared_ptr<Shading::Scene>& scene, int viewpointIndex);
    void PrepareSceneStates(
        const MovieScene& movie, int start, const std::shared_ptr<Shading::Scene>& scene, int viewpointIndex);

    // The lap of the flight ahead; a pending switch makes a zero lap 5 units and sets switching.
    double Lap(bool& switching) const;
    double Progress(std::int64_t dt) const;
    int HoldLength() const;
    void SelectFlownTo();
    MovieScene* CurrentMovie() const;

    IMoviePlayTarget& target;
    bool playing = false;
    int movieIndex = -1;
    std::int64_t lastTime = 0;
    std::optional<std::int64_t> holdUntil;
    std::int64_t heldDt = 0; // the elapsed time of the tick that started the hold
};

} // namespace Tarnic::Shading

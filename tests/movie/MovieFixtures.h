#pragma once

#include "host/Host.h"
#include "movie/MoviePlayer.h"
#include "movie/MovieScene.h"
#include "scenes/SceneFixtures.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace MovieFixtures {

using namespace Tarnic::Shading;

// A level camera looking along +Y from (x, y, 0).
inline ShadingView At(float x, float y)
{
    ShadingView view;
    view.Position = Tarnic::Math::PointF(x, y, 0);
    return view;
}

inline std::shared_ptr<MovieFrame> Frame(
    float y, float frameSpeed = 0, const Scene* scene = nullptr, int vp = 0)
{
    auto frame = std::make_shared<MovieFrame>(At(0, y), QString());
    frame->FrameSpeed = frameSpeed;
    frame->SetRefScene(scene, vp);
    return frame;
}

// Records what the player asked of the view, the window and the movie panel, one line each.
class RecordingTarget : public IMoviePlayTarget
{
public:
    const Tarnic::Shading::Scenes* Scenes() const override { return scenes; }
    Tarnic::Shading::MovieScenes* MovieScenes() const override { return movies; }
    int Speed() const override { return speed; }
    bool RepeatPlay() const override { return repeat; }
    bool NextTabPlay() const override { return nextTab; }
    void SelectMovieTab(int index) override { Log << QStringLiteral("tab %1").arg(index); }
    void SelectFrameRow(int row) override { rows << row; }
    ShadingView View() const override { return view; }
    void SetView(const ShadingView& value) override
    {
        view = value;
        views << value;
    }
    void RefreshAndRedraw() override { ++redraws; }
    void BackupPaintImageForProgress() override { Log << QStringLiteral("backup"); }
    void DeletePaintImageForProgress() override { Log << QStringLiteral("drop"); }
    void ChangeSceneForMovie(const std::shared_ptr<Scene>& scene, int viewpointIndex) override
    {
        Log << QStringLiteral("switch %1.%2")
                   .arg(scene ? scene->Name : QStringLiteral("null"))
                   .arg(viewpointIndex);
    }
    void UpdateShadingEntityByLayer() override { Log << QStringLiteral("layers"); }

    Tarnic::Shading::Scenes* scenes = nullptr;
    Tarnic::Shading::MovieScenes* movies = nullptr;
    int speed = 50;
    bool repeat = false;
    bool nextTab = false;

    ShadingView view;
    QList<ShadingView> views;
    QList<int> rows;
    int redraws = 0;
    QStringList Log;
};

// A player over scenes in one tab "Tab" and a movie list, with a clock the test moves. Movie
// speeds: 100 mm and 30 degrees per lap unit, so 1000 mm take 10 units, 200 ms at speed 50.
struct PlayerRig
{
    PlayerRig()
    {
        host.ShadingSettings.SetMovieLength(100.0f);
        host.ShadingSettings.SetMovieAngle(30.0f);
        target.scenes = scenes.get();
        target.movies = &movies;
    }

    std::shared_ptr<Scene> AddScene(const QString& name, int viewpoints = 1)
    {
        auto scene = SceneFixtures::MakeScene(name);
        for (int i = 1; i < viewpoints; ++i)
            scene->Viewpoints.Add(SceneViewpoint());
        scenes->AddByTab(scene);
        return scene;
    }

    MovieScene& AddMovie(const QString& name, std::initializer_list<std::shared_ptr<MovieFrame>> frames)
    {
        auto movie = std::make_unique<MovieScene>();
        movie->Name = name;
        for (const auto& frame : frames)
            movie->Add(frame);
        movies.Add(std::move(movie));
        return *movies.Item(movies.Count() - 1);
    }

    // One timer tick at the clock's time; a hold is served as the view control does, by
    // pausing the timer for its length.
    MoviePlayer::TickResult TickAfter(std::int64_t ms)
    {
        now += ms;
        const auto result = player.Tick(now);
        if (result.HoldMilliseconds > 0) {
            holds << result.HoldMilliseconds;
            now += result.HoldMilliseconds;
            return player.Tick(now);
        }
        return result;
    }

    // Ticks every 10 ms until the movie stops or the time is up; true when it stopped.
    bool RunFor(std::int64_t ms)
    {
        const std::int64_t end = now + ms;
        while (now < end)
            if (TickAfter(10).Stop)
                return true;
        return false;
    }

    Tarnic::Shading::ScopedTestHost host;
    std::unique_ptr<Tarnic::Shading::Scenes> scenes = SceneFixtures::MakeScenes({"Tab"});
    Tarnic::Shading::MovieScenes movies;
    RecordingTarget target;
    MoviePlayer player{target};
    std::int64_t now = 0;
    QList<int> holds;
};

} // namespace MovieFixtures

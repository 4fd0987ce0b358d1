/*
 * Plays movies on a clock the tests set themselves and reads back what the recording target saw:
 * views, rows, redraws and a log of scene and tab switches. Play shows the first frame and
 * prepares the scenes; each Tick then either moves the camera or reports how many milliseconds of
 * a hold remain. At speed 50 a hold lasts 500 ms and 1000 mm take 200 ms, which is 10 lap units,
 * so a 10 ms tick moves the camera 50 mm. Most expected numbers below follow from that.
 */
#include "MovieFixtures.h"

#include <gtest/gtest.h>

using namespace Tarnic::Shading;
using namespace MovieFixtures;

namespace {

float Y(const RecordingTarget& target)
{
    return target.view.Position.Y;
}

// Play logs its own scene preparation, so a test notes the log's size after Play and looks only at
// what came later.
QStringList Since(const QStringList& log, qsizetype from)
{
    return log.mid(from);
}

TEST(MoviePlayer, NothingToPlayIsRefused)
{
    PlayerRig rig;
    // The second argument is the start row, where -1 means the first, and the third is the clock
    // in milliseconds.
    EXPECT_FALSE(rig.player.Play(0, -1, 0));
    rig.AddMovie("Empty", {});
    EXPECT_FALSE(rig.player.Play(0, -1, 0));
    EXPECT_FALSE(rig.player.IsPlaying());
    EXPECT_TRUE(rig.target.views.isEmpty());
}

TEST(MoviePlayer, FrameSpeedsAndMovieSpeedScaleLapsAndHolds)
{
    // Hold and flight both scale by 50 / speed / frame speed. Speed 25 with frame speed 2 gives
    // 500 * 2 / 2 = 500 ms and 200 ms. Frame speed 25 counts as 10, hence 50 and 20 ms.
    const struct
    {
        int speed;
        float frameSpeed;
        int hold; // ms, at the first frame
        int flight; // ms to the second frame
    } cases[] = {
        {50, 0, 500, 200}, // unset is 100%
        {50, 2, 250, 100},
        {50, 0.5f, 1000, 400},
        {50, 25, 50, 20}, // played as 1000%
        {100, 0, 250, 100},
        {25, 2, 500, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", frame speed " << c.frameSpeed);
        PlayerRig rig;
        rig.target.speed = c.speed;
        rig.AddMovie("M", {Frame(0), Frame(1000, c.frameSpeed)});
        ASSERT_TRUE(rig.player.Play(0, -1, 0));
        EXPECT_EQ(rig.target.view, At(0, 0));
        // The time limit ends the loop if the camera never arrives, so the test fails instead of
        // hanging.
        while (rig.target.view != At(0, 1000) && rig.now < 5000)
            rig.TickAfter(10);
        ASSERT_FALSE(rig.holds.isEmpty());
        EXPECT_EQ(rig.holds[0], c.hold);
        // The clock also ran through the first hold, so that is taken off to leave the flight
        // alone.
        EXPECT_EQ(rig.now - c.hold, c.flight);
        // The last frame is held (at the movie speed alone), then the movie ends.
        EXPECT_TRUE(rig.RunFor(5000));
        ASSERT_EQ(rig.holds.size(), 2);
        // At speed 25 with frame speed 2 the first hold is 500 ms, but this one is 1000 ms.
        EXPECT_EQ(rig.holds[1], 500 * 50 / c.speed);
        EXPECT_FALSE(rig.player.IsPlaying());
    }
}

TEST(MoviePlayer, HoldsPauseWithoutMovingAndAreNotCounted)
{
    PlayerRig rig;
    rig.AddMovie("M", {Frame(0), Frame(1000)});
    ASSERT_TRUE(rig.player.Play(0, -1, 0));
    // Counted after Play, because Play itself already shows the first frame.
    const int redraws = rig.target.redraws;
    const auto views = rig.target.views.size();

    // The hold begins at this tick, at 10 ms, and so ends at 510; the ticks at 20 and 509 report
    // 490 and 1 ms left.
    EXPECT_EQ(rig.player.Tick(10).HoldMilliseconds, 500);
    EXPECT_TRUE(rig.player.IsHolding());
    // Ticks that arrive during the hold (a timer left running) do nothing.
    EXPECT_EQ(rig.player.Tick(20).HoldMilliseconds, 490);
    EXPECT_EQ(rig.player.Tick(509).HoldMilliseconds, 1);
    EXPECT_EQ(rig.target.redraws, redraws);
    EXPECT_EQ(rig.target.views.size(), views);

    // Only the 10 ms before the hold count: 0.5 of 10 lap units.
    EXPECT_EQ(rig.player.Tick(510).HoldMilliseconds, 0);
    EXPECT_FALSE(rig.player.IsHolding());
    EXPECT_FLOAT_EQ(Y(rig.target), 50);
    rig.player.Tick(520);
    EXPECT_FLOAT_EQ(Y(rig.target), 100);

    // A pause of the timer is not counted either.
    rig.player.Resume(9000);
    rig.player.Tick(9010);
    EXPECT_FLOAT_EQ(Y(rig.target), 150);
}

TEST(MoviePlayer, StopDuringAHoldEndsItAndPlayStartsAfresh)
{
    PlayerRig rig;
    rig.AddMovie("M", {Frame(0), Frame(1000)});
    ASSERT_TRUE(rig.player.Play(0, -1, 0));
    ASSERT_EQ(rig.player.Tick(10).HoldMilliseconds, 500);
    const auto views = rig.target.views.size();

    rig.player.Stop();
    EXPECT_FALSE(rig.player.IsPlaying());
    EXPECT_FALSE(rig.player.IsHolding());
    // 600 is past the hold's old end at 510, so a hold that survived Stop would move the camera
    // here. Instead the tick asks the caller to stop.
    EXPECT_TRUE(rig.player.Tick(600).Stop);
    EXPECT_EQ(rig.target.views.size(), views);
    EXPECT_EQ(rig.target.view, At(0, 0));

    // The new start has its own clock origin and its own first hold, from 1010 to 1510. The 50 mm
    // come from the 10 ms before it; nothing of the first run is added.
    ASSERT_TRUE(rig.player.Play(0, -1, 1000));
    EXPECT_EQ(rig.player.Tick(1010).HoldMilliseconds, 500);
    EXPECT_EQ(rig.player.Tick(1510).HoldMilliseconds, 0);
    EXPECT_FLOAT_EQ(Y(rig.target), 50);
}

TEST(MoviePlayer, SceneStatesArePreparedLastToFirstFromTheStartRow)
{
    PlayerRig rig;
    auto s1 = rig.AddScene("S1", 2);
    auto s2 = rig.AddScene("S2");
    rig.AddMovie("M",
        {Frame(0, 0, s1.get(), 0), Frame(1000), Frame(2000, 0, s2.get()), Frame(3000, 0, s1.get(), 1),
            Frame(4000, 0, s2.get())});
    // Each state is prepared once, in the reverse order of its first use from the start row. Rows
    // 0, 2 and 3 first use S1.0, S2.0 and S1.1, and row 4 repeats S2.0, so the order is S1.1,
    // S2.0, S1.0. The state needed at the start is thus applied last and stays on the target.
    const struct
    {
        int startRow;
        QStringList switches; // in the order applied
    } cases[] = {
        {-1, {"switch S1.1", "switch S2.0", "switch S1.0"}},
        {1, {"switch S1.1", "switch S2.0", "switch S1.0"}}, // the scene of row 0 above it
        {2, {"switch S1.1", "switch S2.0"}},
        {4, {"switch S2.0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startRow);
        rig.target.Log.clear();
        // The rig serves all cases, so the log is cleared and earlier progress runs are
        // subtracted. Play is called again here without a Stop in between.
        const auto runs = rig.host.ProgressBar.Runs().size();
        ASSERT_TRUE(rig.player.Play(0, c.startRow, 0));

        QStringList expected{"backup"};
        for (const QString& s : c.switches)
            expected << s << "layers";
        expected << "drop";
        EXPECT_EQ(rig.target.Log, expected);
        ASSERT_EQ(rig.host.ProgressBar.Runs().size(), runs + 1);
        const auto& run = rig.host.ProgressBar.Runs().back();
        EXPECT_EQ(run.Title, "Creating a cache for the scene");
        EXPECT_EQ(run.Steps, c.switches.size());
        EXPECT_EQ(run.Performed, c.switches.size());
        EXPECT_TRUE(run.Ended);
        // Frames above the start row are dropped: starting at row 2 leaves 3 of 5.
        EXPECT_EQ(rig.player.MovieFrames.size(), std::size_t(5 - std::max(c.startRow, 0)));
        EXPECT_EQ(rig.target.view, At(0, 1000 * std::max(c.startRow, 0)));
        EXPECT_EQ(rig.player.MovieNextScene.has_value(), c.startRow != 4); // one frame left
    }
}

TEST(MoviePlayer, MovieWithoutScenesPreparesNothing)
{
    PlayerRig rig;
    rig.AddMovie("M", {Frame(0), Frame(1000)});
    ASSERT_TRUE(rig.player.Play(0, -1, 0));
    // With no state to prepare, even the backup and drop steps and the progress bar are left out.
    EXPECT_TRUE(rig.target.Log.isEmpty());
    EXPECT_TRUE(rig.host.ProgressBar.Runs().empty());
    EXPECT_FALSE(rig.player.MovieNextScene);
}

TEST(MoviePlayer, SceneSwitchWithoutCameraMoveGetsAShortFlightAndAHold)
{
    PlayerRig rig;
    auto s1 = rig.AddScene("S1");
    auto s2 = rig.AddScene("S2");
    rig.AddMovie("M", {Frame(0, 0, s1.get()), Frame(0, 0, s2.get()), Frame(1000)});
    ASSERT_TRUE(rig.player.Play(0, -1, 0));
    ASSERT_TRUE(rig.player.MovieNextScene);
    // True marks a flight that ends in a scene switch. The second frame has the first one's
    // camera, so without the switch there would be no flight at all.
    EXPECT_TRUE(rig.player.MovieNextScene->CGAreaShouldUpdate());
    const auto logged = rig.target.Log.size();

    rig.TickAfter(10); // the first frame's hold ends that tick
    EXPECT_EQ(Since(rig.target.Log, logged), QStringList());
    // A slow tick of 7.5 units covers the 5-unit switch flight and carries 2.5 units on.
    rig.TickAfter(150);
    EXPECT_EQ(Since(rig.target.Log, logged), QStringList({"switch S2.0"}));
    EXPECT_FLOAT_EQ(Y(rig.target), 250);
    // MovieSleep announces a hold that has not begun; the next tick starts it and reports its full
    // 500 ms.
    EXPECT_TRUE(rig.player.MovieSleep);
    EXPECT_EQ(rig.player.Tick(rig.now + 10).HoldMilliseconds, 500);
}

TEST(MoviePlayer, EqualCamerasWithoutSwitchArePassedAtOnce)
{
    PlayerRig rig;
    rig.AddMovie("M", {Frame(0), Frame(0), Frame(1000)});
    ASSERT_TRUE(rig.player.Play(0, -1, 0));
    rig.TickAfter(10);
    // The leg between the equal frames uses up no time, so the whole 10 ms go into the flight to
    // 1000.
    EXPECT_FLOAT_EQ(Y(rig.target), 50);
    EXPECT_EQ(rig.player.MovieFrames.size(), 2u);
    // The row marked is the frame being flown to, not the one just left.
    EXPECT_EQ(rig.target.rows.last(), 2);
}

TEST(MoviePlayer, ReferencesToMissingScenesAreSkipped)
{
    enum class Missing
    {
        Scene,
        Viewpoint
    };
    for (const Missing missing : {Missing::Scene, Missing::Viewpoint}) {
        SCOPED_TRACE(int(missing));
        PlayerRig rig;
        auto s1 = rig.AddScene("S1");
        auto s2 = rig.AddScene("S2");
        auto second = missing == Missing::Scene ? Frame(0, 0, s2.get()) : Frame(0, 0, s1.get(), 5);
        rig.AddMovie("M", {Frame(0, 0, s1.get()), second, Frame(1000)});
        // Removing the scene and dropping the test's own pointer leaves the second frame pointing
        // to a scene that is gone. In the Viewpoint case S1 stays and only index 5 does not exist.
        rig.scenes->Remove(s2.get());
        s2.reset();

        ASSERT_TRUE(rig.player.Play(0, -1, 0));
        EXPECT_EQ(rig.target.Log, QStringList({"backup", "switch S1.0", "layers", "drop"}));
        ASSERT_TRUE(rig.player.MovieNextScene);
        EXPECT_FALSE(rig.player.MovieNextScene->CGAreaShouldUpdate());
        // Treated as a frame without scene: passed at once, no switch, no extra hold.
        rig.TickAfter(10);
        rig.TickAfter(10);
        EXPECT_FLOAT_EQ(Y(rig.target), 50);
        EXPECT_TRUE(rig.RunFor(3000));
        // These four entries are the ones Play logged, so no switch followed.
        EXPECT_EQ(rig.target.Log.size(), 4);
        EXPECT_EQ(rig.holds, QList<int>({500, 500}));
    }
}

TEST(MoviePlayer, SceneRemovedWhilePlayingIsNotSwitchedTo)
{
    // With keptElsewhere the test still owns the scene, so a living pointer is not enough: a scene
    // must still be in the rig's scenes to be switched to.
    for (const bool keptElsewhere : {false, true}) {
        SCOPED_TRACE(keptElsewhere);
        PlayerRig rig;
        auto s1 = rig.AddScene("S1");
        auto s2 = rig.AddScene("S2");
        rig.AddMovie("M", {Frame(0, 0, s1.get()), Frame(1000, 0, s2.get())});
        ASSERT_TRUE(rig.player.Play(0, -1, 0));
        const auto logged = rig.target.Log.size();
        rig.scenes->Remove(s2.get());
        if (!keptElsewhere)
            s2.reset();
        EXPECT_TRUE(rig.RunFor(3000));
        EXPECT_EQ(Since(rig.target.Log, logged), QStringList());
        // The camera still flies to the frame; only the switch is dropped.
        EXPECT_EQ(rig.target.view, At(0, 1000));
    }
}

TEST(MoviePlayer, RepeatAndNextTabPlay)
{
    const struct
    {
        bool repeat, nextTab;
        int secondMovieFrames;
        QString starts; // the movies begun, first three
        bool stops;
        QStringList tabs;
    } cases[] = {
        {false, false, 2, "A", true, {}}, {true, false, 2, "AAA", false, {}},
        {false, true, 2, "AB", true, {"tab 1"}}, {true, true, 2, "ABA", false, {"tab 1", "tab 0"}},
        {false, true, 1, "AB", true, {"tab 1"}}, // a one-frame movie jumps, holds, ends
        {true, true, 0, "A", true, {"tab 1"}}, // an empty movie ends playback
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.repeat << c.nextTab << c.secondMovieFrames);
        PlayerRig rig;
        rig.target.repeat = c.repeat;
        rig.target.nextTab = c.nextTab;
        rig.AddMovie("A", {Frame(0), Frame(1000)});
        MovieScene& b = rig.AddMovie("B", {});
        // B starts at 5000, away from all of A's views, so a view tells which movie it belongs to.
        for (int i = 0; i < c.secondMovieFrames; ++i)
            b.Add(Frame(5000 + 1000 * i));
        ASSERT_TRUE(rig.player.Play(0, -1, 0));
        const bool stopped = rig.RunFor(3000);

        QString starts;
        // Views at 0 and 5000 are first frames only, so each one marks a movie that has just
        // begun.
        for (const ShadingView& view : rig.target.views) {
            if (view == At(0, 0))
                starts += 'A';
            else if (view == At(0, 5000))
                starts += 'B';
        }
        // A repeating playback goes on until the run's time is up, so only the first three starts
        // are compared.
        EXPECT_EQ(starts.left(3), c.starts);
        EXPECT_EQ(stopped, c.stops);
        QStringList tabs = rig.target.Log;
        // Repeated playback logs the same tabs again and again; one of each, in order of first
        // appearance, is enough.
        tabs.removeDuplicates();
        EXPECT_EQ(tabs.mid(0, c.tabs.size()), c.tabs);
    }
}

TEST(MoviePlayer, ClashMovieStopsAtEveryFrameWhereAnOrdinaryMoviePasses)
{
    const struct
    {
        QString name;
        float yAfterSlowTick;
        // An ordinary movie without scenes holds at its first and last frame, a clash movie at all
        // four.
        int holds; // in a run of 10 ms ticks
    } cases[] = {
        {"Walk", 300, 2},
        {MovieScene::InterferenceName, 100, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.name));
        PlayerRig rig;
        rig.AddMovie(c.name, {Frame(0), Frame(100), Frame(200), Frame(300)});
        ASSERT_TRUE(rig.player.Play(0, -1, 0));
        EXPECT_EQ(rig.player.IsInterference, c.name == MovieScene::InterferenceName);
        // The ordinary movie covers its three flights with 3 of the 5 units and ends at 300. The
        // clash movie stops at 100 and gives up the rest of the tick.
        rig.TickAfter(100); // 5 lap units after the first hold, each flight takes 1
        EXPECT_FLOAT_EQ(Y(rig.target), c.yAfterSlowTick);
        EXPECT_TRUE(rig.player.MovieSleep);

        // A fresh rig with small ticks counts the holds, since the slow tick above has already
        // used up part of the first one's movie.
        PlayerRig steady;
        steady.AddMovie(c.name, {Frame(0), Frame(100), Frame(200), Frame(300)});
        ASSERT_TRUE(steady.player.Play(0, -1, 0));
        EXPECT_TRUE(steady.RunFor(5000));
        EXPECT_EQ(steady.holds.size(), c.holds);
        EXPECT_EQ(steady.target.rows.last(), 3);
    }
}

} // namespace

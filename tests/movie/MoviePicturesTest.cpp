/*
 * Turns small movies into picture lists with GetMoviePictures and checks how many pictures come
 * out, where the camera stands and which scene each one carries. PlayerRig supplies the movie, the
 * scenes and the shading settings. SceneRuns shortens a list to text, so a hold and the flight
 * after it can be compared as one string.
 */
#include "MovieFixtures.h"

#include "movie/MoviePictures.h"

#include <gtest/gtest.h>

using namespace Tarnic::Shading;
using namespace MovieFixtures;

namespace {

// Runs of the scene each picture carries: "S1*10 -*11".
QString SceneRuns(const std::vector<MoviePicture>& pictures)
{
    QStringList runs;
    QString last;
    int count = 0;
    for (const MoviePicture& picture : pictures) {
        const QString name = picture.Scene
            ? QStringLiteral("%1.%2").arg(picture.Scene->Name).arg(picture.ViewpointIndex)
            : QStringLiteral("-");
        // A picture that differs from the last one closes the run before it; count is 0 at the
        // first picture, so no empty run is written.
        if (count > 0 && name != last) {
            runs << QStringLiteral("%1*%2").arg(last).arg(count);
            count = 0;
        }
        last = name;
        ++count;
    }
    // The last run has no successor to close it. An empty list skips this and gives an empty
    // string.
    if (count > 0)
        runs << QStringLiteral("%1*%2").arg(last).arg(count);
    return runs.join(' ');
}

// At speed 50 the rig's settings fly 5000 mm a second, so 4750 mm take 0.95 s.
TEST(MoviePictures, TenPerSecondOfA095SecondFlightGiveElevenPictures)
{
    PlayerRig rig;
    MovieScene& movie = rig.AddMovie("M", {Frame(0), Frame(4750)});
    const auto pictures = GetMoviePictures(movie, rig.scenes.get(), 10, 50, rig.host.ShadingSettings);
    ASSERT_EQ(pictures.size(), 11u);
    // 5000 mm a second at 10 pictures a second is 500 mm a step. Picture 9 stands at 4500; the
    // next step would pass 4750, so the eleventh is the end frame itself.
    for (int k = 0; k < 10; ++k)
        EXPECT_NEAR(pictures[std::size_t(k)].View.Position.Y, 500 * k, 0.01) << k;
    EXPECT_EQ(pictures.back().View, At(0, 4750));
    EXPECT_EQ(SceneRuns(pictures), "-*11");
}

TEST(MoviePictures, ScenesHoldsAndSpeeds)
{
    const struct
    {
        const char* name;
        int firstScene; // 0 none, 1 S1, 2 S2
        int secondScene;
        float secondY;
        // Belongs to the second frame, yet it also shortens the first frame's hold; 0 plays like
        // 100%.
        float frameSpeed;
        float speed;
        double rate;
        QString runs;
    } cases[] = {
        {"first scene held a second", 1, 1, 4750, 0, 50, 10, "S1.0*10 -*11"},
        {"switch without camera move", 1, 2, 0, 0, 50, 10, "S1.0*10 S2.0*10 -*1"},
        {"switch with camera move", 1, 2, 4750, 0, 50, 10, "S1.0*10 S2.0*10 -*1"},
        {"frame speed doubles", 0, 0, 4750, 2, 50, 10, "-*6"},
        {"frame speed halves the hold", 1, 0, 4750, 2, 50, 10, "S1.0*5 -*6"},
        {"movie speed doubles", 1, 0, 4750, 0, 100, 10, "S1.0*5 -*6"},
        {"higher rate", 0, 0, 4750, 0, 50, 40, "-*39"},
        {"without a first scene later scenes still show", 0, 2, 4750, 0, 50, 10, "S2.0*10 -*1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRig rig;
        const std::shared_ptr<Scene> scenes[] = {nullptr, rig.AddScene("S1"), rig.AddScene("S2")};
        MovieScene& movie = rig.AddMovie("M",
            {Frame(0, 0, scenes[c.firstScene].get()),
                Frame(c.secondY, c.frameSpeed, scenes[c.secondScene].get())});
        // At frame speed 2 the flight takes 0.475 s: pictures 0 to 4 plus the end frame make 6.
        const auto pictures
            = GetMoviePictures(movie, rig.scenes.get(), c.rate, c.speed, rig.host.ShadingSettings);
        EXPECT_EQ(SceneRuns(pictures), c.runs);
    }
}

TEST(MoviePictures, SingleFramesUnplayableRatesAndZeroSpeedsStayBounded)
{
    PlayerRig rig;
    auto s1 = rig.AddScene("S1");
    MovieScene& single = rig.AddMovie("One", {Frame(0, 0, s1.get())});
    EXPECT_EQ(SceneRuns(GetMoviePictures(single, rig.scenes.get(), 10, 50, rig.host.ShadingSettings)),
        "S1.0*1 -*1");

    // The two equal frames at the start add a leg of no length.
    MovieScene& flight = rig.AddMovie("Two", {Frame(0), Frame(0), Frame(4750)});
    for (double rate : {0.0, -10.0})
        EXPECT_TRUE(GetMoviePictures(flight, rig.scenes.get(), rate, 50, rig.host.ShadingSettings).empty());
    EXPECT_TRUE(GetMoviePictures(MovieScene(), rig.scenes.get(), 10, 50, rig.host.ShadingSettings).empty());

    // A movie speed of 0 makes the flight endless: it is cut to its end frame.
    rig.host.ShadingSettings.SetMovieLength(0);
    const auto pictures = GetMoviePictures(flight, rig.scenes.get(), 10, 50, rig.host.ShadingSettings);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].View, At(0, 4750));
}

} // namespace

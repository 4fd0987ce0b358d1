/*
 * Checks the movie data model without running the player: frames and their optional scene
 * references, the ordered frames of one movie, the list of movies, and MoviePlayInfo, which
 * follows the viewpoint from frame to frame. Most rules are written as tables of cases run in a
 * loop, with the failing input streamed into the message where it helps. Named builds a movie from
 * frame names and Names reads them back, so an expected order is a plain list of strings. The copy
 * tests change the source after cloning, which would show up in the clone if the two shared data.
 */
#include "MovieFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tarnic::Shading;
using namespace MovieFixtures;

namespace {

QStringList Names(const MovieScene& movie)
{
    QStringList names;
    for (const auto& frame : movie)
        names << frame->Name;
    return names;
}

MovieScene Named(std::initializer_list<const char*> names)
{
    MovieScene movie;
    for (const char* name : names)
        movie.Add(std::make_shared<MovieFrame>(ShadingView(), QString::fromUtf8(name)));
    return movie;
}

// Zero and negative speeds play as 1, the normal speed, instead of being clamped to the lower
// bound. Positive ones are held within 0.01 to 10, so 0.005 plays as 0.01 and 25 as 10.
TEST(MovieFrame, SafeFrameSpeedClampsToOnePercentAndTenfold)
{
    const struct
    {
        float set;
        float played;
    } cases[] = {
        {0, 1}, {-3, 1}, {0.005f, 0.01f}, {0.01f, 0.01f}, {0.45f, 0.45f}, {9.5f, 9.5f}, {10, 10}, {25, 10}};
    for (const auto& c : cases) {
        MovieFrame frame;
        frame.FrameSpeed = c.set;
        EXPECT_FLOAT_EQ(frame.SafeFrameSpeed(), c.played) << c.set;
    }
}

// Two missing references are equal, a missing and a present one are not. Tab and GUID are compared
// with case here, unlike the lookup in GetScene, which accepts a GUID in another case.
TEST(MovieFrame, SceneReferencesCompareExactly)
{
    const MovieFrame::Scene a{"Tab", "0a1b", 1};
    const struct
    {
        std::optional<MovieFrame::Scene> left, right;
        bool equal;
    } cases[] = {
        {std::nullopt, std::nullopt, true},
        {a, std::nullopt, false},
        {std::nullopt, a, false},
        {a, MovieFrame::Scene{"Tab", "0a1b", 1}, true},
        {a, MovieFrame::Scene{"tab", "0a1b", 1}, false},
        {a, MovieFrame::Scene{"Tab", "0A1B", 1}, false},
        {a, MovieFrame::Scene{"Tab", "0a1b", 2}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MovieFrame::Scene::Equals(c.left, c.right), c.equal);
}

TEST(MovieFrame, ConstructorsAndDeepCopy)
{
    const MovieFrame plain;
    EXPECT_EQ(plain.InterferenceID, 0u);
    EXPECT_EQ(plain.InterferenceNo, 0);
    EXPECT_FALSE(plain.RefScene);

    MovieFrame source(At(1, 2), "Frame1");
    source.InterferenceID = 7;
    source.InterferenceNo = -3;
    source.FrameSpeed = 2;
    source.SetRefScene("Tab", "guid", 4);
    const auto clone = source.Clone();
    // Changed only after cloning: the clone must still hold viewpoint 4, which proves that the
    // reference was copied and not shared.
    source.RefScene->ViewpointIndex = 0;
    EXPECT_EQ(clone->Name, "Frame1");
    EXPECT_EQ(clone->View, At(1, 2));
    EXPECT_EQ(clone->InterferenceID, 7u);
    EXPECT_EQ(clone->InterferenceNo, -3);
    EXPECT_FLOAT_EQ(clone->FrameSpeed, 2);
    ASSERT_TRUE(clone->RefScene);
    EXPECT_EQ(clone->RefScene->ViewpointIndex, 4);
}

TEST(MovieFrame, SetRefSceneIgnoresANullSceneAndGetSceneResolvesByIdentity)
{
    auto scenes = SceneFixtures::MakeScenes({"Tab"});
    auto scene = SceneFixtures::MakeScene("S", "Tab");
    scenes->AddByTab(scene);

    MovieFrame frame;
    frame.SetRefScene(nullptr, 3);
    EXPECT_FALSE(frame.RefScene);
    EXPECT_EQ(frame.GetScene(scenes.get()), nullptr);

    frame.SetRefScene(scene.get(), 0);
    ASSERT_TRUE(frame.RefScene);
    EXPECT_EQ(frame.RefScene->Guid, scene->Guid());
    EXPECT_EQ(frame.GetScene(nullptr), nullptr);

    frame.RefScene->Guid = scene->Guid().toUpper(); // GUIDs ignore case
    EXPECT_EQ(frame.GetScene(scenes.get()), scene);
    EXPECT_EQ(frame.GetPlayableScene(scenes.get()), scene);

    // GetScene looks only at tab and GUID, so it still finds the scene. GetPlayableScene also
    // needs the viewpoint to exist, and index 1 is past the end.
    frame.RefScene->ViewpointIndex = 1; // the scene has one viewpoint only
    EXPECT_EQ(frame.GetScene(scenes.get()), scene);
    EXPECT_EQ(frame.GetPlayableScene(scenes.get()), nullptr);

    // The GUID is right but the tab is not, and both have to match.
    frame.SetRefScene("Other", scene->Guid(), 0);
    EXPECT_EQ(frame.GetScene(scenes.get()), nullptr);
}

// Elevation is counted from straight down, with 90 level. The eye lies at y = 5000 - 2000 *
// sin(angle) and z = 3000 + 2000 * cos(angle), so 150 degrees gives y = 4000 and z of about 1268,
// below the point.
TEST(MovieFrame, ClashCameraLooksAtThePointFromMinusY)
{
    ScopedTestHost host;
    host.ShadingSettings.SetInterferenceLength(2000);
    const Tarnic::Math::Point point(1000, 5000, 3000);
    const double s45 = 2000 * std::sqrt(0.5);
    const struct
    {
        double angle;
        float y, z; // expected eye
    } cases[] = {
        {45, float(5000 - s45), float(3000 + s45)}, // looking down: above the point
        {90, 3000, 3000},
        {150, float(5000 - 1000), float(3000 - 2000 * std::sqrt(0.75))}, // looking up: below
    };
    for (const auto& c : cases) {
        host.ShadingSettings.SetInterferenceAngle(c.angle);
        const ShadingView view = MovieFrame::GetInterferenceView(point);
        EXPECT_EQ(view.Direction, 0);
        EXPECT_FLOAT_EQ(view.Elevation, float(c.angle));
        // The length of 2000 only places the eye; the view's own Distance keeps its default.
        EXPECT_EQ(view.Distance, ShadingView().Distance);
        EXPECT_FLOAT_EQ(view.Position.X, 1000);
        EXPECT_NEAR(view.Position.Y, c.y, 0.01) << c.angle;
        EXPECT_NEAR(view.Position.Z, c.z, 0.01) << c.angle;
        // The line of sight passes through the point.
        const Tarnic::Math::PointF toPoint = (Tarnic::Math::PointF(point) - view.Position).Normalize();
        const Tarnic::Math::PointF sight = view.ViewVector();
        // A dot product of 1 means the camera faces the point; one turned away from it would give
        // a negative value.
        EXPECT_NEAR(toPoint.Dot(sight), 1.0, 1e-5) << c.angle;
    }
}

// The first candidate is the frame count plus one, and if that name is taken the number goes up
// once, without a second check. With Frame3 and Frame4 present, Frame3 is taken and Frame4 is
// returned although it exists, so names need not be unique.
TEST(MovieScene, NextFrameNameTakesOneStepOnly)
{
    EXPECT_EQ(Named({}).GetNextName(), "Frame1");
    EXPECT_EQ(Named({"a", "b"}).GetNextName(), "Frame3");
    EXPECT_EQ(Named({"Frame1", "Frame3"}).GetNextName(), "Frame4");
    EXPECT_EQ(Named({"Frame3", "Frame4"}).GetNextName(), "Frame4");
}

// The target is a row number from before the move, and the frame lands in front of that row.
// Moving 0 to 3 puts A before D, giving B, C, A, D; a target of 4, the count, means the end. A
// source row out of range changes nothing.
TEST(MovieScene, IndexMoveDropsBeforeTheTargetRow)
{
    const struct
    {
        int from, to;
        QStringList expected;
    } cases[] = {
        {0, 3, {"B", "C", "A", "D"}},
        {0, 4, {"B", "C", "D", "A"}},
        {3, 0, {"D", "A", "B", "C"}},
        {2, 1, {"A", "C", "B", "D"}},
        {1, 1, {"A", "B", "C", "D"}},
        {1, 2, {"A", "B", "C", "D"}}, // before the row right after it: stays
        {7, 0, {"A", "B", "C", "D"}},
    };
    for (const auto& c : cases) {
        // IndexMove works in place, so each case needs a fresh list.
        MovieScene movie = Named({"A", "B", "C", "D"});
        movie.IndexMove(c.from, c.to);
        EXPECT_EQ(Names(movie), c.expected) << c.from << " to " << c.to;
    }
}

TEST(MovieScene, NameIndexerReplacesFirstOrAppendsAndRemovesFirstOnly)
{
    MovieScene movie = Named({"A", "B", "A"});
    EXPECT_EQ(movie.Item("A"), movie[0]);
    EXPECT_EQ(movie.Item("Z"), nullptr);
    movie.SetItem("A", std::make_shared<MovieFrame>(ShadingView(), "X"));
    movie.SetItem("C", std::make_shared<MovieFrame>(ShadingView(), "C"));
    EXPECT_EQ(Names(movie), QStringList({"X", "B", "A", "C"}));
    // The list is X, B, A, C here, as the first A was replaced by X. Removing A and then row 0
    // leaves B, C; row 9 does not exist and is ignored, and inserting at 99 appends.
    movie.RemoveAt(QStringLiteral("A"));
    movie.RemoveAt(0);
    movie.RemoveAt(9);
    movie.Insert(99, std::make_shared<MovieFrame>(ShadingView(), "E"));
    EXPECT_EQ(Names(movie), QStringList({"B", "C", "E"}));
}

// Both searches begin with the frame itself, so frame 1 finds itself either way, while frame 2
// finds 1 upward and 3 downward. An index outside the list finds nothing.
TEST(MovieScene, SceneInheritanceSearchesUpAndDown)
{
    MovieScene movie = Named({"0", "1", "2", "3", "4"});
    movie[1]->SetRefScene("Tab", "one", 0);
    movie[3]->SetRefScene("Tab", "three", 2);
    const struct
    {
        int i;
        const char* up;
        const char* down;
    } cases[] = {{0, nullptr, "1"}, {1, "1", "1"}, {2, "1", "3"}, {4, "3", nullptr}, {-1, nullptr, nullptr},
        {5, nullptr, nullptr}};
    for (const auto& c : cases) {
        const MovieFrame* up = movie.UpwardSearchScene(c.i);
        const MovieFrame* down = movie.DownwardSearchScene(c.i);
        // A null expected name becomes a null QString, which equals the QString() used when no
        // frame is found.
        EXPECT_EQ(up ? up->Name : QString(), QString::fromUtf8(c.up)) << c.i;
        EXPECT_EQ(down ? down->Name : QString(), QString::fromUtf8(c.down)) << c.i;
        const MovieFrame::Scene* ref = movie.GetUpwardRefScene(c.i);
        EXPECT_EQ(ref ? ref->Guid : QString(), up ? up->RefScene->Guid : QString()) << c.i;
    }
}

TEST(MovieScene, CopyClonesEveryFrame)
{
    MovieScene source = Named({"A", "B"});
    source.Name = "Walk";
    source[1]->SetRefScene("Tab", "g", 1);
    const auto copy = source.Clone();
    source[1]->RefScene.reset();
    source[0]->Name = "changed";
    EXPECT_EQ(copy->Name, "Walk");
    EXPECT_EQ(Names(*copy), QStringList({"A", "B"}));
    EXPECT_FALSE((*copy)[0]->RefScene);
    ASSERT_TRUE((*copy)[1]->RefScene);
    // Different pointers: the frames themselves are cloned, not just the list that holds them.
    EXPECT_NE((*copy)[1], source[1]);
}

// Numbers are tried from 1 upward, so the gap at 3 is filled even though four tabs exist. This
// differs from frame names, which start from the count.
TEST(MovieScenes, NextTabNameTakesTheFirstFreeNumber)
{
    MovieScenes movies;
    EXPECT_EQ(movies.GetNextName(), "Tab(1)");
    for (const char* name : {"Tab(1)", "Tab(2)", "Tab(4)", "Tab(5)"}) {
        auto movie = std::make_unique<MovieScene>();
        movie->Name = QString::fromUtf8(name);
        movies.Add(std::move(movie));
    }
    EXPECT_EQ(movies.GetNextName(), "Tab(3)");
    EXPECT_EQ(movies.Item("Tab(4)"), movies.Item(2));
    movies.RemoveAt(QStringLiteral("Tab(4)"));
    EXPECT_EQ(movies.Count(), 3);
    EXPECT_EQ(movies.Item(3), nullptr);
}

TEST(MovieScenes, NextTabNameStopsAtOneThousand)
{
    MovieScenes movies;
    for (int k = 1; k <= 1000; ++k) {
        auto movie = std::make_unique<MovieScene>();
        movie->Name = QStringLiteral("Tab(%1)").arg(k);
        movies.Add(std::move(movie));
        if (k == 999) {
            EXPECT_EQ(movies.GetNextName(), "Tab(1000)");
        }
    }
    // All thousand names are in use now, and the last one is returned again, so a caller can get a
    // name that already exists.
    EXPECT_EQ(movies.GetNextName(), "Tab(1000)");
}

TEST(MoviePlayInfo, UpdateTracksTheViewpointOfEachFrame)
{
    auto scenes = SceneFixtures::MakeScenes({"Tab"});
    auto a = SceneFixtures::MakeScene("A");
    auto b = SceneFixtures::MakeScene("B");
    // Gives B a second viewpoint, so that index 1 used below exists.
    b->Viewpoints.Add(SceneViewpoint());
    scenes->AddByTab(a);
    scenes->AddByTab(b);

    MoviePlayInfo info;
    info.Scene = a;
    // Starts with the area marked as done, so CGAreaShouldUpdate stays false until a frame brings
    // another viewpoint.
    info.IsCGAreaUpdated = true;

    MovieFrame none;
    info.Update(none, scenes.get());
    EXPECT_TRUE(info.IsSame);
    EXPECT_FALSE(info.CGAreaShouldUpdate());

    MovieFrame same;
    same.SetRefScene(a.get(), 0);
    // Reset by hand so that the true checked below must come from Update and not from the call
    // before.
    info.IsSame = false;
    info.Update(same, scenes.get());
    EXPECT_TRUE(info.IsSame);

    MovieFrame gone; // a viewpoint that does not exist counts as no reference
    gone.SetRefScene(a.get(), 3);
    info.IsSame = false;
    info.Update(gone, scenes.get());
    EXPECT_TRUE(info.IsSame);
    // The unusable reference leaves the current scene in place instead of clearing it.
    EXPECT_EQ(info.Scene.lock(), a);

    MovieFrame other;
    other.SetRefScene(b.get(), 1);
    // B's viewpoint 1 differs from the current one, so the info switches to it and the area needs
    // updating again.
    info.Update(other, scenes.get());
    EXPECT_FALSE(info.IsSame);
    EXPECT_TRUE(info.CGAreaShouldUpdate());
    EXPECT_EQ(info.Scene.lock(), b);
    EXPECT_EQ(info.ViewpointIndex, 1);
}

} // namespace

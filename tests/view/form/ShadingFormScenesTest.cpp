/*
 * Switches the shading window between scene viewpoints and checks what reaches the host, the
 * drawing, the document and the camera. A two-viewpoint scene supplies different values for each
 * viewpoint, so a check can tell which one was applied. State is spread over four places:
 * opacities in the form's host, the transparency mode in the host settings, section planes and
 * viewport ID in the document, and the camera in the panel. The tests separate ordinary switches
 * from movie switches, which apply a viewpoint's state but leave the camera to the movie. The last
 * one plays a whole movie on a clock that the test advances itself.
 */
#include "view/ShadingForm.h"

#include "host/Commands.h"
#include "host/Host.h"
#include "movie/MovieFrame.h"
#include "movie/MoviePlayer.h"
#include "movie/MovieScene.h"
#include "movie/panel/ShadingMoviePanel.h"
#include "render/core/NullDevice.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "view/ShadingDocument.h"
#include "view/ShadingPanel.h"
#include "view/form/ShadingFormHost.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Shading;
using AlphaModes = SceneViewpoint::AlphaModes;
using Tarnic::Drawing::Opacities;
using Tarnic::Math::PointF;

// Keeps the opacities the window hands to the drawing.
class OpacityHost : public ShadingFormHost
{
public:
    std::optional<Opacities> LayerOpacities() const override { return drawing; }
    // Empty opacities leave the stored ones as they are, yet the call is still counted.
    void SetLayerOpacities(const std::optional<Opacities>& opacities,
        const std::optional<Tarnic::Drawing::ExternalOpacities>&) override
    {
        if (opacities)
            drawing = *opacities;
        ++calls;
    }
    Opacities drawing;
    // Lets a test prove that a refused switch did not reach the drawing at all, even with equal
    // values.
    int calls = 0;
};

// Elevation, direction and distance are fixed, so views made here differ in position only.
ShadingView At(float x, float y, float z)
{
    ShadingView view;
    view.Position = PointF(x, y, z);
    view.Elevation = 30;
    view.Direction = 45;
    view.Distance = 5000;
    return view;
}

// A scene with two viewpoints, each with its own camera, opacity of layer 7, transparency and
// section plane.
std::shared_ptr<Scene> TwoViewpointScene()
{
    auto scene = std::make_shared<Scene>();
    // Contains the character that separates command arguments, which puts the quoting of commands
    // to the test.
    scene->SetTabName(QStringLiteral("Tab|1"));
    scene->ViewportID = 42;
    SceneViewpoint second;
    // A new scene already has one viewpoint; this adds the second, and the loop then fills both by
    // index.
    scene->Viewpoints.Add(second);
    for (int i = 0; i < 2; ++i) {
        SceneViewpoint& vp = scene->Viewpoints[i];
        // Viewpoint 0 gets X 1000, opacity 20 and a plane at Z 100; viewpoint 1 gets X 2000,
        // opacity 21 and a plane at Z 200. The checks below recognize a viewpoint by these
        // numbers.
        vp.View = At(1000.f * float(i + 1), 0, 0);
        Opacities opacities;
        opacities.Set(7, int16_t(20 + i));
        vp.LayerOpacities = opacities;
        vp.AlphaMode = i == 0 ? AlphaModes::Hide : AlphaModes::Solid;
        vp.AlphaOfCoverMode = AlphaModes::Hide;
        CutPlanes planes;
        planes.Add(PointF(0, 0, 100.f * float(i + 1)), PointF(0, 0, 1));
        vp.CutPlaneSettings = planes.GetCutPlaneSettings();
    }
    return scene;
}

// The host, the form's host and the document are declared before the form that points to them, so
// they are destroyed after it.
class ShadingFormScenesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.Parameters.SetDotsScale(1);
        form = std::make_unique<ShadingForm>(&formHost);
        ASSERT_TRUE(form->Initialize(std::make_unique<Render::NullDevice>(nullptr)));
        form->resize(800, 600);
        form->SetShadingDocument(&document);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    QStringList SceneCommands() const
    {
        // Keeps only the scene commands, as the window can send the host others, for instance when
        // a page is opened.
        return host.MainForm.Commands().filter(QStringLiteral("Cmd.Drawing.ShadingScene"));
    }

    ScopedTestHost host;
    OpacityHost formHost;
    ShadingDocument document;
    std::unique_ptr<ShadingForm> form;
};

TEST_F(ShadingFormScenesTest, ViewpointSwitchIsGuardedAndNamesTheSceneToTheHost)
{
    const auto scene = TwoViewpointScene();
    form->SetMeasureMode(true);
    form->ChangeSceneViewpoint(scene, 2); // == count: nothing, measuring goes on
    form->ChangeSceneViewpoint(nullptr, 0);
    form->ChangeSceneForMovie(scene, -1);
    // Measuring ends with a real switch, so its still being on shows that the index 2, the null
    // scene and the index -1 were turned away early.
    EXPECT_TRUE(form->MeasureMode());
    EXPECT_TRUE(SceneCommands().isEmpty());
    int index = -1;
    // The index is passed by reference and is filled in along with the scene.
    EXPECT_EQ(form->GetCurrentScene(index), nullptr);

    form->ChangeSceneViewpoint(scene, 1);
    EXPECT_FALSE(form->MeasureMode());
    const QString expected = Tarnic::Application::CommandBuilder::Build(
        QStringLiteral("Cmd.Drawing.ShadingScene"), scene->Guid(), scene->TabName(), 1);
    ASSERT_EQ(SceneCommands(), QStringList{expected});
    EXPECT_EQ(form->GetCurrentScene(index), scene);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(host.ShadingSettings.AlphaMode(), AlphaModes::Solid);
    ASSERT_EQ(document.CutPlanes().Count(), 1);
    // Viewpoint 1's plane: 100 times (1 + 1).
    EXPECT_EQ(document.CutPlanes()[0].Point.Z, 200.f);

    // The tab holds the separator: it stays one argument for the host.
    const auto parsed = Tarnic::Application::ParseCommand(SceneCommands()[0]);
    EXPECT_EQ(parsed.Arguments, (QStringList{scene->Guid(), QStringLiteral("Tab|1"), QStringLiteral("1")}));

    form->ChangeSceneForMovie(scene, 0);
    // The expected text ends in the one-digit index 1. Cutting that digit and adding 0 keeps the
    // scene's guid and tab while naming viewpoint 0, and the extra argument marks the movie
    // switch.
    EXPECT_EQ(SceneCommands().last(), expected.left(expected.size() - 1) + QStringLiteral("0|NoUpdateView"));
    EXPECT_EQ(host.ShadingSettings.AlphaMode(), AlphaModes::Hide);
    EXPECT_EQ(document.CutPlanes()[0].Point.Z, 100.f);
    EXPECT_EQ(form->GetCurrentScene(index), scene); // the movie switch leaves the markups
    EXPECT_EQ(index, 1);
}

TEST_F(ShadingFormScenesTest, SceneSwitchShowsTheDefaultViewpointAndTheScenePanelComesAlone)
{
    const auto scene = TwoViewpointScene();
    // Makes the current viewpoint differ from the default one, so the two calls below must give
    // different indices.
    scene->Viewpoints.SetCurrentIndex(1);
    form->ChangeScene(scene, 5); // the list index: the host is told the default viewpoint
    ASSERT_EQ(SceneCommands().size(), 1);
    EXPECT_TRUE(SceneCommands()[0].endsWith(QStringLiteral("|0")));
    int index = -1;
    EXPECT_EQ(form->GetCurrentScene(index), scene);
    EXPECT_EQ(index, 0);
    // Hide belongs to viewpoint 0, so the default viewpoint's state was applied and not just named
    // to the host.
    EXPECT_EQ(host.ShadingSettings.AlphaMode(), AlphaModes::Hide);

    form->ChangeSceneCurrentViewpoint(scene);
    EXPECT_TRUE(SceneCommands().last().endsWith(QStringLiteral("|1")));

    form->SetShowPartsPanel(true);
    // The parts page was switched on just before, so this also shows that the scene page replaces
    // it.
    form->ShadingScenePanelUpdate(scene->Guid(), scene->TabName());
    EXPECT_TRUE(form->ShowScenePanel());
    EXPECT_FALSE(form->ShowPartsPanel());
}

TEST_F(ShadingFormScenesTest, SetCurrentStatusForAMovieKeepsTheCameraButAppliesTheRest)
{
    const ShadingView before = At(5, 6, 7);
    form->ShadingPanel()->SetView(before);
    const auto scene = TwoViewpointScene();

    // The overload without an index takes the default viewpoint, hence opacity 20 below. True
    // means for a movie, so the camera stays at (5, 6, 7).
    form->SetCurrentStatus(scene, true);
    EXPECT_EQ(form->ShadingPanel()->View().Position, before.Position);
    EXPECT_EQ(formHost.drawing.Get(7), 20);
    EXPECT_EQ(host.ShadingSettings.AlphaMode(), AlphaModes::Hide);
    EXPECT_EQ(host.ShadingSettings.AlphaOfCoverMode(), AlphaModes::Hide);
    EXPECT_EQ(document.CutPlanes().Count(), 1);
    EXPECT_EQ(document.ViewportID(), 42u);
    // Both update flags are up after the switch, so the document knows its entities need
    // refreshing for the new state.
    EXPECT_TRUE(document.UpdateShadingEntityBuffer());
    EXPECT_TRUE(document.UpdateShadingEntityByLayer());

    // Not for a movie, with a chosen viewpoint: its camera too, and only its state.
    form->SetCurrentStatus(scene, 1, false);
    EXPECT_EQ(form->ShadingPanel()->View().Position, PointF(2000, 0, 0));
    EXPECT_EQ(formHost.drawing.Get(7), 21);
    EXPECT_EQ(host.ShadingSettings.AlphaMode(), AlphaModes::Solid);
    EXPECT_EQ(document.CutPlanes()[0].Point.Z, 200.f);
    EXPECT_EQ(scene->Viewpoints.Count(), 2); // the scene itself is left alone

    // Index 2 is one past the last viewpoint. Comparing the call count shows that neither this nor
    // a null scene touches the drawing.
    const int calls = formHost.calls;
    form->SetCurrentStatus(scene, 2, false);
    form->SetCurrentStatus(nullptr, false);
    EXPECT_EQ(formHost.calls, calls);
}

TEST_F(ShadingFormScenesTest, CurrentStatusReadsTheViewBackAndRestoresIt)
{
    // Sets each part of the state where it lives, so the saved scene has to collect them from the
    // host, the document, the settings and the panel.
    formHost.drawing.Set(7, 55);
    document.SetViewportID(9);
    document.CutPlanes().Add(PointF(0, 0, 300), PointF(0, 0, 1));
    host.ShadingSettings.SetAlphaMode(AlphaModes::Solid);
    form->ShadingPanel()->SetView(At(1, 2, 3));

    const auto saved = form->GetCurrentStatus();
    EXPECT_EQ(saved->ViewportID, 9u);
    EXPECT_EQ(saved->DefaultView().Position, PointF(1, 2, 3));
    EXPECT_EQ(saved->DefaultAlphaMode(), AlphaModes::Solid);

    // Overwrites the opacity, planes, mode and camera with other values; the old ones can then
    // come back only through the restore.
    formHost.drawing.Set(7, 100);
    document.CutPlanes().Clear();
    host.ShadingSettings.SetAlphaMode(AlphaModes::Hide);
    form->ShadingPanel()->SetView(At(9, 9, 9));
    form->SetCurrentStatus(saved, false);
    EXPECT_EQ(form->ShadingPanel()->View().Position, PointF(1, 2, 3));
    EXPECT_EQ(formHost.drawing.Get(7), 55);
    EXPECT_EQ(host.ShadingSettings.AlphaMode(), AlphaModes::Solid);
    ASSERT_EQ(document.CutPlanes().Count(), 1);
    EXPECT_EQ(document.CutPlanes()[0].Point.Z, 300.f);
}

// The window is the player's scene target: a two-frame movie whose second frame names a scene
// viewpoint after the first flies to its end, switching the viewpoint's state on without moving
// the camera.
TEST_F(ShadingFormScenesTest, TwoFrameMoviePlaysToItsEndThroughTheWindow)
{
    Scenes scenes;
    const auto scene = TwoViewpointScene();
    scene->SetTabName(Scene::DefaultTabName);
    ASSERT_TRUE(scenes.AddByTab(scene));
    MovieScenes movies;
    auto movie = std::make_unique<MovieScene>();
    auto first = std::make_shared<MovieFrame>(At(0, 0, 0), QStringLiteral("Frame1"));
    // The frame is given a raw pointer, so the shared pointer above has to keep the scene alive
    // during playback.
    first->SetRefScene(scene.get(), 0);
    movie->Add(first);
    auto second = std::make_shared<MovieFrame>(At(0, 1000, 0), QStringLiteral("Frame2"));
    second->SetRefScene(scene.get(), 1);
    movie->Add(second);
    movies.Add(std::move(movie));
    document.SetScenes(&scenes);
    document.SetMovieScenes(&movies);
    host.ShadingSettings.SetMovieLength(1000);
    // Once: the movie page repeats and moves on to the next tab unless told otherwise.
    auto* moviePanel = form->MoviePanel()->findChild<ShadingMoviePanel*>();
    ASSERT_NE(moviePanel, nullptr);
    moviePanel->SetRepeatPlay(false);
    moviePanel->SetNextTabPlay(false);

    int64_t now = 0;
    ShadingPanel& panel = *form->ShadingPanel();
    // The panel reads its time from this variable, so playback advances by what the loop adds and
    // not by real time.
    panel.SetClock([&now] { return now; });
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_TRUE(panel.PlayMovie(0, -1));
    // Steps of 10 cover the movie length of 1000 quickly. The limit of 10000 ticks ends the loop
    // if the timer never stops.
    for (int ticks = 0; panel.TimerEnabled() && ticks < 10000; ++ticks) {
        now += 10;
        panel.ChangeViewEvent();
    }
    EXPECT_FALSE(panel.MoviePlayer().IsPlaying());
    // This is the second frame's own camera. Viewpoint 1 has its camera at (2000, 0, 0), so the
    // switch did not move the view.
    EXPECT_EQ(panel.View().Position, PointF(0, 1000, 0));
    const QStringList commands = SceneCommands();
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_TRUE(commands.last().endsWith(QStringLiteral("|1|NoUpdateView")));
    EXPECT_EQ(host.ShadingSettings.AlphaMode(), AlphaModes::Solid);
    EXPECT_EQ(document.CutPlanes()[0].Point.Z, 200.f);
}

} // namespace

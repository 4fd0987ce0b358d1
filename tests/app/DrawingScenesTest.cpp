/*
 * Tests how scenes and movies are written into a saved drawing, read back, and applied by command.
 * The longest test takes a scene and a movie through a file into a document whose layers have
 * other IDs, then recalls the scene and checks opacities and camera. The others confirm that
 * commands naming no existing viewpoint, bytes that are no scene file and numbers too large for a
 * float do no damage. Camera changes are observed through the Host.SetView callback, which stores
 * the view in the fixture.
 */
#include "app/drawing/DrawingScenes.h"
#include "app/drawing/DrawingDocument.h"
#include "app/drawing/DrawingState.h"
#include "host/Host.h"
#include "movie/MovieScene.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "view/ShadingDocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Drawing;
using Tarnic::Math::PointF;
using Tarnic::Shading::ShadingView;

// Duct and Pipe under the given layer IDs.
DrawingModel twoLayers(uint32_t firstID)
{
    DrawingModel model;
    model.Layers = {{firstID, QStringLiteral("Duct"), 0xFF3366CC, 100},
        {firstID + 1, QStringLiteral("Pipe"), 0xFFCC6633, 100}};
    return model;
}

// Only the x position varies, which is enough to tell the cameras of different scenes and frames
// apart.
ShadingView camera(float x)
{
    ShadingView view;
    view.Elevation = 25;
    view.Direction = 135;
    view.Distance = 4000;
    view.Position = PointF(x, 2, 3);
    return view;
}

class DrawingScenesTest : public ::testing::Test
{
protected:
    // The drawing, with its shading document holding these scenes; the camera the host sets.
    void Attach(Document& document, Tarnic::Shading::Scenes& scenes)
    {
        shading.SetScenes(&scenes);
        document.SetShadingDocument(&shading);
        document.Host.SetView = [this](const ShadingView& view) { shown = view; };
    }

    // Declared before the shading document, so the host services are set up earlier and torn down
    // later than the document.
    Tarnic::Shading::ScopedTestHost host;
    Tarnic::Shading::ShadingDocument shading;
    // Stays empty until a command moves the camera, so a test can tell "no camera change" from a
    // change to some default view.
    std::optional<ShadingView> shown;
};

TEST_F(DrawingScenesTest, SceneSavedWithTheDrawingBringsBackCameraAndOpacities)
{
    Document document;
    document.SetContent(twoLayers(1), QString());
    Tarnic::Shading::Scenes scenes;
    auto scene = std::make_shared<Tarnic::Shading::Scene>();
    scene->SetDefaultView(camera(1));
    Opacities opacities;
    // Only Pipe gets a stored opacity. Duct is left out and should keep its 100 when the scene is
    // applied.
    opacities.Set(2, 30); // Pipe
    scene->DefaultViewpoint().LayerOpacities = opacities;
    ASSERT_TRUE(scenes.AddByTab(scene));

    Tarnic::Shading::MovieScenes movies;
    auto movie = std::make_unique<Tarnic::Shading::MovieScene>();
    movie->Name = QStringLiteral("Tab(1)");
    movie->Add(std::make_shared<Tarnic::Shading::MovieFrame>(camera(0), QStringLiteral("Frame1")));
    auto frame = std::make_shared<Tarnic::Shading::MovieFrame>(camera(500), QStringLiteral("Frame2"));
    frame->FrameSpeed = 2;
    // The second frame points at viewpoint 0 of the scene, while the first refers to no scene. The
    // two cases are told apart after reading.
    frame->SetRefScene(scene.get(), 0);
    movie->Add(frame);
    movies.Add(std::move(movie));

    DrawingState state = DrawingState::From(document);
    QString error;
    // The converters translate layer IDs into names for the file, since IDs are valid for this
    // document only.
    ASSERT_TRUE(DrawingScenes::WriteScenes(scenes, document.LayerNameToIdConverters(), state.Scenes, error))
        << error.toStdString();
    state.Movies = DrawingScenes::WriteMovies(movies);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plant.tsdrawing"));
    ASSERT_TRUE(state.Save(path, error)) << error.toStdString();
    const std::optional<DrawingState> back = DrawingState::Open(path, error);
    ASSERT_TRUE(back) << error.toStdString();

    // Reopened over a model that numbers its layers anew: the opacities follow the layer names.
    Document reopened;
    // The content has to be set before the scenes are read, because the new converters come from
    // it. Pipe was layer 2 when saved and is layer 11 now.
    reopened.SetContent(twoLayers(10), QString());
    Tarnic::Shading::Scenes reopenedScenes;
    ASSERT_TRUE(DrawingScenes::ReadScenes(reopenedScenes, back->Scenes, reopened.LayerNameToIdConverters()));
    ASSERT_EQ(reopenedScenes.Count(), 1);
    const auto& again = reopenedScenes[0];
    Attach(reopened, reopenedScenes);

    // With "NoUpdateView" as the last field the opacities are applied but the camera is left
    // alone, so shown must still be empty afterwards.
    reopened.OnCommand(Tarnic::Application::CommandBuilder::Build(
        QStringLiteral("Cmd.Drawing.ShadingScene"), again->Guid(), again->TabName(), 0, "NoUpdateView"));
    EXPECT_EQ(reopened.Content().Layers[1].Opacity, 30);
    EXPECT_EQ(reopened.Content().Layers[0].Opacity, 100);
    EXPECT_FALSE(shown);

    // The same command without the extra field also sends the view to the host. The 0 is the index
    // of the scene's default viewpoint.
    reopened.OnCommand(Tarnic::Application::CommandBuilder::Build(
        QStringLiteral("Cmd.Drawing.ShadingScene"), again->Guid(), again->TabName(), 0));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Position, PointF(1, 2, 3));
    EXPECT_EQ(shown->Elevation, 25.f);
    EXPECT_EQ(shown->Direction, 135.f);
    EXPECT_EQ(shown->Distance, 4000.f);

    Tarnic::Shading::MovieScenes reopenedMovies;
    DrawingScenes::ReadMovies(reopenedMovies, back->Movies);
    ASSERT_EQ(reopenedMovies.Count(), 1);
    const Tarnic::Shading::MovieScene& m = *reopenedMovies.Item(0);
    EXPECT_EQ(m.Name, QStringLiteral("Tab(1)"));
    ASSERT_EQ(m.Count(), 2);
    EXPECT_EQ(m[1]->Name, QStringLiteral("Frame2"));
    EXPECT_EQ(m[1]->View.Position, PointF(500, 2, 3));
    EXPECT_EQ(m[1]->FrameSpeed, 2.f);
    // The frame finds its scene among the reopened ones and gets that very object, so the
    // reference was saved as an identity and not as the pointer to the first scene.
    EXPECT_EQ(m[1]->GetPlayableScene(&reopenedScenes), again);
    EXPECT_FALSE(m[0]->RefScene);
}

TEST_F(DrawingScenesTest, SceneCommandsThatNameNoViewpointChangeNothing)
{
    Document document;
    document.SetContent(twoLayers(1), QString());
    Tarnic::Shading::Scenes scenes;
    auto scene = std::make_shared<Tarnic::Shading::Scene>();
    Opacities opacities;
    // An opacity of 10 makes a wrongly applied scene visible: layer 1 would fall from 100 to 10.
    opacities.Set(1, 10);
    scene->DefaultViewpoint().LayerOpacities = opacities;
    ASSERT_TRUE(scenes.AddByTab(scene));
    Attach(document, scenes);
    const QString name = QStringLiteral("Cmd.Drawing.ShadingScene");
    using Tarnic::Application::CommandBuilder;
    // The scene has only its default viewpoint at 0, so 1 and -1 are out of range. The other cases
    // use a tab name that does not match, an index that is no number, and a command that ends
    // after the GUID.
    for (const QString& command : {CommandBuilder::Build(name, scene->Guid(), scene->TabName(), 1),
             CommandBuilder::Build(name, scene->Guid(), scene->TabName(), -1),
             CommandBuilder::Build(name, scene->Guid(), QStringLiteral("Other"), 0),
             CommandBuilder::Build(name, scene->Guid(), scene->TabName(), "x"),
             CommandBuilder::Build(name, scene->Guid())}) {
        SCOPED_TRACE(command.toStdString());
        document.OnCommand(command);
        EXPECT_EQ(document.Content().Layers[0].Opacity, 100);
        EXPECT_FALSE(shown);
    }
}

TEST(DrawingScenesReadTest, BytesThatAreNoSceneFileAreRefusedAndLeaveTheScenes)
{
    Tarnic::Shading::ScopedTestHost host;
    Tarnic::Shading::Scenes scenes;
    // One scene is present beforehand, so the count below shows that a refused read does not clear
    // the collection either.
    ASSERT_TRUE(scenes.AddByTab(std::make_shared<Tarnic::Shading::Scene>()));
    EXPECT_FALSE(DrawingScenes::ReadScenes(scenes, QByteArray("not a scene file"), {}));
    EXPECT_EQ(scenes.Count(), 1);
}

} // namespace

namespace {

// Numbers beyond the float range in a damaged or hand-edited drawing never reach a movie's camera.
TEST(DrawingMoviesReadTest, ValuesBeyondTheFloatRangeAreReadAsUnset)
{
    const QJsonArray json = QJsonDocument::fromJson(R"json([{"Name": "Tab(1)", "Frames": [
        {"Name": "Frame1", "Elevation": 1e300, "Direction": -1e300, "Distance": 1e300,
         "Position": [1e300, 5, -1e300], "FrameSpeed": 1e300}]}])json")
                                .array();
    Tarnic::Shading::MovieScenes movies;
    Tarnic::Drawing::DrawingScenes::ReadMovies(movies, json);
    ASSERT_EQ(movies.Count(), 1);
    const Tarnic::Shading::MovieFrame& frame = *(*movies.Item(0))[0];
    const Tarnic::Shading::ShadingView defaults;
    // Position is checked component by component: the two huge values become 0 while the valid 5
    // between them is kept.
    EXPECT_EQ(frame.View.Position, Tarnic::Math::PointF(0, 5, 0));
    EXPECT_EQ(frame.View.Elevation, defaults.Elevation);
    EXPECT_EQ(frame.View.Direction, defaults.Direction);
    EXPECT_EQ(frame.View.Distance, defaults.Distance);
    // The stored speed becomes 0, meaning unset, and SafeFrameSpeed turns that into the usable
    // value 1.
    EXPECT_EQ(frame.FrameSpeed, 0);
    EXPECT_EQ(frame.SafeFrameSpeed(), 1.0f);
}

} // namespace

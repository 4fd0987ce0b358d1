/*
 * Checks two viewer helpers: layer settings that a command directs at the scenes of a tab, and the
 * default columns of the scene list. The layer tests first resolve a command to scenes, then store
 * opacities in a scene's current viewpoint. The last test seeds parameters and reads them back
 * through the list's detail settings.
 */
#include "app/viewer/SceneLayers.h"
#include "app/viewer/SceneListDefaults.h"
#include "host/Commands.h"
#include "host/Parameters.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/ShadingSceneListDetail.h"

#include <gtest/gtest.h>

namespace {

using namespace Tarnic;

std::shared_ptr<Shading::Scene> addScene(Shading::Scenes& scenes, const QString& tab)
{
    auto scene = std::make_shared<Shading::Scene>();
    scene->SetTabName(tab);
    EXPECT_TRUE(scenes.AddByTab(scene));
    return scene;
}

// Two scenes share a tab whose name contains the command separator, and a third sits on another
// tab. Its GUID is in the command too, but the tab name rules it out, leaving a and b.
TEST(SceneLayersTest, TheCommandNamesTheScenesOfItsTabEvenWithABarInTheName)
{
    Shading::Scenes scenes;
    scenes.TabOrder().Add(QStringLiteral("A|B"));
    const auto a = addScene(scenes, QStringLiteral("A|B"));
    const auto b = addScene(scenes, QStringLiteral("A|B"));
    const auto other = addScene(scenes, QStringLiteral("Tab"));
    const QString command
        = Application::CommandBuilder::Build(QStringLiteral("Cmd.Drawing.ShadingLayersSetting"),
            QStringLiteral("A|B"), a->Guid(), other->Guid(), b->Guid());
    const auto targets = Viewer::SceneLayersTargets(command, scenes);
    ASSERT_TRUE(targets);
    EXPECT_EQ(*targets, (std::vector<std::shared_ptr<Shading::Scene>>{a, b}));
    // The view's own layer setting and other commands are not scene commands.
    EXPECT_FALSE(Viewer::SceneLayersTargets(QStringLiteral("Cmd.Drawing.ShadingLayersSetting"), scenes));
    EXPECT_FALSE(Viewer::SceneLayersTargets(QStringLiteral("Cmd.Drawing.ShadingScene|x|Tab|0"), scenes));
}

TEST(SceneLayersTest, StoredLayersGoToEachScenesCurrentViewpoint)
{
    Shading::Scenes scenes;
    const auto a = addScene(scenes, QStringLiteral("Tab"));
    // The added viewpoint becomes the current one, so the default viewpoint is a separate object
    // and can be shown to stay untouched.
    a->Viewpoints.Add(Shading::SceneViewpoint(), true);
    Drawing::Opacities opacities;
    opacities.Set(7, 40);
    Viewer::StoreSceneLayers({a}, opacities, {});
    ASSERT_TRUE(a->CurrentViewpoint().LayerOpacities);
    EXPECT_EQ(a->CurrentViewpoint().LayerOpacities->Get(7), 40);
    // Still unset, so the default view keeps its own layer state.
    EXPECT_FALSE(a->DefaultViewpoint().LayerOpacities);
    EXPECT_TRUE(a->NeedSaveByViewer);
}

TEST(SceneListDefaultsTest, TheViewerStartsWithLinesAndColumnsButKeepsStoredOnes)
{
    Application::Parameters parameters{QString()};
    Viewer::SeedSceneListDetail(parameters);
    Shading::ShadingSceneListDetail detail;
    const QString key = QString::fromLatin1(Shading::ShadingSceneListDetail::ParameterKey);
    detail.AcquireParameters(key, parameters);
    ASSERT_EQ(detail.ThumbnailOrder.size(), 3u);
    EXPECT_EQ(detail.ThumbnailOrder[0].Key, Shading::ListDetail::DateTime);
    EXPECT_EQ(detail.ListOrder.size(), 10u);

    detail.ThumbnailOrder = {{Shading::ListDetail::Author, QStringLiteral("Creator"), true}};
    detail.UpdateParameters(key, parameters);
    // Seeding runs a second time, as on a later start. It may fill in missing values only, so the
    // single stored column must not turn back into three.
    Viewer::SeedSceneListDetail(parameters);
    detail.AcquireParameters(key, parameters);
    ASSERT_EQ(detail.ThumbnailOrder.size(), 1u);
    EXPECT_EQ(detail.ThumbnailOrder[0].Key, Shading::ListDetail::Author);
}

} // namespace

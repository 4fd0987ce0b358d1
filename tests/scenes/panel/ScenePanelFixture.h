/*
 * Provides the common ground of the panel tests: a window double that answers from plain members
 * and logs calls, a helper that creates scenes, and a base class that owns host, collection,
 * window and panel. A test names its tabs with Tabs(), fills them with AddScene() and calls
 * Show(), which creates the panel; until then the panel pointer is null. It then acts on the panel
 * and reads the effects from the collection, the host and the window's members.
 */
#pragma once

#include "host/Host.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/panel/ShadingScenePanel.h"
#include "scenes/panel/ShadingScenePanelWindow.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ScenePanelFixture {

using namespace Tarnic::Shading;

// Records what the panel asks of the window.
class FakeWindow : public ShadingScenePanelWindow
{
public:
    void ChangeScene(const ScenePtr& scene, int index) override { Calls << "ChangeScene:" + scene->Name; }
    void ChangeSceneCurrentViewpoint(const ScenePtr& scene) override
    {
        Calls << QStringLiteral("Show:%1:%2").arg(scene->Name).arg(scene->Viewpoints.CurrentIndex());
    }
    // Returns a new scene on each call with View in its default viewpoint, so a test sets View
    // beforehand to decide what the panel captures.
    ScenePtr GetCurrentStatus() const override
    {
        auto scene = std::make_shared<Scene>();
        scene->DefaultViewpoint().View = View;
        return scene;
    }
    void SetCurrentStatus(const ScenePtr& scene, bool movie) override { Calls << "SetCurrentStatus"; }
    std::uint32_t ViewportID() const override { return 7; }
    void StartMarkupMode(const ScenePtr& scene, const ScenePtr& lastSelectScene) override
    {
        MarkupScene = scene;
        MarkupLastSelect = lastSelectScene;
    }
    QImage GetThumbnail(QSize size) override
    {
        ThumbnailSizes.push_back(size);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return image;
    }
    bool IsRendering() const override { return Rendering; }
    void UpdateView() override { }
    void EndMeasureMode() override { }
    void UpdateShadingEntityByLayer() override { }
    // Leaves OnlyTargets as the last AddSceneCommentTargets() call set it.
    void ClearSceneCommentTargets() override { Targets.Clear(); }
    void AddSceneCommentTargets(const SceneCommentTargets& targets, bool onlyTargets) override
    {
        // Replaces the earlier targets instead of collecting them, so a test sees the latest call.
        Targets = targets;
        OnlyTargets = onlyTargets;
    }
    void ReleaseViewMarkups(const Scene*) override { }
    bool HasCurrentCamera(const Scene&) const override { return false; }
    QRect ViewScreenRect() const override { return {0, 0, 800, 600}; }
    void SetDirtyOfShadingScene() override { ++Dirty; }

    ShadingView View;
    bool Rendering = false;
    int Dirty = 0;
    QStringList Calls;
    std::vector<QSize> ThumbnailSizes;
    ScenePtr MarkupScene, MarkupLastSelect;
    SceneCommentTargets Targets;
    bool OnlyTargets = false;
};

inline std::shared_ptr<Scene> AddScene(Scenes& scenes, const QString& name, const QString& tab)
{
    auto scene = std::make_shared<Scene>();
    scene->Name = name;
    scene->SetTabName(tab);
    // EXPECT_ rather than ASSERT_, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(scenes.AddByTab(scene));
    return scene;
}

// A collection with tabs and "name" scenes in them, shown by a panel over a fake window.
class PanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.Parameters.SetDotsScale(1);
        scenes.TabOrder().Clear();
    }

    void Tabs(std::initializer_list<const char*> tabs)
    {
        for (const char* tab : tabs)
            scenes.TabOrder().Add(QString::fromUtf8(tab));
    }

    void Show()
    {
        panel = std::make_unique<ShadingScenePanel>(&window);
        panel->resize(320, 700);
        // Runs before the panel gets its scenes, so start values must be in host.Parameters before
        // Show().
        panel->AcquireParameters();
        panel->SetScenes(&scenes);
        panel->show();
    }

    QStringList Names(const std::vector<std::shared_ptr<Scene>>& list) const
    {
        QStringList names;
        for (const auto& scene : list)
            names << scene->Name;
        return names;
    }
    // Reads the collection itself, not the panel, so comparing it with
    // Names(panel->CurrentScenes()) shows whether both have the same order.
    QStringList TabNames(const QString& tab) const
    {
        QStringList names;
        for (const auto& scene : scenes)
            if (scene->TabName() == tab)
                names << scene->Name;
        return names;
    }

    // The order of these members matters: they are destroyed from the bottom up, so the panel goes
    // while the window and the collection it points to still exist.
    ScopedTestHost host;
    Scenes scenes;
    FakeWindow window;
    std::unique_ptr<ShadingScenePanel> panel;
};

} // namespace ScenePanelFixture

// The scene panel in a real shading window over the sample drawing (the renderer's null device):
// the user adds two scenes at two cameras, switches between them, and the drawing keeps them.
#include "app/drawing/DrawingDocument.h"
#include "app/drawing/DrawingScenes.h"
#include "app/drawing/SampleDrawing.h"
#include "host/Host.h"
#include "render/core/NullDevice.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/panel/SceneThumbnailList.h"
#include "scenes/panel/ShadingFormScenePanelWindow.h"
#include "scenes/panel/ShadingScenePanel.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"
#include "view/form/ShadingFormHost.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Shading;
namespace Drawing = Tarnic::Drawing;

// The main form's commands go to the drawing, as the sample viewer routes them.
class MainForm : public Tarnic::Application::ICommandTarget
{
public:
    explicit MainForm(Drawing::Document& drawing)
        : drawing(drawing)
    { }
    void OnCommand(const QString& text) override { drawing.OnCommand(text); }

private:
    Drawing::Document& drawing;
};

class FormHost : public ShadingFormHost
{
public:
    explicit FormHost(Drawing::Document& drawing)
        : drawing(drawing)
    { }
    ShadingPanelDrawing* Drawing() const override { return &drawing; }
    std::optional<Drawing::Opacities> LayerOpacities() const override { return drawing.LayerOpacities(); }
    void SetLayerOpacities(const std::optional<Drawing::Opacities>& opacities,
        const std::optional<Drawing::ExternalOpacities>& external) override
    {
        drawing.ApplyLayerOpacities(opacities, external);
    }

private:
    Drawing::Document& drawing;
};

ShadingView camera(float direction, float x)
{
    ShadingView view;
    view.Elevation = 30;
    view.Direction = direction;
    view.Distance = 20000;
    view.Position = Tarnic::Math::PointF(x, -3000, 1500);
    return view;
}

TEST(ScenePanelWindowTest, TwoScenesAddedInTheWindowSwitchTheViewAndTravelWithTheDrawing)
{
    ScopedTestHost host;
    host.Parameters.SetDotsScale(1);
    Drawing::Document drawing;
    MainForm mainForm(drawing);
    host.Host.SetMainForm(&mainForm);
    drawing.SetContent(Drawing::BuildSampleDrawing(200), QString());
    Scenes scenes;
    ShadingDocument document;
    document.SetScenes(&scenes);
    FormHost formHost(drawing);
    ShadingForm form(&formHost);
    ASSERT_TRUE(form.Initialize(std::make_unique<Render::NullDevice>(nullptr)));
    form.SetShadingDocument(&document);
    drawing.SetShadingDocument(&document);
    drawing.Host.SetView = [&form](const ShadingView& view) { form.ShadingPanel()->SetView(view); };
    drawing.BuildShadingEntities();
    int dirty = 0;
    ShadingScenePanel* panel = ShadingFormScenePanelWindow::Attach(form,
        {[&] {
             ++dirty;
             drawing.SetDirty(true);
         },
            {}});
    ASSERT_TRUE(panel);
    EXPECT_EQ(ShadingFormScenePanelWindow::Of(form), panel);
    form.resize(1200, 800);
    form.SetShowScenePanel(true);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(panel->isVisible());

    // Two scenes, each added at its own camera with the add button; adding starts the window's
    // markup editing of the new scene, which OK ends.
    form.ShadingPanel()->SetView(camera(45, 0));
    QTest::mouseClick(panel->ButtonAdd(), Qt::LeftButton);
    ASSERT_TRUE(form.HasMarkupScene());
    EXPECT_FALSE(panel->isVisible()); // the markup panel has the pane
    EXPECT_TRUE(scenes[0]->IsAddMode);
    form.EndMarkupMode(true);
    EXPECT_TRUE(panel->isVisible());
    form.ShadingPanel()->SetView(camera(120, 8000));
    QTest::mouseClick(panel->ButtonAdd(), Qt::LeftButton);
    form.EndMarkupMode(true);
    ASSERT_EQ(scenes.Count(), 2);
    EXPECT_EQ(scenes[0]->Name, QStringLiteral("Scene 1"));
    EXPECT_EQ(scenes[1]->Name, QStringLiteral("Scene 2"));
    EXPECT_FALSE(scenes[0]->Thumbnail.isNull());
    EXPECT_EQ(scenes[0]->Thumbnail.size(), ShadingScenePanel::ThumbnailSize());
    EXPECT_FALSE(scenes[0]->IsAddMode);
    EXPECT_EQ(panel->SelectedScenes().front(), scenes[1]);
    EXPECT_TRUE(drawing.IsDirty());
    EXPECT_GE(dirty, 2);

    // A third one cancelled: it leaves the list and the second is selected again.
    QTest::mouseClick(panel->ButtonAdd(), Qt::LeftButton);
    ASSERT_EQ(panel->CurrentScenes().size(), 3u);
    form.EndMarkupMode(false);
    EXPECT_EQ(scenes.Count(), 2);
    EXPECT_EQ(panel->CurrentScenes().size(), 2u);
    ASSERT_EQ(panel->SelectedScenes().size(), 1u);
    EXPECT_EQ(panel->SelectedScenes().front(), scenes[1]);

    // A double click on the first scene shows it; the view's camera follows.
    SceneThumbnailList* list = panel->ThumbnailList();
    const QRect first = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center() + QPoint(0, first.height() / 3));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center() + QPoint(0, first.height() / 3));
    EXPECT_EQ(form.ShadingPanel()->View(), camera(45, 0));
    EXPECT_TRUE(host.MainForm.Commands().isEmpty()); // routed to the drawing instead
    // Space on the second.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(panel->SelectedRows(), std::vector<int>{1});
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(form.ShadingPanel()->View(), camera(120, 8000));

    // The host asks the window to show a scene: the panel focuses it.
    form.ShadingScenePanelUpdate(scenes[0]->Guid(), scenes[0]->TabName());
    ASSERT_EQ(panel->SelectedScenes().size(), 1u);
    EXPECT_EQ(panel->SelectedScenes().front(), scenes[0]);

    const QString shots = QStringLiteral(TARNIC_BINARY_DIR "/test-output/scenes");
    QDir().mkpath(shots);
    form.grab().save(shots + QStringLiteral("/scene-panel-window.png"));
    panel->SetIsThumbnailStyle(false);
    scenes[1]->TopicStatus = QStringLiteral("Open");
    scenes[1]->Comment = QStringLiteral("Duct crosses the beam\r\nat grid C-4");
    form.grab().save(shots + QStringLiteral("/scene-panel-grid.png"));
    EXPECT_EQ(panel->SelectedScenes().front(), scenes[0]); // the selection travels with the style
    panel->SetIsThumbnailStyle(true);

    // Saved with the drawing and read back: scenes, tab, order, thumbnails and filter.
    scenes.TabOrder().Add(QStringLiteral("Second"));
    scenes.FilterSetting().TopicStatus.InactiveItems = SceneFilterItem::State::All;
    QByteArray bytes;
    QString error;
    ASSERT_TRUE(Drawing::DrawingScenes::WriteScenes(scenes, drawing.LayerNameToIdConverters(), bytes, error))
        << error.toStdString();
    Scenes reopened;
    ASSERT_TRUE(Drawing::DrawingScenes::ReadScenes(reopened, bytes, drawing.LayerNameToIdConverters()));
    ASSERT_EQ(reopened.Count(), 2);
    EXPECT_EQ(reopened[0]->Name, QStringLiteral("Scene 1"));
    EXPECT_EQ(reopened[1]->DefaultView(), camera(120, 8000));
    EXPECT_EQ(reopened[0]->Thumbnail.size(), scenes[0]->Thumbnail.size());
    EXPECT_EQ(reopened.TabOrder().ToArray(), QStringList({"Tab", "Second"}));
    EXPECT_EQ(reopened.FilterSetting().TopicStatus.InactiveItems, SceneFilterItem::State::All);

    form.close();
}

} // namespace

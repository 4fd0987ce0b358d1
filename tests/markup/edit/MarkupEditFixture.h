#pragma once

#include "host/Host.h"
#include "markup/MarkupItems.h"
#include "markup/MarkupShapeItems.h"
#include "markup/MarkupTextItem.h"
#include "markup/edit/MarkupEditTool.h"
#include "markup/view/MarkupToolStrip.h"
#include "render/core/NullDevice.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"
#include "view/form/ShadingFormHost.h"
#include "view/panel/PanelDrawing.h"

#include <QTest>

#include <gtest/gtest.h>

namespace MarkupEditTest {

using namespace Tarnic::Shading;
using Tarnic::Math::PointF;

// A host whose drawing is present (so the view paints) and which counts scene data changes.
class TestFormHost : public ShadingFormHost
{
public:
    ShadingPanelDrawing* Drawing() const override { return const_cast<ShadingPanelDrawing*>(&drawing); }
    void SetScenesDirty() override { ++dirty; }
    ShadingPanelDrawing drawing;
    int dirty = 0;
};

// The shading window over the null device, 800 x 600, editing the markups of a new scene.
class MarkupEditFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.Parameters.SetDotsScale(1);
        // Plain styles: no halo, no revision unless a test asks for it.
        host.Parameters.SetValue(QStringLiteral("ShadingMarkup.PenBackColor"), 0u);
        host.Parameters.SetValue(QStringLiteral("ShadingMarkup.Revise"), false);
        document.SetScenes(&scenes);
        ShadingView view;
        view.Position = PointF(0, -10000, 1500);
        view.Direction = 0;
        view.Elevation = 90;
        document.SetView(view);
        form = std::make_unique<ShadingForm>(&formHost);
        ASSERT_TRUE(form->Initialize(std::make_unique<Render::NullDevice>(nullptr)));
        // Bound to the view, so it projects through the document's camera and paints the layer.
        ASSERT_TRUE(form->ShadingPanel()->InitializeDevice(
            std::make_unique<Render::NullDevice>(form->ShadingPanel())));
        form->resize(1500, 700);
        form->SetShadingDocument(&document);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->MarkupEdit().Beep = [this] { ++beeps; };
    }

    void TearDown() override { form.reset(); }

    // A scene of the current view in the drawing's list, edited at once.
    std::shared_ptr<Scene> StartNewScene(bool addMode = true)
    {
        scene = form->GetCurrentStatus();
        scene->DefaultViewpoint().MarkupItems = std::make_unique<MarkupItems>();
        scene->Name = QStringLiteral("Scene 1");
        scene->IsAddMode = addMode;
        scenes.TabOrder().Add(scene->TabName());
        scenes.AddByTab(scene);
        form->StartMarkupMode(scene, nullptr);
        return scene;
    }

    void Tool(const char* name) { form->MarkupToolStripPanel()->ToMarkupMode(QLatin1String(name)); }
    MarkupEditTool& Edit() { return form->MarkupEdit(); }
    MarkupItems& Layer() { return *form->ViewMarkupItems(); }
    QWidget* View() { return form->ShadingPanel(); }
    QSize ViewSize() { return View()->size(); }
    QPoint Pixel(const PointF& markup) { return MarkupItem::PointFromMarkup(markup, ViewSize()); }
    PointF Markup(const QPoint& pixel) { return MarkupItem::PointToMarkup(pixel, ViewSize()); }

    void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseMove(View(), at);
        QTest::mouseClick(View(), Qt::LeftButton, modifiers, at);
    }
    void Move(QPoint at) { QTest::mouseMove(View(), at); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(View(), Qt::Key(key), modifiers);
    }
    // A line drawn with the line tool from a to b (pixels).
    void DrawLine(QPoint a, QPoint b)
    {
        Tool("Line");
        Click(a);
        Move(b);
        Click(b);
    }

    ScopedTestHost host;
    TestFormHost formHost;
    Scenes scenes;
    ShadingDocument document;
    std::unique_ptr<ShadingForm> form;
    std::shared_ptr<Scene> scene;
    int beeps = 0;
};

} // namespace MarkupEditTest

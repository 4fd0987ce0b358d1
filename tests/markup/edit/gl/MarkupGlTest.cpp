// Markups over frames of the OpenGL device, in the shading window.
#include "host/Commands.h"
#include "host/Host.h"
#include "markup/MarkupShapeItems.h"
#include "markup/MarkupTextItem.h"
#include "markup/edit/MarkupEditTool.h"
#include "markup/view/MarkupTextEditor.h"
#include "markup/view/MarkupToolStrip.h"
#include "render/core/NullDevice.h"
#include "render/gl/EglContext.h"
#include "render/gl/GlDevice.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "support/TestGeometry.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"
#include "view/form/ShadingFormHost.h"
#include "view/panel/PanelDrawing.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Shading;
using Tarnic::Math::Point;
using Tarnic::Math::PointF;

class GlFormHost : public ShadingFormHost
{
public:
    // Drawing() is const but has to return a non-const pointer, hence the cast. The drawing is
    // held by value, so the pointer is valid only as long as this host.
    ShadingPanelDrawing* Drawing() const override { return const_cast<ShadingPanelDrawing*>(&drawing); }
    ShadingPanelDrawing drawing;
};

// Serves the scene switch as the sample host does: the view takes the viewpoint's camera.
class SceneHost : public Tarnic::Application::ICommandTarget
{
public:
    void OnCommand(const QString& text) override
    {
        // Arguments 0 and 1 look up the scene and argument 2 is the viewpoint index. Another
        // command name, fewer than three arguments or a form not yet set makes the call do
        // nothing.
        const auto command = Tarnic::Application::ParseCommand(text);
        if (command.Name != QLatin1String("Cmd.Drawing.ShadingScene") || command.Arguments.size() < 3
            || !form)
            return;
        const auto scene = scenes->Find(command.Arguments[0], command.Arguments[1]);
        const int index = command.Arguments[2].toInt();
        // An unknown scene or an index out of range leaves the view alone. toInt() yields 0 for
        // text that is not a number, so that selects viewpoint 0.
        if (scene && index >= 0 && index < scene->Viewpoints.Count())
            form->ShadingPanel()->SetView(scene->Viewpoints[index].View);
    }
    // Borrowed pointers, filled in by the fixture's SetUp. The form is set later than the scenes,
    // and commands arriving before it are dropped.
    ShadingForm* form = nullptr;
    Scenes* scenes = nullptr;
};

QString OutputFolder()
{
    const QString folder = QStringLiteral(TARNIC_BINARY_DIR "/test-output/markup");
    QDir().mkpath(folder);
    return folder;
}

// Pixels of a colour family in a rectangle of the picture.
int Count(const QImage& image, const QRect& area, bool (*match)(const QColor&))
{
    // QRect's bottom() and right() are inclusive, so the loops use <=: QRect(0, 650, 200, 40)
    // covers x 0..199 and y 650..689. Each match adds 1 as a converted bool.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += match(image.pixelColor(x, y));
    return count;
}

bool Red(const QColor& c)
{
    // The block's own colour 0xFF30A030 is (48, 160, 48) and fails both the red and the green
    // limit, so it does not count as markup.
    return c.red() > 170 && c.green() < 100 && c.blue() < 100;
}

// The window over the OpenGL device on a green block 10 m ahead, 900 x 600.
class MarkupGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip returns from SetUp at once and the test body does not run, but TearDown still
        // does; resetting the null form there is harmless.
        if (!Render::EglContext::Shared())
            GTEST_SKIP() << "no EGL device: " << Render::EglContext::LastError().toStdString();
        host.Parameters.SetDotsScale(1);
        sceneHost.scenes = &scenes;
        host.Host.SetMainForm(&sceneHost);
        auto settings = std::make_shared<Tarnic::Tools::ShadingSettings>();
        settings->SetAntiAliasing(false);
        document.SetSettings(settings);
        document.SetScenes(&scenes);
        ShadingView view;
        // The camera stands 10000 in front of the block's face at y = 0, at half its height of
        // 3000, and looks level along +Y.
        view.Position = PointF(0, -10000, 1500);
        view.Direction = 0;
        view.Elevation = 90;
        document.SetView(view);
        form = std::make_unique<ShadingForm>(&formHost);
        sceneHost.form = form.get();
        // The form is initialized on a NullDevice first, and only then does its panel get the
        // OpenGL device. Both come before the document is set and the window shown.
        ASSERT_TRUE(form->Initialize(std::make_unique<Render::NullDevice>(nullptr)));
        ShadingPanel* panel = form->ShadingPanel();
        ASSERT_TRUE(panel->InitializeDevice(Render::GlDevice::Create(panel, true)));
        form->resize(1400, 700);
        form->SetShadingDocument(&document);
        auto block = panel->CreateShadingEntity();
        block->ID = 1;
        block->DefaultColor = 0xFF30A030u;
        block->Add(TestGeometry::BoxItem(Point(-3000, 0, 0), Point(3000, 2000, 3000)));
        // The document takes ownership here; block is empty afterwards, so its id, colour and
        // geometry have to be set before this line.
        document.Entities().Add(std::move(block));
        form->show();
        // Clicks and grabs need a window that is really on screen, so a window that never gets
        // exposed ends the setup.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        host.Parameters.SetValue(QStringLiteral("ShadingMarkup.Revise"), false);
    }

    // The form goes first, while the document, scenes and hosts it was given pointers to still
    // exist.
    void TearDown() override { form.reset(); }

    QWidget* View() { return form->ShadingPanel(); }
    QImage Picture()
    {
        // The redraw comes before the grab so that the picture shows the state just set up and not
        // an earlier frame.
        form->ShadingPanel()->RefreshAndRedraw(true);
        return View()->grab().toImage();
    }
    void Click(QPoint at)
    {
        QTest::mouseMove(View(), at);
        QTest::mouseClick(View(), Qt::LeftButton, {}, at);
    }
    void Drag(const char* tool, QPoint a, QPoint b)
    {
        // A shape takes two separate clicks with a move between them, not a held button. The tool
        // is chosen anew on each call, so it does not matter which one was active before.
        form->MarkupToolStripPanel()->ToMarkupMode(QLatin1String(tool));
        Click(a);
        QTest::mouseMove(View(), b);
        Click(b);
    }
    std::shared_ptr<Scene> NewScene(const ShadingView& view)
    {
        // The view is set before GetCurrentStatus() so that the scene is taken from it. As a side
        // effect the panel stays at this view after the call.
        form->ShadingPanel()->SetView(view);
        auto scene = form->GetCurrentStatus();
        scene->DefaultViewpoint().MarkupItems = std::make_unique<MarkupItems>();
        scene->IsAddMode = true;
        // Scenes made by this helper may share a tab name; the check keeps it from being listed
        // twice.
        if (!scenes.TabOrder().Contains(scene->TabName()))
            scenes.TabOrder().Add(scene->TabName());
        scenes.AddByTab(scene);
        return scene;
    }

    ScopedTestHost host;
    SceneHost sceneHost;
    GlFormHost formHost;
    Scenes scenes;
    ShadingDocument document;
    std::unique_ptr<ShadingForm> form;
};

TEST_F(MarkupGlTest, EveryKindIsPaintedOverTheRenderedFrame)
{
    const QImage frame = Picture();
    // Proves that the block is visible before any markup is drawn; without it the last check of
    // this test would mean little.
    ASSERT_GT(Count(frame, frame.rect(), [](const QColor& c) { return c.green() > c.red() + 30; }), 1000)
        << "the block is drawn";
    auto scene = NewScene(document.View());
    form->StartMarkupMode(scene, nullptr);
    const char* kinds[]
        = {"Line", "Arrow", "LargeArrow", "Ellipse", "Rectangle", "RoundedRectangle", "Cloud"};
    QRect boxes[8];
    // Four columns and two rows, 300 apart: i = 5 falls in column 1 of the second row, at x = 20 +
    // column, y = 360. Seven shapes leave the eighth cell free for the text.
    const int column = View()->width() / 4;
    for (int i = 0; i < 7; ++i) {
        const int x = 20 + (i % 4) * column, y = 60 + (i / 4) * 300;
        boxes[i] = QRect(x, y, column - 60, 120);
        Drag(kinds[i], boxes[i].topLeft(), boxes[i].bottomRight());
    }
    // A text with a draw-out line, typed in place.
    const int x = 20 + 3 * column;
    boxes[7] = QRect(x, 360, column - 40, 240);
    Drag("LineText", QPoint(x + column - 60, 580), QPoint(x + 20, 420));
    MarkupTextEditor* editor = form->MarkupEdit().TextEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("Clash"));
    // Ctrl+Return finishes the typing, and the text then counts as the eighth item.
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(form->ViewMarkupItems()->Count(), 8);
    form->MarkupToolStripPanel()->ToMarkupMode(QStringLiteral("Select"));
    const QImage picture = Picture();
    picture.save(OutputFolder() + QStringLiteral("/every-kind-over-a-frame.png"));
    // The boxes are grown by 6 pixels so that strokes lying on or just outside the dragged corners
    // are counted too.
    for (const QRect& box : boxes)
        EXPECT_GT(Count(picture, box.adjusted(-6, -6, 6, 6), Red), 60) << box.x() << "," << box.y();
    // Outside the markups the frame is unchanged.
    const QRect clear(0, 650, 200, 40);
    EXPECT_EQ(Count(picture, clear, Red), 0);
    EXPECT_GT(Count(picture, picture.rect(), [](const QColor& c) { return c.green() > c.red() + 30; }), 1000)
        << "the frame stays under the markups";
}

// The user's road: a cloud and a text drawn on a new scene, confirmed, another scene shown, the
// first shown again: its markups are in the final picture.
TEST_F(MarkupGlTest, MarkupsConfirmedOnASceneComeBackWithIt)
{
    const ShadingView first = document.View();
    ShadingView other = first;
    other.Position = PointF(4000, -12000, 2500);
    other.Direction = -20;
    // The other scene is created first because NewScene moves the panel to its view; creating the
    // first scene last brings the camera back to where the markups are drawn.
    auto elsewhere = NewScene(other);
    elsewhere->IsAddMode = false;
    auto scene = NewScene(first);
    form->StartMarkupMode(scene, nullptr);
    Drag("Cloud", QPoint(300, 200), QPoint(600, 400));
    form->MarkupToolStripPanel()->ToMarkupMode(QStringLiteral("Text"));
    Click(QPoint(700, 500));
    MarkupTextEditor* editor = form->MarkupEdit().TextEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("Check duct height"));
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    form->MarkupToolStripPanel()->OkButton()->click();
    // The items must be in the scene itself after OK, since the scene changes below can only bring
    // back what it holds.
    ASSERT_EQ(scene->DefaultMarkupItems()->Count(), 2);

    form->ChangeScene(elsewhere, 1);
    // The area is the cloud's drag from (300, 200) to (600, 400) with a margin of 10. No red here
    // shows that the markups do not leak into the other scene.
    EXPECT_EQ(Count(Picture(), QRect(290, 190, 320, 220), Red), 0);
    form->ChangeScene(scene, 0);
    const QImage last = Picture();
    last.save(OutputFolder() + QStringLiteral("/markups-back-with-their-scene.png"));
    EXPECT_GT(Count(last, QRect(290, 190, 320, 220), Red), 400);
    EXPECT_GT(Count(last, QRect(690, 440, 400, 70), Red), 100);
}

} // namespace

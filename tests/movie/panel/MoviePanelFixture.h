/*
 * Sets up a shading window with its movie page over a device that draws nothing, so that panel
 * tests need no graphics hardware. SetUp fills the scenes, hands them and the movies to the
 * document, and then shows the form and finds the panel in it. Tests use Movie() to lay out frames
 * and Type() and Cell() to work the grid, and read the panel's reports from formHost.drawing.
 */
#pragma once

#include "host/Host.h"
#include "movie/MovieScene.h"
#include "movie/panel/MovieFrameTableModel.h"
#include "movie/panel/ShadingMoviePanel.h"
#include "render/core/NullDevice.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"
#include "view/form/ShadingFormHost.h"
#include "view/panel/PanelDrawing.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace MoviePanelFixture {

using namespace Tarnic::Shading;

// Counts the movie edits the panel reports.
class RecordingDrawing : public ShadingPanelDrawing
{
public:
    void SetDirtyOfShadingMovie() override { ++dirty; }
    void SelectInterferenceList(uint32_t id) override { clashes.push_back(id); }
    int dirty = 0;
    std::vector<uint32_t> clashes;
};

class DrawingHost : public ShadingFormHost
{
public:
    // The drawing is a plain member and so is const in a const method. The cast is well defined
    // because the fixture's host object itself is not const.
    ShadingPanelDrawing* Drawing() const override { return const_cast<RecordingDrawing*>(&drawing); }
    void ShowHelp(const QString& topic) override { help << topic; }
    RecordingDrawing drawing;
    QStringList help;
};

inline ShadingView At(float x, float y, float z = 0)
{
    ShadingView view;
    view.Position = Tarnic::Math::PointF(x, y, z);
    return view;
}

// A shading window over the null device whose movie page shows the document's movies; scenes
// "S1" (two viewpoints) and "S2" in tab "Tab", "S3" in tab "Other".
class MoviePanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.Parameters.SetValue(QStringLiteral("ShadingForm.CtrlOpen"), false);
        host.Parameters.SetDotsScale(1);
        // The tab order is set explicitly because tests rely on "Tab" coming before "Other", for
        // instance in the scene drop-down.
        scenes.TabOrder().Clear();
        scenes.TabOrder().Add(QStringLiteral("Tab"));
        scenes.TabOrder().Add(QStringLiteral("Other"));
        s1 = AddScene(QStringLiteral("S1"), QStringLiteral("Tab"), 2);
        s2 = AddScene(QStringLiteral("S2"), QStringLiteral("Tab"), 1);
        s3 = AddScene(QStringLiteral("S3"), QStringLiteral("Other"), 1);
        document.SetScenes(&scenes);
        document.SetMovieScenes(&movies);
        form = std::make_unique<ShadingForm>(&formHost);
        ASSERT_TRUE(form->Initialize(std::make_unique<Render::NullDevice>(nullptr)));
        form->resize(1200, 800);
        form->SetShadingDocument(&document);
        form->SetShowMoviePanel(true);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        panel = form->MoviePanel()->findChild<ShadingMoviePanel*>();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        if (form)
            form->SetShadingDocument(nullptr);
    }

    std::shared_ptr<Scene> AddScene(const QString& name, const QString& tab, int viewpoints)
    {
        auto scene = std::make_shared<Scene>();
        scene->Name = name;
        scene->SetTabName(tab);
        // A new scene already has one viewpoint, so the loop starts at 1: asking for 2 adds one.
        for (int i = 1; i < viewpoints; ++i)
            scene->Viewpoints.Add(SceneViewpoint());
        scenes.AddByTab(scene);
        return scene;
    }

    // The movie of the first tab with frames at y = 0, 1000, ...; refs[i] names frame i's scene.
    MovieScene& Movie(int frames, std::vector<std::pair<int, const Scene*>> refs = {})
    {
        MovieScene& movie = *movies.Item(0);
        // The frames are replaced but the MovieScene object stays, so a second call leaves earlier
        // references to the movie usable and pointers to its old frames not.
        movie.Clear();
        for (int i = 0; i < frames; ++i)
            movie.Add(std::make_shared<MovieFrame>(At(0, 1000.0f * i), QStringLiteral("Frame%1").arg(i + 1)));
        for (const auto& [row, scene] : refs)
            movie[row]->SetRefScene(scene, 0);
        // The frames were changed without the panel's knowledge, so it has to load them again
        // before the grid is used.
        panel->InitializeMovieFrame();
        return movie;
    }

    // Types text into a cell through the grid's editor and confirms it with Enter.
    void Type(int row, int column, const QString& text)
    {
        QTableView* grid = panel->Grid();
        const QModelIndex index = grid->model()->index(row, column);
        grid->setCurrentIndex(index);
        grid->edit(index);
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        editorText = editor->text();
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor commits and closes through a queued call.
        QCoreApplication::processEvents();
        // processEvents does not deliver deferred deletions, so they are sent here to remove the
        // old editor before the next cell is edited.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString Cell(int row, int column) const
    {
        return panel->Grid()->model()->index(row, column).data().toString();
    }

    // Declared first and so destroyed last: the form and the document may use the host until they
    // are gone.
    Tarnic::Shading::ScopedTestHost host;
    Scenes scenes;
    MovieScenes movies;
    ShadingDocument document;
    DrawingHost formHost;
    std::unique_ptr<ShadingForm> form;
    // Belongs to the form, which deletes it.
    ShadingMoviePanel* panel = nullptr;
    std::shared_ptr<Scene> s1, s2, s3;
    QString editorText; // what the last edited cell's editor started with
};

} // namespace MoviePanelFixture

/*
 * Exports movies from a shading window that draws with a real renderer, then decodes the AVI files
 * with ffprobe and ffmpeg to see what was written. The fixture links a sample drawing, its shading
 * document and the form; the tests run movies through ExportFormMovie or the panel's save button.
 * Expected picture counts come from GetMoviePictures with the export's own rate, speed and
 * settings, so sampling and writing must agree. Expected images come from the panel's thumbnail at
 * the same camera.
 */
#include "movie/avi/VideoProbe.h"

#include "app/drawing/DrawingDocument.h"
#include "app/drawing/SampleDrawing.h"
#include "host/DirectX.h"
#include "host/Host.h"
#include "movie/MoviePictures.h"
#include "movie/MoviePlayer.h"
#include "movie/MovieScene.h"
#include "movie/panel/FormMovieExport.h"
#include "movie/panel/ShadingMoviePanel.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"
#include "view/form/ShadingFormHost.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Tarnic::Shading;

namespace {

// Passes layer opacities straight on to the drawing, so what is set through the form lands in the
// layers the tests read back. It keeps a reference, so the drawing must outlive it.
class DrawingHost final : public ShadingFormHost
{
public:
    explicit DrawingHost(Tarnic::Drawing::Document& drawing)
        : drawing(drawing)
    { }
    ShadingPanelDrawing* Drawing() const override { return &drawing; }
    std::optional<Tarnic::Drawing::Opacities> LayerOpacities() const override
    {
        return drawing.LayerOpacities();
    }
    void SetLayerOpacities(const std::optional<Tarnic::Drawing::Opacities>& opacities,
        const std::optional<Tarnic::Drawing::ExternalOpacities>& externalOpacities) override
    {
        drawing.ApplyLayerOpacities(opacities, externalOpacities);
    }

private:
    Tarnic::Drawing::Document& drawing;
};

// The generated sample in a shading window over the OpenGL renderer component, as the viewer
// and the command line export it.
class FormMovieExportGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp leaves out the test body but TearDown still runs, which is why TearDown
        // checks form for null.
        if (!VideoProbe::Available())
            GTEST_SKIP() << "ffprobe and ffmpeg are needed to read the files back";
        DirectX::SetComponentFolder(QStringLiteral(TARNIC_BINARY_DIR "/plugins"));
        if (!DirectX::Initialize(DirectX::Version::DirectX12))
            GTEST_SKIP() << "no renderer: " << DirectX::LastError().toStdString();
        host.Parameters.SetValue(QStringLiteral("ShadingForm.CtrlOpen"), false);
        host.ShadingSettings.SetMovieLength(100.0f);
        host.ShadingSettings.SetMovieAngle(30.0f);
        host.ShadingSettings.SetAntiAliasing(false);
        form = std::make_unique<ShadingForm>(&formHost);
        if (!form->Initialize())
            GTEST_SKIP() << "the renderer has no device here";
        document.SetScenes(&scenes);
        document.SetMovieScenes(&movies);
        form->SetShadingDocument(&document);
        drawing.SetShadingDocument(&document);
        drawing.SetContent(Tarnic::Drawing::BuildSampleDrawing(300), QString());
        drawing.BuildShadingEntities();
        ShadingView view;
        view.Elevation = 60;
        view.Direction = 45;
        ASSERT_TRUE(form->ShadingFit(view));
    }
    // Undoes the links in order: the form and the drawing let go of the document before its
    // entities are cleared, and the form is destroyed while the document, scenes and hosts still
    // exist.
    void TearDown() override
    {
        if (form)
            form->SetShadingDocument(nullptr);
        drawing.SetShadingDocument(nullptr);
        document.ClearShadingEntities();
        form.reset();
    }

    // Members are destroyed in reverse order, so this host outlasts the rest. The drawing must
    // stand before formHost, which binds a reference to it.
    ScopedTestHost host;
    Tarnic::Drawing::Document drawing;
    DrawingHost formHost{drawing};
    Scenes scenes;
    MovieScenes movies;
    ShadingDocument document;
    std::unique_ptr<ShadingForm> form;
    QTemporaryDir dir;
};

TEST_F(FormMovieExportGl, TheFileHoldsThePicturesTheSamplingPredictsAsTheRendererDrawsThem)
{
    // A turn and a climb, slowed by the frame speed so that the flight spans several pictures.
    const ShadingView start = form->ShadingPanel()->View();
    ShadingView end = start;
    end.Direction = start.Direction + 90;
    end.Position.Z += 2000;
    MovieScene movie;
    movie.Name = QStringLiteral("Tab(1)");
    movie.Add(std::make_shared<MovieFrame>(start, QStringLiteral("Frame1")));
    auto last = std::make_shared<MovieFrame>(end, QStringLiteral("Frame2"));
    last->FrameSpeed = 0.05f;
    movie.Add(last);
    // The 10 is the picture rate that export quality 0 must produce, seen again as the 10/1 of
    // r_frame_rate; 50 is the speed handed to both calls.
    const std::vector<MoviePicture> pictures = GetMoviePictures(movie, &scenes, 10, 50, host.ShadingSettings);
    // Five pictures keep the middle one apart from both ends: with 5, k is 2 and the last index is
    // 4.
    ASSERT_GE(pictures.size(), 5u);

    const QString file = dir.filePath(QStringLiteral("sample.avi"));
    const QSize size(160, 120);
    const MovieExportResult result = ExportFormMovie(*form, &drawing, movie, file, size, 0, 50, true);
    ASSERT_EQ(result.State, MovieExportResult::States::Written) << result.Error.toStdString();
    EXPECT_EQ(result.Pictures, int(pictures.size()));
    // The window's camera is back where it was.
    EXPECT_EQ(form->ShadingPanel()->View(), start);
    ASSERT_EQ(host.ProgressBar.Runs().size(), 1u);
    EXPECT_EQ(host.ProgressBar.Runs()[0].Title, QStringLiteral("Preservation of the movie"));
    EXPECT_EQ(host.ProgressBar.Runs()[0].Performed, int(pictures.size()));
    EXPECT_TRUE(host.ProgressBar.Runs()[0].Ended);

    const auto stream = VideoProbe::Stream(file);
    EXPECT_EQ(stream.value("codec_name"), "mjpeg");
    EXPECT_EQ(stream.value("width"), "160");
    EXPECT_EQ(stream.value("height"), "120");
    EXPECT_EQ(stream.value("r_frame_rate"), "10/1");
    EXPECT_EQ(stream.value("nb_read_frames"), QString::number(pictures.size()));

    // A picture in mid-flight, decoded independently, is the renderer's picture of its camera.
    const int k = int(pictures.size()) / 2;
    const QImage decoded = VideoProbe::Frame(file, k, dir.path());
    document.SetView(pictures[std::size_t(k)].View);
    const QImage drawn = form->ShadingPanel()->GetThumbnail(size);
    ASSERT_FALSE(drawn.isNull());
    // JPEG loses detail, so the images are close but not equal. The same bound of 8 is used the
    // other way round below, which shows that it tells two cameras apart.
    EXPECT_LT(VideoProbe::MeanDifference(decoded, drawn), 8.0);
    // ... and not the picture of another camera.
    document.SetView(pictures.back().View);
    EXPECT_GT(VideoProbe::MeanDifference(decoded, form->ShadingPanel()->GetThumbnail(size)), 8.0);
}

TEST_F(FormMovieExportGl, ACancelledExportLeavesNoFile)
{
    MovieScene movie;
    ShadingView start = form->ShadingPanel()->View(), end = start;
    end.Direction += 180;
    movie.Add(std::make_shared<MovieFrame>(start, QString()));
    auto last = std::make_shared<MovieFrame>(end, QString());
    // The slow frame speed stretches the turn over more than three pictures; a shorter movie would
    // be finished before the stop takes effect.
    last->FrameSpeed = 0.02f;
    movie.Add(last);
    host.ProgressBar.StopAfter(3);
    const QString file = dir.filePath(QStringLiteral("cancelled.avi"));
    const MovieExportResult result
        = ExportFormMovie(*form, &drawing, movie, file, QSize(64, 48), 0, 50, true);
    EXPECT_EQ(result.State, MovieExportResult::States::Cancelled);
    EXPECT_EQ(result.Pictures, 3);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".part")));
    EXPECT_TRUE(host.ProgressBar.Runs().back().Ended);
}

// What a person does in the viewer: the toolbar's movie button opens the movie page, two
// frames are added from two views, the movie plays, and the save button writes the AVI file.
TEST_F(FormMovieExportGl, FromTheToolbarsMovieButtonToAnAviFile)
{
    form->resize(1200, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QToolButton* movieButton = nullptr;
    for (QToolButton* b : form->ToolBar()->findChildren<QToolButton*>())
        if (b->text() == QStringLiteral("ムービー"))
            movieButton = b;
    ASSERT_NE(movieButton, nullptr);
    movieButton->click();
    auto* panel = form->MoviePanel()->findChild<ShadingMoviePanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    // Finds a button by its caption and gives null when none matches. The cast keeps both returns
    // of one type, which a lambda without a declared return type needs.
    auto button = [panel](const char* text) {
        for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
            if (b->text() == QString::fromUtf8(text))
                return b;
        return static_cast<QAbstractButton*>(nullptr);
    };
    ShadingView view = form->ShadingPanel()->View();
    button("追加")->click();
    view.Direction += 60;
    view.Position.Z += 3000;
    form->ShadingPanel()->SetView(view);
    button("追加")->click();
    ASSERT_EQ(movies.Item(0)->Count(), 2);
    EXPECT_TRUE(drawing.IsDirty());

    form->activateWindow();
    panel->SelectRow(-1);
    panel->Play();
    // The test processes no events between the calls, so Play must have started the player before
    // it returns.
    EXPECT_TRUE(form->ShadingPanel()->MoviePlayer().IsPlaying());
    panel->Stop();

    const QString file = dir.filePath(QStringLiteral("walk.avi"));
    QString shown;
    // The three callbacks take the place of the dialogs and of the file display, so the click runs
    // the whole save before it returns.
    panel->ChooseSaveFile = [&](const QString&) { return file; };
    panel->ChooseExportSettings = [] { return ShadingMoviePanel::ExportSettings{QSize(320, 240), 1}; };
    panel->ShowFile = [&](const QString& f) { shown = f; };
    button("ムービーの保存")->click();
    EXPECT_EQ(shown, file);
    const auto stream = VideoProbe::Stream(file);
    EXPECT_EQ(stream.value("codec_name"), "mjpeg");
    EXPECT_EQ(stream.value("width"), "320");
    EXPECT_EQ(stream.value("r_frame_rate"), "20/1");
    // Quality 1 stands for 20 pictures a second, and the speed is read from the panel because the
    // button exports at the panel's own speed.
    const auto pictures
        = GetMoviePictures(*movies.Item(0), &scenes, 20, float(panel->Speed()), host.ShadingSettings);
    EXPECT_EQ(stream.value("nb_read_frames"), QString::number(pictures.size()));
    form->grab().save(dir.filePath(QStringLiteral("window.png")));
    if (qEnvironmentVariableIsSet("TARNIC_KEEP_SCREENSHOT"))
        form->grab().save(qEnvironmentVariable("TARNIC_KEEP_SCREENSHOT"));
}

// A movie whose first frame names a scene viewpoint that hides every layer is drawn in that
// state; afterwards the window's layers are as they were.
TEST_F(FormMovieExportGl, PicturesAreDrawnInTheirScenesStateAndTheWindowsStateComesBack)
{
    auto scene = std::make_shared<Scene>();
    scene->Name = QStringLiteral("Nothing shown");
    Tarnic::Drawing::Opacities hidden;
    for (const auto& layer : drawing.Content().Layers)
        hidden.Set(layer.ID, 0);
    scene->DefaultViewpoint().LayerOpacities = hidden;
    // A frame keeps a reference to the scene and not the scene itself, so the scene has to be in
    // the list where the reference is looked up.
    ASSERT_TRUE(scenes.AddByTab(scene));
    const ShadingView start = form->ShadingPanel()->View();
    ShadingView end = start;
    end.Direction += 30;
    MovieScene movie;
    movie.Add(std::make_shared<MovieFrame>(start, QString()));
    // Just the first frame names the scene; the second has no reference and stays in the state of
    // the one above it.
    movie[0]->SetRefScene(scene.get(), 0);
    movie.Add(std::make_shared<MovieFrame>(end, QString()));
    const QString file = dir.filePath(QStringLiteral("hidden.avi"));
    const QSize size(96, 72);
    ASSERT_EQ(ExportFormMovie(*form, &drawing, movie, file, size, 0, 50, false).State,
        MovieExportResult::States::Written);

    // Every picture is the empty background: the last one (no scene of its own) as well.
    const int count = VideoProbe::Stream(file).value("nb_read_frames").toInt();
    ASSERT_GT(count, 2);
    document.SetView(end);
    // Drawn after the export from the end camera, so what sets it apart from the last picture is
    // whether the layers are shown.
    const QImage shown = form->ShadingPanel()->GetThumbnail(size);
    for (int k : {0, count - 1}) {
        const QImage decoded = VideoProbe::Frame(file, k, dir.path());
        ASSERT_FALSE(decoded.isNull());
        // Compares a point near the corner with the centre of the 96 by 72 picture, (48, 36),
        // where the model would stand out if it were drawn. The 6 grey levels leave room for JPEG
        // loss.
        EXPECT_NEAR(qGray(decoded.pixel(10, 10)), qGray(decoded.pixel(48, 36)), 6) << k;
    }
    // The window shows the model again.
    EXPECT_GT(VideoProbe::MeanDifference(VideoProbe::Frame(file, count - 1, dir.path()), shown), 8.0);
    for (const auto& layer : drawing.Content().Layers)
        EXPECT_EQ(layer.Opacity, 100) << layer.Name.toStdString();
}

} // namespace

#include "PanelFixture.h"

#include "host/ValueLists.h"
#include "movie/MovieFrame.h"
#include "movie/MoviePlayer.h"
#include "movie/MovieScene.h"
#include "view/panel/ViewFits.h"

#include <QSignalSpy>

using namespace PanelTest;
using Types = ShadingPanel::ActionTypes;

namespace {

class PanelNavigationTest : public PanelFixture
{
};

ShadingView LookingDown(float elevation)
{
    ShadingView view;
    view.Elevation = elevation;
    return view;
}

// The action timer steps by the time passed since the last tick, so the same move takes the
// same time whatever the tick rate; levelling runs 3 degrees a tick and stops once level.
TEST_F(PanelNavigationTest, ActionTimerStepsByTheInjectedClock)
{
    QSignalSpy actions(&panel, &ShadingPanel::ActionTypeChanged);
    document.SetView(LookingDown(30));
    panel.TimerStart(Types::MouseRDoubleDown);
    EXPECT_TRUE(panel.TimerEnabled(Types::MouseRDoubleDown));
    panel.ChangeViewEvent(); // speed (0, 0): nothing
    EXPECT_EQ(panel.Elevation(), 30);
    panel.SetMoveSpeed(QPointF(1, 1));
    panel.ChangeViewEvent(); // no time passed: nothing
    EXPECT_EQ(panel.Elevation(), 30);
    now += 10;
    panel.ChangeViewEvent();
    EXPECT_EQ(panel.Elevation(), 33);
    EXPECT_EQ(RunTimer(), 19);
    EXPECT_EQ(panel.Elevation(), 90);
    EXPECT_EQ(panel.ActionType(), Types::None);
    EXPECT_GE(actions.count(), 2);

    // An orbit by the buttons' speed: 45 degrees a second at speed 1.
    panel.TimerStart(Types::BtnRotate);
    panel.SetMoveSpeed(QPointF(1, 0));
    now += 500;
    panel.ChangeViewEvent();
    EXPECT_NEAR(panel.Direction(), 22.5, 1e-3);
    panel.TimerPause();
    EXPECT_FALSE(panel.TimerEnabled());
    now += 10000;
    panel.TimerRestart(); // the pause does not count
    now += 500;
    panel.ChangeViewEvent();
    EXPECT_NEAR(panel.Direction(), 45, 1e-3);
    panel.TimerStop();
    EXPECT_FALSE(panel.WorkingAction());
}

// A benchmark run of a movie counts the frames the device draws and reports them when the timer
// stops.
TEST_F(PanelNavigationTest, MovieBenchmarkReportsFramesPerSecond)
{
    auto device = std::make_unique<PumpingDevice>(&panel);
    device->DuringFrame = [this] { panel.CountBenchmarkFrame(); };
    ASSERT_TRUE(panel.InitializeDevice(std::move(device)));
    panel.Benchmark = true;
    MovieScenes movies;
    auto movie = std::make_unique<MovieScene>();
    for (float y : {0.f, 1000.f}) {
        ShadingView view;
        view.Position = PointF(0, y, 0);
        movie->Add(std::make_shared<MovieFrame>(view, QString()));
    }
    movies.Add(std::move(movie));
    document.SetMovieScenes(&movies);
    host.ShadingSettings.SetMovieLength(1000); // one second of flight

    EXPECT_FALSE(panel.PlayMovie(3, -1));
    EXPECT_FALSE(panel.TimerEnabled());
    ASSERT_TRUE(panel.PlayMovie(0, -1));
    EXPECT_TRUE(panel.TimerEnabled(Types::MoviePlay));
    RunTimer();
    EXPECT_EQ(panel.Position(), PointF(0, 1000, 0));
    EXPECT_FALSE(panel.MoviePlayer().IsPlaying());
    EXPECT_GT(panel.BenchmarkFrameCount, 1);
    ASSERT_EQ(host.MessageBox.Texts().size(), 1);
    EXPECT_TRUE(host.MessageBox.Texts()[0].startsWith(QStringLiteral("再生時間：")));
    EXPECT_TRUE(host.MessageBox.Texts()[0].contains(
        QStringLiteral("総フレーム数：%1枚").arg(panel.BenchmarkFrameCount)));
}

TEST_F(PanelNavigationTest, AnimatedSetViewFliesTheEyeOnly)
{
    ShadingView goal = LookingDown(10);
    goal.Direction = 45;
    goal.Position = PointF(0, 20000, 0);
    panel.SetView(goal, true);
    EXPECT_EQ(panel.ActionType(), Types::MouseLDoubleDown);
    const int ticks = RunTimer();
    EXPECT_GT(ticks, 1);
    EXPECT_EQ(panel.Position(), goal.Position);
    EXPECT_EQ(panel.Elevation(), 90);
    EXPECT_EQ(panel.Direction(), 0);
    EXPECT_FALSE(panel.TimerEnabled());
}

TEST_F(PanelNavigationTest, ViewChangeOfDistanceAloneRaisesNothing)
{
    QSignalSpy elevation(&panel, &ShadingPanel::ViewElevationChanged);
    QSignalSpy height(&panel, &ShadingPanel::ViewPositionZChanged);
    QSignalSpy direction(&panel, &ShadingPanel::ViewDirectionAngleChanged);
    ShadingView view = panel.View();
    view.Distance = 1;
    panel.SetView(view);
    EXPECT_EQ(panel.Distance(), 1);
    EXPECT_EQ(elevation.count() + height.count() + direction.count(), 0);
    view.Position.Z = 500;
    view.Elevation = 80;
    panel.SetView(view);
    EXPECT_EQ(elevation.count(), 1);
    EXPECT_EQ(height.count(), 1);
    EXPECT_EQ(direction.count(), 0);

    panel.SetShadingDocument(nullptr);
    EXPECT_EQ(panel.Distance(), 0);
    EXPECT_EQ(panel.Elevation(), 0);
}

TEST_F(PanelNavigationTest, BoxFitsBackOffToSeeTheWholeSphere)
{
    const Tarnic::Math::Box box(Point(0, 10000, 0), Point(0, 0, 1), Point(1, 0, 0), 2000, 1000, 4000);
    const ShadingView goal = ViewFits::FitBox(ShadingView(), box, 500, 90);
    // Sphere at (0, 10000, 2000) of radius 2000; tan 45 = 1: back by 2000 + 2000 + 500.
    EXPECT_NEAR(goal.Position.Y, 10000 - 4500, 0.5);
    EXPECT_NEAR(goal.Position.Z, 2000, 0.5);

    panel.ShadingPanelEntityFit(std::vector<Tarnic::Math::Box>{}, 0);
    EXPECT_FALSE(panel.TimerEnabled());
    EXPECT_EQ(panel.ActionType(), Types::None);

    panel.ShadingPanelEntityFit(box, 500, false);
    EXPECT_TRUE(panel.TimerEnabled(Types::MouseLDoubleDown));
    RunTimer();
    const float expected
        = 2000 / std::tan(float(host.ShadingSettings.FieldOfViewY()) * 3.14159265f / 360) + 2500;
    EXPECT_NEAR(panel.Position().Y, 10000 - expected, 1);

    const auto two = ViewFits::FitBoxes(ShadingView(),
        {Tarnic::Math::Box(Point(-5000, 10000, 0), Point(0, 0, 1), Point(1, 0, 0), 0, 0, 0),
            Tarnic::Math::Box(Point(5000, 10000, 0), Point(0, 0, 1), Point(1, 0, 0), 0, 0, 0)},
        0, 90);
    ASSERT_TRUE(two.has_value());
    EXPECT_NEAR(two->Position.X, 0, 1e-3);
    EXPECT_NEAR(two->Position.Y, 5000, 0.5); // half width 5000 at tan 45
}

// The whole-model fit frames every point; a model far too wide is backed off at most 5,000,000
// beyond the near plane, and a document without points keeps its view.
TEST_F(PanelNavigationTest, ModelFitBacksOffAtMostTheCap)
{
    const ShadingView before = panel.View();
    EXPECT_FALSE(panel.ShadingFit(before));
    EXPECT_EQ(panel.View(), before);

    struct Case
    {
        float HalfWidth;
        bool Capped;
    };
    for (const Case& c : {Case{1e9f, true}, Case{2000, false}}) {
        SCOPED_TRACE(c.HalfWidth);
        document.Entities().Clear();
        auto entity = panel.CreateShadingEntity();
        entity->ID = 1;
        entity->Add(Box(Point(-c.HalfWidth, 50000, -1000), Point(c.HalfWidth, 50100, 1000)));
        document.Entities().Add(std::move(entity));
        ASSERT_TRUE(panel.ShadingFit(ShadingView()));
        const float zNear = document.Settings().ZNear();
        const float backOff = 50000 - panel.Position().Y; // depth of the nearest face
        EXPECT_LE(backOff, zNear + ViewFits::MaxModelFitBackOff + 1);
        if (c.Capped)
            EXPECT_NEAR(backOff, zNear + ViewFits::MaxModelFitBackOff, 1);
        else
            EXPECT_LT(backOff, 100000);
        EXPECT_NEAR(panel.Position().X, 0, 1);
        EXPECT_EQ(panel.Direction(), 0);
    }
}

TEST_F(PanelNavigationTest, SeventhSectionPlaneIsRefused)
{
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(panel.AddCutPlane(PointF(0, 1000.f * i, 0), PointF(0, 1, 0)));
    EXPECT_TRUE(host.MessageBox.Texts().isEmpty());
    EXPECT_FALSE(panel.AddCutPlane(PointF(0, 9000, 0), PointF(0, 1, 0)));
    EXPECT_EQ(document.CutPlanes().Count(), 6);
    EXPECT_EQ(
        host.MessageBox.Texts(), QStringList{QStringLiteral("Cannot specify section cut more than six.")});

    // From the entity menu as well: the plane goes in front of the picked face.
    document.CutPlanes().Clear();
    AddWall(9000, 3);
    Press(Center(), Qt::RightButton);
    Release(Center(), Qt::RightButton);
    panel.RightButtonClickedTimer().Reset();
    panel.MenuSection(ShadingPanel::SectionKinds::Default);
    ASSERT_EQ(document.CutPlanes().Count(), 1);
    EXPECT_NEAR(document.CutPlanes()[0].Point.Y, 8990, 0.5);
    EXPECT_EQ(drawing.Commands.last(), QStringLiteral("Cmd.Drawing.ShadingLayersSetting.Cut|0|DefaultSet"));
}

TEST_F(PanelNavigationTest, LeftDragOnAPlaneIconSlidesThePlane)
{
    document.CutPlanes().Add(PointF(0, 5000, 0), PointF(0, 0, 1));
    // The icon of the plane's point sits at the view centre; drag it up the screen.
    Press(Center());
    ASSERT_EQ(panel.SelectCutPlaneIndex(), 0);
    Move(Center() + QPoint(0, -100));
    EXPECT_GT(document.CutPlanes()[0].Point.Z, 100);
    EXPECT_EQ(panel.View(), ShadingView()); // the camera stays
    Release(Center() + QPoint(0, -100));
    EXPECT_EQ(panel.SelectCutPlaneIndex(), -1);

    // A middle drag puts the icon where the cursor ray meets the plane.
    const PointF point = document.CutPlanes()[0].Point;
    Press(panel.ModelToScreen(point), Qt::MiddleButton);
    ASSERT_EQ(panel.SelectCutPlaneIndex(), 0);
    Move(Center() + QPoint(150, -100), Qt::MiddleButton);
    const PointF moved = document.CutPlanes()[0].Point;
    EXPECT_NEAR(moved.Z, point.Z, 1e-2);
    EXPECT_GT(moved.X, 100);
    EXPECT_EQ(panel.View(), ShadingView());
    Release(Center() + QPoint(150, -100), Qt::MiddleButton);
}

// The point seen at a pixel, a depth ahead: the centre straight ahead, the top edge up by the
// half field of view.
TEST_F(PanelNavigationTest, ProjectionFollowsTheFieldOfView)
{
    const float d = 1000;
    const float half = std::tan(document.Settings().FieldOfViewY() * 3.14159265f / 360) * d;
    struct Case
    {
        QPointF Pixel;
        PointF Expected;
    };
    for (const Case& c : {Case{QPointF(400, 300), PointF(0, d, 0)}, Case{QPointF(400, 0), PointF(0, d, half)},
             Case{QPointF(800, 300), PointF(half * 4 / 3, d, 0)},
             Case{QPointF(0, 600), PointF(-half * 4 / 3, d, -half)}}) {
        const PointF p = panel.GetPoint(c.Pixel, d, panel.View());
        EXPECT_NEAR(p.X, c.Expected.X, 0.01);
        EXPECT_NEAR(p.Y, c.Expected.Y, 0.01);
        EXPECT_NEAR(p.Z, c.Expected.Z, 0.01);
        EXPECT_NEAR(panel.GetRay(c.Pixel).Dot(c.Expected.Normalize()), 1, 1e-6);
    }
    // Without a pick the grabbed point lies the drag distance ahead; with one it is the pick's middle.
    EXPECT_NEAR(panel.GetMouseLocation(Center()).Y, 5000, 0.01);
    AddWall(9000);
    Press(Center(), Qt::MiddleButton);
    Release(Center(), Qt::MiddleButton);
    EXPECT_NEAR(panel.GetMouseLocation(Center()).Y, 9050, 0.5);
    EXPECT_NEAR(panel.DragStartState().Distance, 9050, 0.5);
}

// A right drag on a plane's icon turns its normal in 45-degree steps, about Z for a sideways drag.
TEST_F(PanelNavigationTest, RightDragOnAPlaneIconTurnsItInWholeSteps)
{
    document.CutPlanes().Add(PointF(0, 5000, 0), PointF(1, 0, 0));
    Press(Center(), Qt::RightButton);
    ASSERT_EQ(panel.SelectCutPlaneIndex(), 0);
    Move(Center() + QPoint(PixelsFor(20), 0), Qt::RightButton); // under half a step: nothing
    EXPECT_EQ(document.CutPlanes()[0].Normal, PointF(1, 0, 0));
    Move(Center() + QPoint(PixelsFor(45), 0), Qt::RightButton);
    const PointF turned = document.CutPlanes()[0].Normal;
    EXPECT_NEAR(turned.Z, 0, 1e-5);
    EXPECT_NEAR(turned.Dot(PointF(1, 0, 0)), std::cos(3.14159265 / 4), 1e-4);
    // The mode stays a turn about Z for the rest of the drag.
    Move(Center() + QPoint(PixelsFor(45), PixelsFor(90)), Qt::RightButton);
    EXPECT_NEAR(document.CutPlanes()[0].Normal.Z, 0, 1e-5);
    Release(Center() + QPoint(PixelsFor(45), PixelsFor(90)), Qt::RightButton);
    EXPECT_EQ(panel.View(), ShadingView());
}

// Input that reaches the control while a frame is drawn (the renderer pumps the event loop)
// cancels the frame and is acted on once the frame has returned.
TEST_F(PanelNavigationTest, InputDuringAFrameCancelsItAndRunsAfterIt)
{
    auto device = std::make_unique<PumpingDevice>(&panel);
    PumpingDevice* frame = device.get();
    ASSERT_TRUE(panel.InitializeDevice(std::move(device)));
    bool movedDuringFrame = true;
    bool cancelled = false;
    frame->DuringFrame = [&] {
        Wheel(Center(), 120);
        movedDuringFrame = !(panel.Position() == PointF());
        cancelled = frame->Cancelled;
        frame->DuringFrame = nullptr;
    };
    panel.repaint();
    EXPECT_FALSE(movedDuringFrame);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(panel.Position(), PointF());
    QCoreApplication::processEvents();
    EXPECT_NEAR(panel.Position().Y, host.ShadingSettings.PanelMouseWheel(), 0.5);
}

// A paint serving a rebuild request lowers the flag before the host rebuilds, so a rebuild that
// asks for another one is not lost.
TEST_F(PanelNavigationTest, PaintClearsTheRebuildFlagBeforeAskingTheHost)
{
    bool flagDuringRebuild = true;
    drawing.OnRebuild = [&] {
        flagDuringRebuild = document.UpdateShadingEntity();
        if (drawing.Rebuilds == 1)
            document.SetUpdateShadingEntity(true);
    };
    document.SetUpdateShadingEntity(true);
    panel.repaint();
    EXPECT_EQ(drawing.Rebuilds, 1);
    EXPECT_FALSE(flagDuringRebuild);
    EXPECT_TRUE(document.UpdateShadingEntity());
    panel.repaint();
    EXPECT_EQ(drawing.Rebuilds, 2);
    EXPECT_FALSE(document.UpdateShadingEntity());
}

TEST_F(PanelNavigationTest, WithoutDocumentOrUsableDeviceThePanelShowsTheWorkspaceColour)
{
    const QColor workspace = panel.palette().color(QPalette::Dark);
    panel.SetShadingDocument(nullptr);
    EXPECT_EQ(panel.grab().toImage().pixel(10, 10), workspace.rgb());
    panel.SetShadingDocument(&document);
    panel.Device()->Release(); // Check now fails
    EXPECT_EQ(panel.grab().toImage().pixel(10, 10), workspace.rgb());
}

// The 360-degree background stays while the eye stays; moving the eye away clears it.
TEST_F(PanelNavigationTest, CelestialSphereGoesWhenTheEyeMoves)
{
    ASSERT_TRUE(panel.InitializeDevice(std::make_unique<PumpingDevice>(&panel)));
    CelestialSphereInfo info;
    info.CelestialSphereImage = QImage(16, 8, QImage::Format_RGB32);
    info.CelestialSphereImage.fill(Qt::blue);
    info.Azimuth = 30;
    panel.SetCelestialSphereInfo(&info);
    ASSERT_TRUE(panel.ShowCelestialSphere());
    EXPECT_EQ(panel.CelestialSphereInfo()->Azimuth, 30);

    ShadingView view = panel.View();
    view.Direction = 90; // turning keeps it
    panel.SetView(view);
    EXPECT_TRUE(panel.ShowCelestialSphere());
    view.Position.X = 1000;
    panel.SetView(view);
    EXPECT_FALSE(panel.ShowCelestialSphere());
    EXPECT_EQ(panel.CelestialSphereInfo(), nullptr);

    panel.SetCelestialSphereInfo(&info);
    panel.SetCelestialSphereInfo(nullptr);
    EXPECT_FALSE(panel.ShowCelestialSphere());
}

TEST_F(PanelNavigationTest, PresetTurnPivotsAboutThePick)
{
    Tarnic::Tools::ValueLists lists;
    lists.Set(Tarnic::Tools::ValueList(
        QStringLiteral("View"), {{QStringLiteral("Right"), QStringLiteral("90,90")}}));
    host.Host.SetValueLists(&lists);
    panel.RotateTargetView(QStringLiteral("Right"), false); // no pick: nothing
    EXPECT_FALSE(panel.TimerEnabled());

    AddWall(9000);
    Press(Center(), Qt::RightButton);
    Release(Center(), Qt::RightButton);
    panel.RightButtonClickedTimer().Reset();
    const PointF pivot = panel.SearchCrossPointInfo()->CenterPoint;
    panel.RotateTargetView(QStringLiteral("Missing"), false);
    EXPECT_EQ(panel.SweepPoint().Direction, 0);
    panel.RotateTargetView(QStringLiteral("Right"), false);
    EXPECT_EQ(panel.SweepPoint().Direction, -90);
    RunTimer();
    EXPECT_EQ(panel.Direction(), -90);
    EXPECT_NEAR(panel.Position().Distance(pivot), pivot.Distance(PointF()), 15);
}

} // namespace

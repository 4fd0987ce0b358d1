/*
 * Tests the movie page by calling the panel's commands or by sending clicks and keys to its
 * widgets. Each test compares the MovieScene data with what the grid, the tabs and the window
 * show, and several also read the recording drawing to see that an edit was reported. Much of it
 * guards one rule: when the first frame has no scene but a lower frame names one, the first frame
 * takes over the nearest such reference. Other frames without a reference follow the one above.
 */
#include "MoviePanelFixture.h"

#include "movie/MoviePlayer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMimeData>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include <cmath>

using namespace Tarnic::Shading;
using namespace MoviePanelFixture;
using Col = MovieFrameTableModel::Columns;
using Results = MovieSceneDropDown::Results;

namespace {

// The fixture hands over an empty movie list, so the movie, its name and its tab come from the
// window.
TEST_F(MoviePanelTest, TheWindowsMoviePageShowsTheDocumentsMovies)
{
    // An empty list gets its first movie.
    ASSERT_EQ(movies.Count(), 1);
    EXPECT_EQ(movies.Item(0)->Name, QStringLiteral("Tab(1)"));
    EXPECT_EQ(panel->Tabs()->count(), 1);
    EXPECT_EQ(panel->Tabs()->tabText(0), QStringLiteral("Tab(1)"));
    EXPECT_TRUE(panel->isVisibleTo(form.get()));
    // The player asks the window, which answers with the panel's settings.
    panel->SetSpeed(70);
    panel->SetRepeatPlay(false);
    EXPECT_EQ(form->MovieSpeed(), 70);
    EXPECT_FALSE(form->MovieRepeatPlay());
}

// The slider moves in steps of 5, so value 10 is speed 50, and 52 and 7 fall to 50 and 5. Value 0
// gives speed 1 and not 0, and 500 is cut to 100. The label is the speed divided by 50: 1 / 50 is
// ×0.02 and 100 / 50 is ×2.
TEST_F(MoviePanelTest, SpeedSliderSteps)
{
    panel->SetSpeed(52);
    EXPECT_EQ(panel->SpeedSlider()->value(), 10);
    EXPECT_EQ(panel->Speed(), 50);
    EXPECT_EQ(panel->SpeedLabelText(), QStringLiteral("×1"));
    panel->SpeedSlider()->setValue(0);
    EXPECT_EQ(panel->Speed(), 1);
    EXPECT_EQ(panel->SpeedLabelText(), QStringLiteral("×0.02"));
    panel->SetSpeed(500);
    EXPECT_EQ(panel->Speed(), 100);
    EXPECT_EQ(panel->SpeedLabelText(), QStringLiteral("×2"));
    panel->SetSpeed(7);
    EXPECT_EQ(panel->Speed(), 5);
    EXPECT_EQ(panel->SpeedLabelText(), QStringLiteral("×0.1"));
}

TEST_F(MoviePanelTest, SpeedCellsTakePercentagesAndShowTheEffectiveSpeed)
{
    MovieScene& movie = Movie(3);
    const struct
    {
        const char* typed;
        // The stored speed is a fraction, so 45 becomes 0.45. The limits of 1% and 1000% apply to
        // the shown value alone: "5000" is stored as 50.0 and shown as 1000%. A stored 0 means
        // unset and shows 100%, and numbers that are not finite or do not fit a float end up there
        // as well.
        float stored;
        const char* shown;
    } cases[] = {
        {"45％", 0.45f, "45%"}, // full-width percent sign
        {"45%", 0.45f, "45%"},
        {"0", 0.0f, "100%"}, // unset
        {"250", 2.5f, "250%"},
        {"0.5", 0.005f, "1%"}, // plays at the slowest
        {"5000", 50.0f, "1000%"},
        {"nan", 0.0f, "100%"},
        {"inf", 0.0f, "100%"},
        {"1e300", 0.0f, "100%"}, // beyond a float
        {"", 1.0f, "100%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Row 1 is used because the first row has no speed to edit.
        Type(1, Col::ColIdxSpeed, QString::fromUtf8(c.typed));
        EXPECT_FLOAT_EQ(movie[1]->FrameSpeed, c.stored);
        EXPECT_EQ(Cell(1, Col::ColIdxSpeed), QString::fromUtf8(c.shown));
    }
    // The editor starts without the unit.
    Type(1, Col::ColIdxSpeed, QStringLiteral("45"));
    // The cell holds 45% from the line before, so its editor must open with "45".
    Type(1, Col::ColIdxSpeed, QStringLiteral("30"));
    EXPECT_EQ(editorText, QStringLiteral("45"));
    // Text that is no number leaves the speed.
    Type(1, Col::ColIdxSpeed, QStringLiteral("fast"));
    // The 0.3 is the 30 typed before; "fast" has changed nothing.
    EXPECT_FLOAT_EQ(movie[1]->FrameSpeed, 0.3f);
    // Row 0 has no speed.
    EXPECT_EQ(Cell(0, Col::ColIdxSpeed), QString());
    EXPECT_FALSE(
        panel->GridModel()->flags(panel->GridModel()->index(0, Col::ColIdxSpeed)) & Qt::ItemIsEditable);
    EXPECT_GT(formHost.drawing.dirty, 0);
}

TEST_F(MoviePanelTest, DirectionAndElevationAreNormalised)
{
    MovieScene& movie = Movie(1);
    Type(0, Col::ColIdxAzimuth, QStringLiteral("370"));
    // Directions wrap by full turns: 370 - 360 is 10, and -190 + 360 is 170.
    EXPECT_FLOAT_EQ(movie[0]->View.Direction, 10);
    EXPECT_EQ(Cell(0, Col::ColIdxAzimuth), QStringLiteral("10°"));
    Type(0, Col::ColIdxAzimuth, QStringLiteral("-190°"));
    EXPECT_FLOAT_EQ(movie[0]->View.Direction, 170);
    EXPECT_EQ(editorText, QStringLiteral("10")); // the degree sign is not edited
    Type(0, Col::ColIdxElevAngle, QStringLiteral("500"));
    // An elevation beyond the range is brought back into 0 to 180; the test leaves open which
    // value it takes.
    EXPECT_GE(movie[0]->View.Elevation, 0);
    EXPECT_LE(movie[0]->View.Elevation, 180);
    for (const char* text : {"nan", "Infinity", "-inf"}) {
        SCOPED_TRACE(text);
        Type(0, Col::ColIdxElevAngle, QString::fromUtf8(text));
        // Texts that Qt reads as not-a-number or infinity must not reach the camera; they are
        // stored as 0.
        EXPECT_EQ(movie[0]->View.Elevation, 0);
        Type(0, Col::ColIdxX, QString::fromUtf8(text));
        EXPECT_EQ(movie[0]->View.Position.X, 0);
    }
    Type(0, Col::ColIdxY, QStringLiteral("1234.5678"));
    // Positions are rounded to two decimals, so 1234.5678 becomes 1234.57.
    EXPECT_FLOAT_EQ(movie[0]->View.Position.Y, 1234.57f);
    Type(0, Col::ColIdxZ, QStringLiteral("1e300"));
    // 1e300 is a valid double but does not fit a float, and a plain conversion could leave an
    // infinite coordinate.
    EXPECT_TRUE(std::isfinite(movie[0]->View.Position.Z));
    Type(0, Col::ColIdxName, QStringLiteral("Entrance"));
    EXPECT_EQ(movie[0]->Name, QStringLiteral("Entrance"));
}

TEST_F(MoviePanelTest, DeletingRowZeroHandsTheLowerReferenceOn)
{
    // The old row 1 has no scene when it becomes row 0, so it must take S2 from the row below it.
    MovieScene& movie = Movie(3, {{2, s2.get()}});
    panel->SelectRow(0);
    panel->DeleteFrame();
    ASSERT_EQ(movie.Count(), 2);
    ASSERT_TRUE(movie[0]->RefScene);
    EXPECT_EQ(movie[0]->RefScene->Guid, s2->Guid());
    EXPECT_EQ(panel->GridModel()->GetSceneText(0), QStringLiteral("Tab S2[1]"));
    // The speed column depends on the row and not on the frame: whichever frame comes to row 0
    // shows no speed.
    EXPECT_EQ(Cell(0, Col::ColIdxSpeed), QString());
    EXPECT_EQ(panel->IndexFrame(), 0);
}

TEST_F(MoviePanelTest, SameAsAboveRemovesTheRowsOwnReference)
{
    MovieScene& movie = Movie(4, {{0, s1.get()}, {3, s3.get()}});
    // The text is the tab, the scene and the viewpoint counted from 1, so index 0 reads [1].
    EXPECT_EQ(panel->GridModel()->GetSceneText(3), QStringLiteral("Other S3[1]"));
    const int dirty = formHost.drawing.dirty;
    panel->ApplySceneChoice(3, Results::Above, nullptr, 0);
    // Taking the row's own reference away is enough; S1 from row 0 then applies to it, and row 0
    // keeps what it had.
    EXPECT_FALSE(movie[3]->RefScene);
    EXPECT_EQ(panel->GridModel()->GetSceneText(3), QStringLiteral("Same as above"));
    EXPECT_EQ(panel->GridModel()->GetSceneText(0), QStringLiteral("Tab S1[1]"));
    EXPECT_GT(formHost.drawing.dirty, dirty);
}

TEST_F(MoviePanelTest, ChoosingSceneViewpointsKeepsTheFirstFrameSet)
{
    MovieScene& movie = Movie(3);
    EXPECT_EQ(panel->GridModel()->GetSceneText(0), QStringLiteral("Unset"));
    EXPECT_EQ(panel->GridModel()->GetSceneText(1), QStringLiteral("Same as above"));
    // A lower frame's viewpoint is given to the unset first frame as well.
    panel->ApplySceneChoice(2, Results::Viewpoint, s1, 1);
    ASSERT_TRUE(movie[2]->RefScene && movie[0]->RefScene);
    EXPECT_EQ(movie[0]->RefScene->ViewpointIndex, 1);
    EXPECT_EQ(panel->GridModel()->GetSceneText(2), QStringLiteral("Tab S1[2]"));
    // Unsetting the first frame while a lower one names a scene takes that one.
    panel->ApplySceneChoice(0, Results::Viewpoint, s3, 0);
    panel->ApplySceneChoice(0, Results::Unset, nullptr, 0);
    EXPECT_EQ(movie[0]->RefScene->Guid, s1->Guid());
    // With no lower reference it is unset.
    panel->ApplySceneChoice(2, Results::Above, nullptr, 0);
    panel->ApplySceneChoice(0, Results::Unset, nullptr, 0);
    EXPECT_FALSE(movie[0]->RefScene);
    // A reference that no longer resolves shows nothing.
    movie[1]->SetRefScene(QStringLiteral("Tab"), QStringLiteral("no-such-guid"), 0);
    EXPECT_EQ(panel->GridModel()->GetSceneText(1), QString());
}

// Movies are told apart by their position and not by name, so two tabs may both be called
// "Tab(1)". Adding a tab also selects it, which is why the button and DeleteTab below act on tab
// 1.
TEST_F(MoviePanelTest, RenamingATabToAnotherTabsNameIsAccepted)
{
    panel->AddTab();
    ASSERT_EQ(movies.Count(), 2);
    EXPECT_EQ(movies.Item(1)->Name, QStringLiteral("Tab(2)"));
    EXPECT_EQ(panel->IndexScene(), 1);
    const int dirty = formHost.drawing.dirty;
    panel->RenameTab(1, QStringLiteral("Tab(1)"));
    EXPECT_EQ(panel->Tabs()->tabText(1), QStringLiteral("Tab(1)"));
    EXPECT_EQ(panel->Tabs()->tabToolTip(1), QStringLiteral("Tab(1)"));
    EXPECT_EQ(movies.Item(1)->Name, QStringLiteral("Tab(1)"));
    EXPECT_GT(formHost.drawing.dirty, dirty);
    // Through the button and its text drop-down.
    panel->EditTabName = [](const QString& current) { return current + QStringLiteral(" east"); };
    for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
        if (b->text() == QStringLiteral("タブ名の変更"))
            b->click();
    EXPECT_EQ(movies.Item(1)->Name, QStringLiteral("Tab(1) east"));
    panel->DeleteTab();
    EXPECT_EQ(movies.Count(), 1);
    EXPECT_EQ(panel->Tabs()->count(), 1);
}

TEST_F(MoviePanelTest, AddedFramesTakeTheViewsCameraAtTheirPlace)
{
    MovieScene& movie = Movie(0);
    // The values are chosen to be changed on the way in: 10.123 is rounded to 10.12 and the
    // direction 370 becomes 10.
    ShadingView view = At(10.123f, 20, 30);
    view.Direction = 370;
    form->ShadingPanel()->SetView(view);
    panel->AddFrame(); // empty: appended
    ASSERT_EQ(movie.Count(), 1);
    EXPECT_EQ(movie[0]->Name, QStringLiteral("Frame1"));
    EXPECT_FLOAT_EQ(movie[0]->View.Position.X, 10.12f);
    EXPECT_FLOAT_EQ(movie[0]->View.Direction, 10);
    panel->AddFrame(); // the last row selected: appended
    EXPECT_EQ(movie[1]->Name, QStringLiteral("Frame2"));
    EXPECT_EQ(panel->IndexFrame(), 1);
    panel->SelectRow(0);
    panel->AddFrame(); // after the selected row
    // The number in the name is the new frame count and not the row. The order is now Frame1,
    // Frame3, Frame2, and the next frame goes above them as Frame4.
    EXPECT_EQ(movie[1]->Name, QStringLiteral("Frame3"));
    panel->SelectRow(-1);
    panel->AddFrame(); // rows but none selected: to the top
    EXPECT_EQ(movie[0]->Name, QStringLiteral("Frame4"));
    EXPECT_EQ(panel->IndexFrame(), 0);
    // Overwrite takes the current camera.
    form->ShadingPanel()->SetView(At(5, 6, 7));
    panel->SelectRow(2);
    panel->OverwriteFrame();
    EXPECT_EQ(movie[2]->View.Position, Tarnic::Math::PointF(5, 6, 7));
}

TEST_F(MoviePanelTest, MovesToAndFromRowZeroKeepTheFirstFrameSet)
{
    MovieScene& movie = Movie(3, {{0, s1.get()}, {2, s2.get()}});
    // The address identifies the frame, so the checks below show that the same object has moved
    // and not a copy.
    const auto* first = movie[0].get();
    panel->SelectRow(0);
    panel->MoveFrameDown();
    EXPECT_EQ(movie[1].get(), first);
    EXPECT_EQ(panel->IndexFrame(), 1);
    // The frame that came up to row 0 had no scene: it takes the lower one.
    ASSERT_TRUE(movie[0]->RefScene);
    // The rows are now the former 1, 0 and 2. The nearest reference below row 0 is S1 in row 1,
    // which comes before S2 in row 2.
    EXPECT_EQ(movie[0]->RefScene->Guid, s1->Guid());
    panel->MoveFrameUp();
    EXPECT_EQ(movie[0].get(), first);
    panel->MoveFrame(2, 0);
    // The frame from row 2 brings its own S2 along, so nothing is taken from below.
    EXPECT_EQ(movie[0]->RefScene->Guid, s2->Guid());
    EXPECT_EQ(Cell(0, Col::ColIdxSpeed), QString());
    EXPECT_EQ(Cell(1, Col::ColIdxSpeed), QStringLiteral("100%"));
}

TEST_F(MoviePanelTest, ReferencesFollowTabRenames)
{
    MovieScene& movie = Movie(2, {{0, s1.get()}, {1, s3.get()}});
    panel->AddTab();
    // A second movie, so that the rename is seen to reach movies other than the first.
    movies.Item(1)->Add(std::make_shared<MovieFrame>(At(0, 0), QString()));
    movies.Item(1)->operator[](0)->SetRefScene(s3.get(), 0);
    s3->SetTabName(QStringLiteral("Other 2"));
    // A reference stores the name of its scene's tab, so renaming the tab leaves it stale until
    // the panel is told.
    panel->ReplaceTabName(QStringLiteral("Other"), QStringLiteral("Other 2"));
    EXPECT_EQ(movie[1]->RefScene->TabName, QStringLiteral("Other 2"));
    EXPECT_EQ(movies.Item(1)->operator[](0)->RefScene->TabName, QStringLiteral("Other 2"));
    EXPECT_EQ(movie[0]->RefScene->TabName, QStringLiteral("Tab"));
}

TEST_F(MoviePanelTest, ADeletedScenesReferencesGoAndTheFirstFrameTakesTheNextOne)
{
    MovieScene& movie = Movie(4, {{0, s1.get()}, {1, s1.get()}, {2, s2.get()}, {3, s1.get()}});
    // Rows 0, 1 and 3 lose S1. Rows 1 and 3 stay empty, while row 0 takes S2 from row 2.
    panel->RemoveReferencedScene(*s1);
    EXPECT_FALSE(movie[1]->RefScene);
    EXPECT_FALSE(movie[3]->RefScene);
    ASSERT_TRUE(movie[0]->RefScene);
    EXPECT_EQ(movie[0]->RefScene->Guid, s2->Guid());
    ASSERT_TRUE(movie[2]->RefScene);
    // Nothing else to take: the first frame is unset.
    panel->RemoveReferencedScene(*s2);
    EXPECT_FALSE(movie[0]->RefScene);
    EXPECT_FALSE(movie[2]->RefScene);
}

TEST_F(MoviePanelTest, ReorderedViewpointsKeepTheirReferences)
{
    const auto third = SceneViewpoint();
    s1->Viewpoints.Add(third); // S1 has viewpoints 0, 1, 2
    MovieScene& movie = Movie(3);
    movie[0]->SetRefScene(s1.get(), 0);
    movie[1]->SetRefScene(s1.get(), 2);
    movie[2]->SetRefScene(s2.get(), 0);
    // Order now 2, 0 (viewpoint 1 deleted).
    panel->ModifySceneViewpoint(*s1, {2, 0});
    EXPECT_EQ(movie[0]->RefScene->ViewpointIndex, 1);
    EXPECT_EQ(movie[1]->RefScene->ViewpointIndex, 0);
    EXPECT_EQ(movie[2]->RefScene->ViewpointIndex, 0);
    // An old index that is gone takes the last position.
    movie[0]->RefScene->ViewpointIndex = 7;
    panel->ModifySceneViewpoint(*s1, {1, 0});
    // The old index 7 is not in {1, 0}, so the last position is taken, which is 1.
    EXPECT_EQ(movie[0]->RefScene->ViewpointIndex, 1);
    panel->ModifySceneViewpoint(*s1, {});
    // With no viewpoints left there is no last position, and the index falls back to 0.
    EXPECT_EQ(movie[0]->RefScene->ViewpointIndex, 0);
    EXPECT_EQ(movie[1]->RefScene->ViewpointIndex, 0);
}

TEST_F(MoviePanelTest, PlayPauseAndStopSteerTheViewsPlayer)
{
    Movie(0);
    // With no frames Play cannot start, and the button must not stay pressed.
    panel->Play(); // nothing to play: the button springs back
    EXPECT_FALSE(panel->IsPlayPressed());
    Movie(3);
    form->activateWindow();
    ShadingPanel& view = *form->ShadingPanel();
    panel->Play();
    EXPECT_TRUE(panel->IsPlayPressed());
    EXPECT_TRUE(view.MoviePlayer().IsPlaying());
    EXPECT_TRUE(view.TimerEnabled(ShadingPanel::ActionTypes::MoviePlay));
    panel->Pause();
    EXPECT_TRUE(panel->IsPausePressed());
    EXPECT_FALSE(view.TimerEnabled());
    // Pausing stops the timer but leaves the player playing, so this call takes up the same run
    // and releases the pause button.
    panel->Play(); // while playing, play resumes from the pause
    EXPECT_FALSE(panel->IsPausePressed());
    EXPECT_TRUE(view.TimerEnabled(ShadingPanel::ActionTypes::MoviePlay));
    // The player's own row selections do not stop it; the user's do.
    panel->SelectFrameRow(1);
    EXPECT_TRUE(view.MoviePlayer().IsPlaying());
    panel->SelectRow(2);
    EXPECT_FALSE(view.MoviePlayer().IsPlaying());
    EXPECT_FALSE(panel->IsPlayPressed());
    panel->Play();
    panel->Stop();
    EXPECT_FALSE(view.MoviePlayer().IsPlaying());
    EXPECT_FALSE(panel->IsPlayPressed());
    // Row 2 was selected before playing; stopping goes back to the first row.
    EXPECT_EQ(panel->IndexFrame(), 0);
    panel->Pause(); // not playing: springs back
    EXPECT_FALSE(panel->IsPausePressed());
}

TEST_F(MoviePanelTest, ShowingAFrameSetsTheCameraAndTheSceneAbove)
{
    MovieScene& movie = Movie(3, {{0, s1.get()}});
    // Frame 2 lies at y = 2000, away from the first frame, so the view has to take over the right
    // row's camera.
    panel->ShowFrame(2);
    EXPECT_EQ(form->ShadingPanel()->View(), movie[2]->View);
}

TEST_F(MoviePanelTest, AMovieFromScenesVisitsEveryViewpointInTabOrder)
{
    ShadingView v;
    v.Position = Tarnic::Math::PointF(1, 2, 3);
    // The second viewpoint gets a view of its own, which shows that each frame takes the camera of
    // its viewpoint and not of its scene.
    s1->Viewpoints[1].View = v;
    panel->AddMovieFromScenes();
    ASSERT_EQ(movies.Count(), 2);
    const MovieScene& movie = *movies.Item(1);
    EXPECT_EQ(movie.Name, QStringLiteral("Tab(2)"));
    // S1 gives two frames, S2 and S3 one each, in the order of the tabs.
    ASSERT_EQ(movie.Count(), 4);
    EXPECT_EQ(movie[0]->Name, QStringLiteral("S1 [1]"));
    EXPECT_EQ(movie[1]->Name, QStringLiteral("S1 [2]"));
    EXPECT_EQ(movie[1]->View.Position, v.Position);
    EXPECT_EQ(movie[1]->RefScene->ViewpointIndex, 1);
    EXPECT_EQ(movie[3]->RefScene->TabName, QStringLiteral("Other"));
    EXPECT_EQ(panel->IndexScene(), 1);
    EXPECT_EQ(panel->GridModel()->rowCount(), 4);
}

TEST_F(MoviePanelTest, SceneDropDownListsTabsScenesAndViewpoints)
{
    MovieSceneDropDown first(scenes, true);
    QTreeWidget* tree = first.Tree();
    // The entry for no scene of its own comes first, then one entry for each of the two tabs. The
    // flag decides its text: "Unset" for the first frame, "Same as above" for the others.
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Unset"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("Tab"));
    EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(0), QStringLiteral("S1"));
    EXPECT_EQ(tree->topLevelItem(1)->child(0)->childCount(), 2);
    EXPECT_EQ(tree->topLevelItem(2)->child(0)->text(0), QStringLiteral("S3"));
    first.Choose(tree->topLevelItem(1)); // a tab is no choice
    EXPECT_EQ(first.Result(), Results::Unknown);
    first.Choose(tree->topLevelItem(1)->child(0)->child(1));
    EXPECT_EQ(first.Result(), Results::Viewpoint);
    EXPECT_EQ(first.ResultScene(), s1);
    EXPECT_EQ(first.ResultViewpointIndex(), 1);
    MovieSceneDropDown other(scenes, false);
    EXPECT_EQ(other.Tree()->topLevelItem(0)->text(0), QStringLiteral("Same as above"));
    other.Choose(other.Tree()->topLevelItem(0));
    EXPECT_EQ(other.Result(), Results::Above);
}

} // namespace

namespace {

// Pressing and releasing the left button on the scene cell of the selected row opens the
// drop-down; a click on a viewpoint gives the frame that reference.
TEST_F(MoviePanelTest, TheSceneCellOfTheSelectedRowOpensTheDropDown)
{
    MovieScene& movie = Movie(3);
    QTableView* grid = panel->Grid();
    // The cell's rectangle is measured in the viewport, so the grid must be scrolled before it is
    // read.
    grid->scrollTo(grid->model()->index(1, Col::ColIdxScene));
    const QPoint cell = grid->visualRect(grid->model()->index(1, Col::ColIdxScene)).center();
    // Not selected yet: the click only selects the row.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    EXPECT_EQ(panel->IndexFrame(), 1);
    EXPECT_FALSE(movie[1]->RefScene);

    bool opened = false;
    // The drop-down runs its own event loop inside the click, so the choice has to be queued
    // beforehand. The callback runs while the list is open, and mouseClick returns after it has
    // closed.
    QTimer::singleShot(0, panel, [&] {
        auto* dropDown = panel->findChild<MovieSceneDropDown*>();
        ASSERT_NE(dropDown, nullptr);
        opened = dropDown->isVisible();
        QTreeWidget* tree = dropDown->Tree();
        EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Same as above"));
        dropDown->Choose(tree->topLevelItem(2)->child(0)->child(0)); // Other / S3 / 1
    });
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    EXPECT_TRUE(opened);
    ASSERT_TRUE(movie[1]->RefScene);
    EXPECT_EQ(movie[1]->RefScene->Guid, s3->Guid());
    // The unset first frame takes the same reference.
    ASSERT_TRUE(movie[0]->RefScene);
    EXPECT_EQ(movie[0]->RefScene->Guid, s3->Guid());
    EXPECT_EQ(panel->GridModel()->GetSceneText(1), QStringLiteral("Other S3[1]"));
    // The view shows the frame.
    EXPECT_EQ(form->ShadingPanel()->View(), movie[1]->View);

    // Closing it without a choice changes nothing.
    QTimer::singleShot(0, panel, [&] { panel->findChild<MovieSceneDropDown*>()->hide(); });
    // The row is still selected from the click before, so this click opens the list again.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    EXPECT_EQ(movie[1]->RefScene->Guid, s3->Guid());
}

} // namespace

namespace {

TEST_F(MoviePanelTest, ARowDroppedBeforeAnotherMovesItsFrame)
{
    MovieScene& movie = Movie(4);
    const auto* dragged = movie[0].get();
    MovieFrameTableModel& model = *panel->GridModel();
    // The caller owns what mimeData returns, hence the unique_ptr.
    std::unique_ptr<QMimeData> data(model.mimeData({model.index(0, Col::ColIdxName)}));
    // Onto row 3: before it.
    EXPECT_FALSE(model.dropMimeData(data.get(), Qt::MoveAction, -1, -1, model.index(3, Col::ColIdxName)));
    EXPECT_EQ(model.rowCount(), 4); // the grid removes nothing itself
    QCoreApplication::processEvents();
    EXPECT_EQ(movie[2].get(), dragged);
    EXPECT_EQ(panel->IndexFrame(), 2);
    // Below the last row: to the end.
    data.reset(model.mimeData({model.index(2, Col::ColIdxName)}));
    // An invalid index means the empty space under the rows, so the frame goes from row 2 to row
    // 3.
    model.dropMimeData(data.get(), Qt::MoveAction, -1, -1, QModelIndex());
    QCoreApplication::processEvents();
    EXPECT_EQ(movie[3].get(), dragged);
    EXPECT_EQ(movie.Count(), 4);
}

} // namespace

namespace {

TEST_F(MoviePanelTest, TheClashListMovieGetsItsTabAndThePageIsShown)
{
    // Switches to the scene page first, so that the update is seen to bring the movie page
    // forward.
    form->SetShowScenePanel(true);
    auto clash = std::make_unique<MovieScene>();
    clash->Name = MovieScene::InterferenceName;
    clash->Add(std::make_shared<MovieFrame>(At(0, 0), QStringLiteral("1")));
    movies.Add(std::move(clash));
    const int dirty = formHost.drawing.dirty;
    // The movie was added straight to the list, so the panel has no tab for it until this call.
    form->UpdateInterferenceMovieFrame();
    EXPECT_EQ(panel->Tabs()->count(), 2);
    EXPECT_EQ(panel->IndexScene(), 1);
    EXPECT_EQ(panel->Tabs()->tabText(1), QStringLiteral("A clash detection list"));
    EXPECT_EQ(panel->GridModel()->rowCount(), 1);
    EXPECT_TRUE(form->ShowMoviePanel());
    EXPECT_GT(formHost.drawing.dirty, dirty);
    // Again: the tab is found, not added.
    form->UpdateInterferenceMovieFrame();
    EXPECT_EQ(panel->Tabs()->count(), 2);
}

TEST_F(MoviePanelTest, TheWindowKeepsThePagesSpeedAndOptions)
{
    panel->SetSpeed(70);
    panel->SetRepeatPlay(false);
    panel->SetNextTabPlay(false);
    // Closing the window writes the options. The reads below use defaults that differ from the
    // expected values, so a value that was not stored would show.
    form->close();
    EXPECT_EQ(host.Parameters.GetInt32(QStringLiteral("ShadingForm.MovieSpeed"), 0), 70);
    EXPECT_FALSE(host.Parameters.GetBoolean(QStringLiteral("ShadingForm.RepeatPlay"), true));
    EXPECT_FALSE(host.Parameters.GetBoolean(QStringLiteral("ShadingForm.NextTabPlay"), true));
    // A second window on the same host parameters must start with what the first one left.
    ShadingForm again(&formHost);
    ASSERT_TRUE(again.Initialize(std::make_unique<Render::NullDevice>(nullptr)));
    EXPECT_EQ(again.MovieSpeed(), 70);
    EXPECT_FALSE(again.MovieRepeatPlay());
}

} // namespace

namespace {

TEST_F(MoviePanelTest, SelectingAClashFrameSelectsTheClashAndF1OpensThePagesHelp)
{
    MovieScene& movie = Movie(3);
    movie[1]->InterferenceID = 42;
    // The first frame has no clash ID, so selecting it must report nothing; the list then holds 42
    // exactly once.
    panel->SelectRow(0);
    panel->SelectRow(1);
    EXPECT_EQ(formHost.drawing.clashes, std::vector<uint32_t>{42});
    form->activateWindow();
    // Keys go to the widget with the focus, which needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    panel->Grid()->setFocus();
    QTest::keyClick(panel->Grid(), Qt::Key_F1);
    EXPECT_EQ(formHost.help, QStringList{QStringLiteral("Main.ShadingForm#CG_Movie")});
}

} // namespace

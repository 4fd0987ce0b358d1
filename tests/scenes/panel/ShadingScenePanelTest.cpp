/*
 * Runs the scene panel against the fake window and checks that its lists, the scene collection and
 * the calls to the window stay in step. A test prepares tabs and scenes, calls Show(), drives the
 * panel through methods or through mouse and key events, and compares the result with the
 * collection. Message box answers are set before the call that asks for them, and functions
 * assigned to AskTabName and AskPngFile stand in for those prompts. window.Dirty counts reported
 * changes, so a refused or cancelled action can be checked to report none.
 */
#include "ScenePanelFixture.h"

#include "scenes/panel/SceneDataGridView.h"
#include "scenes/panel/SceneThumbnailList.h"
#include "scenes/panel/ShadingSceneTreeDropDown.h"

#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using namespace ScenePanelFixture;
using Tarnic::Forms::DialogResult;

class ShadingScenePanelTest : public PanelTest
{
};

TEST_F(ShadingScenePanelTest, DeletingTheOnlySceneOfATabLeavesTheAddItemWithEditAndDeleteOff)
{
    Tabs({"Tab"});
    AddScene(scenes, "A", "Tab");
    Show();
    // Nothing was selected by the test: the panel picks the first scene when it is shown.
    ASSERT_EQ(panel->SelectedRows(), std::vector<int>{0});
    EXPECT_TRUE(panel->ButtonDelete()->isEnabled());

    // The answer must be in place before the call, because DeleteSelectedScenes() asks before it
    // returns.
    host.MessageBox.Answer(DialogResult::OK);
    ASSERT_TRUE(panel->DeleteSelectedScenes());

    EXPECT_EQ(host.MessageBox.Messages().back().Caption, QStringLiteral("Deletion of scene"));
    EXPECT_TRUE(host.MessageBox.Messages().back().Text.startsWith(QStringLiteral("Delete 1pcs scenes.")));
    EXPECT_EQ(scenes.Count(), 0);
    EXPECT_EQ(panel->ThumbnailList()->model()->rowCount(), 1); // the add item
    EXPECT_EQ(panel->DataGridView()->model()->rowCount(), 1);
    EXPECT_FALSE(panel->ButtonEdit()->isEnabled());
    EXPECT_FALSE(panel->ButtonDelete()->isEnabled());
    // Adding needs just a tab, and that is still there. Once the last tab is gone this button goes
    // off as well.
    EXPECT_TRUE(panel->ButtonAdd()->isEnabled());
    EXPECT_GT(window.Dirty, 0);
}

TEST_F(ShadingScenePanelTest, CancellingTheDeletionKeepsTheScenes)
{
    Tabs({"Tab"});
    AddScene(scenes, "A", "Tab");
    Show();
    host.MessageBox.Answer(DialogResult::Cancel);
    EXPECT_FALSE(panel->DeleteSelectedScenes());
    EXPECT_EQ(scenes.Count(), 1);
    // Cancelling must not report a change, or the drawing would count as modified for nothing.
    EXPECT_EQ(window.Dirty, 0);
}

TEST_F(ShadingScenePanelTest, AddingWithTheSecondOfThreeSelectedInsertsThirdAndCancellingReselectsTheSecond)
{
    Tabs({"Tab"});
    AddScene(scenes, "A", "Tab");
    const auto second = AddScene(scenes, "B", "Tab");
    AddScene(scenes, "C", "Tab");
    host.Parameters.SetValue(QStringLiteral("ShadingMarkup.CreationAuthor"), QStringLiteral("kim"));
    Show();
    // An arbitrary distance, recognisable further down as proof that the new scene took over the
    // window's current view.
    window.View.Distance = 4321;
    panel->SelectRows({1});

    ASSERT_TRUE(panel->AddScene());

    // Stops the test here if no markup editing was started, since the pointer is dereferenced from
    // now on.
    ASSERT_TRUE(window.MarkupScene);
    const auto added = window.MarkupScene;
    // The window is told which scene was selected before, so that it can go back there when the
    // editing is cancelled, as done at the end of this test.
    EXPECT_EQ(window.MarkupLastSelect, second);
    EXPECT_EQ(Names(panel->CurrentScenes()), QStringList({"A", "B", added->Name, "C"}));
    EXPECT_EQ(TabNames("Tab"), QStringList({"A", "B", added->Name, "C"}));
    // The new scene went in behind row 1, pushing "C" to row 3, and took over the selection.
    EXPECT_EQ(panel->SelectedRows(), std::vector<int>{2});
    EXPECT_EQ(added->Name, QStringLiteral("Scene 1"));
    EXPECT_EQ(added->CreationAuthor, QStringLiteral("kim"));
    EXPECT_EQ(added->ViewportID, 7u);
    EXPECT_EQ(added->DefaultView().Distance, 4321.0f);
    EXPECT_TRUE(added->IsAddMode);
    EXPECT_TRUE(added->NeedSaveByViewer);
    EXPECT_EQ(panel->DataGridView()->GetScene(2), added);

    // The markup editing is cancelled: the window takes the scene out and focuses the second.
    panel->RemoveScene(added);
    panel->SetFocus(second);
    EXPECT_EQ(Names(panel->CurrentScenes()), QStringList({"A", "B", "C"}));
    EXPECT_EQ(TabNames("Tab"), QStringList({"A", "B", "C"}));
    EXPECT_EQ(panel->SelectedRows(), std::vector<int>{1});
    // The grid must carry the same selection as the panel, whichever of the two lists is on
    // display.
    EXPECT_EQ(panel->DataGridView()->SelectedRowIndexes(), std::vector<int>{1});
}

TEST_F(ShadingScenePanelTest, AddingWithoutSelectionAppendsToTheTab)
{
    Tabs({"One", "Two"});
    AddScene(scenes, "A", "One");
    AddScene(scenes, "B", "Two");
    Show();
    panel->SetCurrentTabName(QStringLiteral("One"));
    // With no scene selected there is no place to insert behind, so the new scene goes to the end
    // of tab "One", and the window gets null as the last selected scene.
    panel->ClearSelectionsInSceneListBox();
    ASSERT_TRUE(panel->AddScene());
    EXPECT_EQ(TabNames("One"), QStringList({"A", "Scene 1"}));
    EXPECT_EQ(window.MarkupLastSelect, nullptr);
}

TEST_F(ShadingScenePanelTest, ClickingTheAddItemAddsAScene)
{
    Tabs({"Tab"});
    Show();
    // Item rectangles are reliable once the window is exposed and laid out; the click below
    // depends on them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    SceneThumbnailList* list = panel->ThumbnailList();
    // The tab holds no scenes, so the add item is row 0.
    const QRect addItem = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, addItem.center());
    EXPECT_EQ(scenes.Count(), 1);
    EXPECT_TRUE(window.MarkupScene);
}

TEST_F(ShadingScenePanelTest, DeletingTheFirstOfThreeTabsSelectsTheNewFirstAndTheOnlyTabLeavesNone)
{
    Tabs({"One", "Two", "Three"});
    AddScene(scenes, "A", "One");
    AddScene(scenes, "B", "Two");
    Show();
    std::vector<QString> removed;
    QObject::connect(
        panel.get(), &ShadingScenePanel::SceneRemoved, [&](const auto& s) { removed.push_back(s->Name); });
    panel->SetCurrentTabName(QStringLiteral("One"));

    // The tab prompt is confirmed with Yes, whereas deleting scenes is confirmed with OK.
    host.MessageBox.Answer(DialogResult::Yes);
    ASSERT_TRUE(panel->DeleteTab(0));
    EXPECT_EQ(host.MessageBox.Messages().back().Caption, QStringLiteral("Delete of tab"));
    EXPECT_EQ(panel->CurrentTabName(), QStringLiteral("Two"));
    EXPECT_EQ(scenes.TabOrder().ToArray(), QStringList({"Two", "Three"}));
    // The signal reports the scenes that went with the tab; "B" in the next tab must not be among
    // them.
    EXPECT_EQ(removed, std::vector<QString>{"A"});
    EXPECT_EQ(Names(panel->CurrentScenes()), QStringList({"B"}));

    host.MessageBox.Answer(DialogResult::Yes);
    // The remaining tabs are "Two" and "Three". This removes the empty "Three", and the next call
    // removes "Two" together with scene "B".
    ASSERT_TRUE(panel->DeleteTab(1));
    host.MessageBox.Answer(DialogResult::Yes);
    ASSERT_TRUE(panel->DeleteTab(0));
    EXPECT_EQ(scenes.TabOrder().Count(), 0);
    EXPECT_EQ(scenes.TabOrder().SelectedIndex, -1);
    EXPECT_EQ(scenes.Count(), 0);
    EXPECT_TRUE(panel->CurrentTabName().isEmpty());
    // The add page is no tab of the collection, so the bar has one page more than TabOrder() has
    // entries, even at zero.
    EXPECT_EQ(panel->TabBar()->count(), 1);
    EXPECT_EQ(panel->TabBar()->tabText(0), QStringLiteral("追加"));
    EXPECT_FALSE(panel->ButtonAdd()->isEnabled());
    // A scene needs a tab to go into, so the call is refused when there is none.
    EXPECT_FALSE(panel->AddScene());

    // Handed the collection again, it gets the tab "Tab".
    panel->SetScenes(&scenes);
    EXPECT_EQ(scenes.TabOrder().ToArray(), QStringList({"Tab"}));
    EXPECT_EQ(panel->CurrentTabName(), QStringLiteral("Tab"));
}

TEST_F(ShadingScenePanelTest, MovingTwoScenesIntoATabHoldingOneGuidRenewsOnlyThatGuidOnYes)
{
    Tabs({"One", "Two"});
    const auto a = AddScene(scenes, "A", "One");
    const auto b = AddScene(scenes, "B", "One");
    const auto c = AddScene(scenes, "C", "Two");
    // The same GUID in capitals: the clash must be found regardless of letter case.
    c->SetGuid(a->Guid().toUpper());
    const QString guidA = a->Guid(), guidB = b->Guid();
    Show();
    panel->SetCurrentTabName(QStringLiteral("One"));
    panel->SelectRows({0, 1});

    // No stops the whole move. "B" stays behind as well, although its own GUID clashes with
    // nothing.
    host.MessageBox.Answer(DialogResult::No);
    EXPECT_FALSE(panel->MoveSelectedToTab(QStringLiteral("Two")));
    EXPECT_EQ(TabNames("One"), QStringList({"A", "B"}));

    host.MessageBox.Answer(DialogResult::Yes);
    ASSERT_TRUE(panel->MoveSelectedToTab(QStringLiteral("Two")));
    EXPECT_EQ(host.MessageBox.Messages().back().Text,
        QStringLiteral("There is a scene with the same GUID. Change GUID and move?"));
    // Compared in lower case, so that a mere change of case does not pass for a new GUID.
    EXPECT_NE(a->Guid().toLower(), guidA.toLower());
    EXPECT_EQ(b->Guid(), guidB);
    EXPECT_EQ(TabNames("One"), QStringList());
    // The moved scenes are appended behind "C" in their old order, and the panel follows them into
    // the target tab and keeps them selected.
    EXPECT_EQ(TabNames("Two"), QStringList({"C", "A", "B"}));
    EXPECT_EQ(panel->CurrentTabName(), QStringLiteral("Two"));
    EXPECT_EQ(Names(panel->SelectedScenes()), QStringList({"A", "B"}));
    EXPECT_TRUE(a->NeedSaveByViewer && b->NeedSaveByViewer);
}

TEST_F(ShadingScenePanelTest, ASceneChosenInTheTreeWhileTheFilterHidesItSwitchesTheFilterOff)
{
    Tabs({"Tab"});
    AddScene(scenes, "Open", "Tab")->TopicStatus = QStringLiteral("Open");
    const auto closed = AddScene(scenes, "Closed", "Tab");
    closed->TopicStatus = QStringLiteral("Closed");
    closed->Viewpoints.Add(SceneViewpoint());
    Show();
    SceneFilterSetting filter;
    filter.TopicStatus.Active = true;
    filter.TopicStatus.InactiveItems = SceneFilterItem::State::Indeterminate;
    filter.TopicStatus.SetInactiveSet(Tarnic::Tools::StringCollection({QStringLiteral("Closed")}));
    // From here on "Closed" is missing from the panel's list, so it could not be selected there
    // while the filter stays active.
    panel->ApplyFilterSetting(filter);
    ASSERT_EQ(Names(panel->CurrentScenes()), QStringList({"Open"}));

    ShadingSceneTreeDropDown tree(QStringLiteral("Test.Tree."));
    tree.BuildSceneTree(scenes);
    tree.resize(240, 200);
    tree.grab().save(QStringLiteral(TARNIC_BINARY_DIR "/test-output/scenes/scene-tree.png"));
    // The tree numbers viewpoints from one and the panel from zero: number 2 here comes back as
    // index 1.
    QTreeWidgetItem* node = tree.FindViewpointNumber(QStringLiteral("Tab"), QStringLiteral("Closed"), 2);
    ASSERT_TRUE(node);
    tree.ClickItem(node);
    ASSERT_EQ(tree.ClickedScene(), closed);
    EXPECT_EQ(tree.ClickedViewpointIndex(), 1);
    panel->ChooseSceneViewpoint(tree.ClickedScene(), tree.ClickedViewpointIndex());

    // The status filter had to go off to bring "Closed" into the list; the selection and the
    // viewpoint follow from that.
    EXPECT_FALSE(scenes.FilterSetting().TopicStatus.Active);
    EXPECT_EQ(Names(panel->CurrentScenes()), QStringList({"Open", "Closed"}));
    EXPECT_EQ(Names(panel->SelectedScenes()), QStringList({"Closed"}));
    EXPECT_EQ(closed->Viewpoints.CurrentIndex(), 1);
    EXPECT_EQ(window.Calls.last(), QStringLiteral("Show:Closed:1"));
}

TEST_F(ShadingScenePanelTest, ThumbnailsAreTakenAtTheChosenCaptureSize)
{
    EXPECT_EQ(ShadingScenePanel::ThumbnailSize(), QSize(800, 600));
    // 5 is no known type and falls back to the size of type 0, which is also the size used while
    // no parameter is set.
    const std::pair<int, QSize> cases[]
        = {{0, {800, 600}}, {1, {1600, 1200}}, {2, {2400, 1800}}, {5, {800, 600}}};
    for (const auto& [type, size] : cases) {
        host.Parameters.SetValue(QStringLiteral("SceneCaptureSizeType"), type);
        EXPECT_EQ(ShadingScenePanel::ThumbnailSize(), size) << type;
    }
    host.Parameters.SetValue(QStringLiteral("SceneCaptureSizeType"), 2);
    Tabs({"Tab"});
    const auto scene = AddScene(scenes, "A", "Tab");
    scene->Viewpoints.Add(SceneViewpoint(), true);
    Show();
    ASSERT_TRUE(panel->UpdateSelectedThumbnail());
    EXPECT_EQ(scene->Thumbnail.size(), QSize(2400, 1800));
    // The scene stands on its first viewpoint after the update, although a second one was added
    // above.
    EXPECT_EQ(scene->Viewpoints.CurrentIndex(), 0);
    EXPECT_TRUE(scene->NeedSaveByViewer);
    // The window has to switch to the scene before the picture is taken, or the thumbnail would
    // show whatever was in view.
    EXPECT_EQ(window.Calls.first(), QStringLiteral("ChangeScene:A"));
    EXPECT_GT(window.Dirty, 0);
}

TEST_F(ShadingScenePanelTest, ThumbnailUpdatesAreRefusedWhileTheViewDraws)
{
    Tabs({"Tab"});
    AddScene(scenes, "A", "Tab");
    Show();
    window.Rendering = true;
    EXPECT_FALSE(panel->UpdateSelectedThumbnail());
    EXPECT_EQ(host.MessageBox.Texts().back(),
        QStringLiteral(
            "Cannot update a thumbnail during drawing.\n Please go again after drawing was finished."));
    // The refusal comes before the window is asked for a picture.
    EXPECT_TRUE(window.ThumbnailSizes.empty());
}

TEST_F(ShadingScenePanelTest, SeveralThumbnailsAreUpdatedWithProgressAndTheViewComesBack)
{
    Tabs({"Tab"});
    const auto a = AddScene(scenes, "A", "Tab");
    const auto b = AddScene(scenes, "B", "Tab");
    Show();
    panel->UpdateThumbnail({a, b});
    EXPECT_FALSE(a->Thumbnail.isNull());
    EXPECT_FALSE(b->Thumbnail.isNull());
    EXPECT_EQ(window.Calls.count(QStringLiteral("SetCurrentStatus")), 3); // each, then the view's own
    // The progress display must not outlast the batch.
    EXPECT_FALSE(host.ProgressBar.IsRunning());
}

TEST_F(ShadingScenePanelTest, DroppingABlockOnItsOwnMemberDoesNothing)
{
    Tabs({"Tab"});
    for (const char* name : {"A", "B", "C", "D"})
        AddScene(scenes, name, "Tab");
    Show();
    // Rows 2 and 1 are the two members of the block itself. Dropping on either one returns false,
    // leaves the order alone and reports no change.
    EXPECT_FALSE(panel->MoveScenes({1, 2}, 2));
    EXPECT_FALSE(panel->MoveScenes({1, 2}, 1));
    EXPECT_EQ(Names(panel->CurrentScenes()), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(window.Dirty, 0);

    // Onto another scene: before it, in the list and in the collection, keeping the block's order.
    ASSERT_TRUE(panel->MoveScenes({2, 3}, 0));
    EXPECT_EQ(Names(panel->CurrentScenes()), QStringList({"C", "D", "A", "B"}));
    EXPECT_EQ(TabNames("Tab"), QStringList({"C", "D", "A", "B"}));
    EXPECT_EQ(Names(panel->SelectedScenes()), QStringList({"C", "D"}));
    // Onto the add item: at the end.
    ASSERT_TRUE(panel->MoveScenes({0}, 4));
    // After the move above row 0 is "C", and row 4 is the add item behind the four scenes, so "C"
    // goes last.
    EXPECT_EQ(TabNames("Tab"), QStringList({"D", "A", "B", "C"}));
    EXPECT_GT(window.Dirty, 0);
}

TEST_F(ShadingScenePanelTest, UpAndDownMoveTheSelectionByOneAndStopAtTheEnds)
{
    Tabs({"Tab"});
    for (const char* name : {"A", "B", "C"})
        AddScene(scenes, name, "Tab");
    Show();
    panel->SelectRows({0});
    // Each button is off where its move would be refused: up on the first row here, down on the
    // last row further on.
    EXPECT_FALSE(panel->ButtonUp()->isEnabled());
    EXPECT_FALSE(panel->MoveSelectedUp());
    ASSERT_TRUE(panel->MoveSelectedDown());
    EXPECT_EQ(TabNames("Tab"), QStringList({"B", "A", "C"}));
    // No new SelectRows() is needed: the selection travels with "A", so the second call moves the
    // same scene again, from row 1 to row 2.
    ASSERT_TRUE(panel->MoveSelectedDown());
    EXPECT_EQ(TabNames("Tab"), QStringList({"B", "C", "A"}));
    EXPECT_FALSE(panel->ButtonDown()->isEnabled());
    EXPECT_FALSE(panel->MoveSelectedDown());
    ASSERT_TRUE(panel->MoveSelectedUp());
    EXPECT_EQ(TabNames("Tab"), QStringList({"B", "A", "C"}));
}

TEST_F(ShadingScenePanelTest, TheThumbnailListsDragDataMovesThroughThePanel)
{
    Tabs({"Tab"});
    for (const char* name : {"A", "B", "C"})
        AddScene(scenes, name, "Tab");
    Show();
    SceneListModel* model = panel->ThumbnailList()->ListModel();
    // mimeData() hands its object over to the caller, hence the owning pointer. Row 2 is "C".
    std::unique_ptr<QMimeData> data(model->mimeData({model->index(2)}));
    // The view removes nothing itself: the move is the panel's.
    EXPECT_FALSE(model->dropMimeData(data.get(), Qt::MoveAction, -1, 0, model->index(0)));
    // Dropped on the row of "A", "C" lands before it, even though the model returned false. Three
    // scenes and the add item still make four rows, so nothing was lost or doubled.
    EXPECT_EQ(TabNames("Tab"), QStringList({"C", "A", "B"}));
    EXPECT_EQ(model->rowCount(), 4);
}

TEST_F(ShadingScenePanelTest, TheGridsMoveInListStyleReordersTheCollectionAndTheThumbnailList)
{
    Tabs({"Tab"});
    for (const char* name : {"S0", "S1", "S2", "S3", "S4"})
        AddScene(scenes, name, "Tab");
    Show();
    panel->SetIsThumbnailStyle(false);
    // The target counts in the old order: rows 1 and 2 go before "S4" at row 4. With two rows
    // taken out above it, the block ends up at rows 2 and 3.
    ASSERT_TRUE(panel->DataGridView()->MoveRows({1, 2}, 4));
    EXPECT_EQ(Names(panel->CurrentScenes()), QStringList({"S0", "S3", "S1", "S2", "S4"}));
    EXPECT_EQ(TabNames("Tab"), QStringList({"S0", "S3", "S1", "S2", "S4"}));
    // The thumbnail list is not the one on display, yet it must follow the new order and
    // selection.
    EXPECT_EQ(panel->ThumbnailList()->SelectedRows(), std::vector<int>({2, 3}));
    EXPECT_GT(window.Dirty, 0);
}

TEST_F(ShadingScenePanelTest, SceneLayersGoOutEscapedSoABarInATabNameKeepsItsField)
{
    Tabs({"A|B"});
    const auto a = AddScene(scenes, "A", "A|B");
    const auto b = AddScene(scenes, "B", "A|B");
    Show();
    panel->SelectRows({0, 1});
    panel->SendSceneLayers();
    // Reading the command back with the application's parser tests the round trip rather than one
    // spelling of the escape. A bare bar would split "A|B" into two arguments and shift both GUIDs
    // by one place.
    const Tarnic::Application::ParsedCommand command
        = Tarnic::Application::ParseCommand(host.MainForm.Last());
    EXPECT_EQ(command.Name, QStringLiteral("Cmd.Drawing.ShadingLayersSetting"));
    EXPECT_EQ(command.Arguments, QStringList({"A|B", a->Guid(), b->Guid()}));
}

TEST_F(ShadingScenePanelTest, TabCommandsAddRenameAndMoveTabs)
{
    Tabs({"Tab"});
    AddScene(scenes, "A", "Tab");
    Show();
    QStringList asked;
    panel->AskTabName = [&](const QString& title, const QString& proposed, const QStringList& names) {
        asked << title + ":" + proposed;
        // The blanks around the answer show that the panel trims it itself and does not rely on
        // the prompt for that.
        return std::optional<QString>(QStringLiteral("  Extra  "));
    };
    ASSERT_TRUE(panel->AddTab(0));
    // "Tab" is taken, so the proposal carries a number.
    EXPECT_EQ(asked.last(), QStringLiteral("Addition of tab:Tab(2)"));
    EXPECT_EQ(scenes.TabOrder().ToArray(), QStringList({"Tab", "Extra"}));
    EXPECT_EQ(panel->CurrentTabName(), QStringLiteral("Extra"));
    // Two tabs occupy pages 0 and 1, so the add page has moved on to 2.
    EXPECT_EQ(panel->TabBar()->tabText(2), QStringLiteral("追加"));

    std::vector<std::pair<QString, QString>> renamed;
    QObject::connect(panel.get(), &ShadingScenePanel::TabRenamed,
        [&](const QString& o, const QString& n) { renamed.emplace_back(o, n); });
    panel->AskTabName = [&](const QString& title, const QString& proposed, const QStringList& names) {
        asked << title + ":" + proposed + ":" + names.join(',');
        return std::optional<QString>(QStringLiteral("Main"));
    };
    ASSERT_TRUE(panel->RenameTab(0));
    // The prompt gets the current name as its proposal, and the list of taken names leaves that
    // name out, so that keeping it would not count as a clash.
    EXPECT_EQ(asked.last(), QStringLiteral("Change of tab name:Tab:Extra"));
    // Scenes refer to their tab by name, so a rename has to reach them too, or they would be left
    // without a tab.
    EXPECT_EQ(scenes[0]->TabName(), QStringLiteral("Main"));
    EXPECT_EQ(renamed, (std::vector<std::pair<QString, QString>>{{"Tab", "Main"}}));
    EXPECT_EQ(panel->TabBar()->tabText(0), QStringLiteral("Main"));

    // A blank answer is refused.
    panel->AskTabName = [](const QString&, const QString&, const QStringList&) {
        return std::optional<QString>(QStringLiteral("   "));
    };
    EXPECT_FALSE(panel->RenameTab(0));
    EXPECT_FALSE(panel->AddTab(0));

    // "Main" moves behind "Extra". The current tab is followed by name, so "Extra" stays selected
    // although its index changes from 1 to 0.
    ASSERT_TRUE(panel->MoveTabNext(0));
    EXPECT_EQ(scenes.TabOrder().ToArray(), QStringList({"Extra", "Main"}));
    EXPECT_EQ(panel->CurrentTabName(), QStringLiteral("Extra"));
    // The last tab cannot go further back, nor the first one further forward.
    EXPECT_FALSE(panel->MoveTabNext(1));
    EXPECT_FALSE(panel->MoveTabPrev(0));

    QMenu* menu = panel->BuildTabMenu(0, panel.get());
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 6);
    EXPECT_FALSE(actions[4]->isEnabled()); // move before, on the first tab
    EXPECT_TRUE(actions[5]->isEnabled());
    // The panel is the menu's parent and would otherwise keep it until the panel itself is
    // destroyed.
    delete menu;
}

TEST_F(ShadingScenePanelTest, ThePageAddAsksForATabAndCancellingKeepsThePageSelected)
{
    Tabs({"One", "Two"});
    Show();
    panel->SetCurrentTabName(QStringLiteral("Two"));
    // An empty optional means the prompt was cancelled. The function captures this variable by
    // reference, so assigning it later changes the next answer.
    std::optional<QString> answer;
    panel->AskTabName = [&](const QString&, const QString&, const QStringList&) { return answer; };
    panel->TabBar()->setCurrentIndex(2); // "追加"
    // Page 2 was the add page. After the cancelled prompt the bar must go back to the page of
    // "Two", not rest on a page that has no scenes.
    EXPECT_EQ(panel->TabBar()->currentIndex(), 1);
    EXPECT_EQ(panel->CurrentTabName(), QStringLiteral("Two"));
    answer = QStringLiteral("Three");
    panel->TabBar()->setCurrentIndex(2);
    EXPECT_EQ(scenes.TabOrder().ToArray(), QStringList({"One", "Two", "Three"}));
    EXPECT_EQ(panel->CurrentTabName(), QStringLiteral("Three"));
    EXPECT_EQ(panel->TabBar()->count(), 4);
    EXPECT_EQ(panel->TabBar()->tabText(3), QStringLiteral("追加"));
}

TEST_F(ShadingScenePanelTest, TheCommentWindowFollowsTheSelectionAndRemembersItWasOpen)
{
    Tabs({"Tab"});
    const auto a = AddScene(scenes, "A", "Tab");
    const auto b = AddScene(scenes, "B", "Tab");
    Show();
    panel->SelectRows({0});
    panel->ButtonComment()->click();
    ASSERT_TRUE(panel->CommentDialog());
    EXPECT_EQ(panel->CommentDialog()->CurrentScene(), a);
    panel->ClearSelectionsInSceneListBox();
    // Without a selection the comment window stays open and shows no scene.
    EXPECT_EQ(panel->CommentDialog()->CurrentScene(), nullptr);
    QTest::mouseClick(panel->ThumbnailList()->viewport(), Qt::LeftButton, {},
        panel->ThumbnailList()->visualRect(panel->ThumbnailList()->model()->index(1, 0)).center());
    EXPECT_EQ(panel->CommentDialog()->CurrentScene(), b);

    // Hidden by the window (markup editing) and back.
    panel->CommentPanelActivate(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->CommentDialog());
    panel->CommentPanelActivate(true);
    ASSERT_TRUE(panel->CommentDialog());
    // Being hidden for markup editing does not count as closing, so the saved flag is still true
    // here.
    panel->UpdateParameters();
    // The default is the opposite of the expected value, so a missing parameter fails the test.
    // The check for false below does the same with true.
    EXPECT_TRUE(host.Parameters.GetBoolean(QStringLiteral("ShadingScenePanel.CommentPanelVisible"), false));
    // Closed by the user: not open next time.
    panel->CommentDialog()->close();
    EXPECT_FALSE(panel->ButtonComment()->isChecked());
    EXPECT_FALSE(host.Parameters.GetBoolean(QStringLiteral("ShadingScenePanel.CommentPanelVisible"), true));
}

TEST_F(ShadingScenePanelTest, TheSceneMenuFollowsTheSelection)
{
    Tabs({"One", "Two"});
    const auto a = AddScene(scenes, "A", "One");
    // Gives "A" one target, the one counted when the targets are shown below.
    a->CurrentViewpoint().TargetEntityIDs().Add(0, 12);
    AddScene(scenes, "B", "One");
    Show();
    panel->SetCurrentTabName(QStringLiteral("One"));
    panel->SelectRows({0, 1});
    std::unique_ptr<QMenu> menu(panel->BuildSceneMenu(nullptr));
    QStringList enabled;
    // Collects what is usable with two scenes selected; entries that need a single scene must be
    // off and so be absent from the list.
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->isEnabled())
            enabled << action->text();
    EXPECT_EQ(enabled,
        QStringList({"対象要素の強調表示", "対象要素のみを表示", "サムネイルの更新", "タブの移動",
            "シーンのレイヤー編集", "削除"}));

    panel->SetShowTargetsOnly(true);
    EXPECT_TRUE(window.OnlyTargets);
    EXPECT_EQ(window.Targets.Count(), 1);
    // Highlighting and showing targets alone exclude each other: switching one on switches the
    // other off and sends the targets again without the flag.
    panel->SetHighlightTargets(true);
    EXPECT_FALSE(panel->ShowTargetsOnly());
    EXPECT_FALSE(window.OnlyTargets);
    panel->SelectRows({1});
    panel->ClearSelectionsInSceneListBox();
    // Clearing the selection ends the mode and takes the targets out of the window, so no
    // highlight is left behind.
    EXPECT_FALSE(panel->HighlightTargets());
    EXPECT_TRUE(window.Targets.IsEmpty());
}

TEST_F(ShadingScenePanelTest, EnterEditsSpaceShowsAndDeleteDeletesTheSelectedScene)
{
    Tabs({"Tab"});
    const auto a = AddScene(scenes, "A", "Tab");
    a->IsNew = true;
    Show();
    panel->ThumbnailList()->setFocus();
    // Space shows the scene at its current viewpoint, index 0, without starting to edit.
    QTest::keyClick(panel->ThumbnailList(), Qt::Key_Space);
    EXPECT_EQ(window.Calls.last(), QStringLiteral("Show:A:0"));
    QTest::keyClick(panel->ThumbnailList(), Qt::Key_Return);
    EXPECT_EQ(window.MarkupScene, a);
    // Opening the scene for editing takes away its mark as new.
    EXPECT_FALSE(a->IsNew);
    host.MessageBox.Answer(DialogResult::OK);
    QTest::keyClick(panel->ThumbnailList(), Qt::Key_Delete);
    EXPECT_EQ(scenes.Count(), 0);
}

TEST_F(ShadingScenePanelTest, DownPageDownAndEndStopAtTheLastScene)
{
    Tabs({"Tab"});
    AddScene(scenes, "A", "Tab");
    AddScene(scenes, "B", "Tab");
    Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    SceneThumbnailList* list = panel->ThumbnailList();
    list->setFocus();
    // The first Down reaches the last scene at row 1. The other keys must stay there, although the
    // add item follows at row 2.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End}) {
        QTest::keyClick(list, key);
        EXPECT_EQ(panel->SelectedRows(), std::vector<int>{1}) << key;
    }
}

TEST_F(ShadingScenePanelTest, PartsPicturesAreOfferedOnlyWithTheDebugSwitchAndStayInTheirFolder)
{
    Tabs({"Tab"});
    // The name holds a parent folder, a slash and a colon, so used as it stands it would lead out
    // of the folder or be no valid file name.
    AddScene(scenes, "../Duct/A:1", "Tab");
    Show();
    std::unique_ptr<QMenu> plain(panel->BuildSceneMenu(nullptr));
    host.Message.SetDebug(QString::fromUtf8(ShadingScenePanel::PartsPictureDebugSwitch), true);
    std::unique_ptr<QMenu> debug(panel->BuildSceneMenu(nullptr));
    // The switch is read when the menu is built, hence the two menus. The difference of 5 includes
    // separators, because actions() lists those too.
    EXPECT_EQ(debug->actions().size(), plain->actions().size() + 5);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The leading dots go, and slashes and the colon become underscores, which leaves a plain name
    // inside the folder.
    EXPECT_EQ(ShadingScenePanel::UniquePngName(folder.path(), QStringLiteral("../Duct/A:1")),
        QStringLiteral("_Duct_A_1.png"));
    host.Parameters.SetValue(QStringLiteral("ShadingScene.PartsPngFolder"), folder.path());
    QString proposed;
    // Accepts the proposed path unchanged and keeps it, so the test can find the file.
    panel->AskPngFile = [&](const QString& path) {
        proposed = path;
        return path;
    };
    ASSERT_TRUE(panel->SavePartsPicture({80, 85}));
    EXPECT_EQ(proposed, folder.filePath(QStringLiteral("_Duct_A_1.png")));
    // Loading the file proves that it was written, and with the size asked for rather than the
    // thumbnail size.
    EXPECT_EQ(QImage(proposed).size(), QSize(80, 85));
    // The next one is numbered.
    EXPECT_EQ(ShadingScenePanel::UniquePngName(folder.path(), QStringLiteral("../Duct/A:1")),
        QStringLiteral("_Duct_A_1(2).png"));
}

TEST_F(ShadingScenePanelTest, AViewpointButtonShowsThatViewpoint)
{
    Tabs({"Tab"});
    const auto a = AddScene(scenes, "A", "Tab");
    a->Viewpoints.Add(SceneViewpoint());
    Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    SceneThumbnailList* list = panel->ThumbnailList();
    // The buttons are areas that the delegate lays out within the item, not widgets. The test
    // therefore asks for them with the item's own rectangle and font, so that they match what is
    // on screen.
    const auto buttons
        = list->Delegate()->BarButtons(list->visualRect(list->model()->index(0, 0)), *a, list->font());
    ASSERT_EQ(buttons.size(), 2u);
    // Two viewpoints give two buttons, and button 1 stands for viewpoint index 1.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, buttons[1].center());
    EXPECT_EQ(a->Viewpoints.CurrentIndex(), 1);
    EXPECT_EQ(window.Calls.last(), QStringLiteral("Show:A:1"));
}

TEST_F(ShadingScenePanelTest, ParametersKeepTheStyleAndFilterFlagsEndWithTheWindow)
{
    Tabs({"Tab"});
    Show();
    panel->SetIsThumbnailStyle(false);
    scenes.FilterSetting().TopicType.Active = true;
    panel->UpdateParameters();
    // Saving switches the filter off in the collection itself, so a filter does not outlive the
    // panel's window, whereas the style is stored.
    EXPECT_FALSE(scenes.FilterSetting().TopicType.Active);
    EXPECT_FALSE(host.Parameters.GetBoolean(QStringLiteral("ShadingScene.IsThumbnailStyle"), true));
    // A second panel on the same host shows that the style comes back from the parameters and not
    // from the first panel.
    ShadingScenePanel other(&window);
    other.AcquireParameters();
    EXPECT_FALSE(other.IsThumbnailStyle());
}

} // namespace

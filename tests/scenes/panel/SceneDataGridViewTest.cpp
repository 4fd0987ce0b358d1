/*
 * Tests the scene grid: moving rows, stored column widths, the extra add row at the end, cached
 * thumbnails and column order. The fixture owns the scene list and the grid works on it through a
 * pointer, so a change made by the grid can be read straight from the list. Tests that send mouse
 * or key events first show the grid and wait until its window is exposed. Rows are positions in
 * the current list, so they must be counted anew after each move.
 */
#include "ScenePanelFixture.h"

#include "scenes/panel/SceneDataGridView.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace ScenePanelFixture;

class SceneDataGridViewTest : public ::testing::Test
{
protected:
    // Appends scenes named S0, S1 and so on, then passes the address of the list to the grid.
    // MoveRows, InsertScene and RemoveScene change this same list, which is why Names can check
    // their effect.
    void Fill(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto scene = std::make_shared<Scene>();
            scene->Name = QStringLiteral("S%1").arg(i);
            list.push_back(scene);
        }
        grid.SetScenes(&list);
    }
    QStringList Names() const
    {
        QStringList names;
        for (const auto& scene : list)
            names << scene->Name;
        return names;
    }

    // Members are destroyed in reverse order, so the grid goes before the list it points to and
    // before the host. Keep this order when adding members.
    ScopedTestHost host;
    SceneDataGridView::SceneList list;
    SceneDataGridView grid;
};

TEST_F(SceneDataGridViewTest, MovingRowsOneAndTwoToRowFourGivesZeroThreeOneTwoFour)
{
    Fill(5);
    QSignalSpy before(&grid, &SceneDataGridView::ItemMoveInsert);
    QSignalSpy after(&grid, &SceneDataGridView::ItemMoveInserted);
    // The target counts in the old numbering and means "before this row". Taking out S1 and S2
    // leaves S0, S3, S4; target 4 less the two rows removed above it is 2, so they land before S4
    // and are selected at 2 and 3. The rows are given unsorted, yet the signal reports them as 1,
    // 2 and the scenes keep their list order.
    ASSERT_TRUE(grid.MoveRows({2, 1}, 4));
    EXPECT_EQ(Names(), QStringList({"S0", "S3", "S1", "S2", "S4"}));
    EXPECT_EQ(grid.SelectedRowIndexes(), std::vector<int>({2, 3}));
    EXPECT_EQ(before.count(), 1);
    EXPECT_EQ(after.count(), 1);
    EXPECT_EQ(before.first().at(0).value<std::vector<int>>(), std::vector<int>({1, 2}));
}

TEST_F(SceneDataGridViewTest, MovesOntoTheirOwnRowsOrPastTheAddRowAreHandled)
{
    Fill(5);
    // Target 2 lies within the moved rows, so nothing would change: the call gives false and
    // leaves the list alone.
    EXPECT_FALSE(grid.MoveRows({1, 2}, 2));
    EXPECT_EQ(Names(), QStringList({"S0", "S1", "S2", "S3", "S4"}));
    // A target beyond the add row is the add row: the end.
    ASSERT_TRUE(grid.MoveRows({0}, 99));
    EXPECT_EQ(Names(), QStringList({"S1", "S2", "S3", "S4", "S0"}));
    // Rows 3 and 4 hold S4 and S0 by now, because the move before this one changed the list.
    ASSERT_TRUE(grid.MoveRows({3, 4}, 0));
    EXPECT_EQ(Names(), QStringList({"S4", "S0", "S1", "S2", "S3"}));
}

TEST_F(SceneDataGridViewTest, StoredColumnWidthsOutsideOneTo65535AreIgnored)
{
    const QString key = QStringLiteral("ShadingScene.SceneDataGridView.");
    const int nameColumn = grid.ColumnIndex(ListDetail::SceneName);
    const int authorColumn = grid.ColumnIndex(ListDetail::Author);
    const int statusColumn = grid.ColumnIndex(ListDetail::Status);
    // The widths before loading are the reference: a rejected value must leave its column as it
    // was, not set some default.
    const int name = grid.columnWidth(nameColumn), author = grid.columnWidth(authorColumn);
    host.Parameters.SetValue(key + "Columns.SceneName.Width", 0);
    host.Parameters.SetValue(key + "Columns.Author.Width", 70000);
    host.Parameters.SetValue(key + "Columns.Status.Width", 133);
    grid.AcquireParameters(key, host.Parameters);
    EXPECT_EQ(grid.columnWidth(nameColumn), name);
    EXPECT_EQ(grid.columnWidth(authorColumn), author);
    EXPECT_EQ(grid.columnWidth(statusColumn), 133);

    grid.setColumnWidth(statusColumn, 90);
    grid.UpdateParameters(key, host.Parameters);
    // The fallback of 0 differs from 90, so a width that was not stored fails the check.
    EXPECT_EQ(host.Parameters.GetInt32(key + "Columns.Status.Width", 0), 90);
    grid.setColumnHidden(statusColumn, true);
    grid.horizontalHeader()->resizeSection(statusColumn, 0);
}

TEST_F(SceneDataGridViewTest, AnEmptyTabShowsOnlyTheAddRowAndClickingItRaisesAddItemClicked)
{
    grid.SetScenes(&list);
    grid.resize(500, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    EXPECT_EQ(grid.model()->rowCount(), 1);
    QSignalSpy clicked(&grid, &SceneDataGridView::AddItemClicked);
    // Item views receive mouse events through their viewport, so the click is sent there and the
    // rectangle is read in viewport coordinates.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.AddItemRect().center());
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(SceneDataGridViewTest, SelectingTheAddRowWithTheKeyboardKeepsTheSceneSelection)
{
    Fill(2);
    grid.resize(500, 400);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    grid.SetSelectedRowIndex(1);
    // The Down key moves on from the current cell, so that is set to row 1 first. With two scenes
    // the add row is row 2, one step further.
    grid.setCurrentIndex(grid.model()->index(1, 1));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.SelectedRowIndexes(), std::vector<int>{1});
    EXPECT_TRUE(grid.IsLastRowSelected());
}

TEST_F(SceneDataGridViewTest, TheImageCellKeepsItsCachedImageUntilRemoveSceneImage)
{
    Fill(1);
    QImage red(80, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    list[0]->Thumbnail = red;
    const QImage first = grid.SceneImage(*list[0]).toImage();
    EXPECT_EQ(first.height(), grid.RowHeightTemplate());
    QImage blue(80, 60, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    list[0]->Thumbnail = blue;
    // Replacing the thumbnail alone doesn't reach the grid, which still serves the red image. Code
    // that changes a scene's thumbnail has to call RemoveSceneImage, after which the next request
    // builds the image again.
    EXPECT_EQ(grid.SceneImage(*list[0]).toImage().pixelColor(2, 2), QColor(Qt::red));
    grid.RemoveSceneImage(*list[0]);
    EXPECT_EQ(grid.SceneImage(*list[0]).toImage().pixelColor(2, 2), QColor(Qt::blue));
}

TEST_F(SceneDataGridViewTest, ContentOperationsClampIndexesAndKeepIdentity)
{
    Fill(2);
    auto extra = std::make_shared<Scene>();
    extra->Name = QStringLiteral("X");
    grid.InsertScene(-3, extra);
    EXPECT_EQ(Names(), QStringList({"X", "S0", "S1"}));
    EXPECT_EQ(grid.IndexOf(extra.get()), 0);
    // Row 9 doesn't exist and is dropped, and the repeated 2 counts once. The order asked for is
    // kept: row 2, S1, comes before row 0.
    const auto picked = grid.GetScenes({2, 9, 2, 0});
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0]->Name, QStringLiteral("S1"));
    grid.SetSelectedScenes({extra});
    // The test still holds its own pointer to the scene, so using extra.get() after the removal is
    // valid.
    grid.RemoveScene(extra.get());
    EXPECT_FALSE(grid.Contains(extra.get()));
    EXPECT_TRUE(grid.SelectedRowIndexes().empty());
}

TEST_F(SceneDataGridViewTest, ColumnsFollowTheListOrder)
{
    ShadingSceneListDetail detail;
    detail.ListOrder = {{ListDetail::Author, QStringLiteral("Creator"), true},
        {ListDetail::SceneName, QStringLiteral("Scene name"), true},
        {ListDetail::Thumbnail, QString(), false}};
    grid.ListDetail = &detail;
    // Applies the list: its order sets the visual positions, while ColumnIndex gives the logical
    // ones. An entry with false hides its column; Status isn't in the list and stays visible.
    grid.UpdateColumns();
    QHeaderView* header = grid.horizontalHeader();
    EXPECT_EQ(header->logicalIndex(0), grid.ColumnIndex(ListDetail::Author));
    EXPECT_EQ(header->logicalIndex(1), grid.ColumnIndex(ListDetail::SceneName));
    EXPECT_TRUE(grid.isColumnHidden(grid.ColumnIndex(ListDetail::Thumbnail)));
    EXPECT_FALSE(grid.isColumnHidden(grid.ColumnIndex(ListDetail::Status)));
}

} // namespace

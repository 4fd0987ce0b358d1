/*
 * Drives the panel's dialogs and drop-downs directly, without the panel around them, and checks
 * what they refuse, show and hand back. The dialog tests fill the exposed child widgets, call
 * accept() and read result(); the drop-down tests change check states and read the outcome from
 * Setting() or ListDetail(). Tests that read recorded messages or stored parameters declare a
 * ScopedTestHost before the dialog, so that it is destroyed after the dialog. Some tests also save
 * a picture of the widget under the binary directory, and no expectation depends on those
 * pictures.
 */
#include "ScenePanelFixture.h"

#include "scenes/panel/SceneCommentEditDialog.h"
#include "scenes/panel/ShadingSceneCommentDialog.h"
#include "scenes/panel/ShadingSceneFilterDropDown.h"
#include "scenes/panel/ShadingSceneListDetailDropDown.h"
#include "scenes/panel/ShadingSceneTabDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using namespace ScenePanelFixture;

TEST(SceneDialogsTest, TheTabNameDialogRefusesBlankAndTakenNamesAndTrims)
{
    ScopedTestHost host;
    ShadingSceneAddTabDialog dialog({QStringLiteral("Tab"), QStringLiteral("Other")});
    dialog.setWindowTitle(QStringLiteral("Addition of tab"));
    // The check works on the trimmed text: blanks alone count as no name, " Tab " collides with
    // the existing "Tab", and " New " passes, which Check() reports as an empty message.
    const std::pair<const char*, const char*> cases[]
        = {{"   ", "Please input tab name."}, {" Tab ", "The same name already exists."}, {" New ", ""}};
    for (const auto& [text, message] : cases) {
        dialog.TextBox()->setText(QString::fromUtf8(text));
        EXPECT_EQ(dialog.Check(), QString::fromUtf8(message)) << text;
    }
    dialog.TextBox()->setText(QStringLiteral("  "));
    dialog.accept();
    // Rejected is also the result a QDialog starts with, so this says that accept() did not go
    // through.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The three Check() calls above raised no box. The single message comes from accept(), under
    // the window title as its caption.
    ASSERT_EQ(host.MessageBox.Messages().size(), 1u);
    EXPECT_EQ(host.MessageBox.Messages()[0].Caption, QStringLiteral("Addition of tab"));
    // Trimming takes the outer blanks and leaves the bar inside the name alone.
    dialog.TextBox()->setText(QStringLiteral("  A|B "));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.TabName(), QStringLiteral("A|B"));
}

TEST(SceneDialogsTest, RenamingATabToItsOwnNamePassesTheCheck)
{
    // The check compares with the names handed in here. With "Tab" in the list, the unchanged name
    // would be refused as taken, like " Tab " in the test above.
    ShadingSceneAddTabDialog dialog({QStringLiteral("Other")}); // the current name left out
    dialog.SetTabName(QStringLiteral("Tab"));
    EXPECT_TRUE(dialog.Check().isEmpty());
}

TEST(SceneDialogsTest, TheMoveTabDialogPreselectsTheCurrentTab)
{
    // The current tab is the second entry on purpose: a box that merely showed its first entry
    // would fail.
    ShadingSceneMoveTabDialog dialog({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("B"));
    EXPECT_EQ(dialog.TabName(), QStringLiteral("B"));
}

TEST(SceneDialogsTest, TheCommentEditDialogShowsUnsetForAViewpointNotInTheList)
{
    ScopedTestHost host;
    SceneCommentEditDialog dialog(true, {QStringLiteral("kim")}, 3);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add of the comment"));
    // The dialog was built with 3, so 7 matches no entry and the box falls back to "Unset" instead
    // of keeping an earlier choice. 2 has an entry and is shown by its number.
    dialog.SetViewpointIndexValue(7);
    EXPECT_EQ(dialog.ViewpointBox()->currentText(), QStringLiteral("Unset"));
    dialog.SetViewpointIndexValue(2);
    EXPECT_EQ(dialog.ViewpointBox()->currentText(), QStringLiteral("2"));

    auto comment = std::make_shared<SceneComment>();
    dialog.SetSceneComment(comment);
    dialog.accept(); // no text
    EXPECT_EQ(host.MessageBox.Texts().back(), QStringLiteral("Please input comment."));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.TextBox()->setPlainText(QStringLiteral("line 1\nline 2"));
    dialog.AuthorBox()->setCurrentText(QStringLiteral("kim"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The 2 was chosen before SetSceneComment(), and neither that call nor the refused accept()
    // reset it.
    EXPECT_EQ(dialog.ViewpointIndexValue(), 2);
    // After this call the entered values stand in the very object given to SetSceneComment(),
    // which is why the test reads them through its own pointer.
    dialog.GetSceneComment();
    // The text box separates lines with \n, while the comment holds \r\n.
    EXPECT_EQ(comment->Comment, QStringLiteral("line 1\r\nline 2"));
    EXPECT_EQ(comment->Author, QStringLiteral("kim"));

    // The delete button follows the presence of a picture: off for the new comment, on once
    // UpdateThumnail() has supplied one.
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
    dialog.UpdateThumnail(QImage(8, 6, QImage::Format_RGB32));
    EXPECT_TRUE(dialog.DeleteButton()->isEnabled());
    EXPECT_TRUE(dialog.UpdateCommentThumnail());
    dialog.DeleteThumnail();
    EXPECT_TRUE(comment->Thumbnail().isNull());
}

TEST(SceneDialogsTest, TheCaptureSizeChoiceIsStored)
{
    ScopedTestHost host;
    EXPECT_EQ(DropDownSceneCommentCaptureSize::Texts().size(), 3);
    SceneCommentEditDialog::SetCaptureSizeType(2);
    EXPECT_EQ(ShadingScenePanel::ThumbnailSize(), QSize(2400, 1800));
    // There are three choices, 0 to 2, so 9 must leave the stored value alone. The parameter still
    // reads 2; the 0 passed below is just the default for a missing entry.
    SceneCommentEditDialog::SetCaptureSizeType(9); // not a choice
    EXPECT_EQ(host.Parameters.GetInt32(QStringLiteral("SceneCaptureSizeType"), 0), 2);
}

TEST(SceneDialogsTest, TheCommentWindowListsNewestFirstAndAnUnlinkedCommentLeavesTheBar)
{
    ScopedTestHost host;
    auto scene = std::make_shared<Scene>();
    scene->Name = QStringLiteral("North");
    // A new scene already has one viewpoint, so this one gets index 1 and the dialog shows two
    // buttons.
    scene->Viewpoints.Add(SceneViewpoint());
    auto older = std::make_shared<SceneComment>();
    older->Comment = QStringLiteral("older");
    older->Date = QDateTime(QDate(2024, 1, 1), QTime(9, 0));
    auto newer = std::make_shared<SceneComment>();
    newer->Comment = QStringLiteral("newer");
    newer->Date = QDateTime(QDate(2025, 1, 1), QTime(9, 0));
    // The older comment goes in first, so the expected row order cannot be plain insertion order.
    scene->SceneComments().Add(older);
    scene->SceneComments().Add(newer);
    // Links the older comment to viewpoint index 1, which the grid shows as "2" because it counts
    // from one. The newer comment has no link, so its cell stays empty.
    scene->Viewpoints.SetCommentGuid(1, older->Guid);

    ShadingSceneCommentDialog dialog;
    dialog.SetScene(scene);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Comment \"North\""));
    EXPECT_EQ(dialog.ViewpointButtonCount(), 2);
    EXPECT_EQ(dialog.CheckedViewpoint(), 0);
    ASSERT_EQ(dialog.Grid()->rowCount(), 2);
    EXPECT_TRUE(dialog.Grid()->item(0, 0)->text().startsWith(QStringLiteral("newer")));
    EXPECT_TRUE(dialog.Grid()->item(0, 2)->text().isEmpty());
    EXPECT_EQ(dialog.Grid()->item(1, 2)->text(), QStringLiteral("2"));
    // Row 0 is the unlinked comment and must not touch the checked button. Row 1 is linked to
    // index 1 and moves the check there.
    dialog.ActivateRow(0);
    EXPECT_EQ(dialog.CheckedViewpoint(), 0);
    dialog.ActivateRow(1);
    EXPECT_EQ(dialog.CheckedViewpoint(), 1);
    const QString shots = QStringLiteral(TARNIC_BINARY_DIR "/test-output/scenes");
    // Saving a pixmap does not create missing folders, so the folder has to exist first.
    QDir().mkpath(shots);
    dialog.resize(520, 380);
    dialog.grab().save(shots + QStringLiteral("/comment-window.png"));
    // Without a scene the dialog stays usable and its title loses the quoted name.
    dialog.SetScene(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Comment"));
}

TEST(SceneDialogsTest, TheFilterDropDownWritesBackAllNoneOrTheUncheckedValues)
{
    SceneFilterSetting setting;
    {
        // The null string and the single blank both stand for an empty status, so three values
        // give two rows.
        ShadingSceneFilterDropDown dropDown(
            setting, {QStringLiteral("Open"), QString(), QStringLiteral(" ")});
        ASSERT_EQ(dropDown.StatusList()->count(), 2); // "Empty" once, first
        EXPECT_EQ(dropDown.StatusList()->item(0)->text(), QStringLiteral("Empty"));
        dropDown.StatusList()->item(0)->setCheckState(Qt::Unchecked);
        // One of two rows is off, hence Indeterminate. The empty status is kept as a flag of its
        // own, InactiveSpace(), so the set of named inactive values stays null.
        const SceneFilterSetting result = dropDown.Setting();
        EXPECT_EQ(result.TopicStatus.InactiveItems, SceneFilterItem::State::Indeterminate);
        EXPECT_EQ(result.TopicStatus.InactiveSet(), nullptr);
        EXPECT_TRUE(result.TopicStatus.InactiveSpace());
    }
    {
        ShadingSceneFilterDropDown dropDown(setting, {QStringLiteral("Open")});
        dropDown.SetAllChecked(dropDown.StatusList(), false);
        dropDown.StatusCheckBox()->setChecked(true);
        // The state describes the unticked rows: all of them off gives All, and the untouched type
        // list gives None. Active is independent of that and comes from the check box.
        const SceneFilterSetting result = dropDown.Setting();
        EXPECT_EQ(result.TopicStatus.InactiveItems, SceneFilterItem::State::All);
        EXPECT_TRUE(result.TopicStatus.Active);
        EXPECT_EQ(result.TopicType.InactiveItems, SceneFilterItem::State::None);
    }
    {
        // No scenes: an empty status list stores All.
        ShadingSceneFilterDropDown dropDown(setting, {});
        EXPECT_EQ(dropDown.Setting().TopicStatus.InactiveItems, SceneFilterItem::State::All);
        // Row 1 of the type list is Error, so the stored set must hold that one type.
        dropDown.TypeList()->item(1)->setCheckState(Qt::Unchecked);
        const SceneFilterSetting result = dropDown.Setting();
        ASSERT_TRUE(result.TopicType.InactiveTypeSet);
        EXPECT_EQ(result.TopicType.InactiveTypeSet->size(), 1u);
        EXPECT_TRUE(result.TopicType.InactiveTypeSet->count(SceneComment::TopicTypes::Error));
    }
}

TEST(SceneDialogsTest, TheFilterDropDownStartsFromTheSetting)
{
    SceneFilterSetting setting;
    setting.TopicStatus.Active = true;
    setting.TopicStatus.InactiveItems = SceneFilterItem::State::Indeterminate;
    // The set names what is hidden, so "Closed" starts unticked and "Open", which it does not
    // mention, starts ticked.
    setting.TopicStatus.SetInactiveSet(Tarnic::Tools::StringCollection({QStringLiteral("Closed")}));
    ShadingSceneFilterDropDown dropDown(setting, {QStringLiteral("Open"), QStringLiteral("Closed")});
    EXPECT_TRUE(dropDown.StatusCheckBox()->isChecked());
    EXPECT_EQ(dropDown.StatusList()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(dropDown.StatusList()->item(1)->checkState(), Qt::Unchecked);
    dropDown.show();
    dropDown.grab().save(QStringLiteral(TARNIC_BINARY_DIR "/test-output/scenes/filter-drop-down.png"));
    QTest::keyClick(&dropDown, Qt::Key_Escape);
    EXPECT_TRUE(dropDown.ClosedByEscape());
}

TEST(SceneDialogsTest, TheListDetailDropDownNeverEndsWithAllRowsUnticked)
{
    ShadingSceneListDetail detail;
    // The detail names a single row. The drop-down adds rows for the remaining keys, so the list
    // is as long as ThumbnailKeys().
    detail.ThumbnailOrder = {{ListDetail::DateTime, QStringLiteral("Date and time"), true}};
    ShadingSceneListDetailDropDown dropDown(detail, true);
    QListWidget* list = dropDown.List();
    dropDown.adjustSize();
    dropDown.grab().save(QStringLiteral(TARNIC_BINARY_DIR "/test-output/scenes/list-detail.png"));
    ASSERT_EQ(list->count(), int(ShadingSceneListDetailDropDown::ThumbnailKeys().size()));
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Date and time"));
    // Row 0 holds the last tick, so removing it is undone at once; a detail with no visible row
    // cannot come out of this list.
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);

    // A tick on a selected row applies to all selected rows.
    list->item(1)->setSelected(true);
    list->item(2)->setSelected(true);
    list->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
    list->clearSelection();
    list->item(2)->setSelected(true);
    // Date and time stands first, and the added rows follow in key order, so row 2 holds key 1.
    // Moving it up by one puts key 1 at position 1, with its tick, while date and time keeps
    // position 0.
    dropDown.MoveSelected(-1);
    const ShadingSceneListDetail result = dropDown.ListDetail();
    EXPECT_EQ(result.ThumbnailOrder[1].Key, ShadingSceneListDetailDropDown::ThumbnailKeys()[1]);
    EXPECT_TRUE(result.ThumbnailOrder[1].Visible);
    EXPECT_EQ(result.ThumbnailOrder[0].Key, ListDetail::DateTime);
}

} // namespace

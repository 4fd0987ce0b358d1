// Markup editing of a scene: the copy, OK and Cancel, the layer shown outside editing, the text
// typed in place.
#include "MarkupEditFixture.h"

#include "markup/view/MarkupContextForm.h"
#include "markup/view/MarkupTextEditor.h"

#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>

namespace MarkupEditTest {

namespace {

bool ToolBarShows(QToolBar* toolBar, const char* name)
{
    for (QAction* action : toolBar->actions())
        if (QWidget* widget = toolBar->widgetForAction(action);
            widget && widget->objectName() == QLatin1String(name))
            return action->isVisible();
    return false;
}

int RedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    return count;
}

} // namespace

TEST_F(MarkupEditFixture, OkWritesTheCopyBackAndMarksTheScenesDirty)
{
    host.Parameters.SetValue(QStringLiteral("ShadingMarkup.CreationAuthor"), QStringLiteral("old"));
    const auto edited = StartNewScene();
    edited->CreationAuthor = QStringLiteral("Sato");
    form->MarkupEditScene()->CreationAuthor = QStringLiteral("Sato");
    EXPECT_EQ(edited->DefaultMarkupItems()->Count(), 0);
    EXPECT_FALSE(ToolBarShows(form->ToolBar(), "buttonDocking_s"));
    DrawLine(QPoint(100, 100), QPoint(300, 100));
    // The drawing's scene is untouched while editing.
    EXPECT_EQ(edited->DefaultMarkupItems()->Count(), 0);
    form->MarkupToolStripPanel()->OkButton()->click();
    EXPECT_EQ(form->MarkupScene(), nullptr);
    EXPECT_EQ(Edit().MarkupMode(), MarkupMode::Non);
    ASSERT_EQ(edited->DefaultMarkupItems()->Count(), 1);
    EXPECT_EQ(edited->DefaultMarkupItems()->UndoCount(), 0); // purged
    EXPECT_FALSE(edited->IsAddMode);
    EXPECT_TRUE(edited->NeedSaveByViewer);
    EXPECT_EQ(formHost.dirty, 1);
    EXPECT_EQ(
        host.Parameters.GetString(QStringLiteral("ShadingMarkup.CreationAuthor")), QStringLiteral("Sato"));
    EXPECT_EQ(form->ViewMarkupItems(), edited->DefaultMarkupItems()); // still shown
    EXPECT_TRUE(ToolBarShows(form->ToolBar(), "buttonDocking_s"));
    EXPECT_FALSE(form->ShadingPanel()->LockedViewByMarkup());
}

TEST_F(MarkupEditFixture, CancelOfANewSceneRemovesIt)
{
    const auto added = StartNewScene();
    DrawLine(QPoint(100, 100), QPoint(300, 100));
    form->MarkupToolStripPanel()->CancelButton()->click();
    EXPECT_EQ(scenes.IndexOf(added.get()), -1);
    EXPECT_EQ(form->ViewMarkupItems(), nullptr);
    EXPECT_EQ(formHost.dirty, 0);
}

TEST_F(MarkupEditFixture, CancelOfAnExistingSceneKeepsItAsItWas)
{
    const auto existing = StartNewScene(false);
    DrawLine(QPoint(100, 100), QPoint(300, 100));
    form->EndMarkupMode(false);
    EXPECT_EQ(scenes.IndexOf(existing.get()), 0);
    EXPECT_EQ(existing->DefaultMarkupItems()->Count(), 0);
    EXPECT_FALSE(existing->NeedSaveByViewer);
}

TEST_F(MarkupEditFixture, OkOnAnUnchangedSceneDoesNotAskForSavingButMarksTheDataDirty)
{
    const auto existing = StartNewScene(false);
    existing->NeedSaveByViewer = false;
    form->EndMarkupMode(true);
    EXPECT_FALSE(existing->NeedSaveByViewer);
    EXPECT_EQ(formHost.dirty, 1);
}

TEST_F(MarkupEditFixture, ClosingTheWindowKeepsTheEdit)
{
    const auto edited = StartNewScene();
    DrawLine(QPoint(100, 100), QPoint(300, 100));
    form->close();
    EXPECT_EQ(form->MarkupScene(), nullptr);
    EXPECT_EQ(edited->DefaultMarkupItems()->Count(), 1);
}

TEST_F(MarkupEditFixture, TheLayerOfAShownSceneIsPaintedAndGoesWhenTheCameraMoves)
{
    auto shown = form->GetCurrentStatus();
    auto line = std::make_shared<MarkupLineItem>();
    line->SetColor(0xFFFF0000);
    line->SetPenWidth(2);
    line->SetStartPoint(Markup(QPoint(100, 200)));
    line->SetEndPoint(Markup(QPoint(700, 200)));
    shown->DefaultViewpoint().MarkupItems = std::make_unique<MarkupItems>();
    shown->DefaultMarkupItems()->Add(line);
    scenes.TabOrder().Add(shown->TabName());
    scenes.AddByTab(shown);
    const int before = RedPixels(View()->grab().toImage());
    form->ChangeScene(shown, 0);
    const int with = RedPixels(View()->grab().toImage());
    EXPECT_GT(with - before, 600 * 3);
    // Moving the camera leaves the view the markups were drawn on: they are hidden.
    ShadingView moved = form->ShadingPanel()->View();
    moved.Position.X += 500;
    form->ShadingPanel()->SetView(moved);
    EXPECT_EQ(form->ViewMarkupItems(), nullptr);
    EXPECT_EQ(RedPixels(View()->grab().toImage()), before);
}

TEST_F(MarkupEditFixture, TextIsTypedInPlaceThroughTheInputMethod)
{
    StartNewScene();
    Tool("Text");
    Click(QPoint(300, 300));
    MarkupTextEditor* editor = Edit().TextEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(Layer().Count(), 0);
    // Composed text from an input method, then a second line typed.
    QInputMethodEvent composing(QStringLiteral("かんしょう"), {});
    QCoreApplication::sendEvent(editor, &composing);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("配管の干渉"));
    QCoreApplication::sendEvent(editor, &committed);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("B1F"));
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Edit().TextEditor(), nullptr);
    ASSERT_EQ(Layer().Count(), 1);
    const auto* text = dynamic_cast<const MarkupTextItem*>(Layer().Items()[0].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), QStringLiteral("配管の干渉\nB1F"));
    EXPECT_EQ(Pixel(text->EndPoint()), QPoint(300, 300));

    // A double click on it edits it again, as one undoable step; Escape leaves it alone.
    Tool("Select");
    View()->grab(); // lays the text out
    const QPoint inside = MarkupItem::RectangleFromMarkup(text->TextRange(), ViewSize()).center();
    QTest::mouseMove(View(), inside);
    // A double click as the platform delivers it: click, press, double click, release.
    QTest::mouseClick(View(), Qt::LeftButton, {}, inside);
    QTest::mousePress(View(), Qt::LeftButton, {}, inside);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(inside),
        View()->mapToGlobal(QPointF(inside)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(View(), &doubleClick);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, inside);
    editor = Edit().TextEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("配管の干渉\nB1F"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(Layer().UndoCount(), 1);
    ASSERT_TRUE(Edit().EditSelectedText());
    editor = Edit().TextEditor();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("ok"));
    QTest::keyClick(editor, Qt::Key_Enter, Qt::ControlModifier);
    const auto* changed = dynamic_cast<const MarkupTextItem*>(Layer().Items()[0].get());
    EXPECT_EQ(changed->Text(), QStringLiteral("ok"));
    EXPECT_EQ(Layer().UndoCount(), 2);
    Edit().UndoMarkupItem();
    EXPECT_EQ(dynamic_cast<const MarkupTextItem*>(Layer().Items()[0].get())->Text(),
        QStringLiteral("配管の干渉\nB1F"));
}

TEST_F(MarkupEditFixture, TheTextToolFollowsTheCursorWithTheTextOfThePanel)
{
    host.Parameters.SetValue(QStringLiteral("ShadingMarkup.MarkupText"), QStringLiteral("DN100"));
    StartNewScene();
    Tool("Text");
    Move(QPoint(200, 200));
    ASSERT_NE(Edit().TempMarkupItem(), nullptr);
    Move(QPoint(250, 220));
    EXPECT_EQ(
        Pixel(dynamic_cast<const MarkupTextItem*>(Edit().TempMarkupItem())->EndPoint()), QPoint(250, 220));
    QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(250, 220));
    EXPECT_EQ(Edit().TextEditor(), nullptr);
    ASSERT_EQ(Layer().Count(), 1);
    EXPECT_EQ(dynamic_cast<const MarkupTextItem*>(Layer().Items()[0].get())->Text(), QStringLiteral("DN100"));
}

TEST_F(MarkupEditFixture, ACommandFormOpensOnARightClickInADrawingTool)
{
    StartNewScene();
    Tool("Line");
    Click(QPoint(100, 100));
    QTest::mouseClick(View(), Qt::RightButton, {}, QPoint(150, 150));
    ShadingMarkupContextForm* commands = Edit().ContextForm();
    ASSERT_NE(commands, nullptr);
    EXPECT_TRUE(commands->BackButton()->isEnabled()); // a line is being drawn
    EXPECT_FALSE(commands->EnterButton()->isVisible());
    commands->BackButton()->click();
    EXPECT_EQ(Edit().TempMarkupItem(), nullptr);
    EXPECT_EQ(Edit().ContextForm(), nullptr);
}

} // namespace MarkupEditTest

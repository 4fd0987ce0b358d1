// Markup editing of a scene: the copy, OK and Cancel, the layer shown outside editing, the text
// typed in place.
#include "MarkupEditFixture.h"

#include "markup/edit/MarkupPanelLink.h"
#include "markup/view/MarkupContextForm.h"
#include "markup/view/MarkupTextEditor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>

namespace MarkupEditTest {

namespace {

// Looks for the action whose hosted widget carries the object name and returns that action's own
// visible flag. A name that no widget carries gives false too, the same answer as for a hidden
// button.
bool ToolBarShows(QToolBar* toolBar, const char* name)
{
    for (QAction* action : toolBar->actions())
        if (QWidget* widget = toolBar->widgetForAction(action);
            widget && widget->objectName() == QLatin1String(name))
            return action->isVisible();
    return false;
}

// Counts pixels that are strongly red and weak in green and blue. Blended edges drop out: pure red
// covering half a white pixel gives about (255, 128, 128), which fails the limit of 90. Callers
// compare two counts, so red already in the view does not matter.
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
    // A different value beforehand, so that "Sato" in the parameter at the end can only come from
    // the OK.
    host.Parameters.SetValue(QStringLiteral("ShadingMarkup.CreationAuthor"), QStringLiteral("old"));
    const auto edited = StartNewScene();
    edited->CreationAuthor = QStringLiteral("Sato");
    // Editing works on MarkupEditScene(), a separate scene from the one in the drawing's list. The
    // line drawn below goes to its layer and reaches the listed scene at OK.
    form->MarkupEditScene()->CreationAuthor = QStringLiteral("Sato");
    EXPECT_EQ(edited->DefaultMarkupItems()->Count(), 0);
    EXPECT_FALSE(ToolBarShows(form->ToolBar(), "buttonDocking_s"));
    EXPECT_FALSE(ToolBarShows(form->ToolBar(), "buttonFit")); // the preset group gives way
    DrawLine(QPoint(100, 100), QPoint(300, 100));
    // The drawing's scene is untouched while editing.
    EXPECT_EQ(edited->DefaultMarkupItems()->Count(), 0);
    form->MarkupToolStripPanel()->OkButton()->click();
    EXPECT_EQ(form->MarkupScene(), nullptr);
    EXPECT_EQ(Edit().MarkupMode(), MarkupMode::Non);
    ASSERT_EQ(edited->DefaultMarkupItems()->Count(), 1);
    EXPECT_EQ(edited->DefaultMarkupItems()->UndoCount(), 0); // purged
    EXPECT_FALSE(edited->IsAddMode);
    // The drawn line is what asks for saving; OK without a change leaves this flag alone, as a
    // later test shows.
    EXPECT_TRUE(edited->NeedSaveByViewer);
    EXPECT_EQ(formHost.dirty, 1);
    EXPECT_EQ(
        host.Parameters.GetString(QStringLiteral("ShadingMarkup.CreationAuthor")), QStringLiteral("Sato"));
    EXPECT_EQ(form->ViewMarkupItems(), edited->DefaultMarkupItems()); // still shown
    EXPECT_TRUE(ToolBarShows(form->ToolBar(), "buttonDocking_s"));
    EXPECT_TRUE(ToolBarShows(form->ToolBar(), "buttonFit"));
    EXPECT_FALSE(form->ShadingPanel()->LockedViewByMarkup());
}

TEST_F(MarkupEditFixture, CancelOfANewSceneRemovesIt)
{
    const auto added = StartNewScene();
    DrawLine(QPoint(100, 100), QPoint(300, 100));
    form->MarkupToolStripPanel()->CancelButton()->click();
    // StartNewScene() left IsAddMode on, so the scene had been listed only for this edit and
    // Cancel takes it out of the list again.
    EXPECT_EQ(scenes.IndexOf(added.get()), -1);
    EXPECT_EQ(form->ViewMarkupItems(), nullptr);
    EXPECT_EQ(formHost.dirty, 0);
}

TEST_F(MarkupEditFixture, CancelOfAnExistingSceneKeepsItAsItWas)
{
    // With IsAddMode off the scene counts as one that existed before, so Cancel must drop the
    // edited copy and leave the listed scene in place.
    const auto existing = StartNewScene(false);
    DrawLine(QPoint(100, 100), QPoint(300, 100));
    // False discards the edit and true keeps it.
    form->EndMarkupMode(false);
    EXPECT_EQ(scenes.IndexOf(existing.get()), 0);
    EXPECT_EQ(existing->DefaultMarkupItems()->Count(), 0);
    EXPECT_FALSE(existing->NeedSaveByViewer);
}

TEST_F(MarkupEditFixture, OkOnAnUnchangedSceneDoesNotAskForSavingButMarksTheDataDirty)
{
    const auto existing = StartNewScene(false);
    // Cleared first, so that the value read afterwards shows what ending the edit did and not what
    // the setup left behind.
    existing->NeedSaveByViewer = false;
    form->EndMarkupMode(true);
    EXPECT_FALSE(existing->NeedSaveByViewer);
    // The scene data is reported as changed on OK even when nothing was drawn, independently of
    // NeedSaveByViewer.
    EXPECT_EQ(formHost.dirty, 1);
}

TEST_F(MarkupEditFixture, ClosingTheWindowKeepsTheEditWithTheTextBeingTyped)
{
    const auto edited = StartNewScene();
    DrawLine(QPoint(100, 100), QPoint(300, 100));
    Tool("Text");
    Click(QPoint(300, 300));
    ASSERT_NE(Edit().TextEditor(), nullptr);
    // The text is left uncommitted: no Ctrl+Return follows. Closing therefore has to take the text
    // into the layer before the layer is written back, otherwise only the line would arrive.
    QTest::keyClicks(Edit().TextEditor(), QStringLiteral("typed"));
    form->close();
    EXPECT_EQ(form->MarkupScene(), nullptr);
    // The line was drawn first and is item 0; the text taken over at closing is item 1.
    ASSERT_EQ(edited->DefaultMarkupItems()->Count(), 2);
    EXPECT_EQ(dynamic_cast<const MarkupTextItem*>(edited->DefaultMarkupItems()->Items()[1].get())->Text(),
        QStringLiteral("typed"));
}

TEST_F(MarkupEditFixture, TheLayerOfAShownSceneIsPaintedAndGoesWhenTheCameraMoves)
{
    // The scene is taken from the view as it stands, so showing it later keeps the camera and the
    // two pictures differ by the layer alone.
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
    // The red already present without the layer; both later counts are judged against it.
    const int before = RedPixels(View()->grab().toImage());
    form->ChangeScene(shown, 0);
    const int with = RedPixels(View()->grab().toImage());
    // The line runs from x = 100 to x = 700, so 600 * 3 asks for more than 1800 new red pixels, or
    // over three full rows along its length.
    EXPECT_GT(with - before, 600 * 3);
    // Moving the camera leaves the view the markups were drawn on: they are hidden.
    ShadingView moved = form->ShadingPanel()->View();
    moved.Position.X += 500;
    form->ShadingPanel()->SetView(moved);
    EXPECT_EQ(form->ViewMarkupItems(), nullptr);
    // An exact match is possible because this test puts no entities in the document, so the moved
    // camera brings no other red into the picture.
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
    // The click only opens the editor; the layer gets its item when the text is committed.
    EXPECT_EQ(Layer().Count(), 0);
    // Composed text from an input method, then a second line typed.
    QInputMethodEvent composing(QStringLiteral("かんしょう"), {});
    QCoreApplication::sendEvent(editor, &composing);
    // Preedit text is not part of the editor's document. The commit string takes its place, so the
    // kana must not appear in the final text.
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("配管の干渉"));
    QCoreApplication::sendEvent(editor, &committed);
    // Return alone breaks the line, while Return with Ctrl commits the text and closes the editor.
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("B1F"));
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Edit().TextEditor(), nullptr);
    ASSERT_EQ(Layer().Count(), 1);
    const auto* text = dynamic_cast<const MarkupTextItem*>(Layer().Items()[0].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), QStringLiteral("配管の干渉\nB1F"));
    // The end point of a text item is the place that was clicked.
    EXPECT_EQ(Pixel(text->EndPoint()), QPoint(300, 300));

    // A double click on it edits it again, as one undoable step; Escape leaves it alone.
    Tool("Select");
    View()->grab(); // lays the text out
    // TextRange() is in markup coordinates and has to be converted to pixels before the mouse can
    // be sent there.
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
    // Still the single step from adding the text: an edit left with Escape records nothing.
    EXPECT_EQ(Layer().UndoCount(), 1);
    // The double click left the text selected, so the editor can be opened again without another
    // click.
    ASSERT_TRUE(Edit().EditSelectedText());
    editor = Edit().TextEditor();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("ok"));
    // The keypad's Enter commits with Ctrl just as Return does.
    QTest::keyClick(editor, Qt::Key_Enter, Qt::ControlModifier);
    // The item is fetched from the layer again, so the check does not depend on the edit having
    // kept the same object.
    const auto* changed = dynamic_cast<const MarkupTextItem*>(Layer().Items()[0].get());
    EXPECT_EQ(changed->Text(), QStringLiteral("ok"));
    EXPECT_EQ(Layer().UndoCount(), 2);
    // One undo takes back the change of wording only; the step that added the item remains, so
    // item 0 is still there to read.
    Edit().UndoMarkupItem();
    EXPECT_EQ(dynamic_cast<const MarkupTextItem*>(Layer().Items()[0].get())->Text(),
        QStringLiteral("配管の干渉\nB1F"));
}

TEST_F(MarkupEditFixture, TheTextToolFollowsTheCursorWithTheTextOfThePanel)
{
    // With a text in this parameter the tool already has something to place: a preview exists from
    // the first move, and the click adds the item without opening an editor.
    host.Parameters.SetValue(QStringLiteral("ShadingMarkup.MarkupText"), QStringLiteral("DN100"));
    StartNewScene();
    Tool("Text");
    Move(QPoint(200, 200));
    ASSERT_NE(Edit().TempMarkupItem(), nullptr);
    // A second move shows that the existing preview is carried along and not merely created at the
    // first position.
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
    // The first click only fixes the start, so a preview line is pending when the right button is
    // pressed.
    Click(QPoint(100, 100));
    QTest::mouseClick(View(), Qt::RightButton, {}, QPoint(150, 150));
    ShadingMarkupContextForm* commands = Edit().ContextForm();
    ASSERT_NE(commands, nullptr);
    EXPECT_TRUE(commands->BackButton()->isEnabled()); // a line is being drawn
    EXPECT_FALSE(commands->EnterButton()->isVisible());
    // Going back one step drops the pending line and closes the form as well. The form pointer
    // must not be used after this click.
    commands->BackButton()->click();
    EXPECT_EQ(Edit().TempMarkupItem(), nullptr);
    EXPECT_EQ(Edit().ContextForm(), nullptr);
}

} // namespace MarkupEditTest

namespace MarkupEditTest {

TEST_F(MarkupEditFixture, ACaptureCarriesTheMarkupsPlainlyAtItsOwnSize)
{
    StartNewScene();
    DrawLine(QPoint(100, 100), QPoint(400, 100));
    Tool("Select");
    Click(QPoint(250, 100)); // selected: trackers shown in the view, not in the capture
    // The picture is delivered through the clipboard, here at twice the view's width and height.
    form->ShadingPanel()->PrintScreen(1, 2);
    const QImage captured = QGuiApplication::clipboard()->image();
    ASSERT_EQ(captured.size(), ViewSize() * 2);
    // The line at twice the size, in its own colour, without the grey selection shadow.
    const QColor onLine = captured.pixelColor(500, 200);
    EXPECT_GT(onLine.red(), 200);
    EXPECT_LT(onLine.green(), 60);
    // Six pixels below the line, where a shadow would show, is compared with a spot 60 pixels
    // below it. Equal colours mean plain background in both places.
    const QColor shadow = captured.pixelColor(500, 206);
    EXPECT_EQ(shadow, captured.pixelColor(500, 260));
}

TEST_F(MarkupEditFixture, CursorsFollowTheToolTheTrackerAndTheModifiers)
{
    StartNewScene();
    ShadingPanel& panel = *form->ShadingPanel();
    EXPECT_EQ(panel.CursorName(), QStringLiteral("ShadingNormal")); // the text tool
    DrawLine(QPoint(100, 100), QPoint(300, 100));
    Tool("Select");
    Move(QPoint(500, 400));
    EXPECT_EQ(panel.CursorName(), QStringLiteral("SelectEntity"));
    // The cursor has to change on the key press itself, with no mouse move in between.
    QTest::keyPress(View(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(panel.CursorName(), QStringLiteral("SelectEntityAdd"));
    QTest::keyRelease(View(), Qt::Key_Control);
    Click(QPoint(200, 100));
    // One pixel off the line in both directions, so the tracker is hit within a tolerance and not
    // only exactly on the line.
    Move(QPoint(201, 101)); // the move tracker of the selected line
    EXPECT_EQ(panel.CursorName(), QStringLiteral("Move"));
}

TEST_F(MarkupEditFixture, AViewpointShownWhileEditingListsItsTargetsInThePanel)
{
    // Records what the form reports. Clearing empties the list, so at the check it holds the
    // latest listing and not a sum of several.
    struct TargetPanel : MarkupPanelLink
    {
        void ClearTargetEntity() override { targets.clear(); }
        void AddTargetEntity(std::uint32_t externalID, std::uint32_t entityID) override
        {
            targets.push_back({externalID, entityID});
        }
        std::vector<std::pair<std::uint32_t, std::uint32_t>> targets;
    } panel;
    form->SetMarkupPanelLink(&panel);
    auto edited = StartNewScene(false);
    SceneCommentTargets targets;
    targets.Add(0, 7);
    targets.Add(2, 9);
    // The targets are set on the scene being edited, since that is the one shown in the next step.
    form->MarkupEditScene()->DefaultViewpoint().SetTargetEntityIDs(targets);
    form->ChangeSceneViewpoint(form->MarkupEditScene(), 0);
    ASSERT_EQ(panel.targets.size(), 2u);
    // Pairs keep the order in which they were added, with the external ID first: Add(2, 9) arrives
    // second as (2, 9).
    EXPECT_EQ(panel.targets[1], std::make_pair(2u, 9u));
    form->EndMarkupMode(false);
    // The panel is a local object that dies before TearDown() destroys the form, so the form must
    // not keep a pointer to it.
    form->SetMarkupPanelLink(nullptr);
}

} // namespace MarkupEditTest

namespace MarkupEditTest {

TEST_F(MarkupEditFixture, ALargeLayerPaintsFromItsKeptPictureAsItWouldDirectly)
{
    StartNewScene();
    MarkupItemList lines;
    for (int i = 0; i < MarkupEditTool::LayerPictureCount + 20; ++i) {
        auto line = std::make_shared<MarkupLineItem>();
        line->SetColor(0xFF0000FF);
        line->SetPenWidth(1);
        line->SetStartPoint(Markup(QPoint(20 + 3 * i, 50)));
        line->SetEndPoint(Markup(QPoint(20 + 3 * i, 250)));
        lines.push_back(line);
    }
    Layer().Add(lines);
    // The lines went straight into the layer, past the tool, so the tool has to be told that its
    // picture is out of date.
    Edit().LayerChanged();
    // Paints the layer on white at the view's size, either item by item with antialiasing or
    // through the tool, which may use its kept picture. Both ways start from the same background,
    // so their pixels can be compared.
    const auto paint = [this](bool direct) {
        QImage image(ViewSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        if (direct) {
            painter.setRenderHint(QPainter::Antialiasing);
            MarkupGraphics graphics{&painter, ViewSize()};
            Layer().Draw(graphics);
        } else {
            Edit().DrawMarkupItem(painter, ViewSize());
        }
        return image;
    };
    const QImage kept = paint(false);
    const QImage direct = paint(true);
    int differing = 0;
    for (int y = 0; y < kept.height(); ++y)
        for (int x = 0; x < kept.width(); ++x)
            differing += std::abs(qBlue(kept.pixel(x, y)) - qBlue(direct.pixel(x, y))) > 8;
    EXPECT_LT(differing, 50);
    // A line drawn with the tool shows at once: the picture is made again.
    DrawLine(QPoint(100, 500), QPoint(600, 500));
    const QImage after = paint(false);
    EXPECT_GT(qRed(after.pixel(350, 500)), 200);
    // Low green is what tells the line from the background, since white has full red as well.
    EXPECT_LT(qGreen(after.pixel(350, 500)), 80);
    // The preview of the next line is drawn over the kept picture.
    Tool("Line");
    Click(QPoint(100, 600));
    Move(QPoint(600, 600));
    EXPECT_GT(qRed(paint(false).pixel(350, 600)), 200);
}

} // namespace MarkupEditTest

namespace MarkupEditTest {

TEST_F(MarkupEditFixture, ARouteInformationPickStartsTheDrawOutLineAtTheElement)
{
    StartNewScene();
    Tool("LineText");
    const QPoint picked(250, 200);
    const PointF at = Markup(picked);
    // Plays the part of the pick in the view. The position is handed over in markup coordinates
    // and has the effect of a first click: the item being drawn starts there.
    form->MarkupRouteInformation(QStringLiteral("DN100"), QPointF(at.X, at.Y));
    const auto* drawing = dynamic_cast<const MarkupTextItem*>(Edit().TempMarkupItem());
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(Pixel(drawing->StartPoint()), picked);
    // The next click places the text; it is typed in place (the strip has no text box).
    Move(QPoint(400, 150));
    Click(QPoint(400, 150));
    ASSERT_NE(Edit().TextEditor(), nullptr);
    QTest::keyClicks(Edit().TextEditor(), QStringLiteral("DN100"));
    QTest::keyClick(Edit().TextEditor(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(Layer().Count(), 1);
    // The line and its text form a single item, which is why the count is one.
    EXPECT_EQ(Layer().Items()[0]->ItemName(), QStringLiteral("LineText"));
}

TEST_F(MarkupEditFixture, PickedTargetsGoToThePanelOnEnter)
{
    // Records pairs and exits only. ClearTargetEntity() keeps its base behaviour here, so the list
    // holds every pair added since the link was set.
    struct TargetPanel : MarkupPanelLink
    {
        void AddTargetEntity(std::uint32_t externalID, std::uint32_t entityID) override
        {
            targets.push_back({externalID, entityID});
        }
        void ExitSelectTarget() override { ++exits; }
        std::vector<std::pair<std::uint32_t, std::uint32_t>> targets;
        int exits = 0;
    } panel;
    form->SetMarkupPanelLink(&panel);
    StartNewScene();
    form->ChangeMarkupMode(MarkupMode::SelectEntities, true);
    EXPECT_FALSE(form->ShadingPanel()->LockedViewByMarkup()); // the view picks and may move
    SceneCommentTargets picked;
    picked.Add(0, 11);
    // Supplies the picked target directly, without a model to click on. A pending target is what
    // Enter then has to hand over.
    form->ShadingPanel()->AddSceneCommentTargets(&picked, false, true);
    EXPECT_TRUE(Edit().IsEnableEnterMarkupItem());
    Key(Qt::Key_Return);
    ASSERT_EQ(panel.targets.size(), 1u);
    EXPECT_EQ(panel.targets[0], std::make_pair(0u, 11u));
    // Enter moves the targets out of the view, so a second Enter could not deliver the same ones
    // again.
    EXPECT_TRUE(form->ShadingPanel()->SceneCommentTargets().IsEmpty());
    EXPECT_GE(panel.exits, 1);
    // Editing ends while the link still points to a living panel; the link is removed only
    // afterwards.
    form->EndMarkupMode(false);
    form->SetMarkupPanelLink(nullptr);
}

} // namespace MarkupEditTest

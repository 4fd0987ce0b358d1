// The markup tool's input: presses, moves and releases routed by the view, touch replay, keys,
// modifier changes and the cursor leaving the view.
#include "markup/edit/MarkupEditTool.h"

#include "markup/MarkupShapeItems.h"
#include "markup/MarkupTextItem.h"
#include "markup/edit/MarkupEditView.h"
#include "markup/edit/MarkupPanelLink.h"
#include "markup/view/MarkupContextForm.h"
#include "markup/view/MarkupTextEditor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace Tarnic::Shading {

using Math::PointF;
using Mode = MarkupMode;

namespace {

// The range test relies on the order of the enumerators: one inserted between Line and Cloud
// becomes a two-press mode too.
bool isTwoPressMode(Mode mode)
{
    return (mode >= Mode::Line && mode <= Mode::Cloud) || mode == Mode::LineText;
}

// Forces the flag of the key itself to match its press or release, so the result does not depend
// on whether the event's own modifiers already count that key. A Shift press with no modifiers
// gives Shift, and its release clears it again.
Qt::KeyboardModifiers withKey(Qt::KeyboardModifiers modifiers, int key, bool pressed)
{
    Qt::KeyboardModifier flag = Qt::NoModifier;
    if (key == Qt::Key_Shift)
        flag = Qt::ShiftModifier;
    else if (key == Qt::Key_Control)
        flag = Qt::ControlModifier;
    else if (key == Qt::Key_Alt)
        flag = Qt::AltModifier;
    if (flag != Qt::NoModifier)
        modifiers.setFlag(flag, pressed);
    return modifiers;
}

} // namespace

MarkupEditTool::Input MarkupEditTool::FromEvent(const QMouseEvent& event)
{
    Input input;
    input.Location = event.position().toPoint();
    input.Button = event.button();
    input.Buttons = event.buttons();
    input.Modifiers = event.modifiers();
    // Touch can show up either as a synthesized mouse event or through the device type, so both
    // are tested; the device may be null.
    input.Touch = event.source() != Qt::MouseEventNotSynthesized
        || (event.device() && event.device()->type() == QInputDevice::DeviceType::TouchScreen);
    return input;
}

bool MarkupEditTool::IsDrawingMode() const
{
    return isTwoPressMode(markupMode) || markupMode == Mode::Text;
}

// Modes in which a touch drag stands for two presses. Select is excluded because its press and
// release already do different work in SelectMouseDown and SelectMouseUp.
bool MarkupEditTool::IsTouchReplayMode() const
{
    return markupMode != Mode::Select && markupMode != Mode::Spuit && markupMode != Mode::Measure
        && markupMode != Mode::Non;
}

// Entry point for presses. A double click that opens the text editor is consumed here, so that the
// press does not also start a selection or a move.
void MarkupEditTool::MouseDown(const QMouseEvent& event)
{
    Input input = FromEvent(event);
    keyModifiers = input.Modifiers;
    if (event.type() == QEvent::MouseButtonDblClick && input.Button == Qt::LeftButton
        && DoubleClickEditsText())
        return;
    // Decided before OnMouseDown, because that call can change the mode: a press on a tracker goes
    // from Select to Modify.
    const bool replay = input.Touch && input.Button == Qt::LeftButton && IsTouchReplayMode();
    OnMouseDown(input);
    if (replay) {
        // A touch press is followed at once by its release, so a drag does what click, move, click do.
        isMarkupMouseUpAfterMouseDown = true;
        OnMouseUp(input);
        isMarkupMouseUpAfterMouseDown = false;
    }
}

// Entry point for releases. For touch in a replay mode the release first acts as a press at its
// own position, and that completes the drag: for a line, the press at A sets the first point and
// the release at B commits the line from A to B.
void MarkupEditTool::MouseUp(const QMouseEvent& event)
{
    Input input = FromEvent(event);
    keyModifiers = input.Modifiers;
    // The view may end the held press with the double click itself.
    if (event.type() == QEvent::MouseButtonDblClick && input.Button == Qt::LeftButton) {
        if (DoubleClickEditsText())
            return;
        // The item under the cursor becomes selected in SelectMouseUp, so the edit is postponed
        // until OnMouseUp has run that.
        if (markupMode == Mode::Select)
            pendingTextEdit = true;
    }
    // The mode is read afresh: a touch that began on a tracker in Select is in Modify by now, and
    // its release has to end that change.
    if (input.Touch && input.Button == Qt::LeftButton && IsTouchReplayMode()) {
        isMarkupMouseDownBeforeMouseUp = true;
        OnMouseDown(input);
        isMarkupMouseDownBeforeMouseUp = false;
    }
    OnMouseUp(input);
}

// Returns true when an editor was opened, which tells the callers to drop the event. With no
// single text or line text selected it changes nothing.
bool MarkupEditTool::DoubleClickEditsText()
{
    // The type is written with its namespace because inside this class the plain name finds the
    // member function MarkupItems().
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    if (!layer || !(layer->SingleSelectedTextItem() || layer->SingleSelectedLineTextItem()))
        return false;
    // The second press of a double click on a selected text hits its move tracker: no move was
    // meant, the text is edited instead.
    if (markupMode == Mode::Modify && markupModifyInfo
        && markupModifyInfo->Command == QLatin1String("Move")) {
        // Ends the backup that StartModifyMarkupItem took on the first press, so that a later
        // FlushIfOpen does not turn the abandoned move into an edit.
        if (layer->HasBackup())
            layer->CancelBackup();
        markupModifyInfo.reset();
        SetMarkupMode(Mode::Select);
    }
    return markupMode == Mode::Select && EditSelectedText();
}

void MarkupEditTool::MouseMove(const QMouseEvent& event)
{
    Input input = FromEvent(event);
    keyModifiers = input.Modifiers;
    OnMouseMove(input);
}

// Dispatches a press by mode. A right press is just remembered, as its menus open on release, and
// left presses are ignored while there is no layer or a text is being typed.
void MarkupEditTool::OnMouseDown(const Input& input)
{
    if (input.Button == Qt::RightButton) {
        markupMouseRightDown = true;
        return;
    }
    if (input.Button != Qt::LeftButton || !MarkupItems() || textEditor)
        return;
    switch (markupMode) {
    case Mode::Select:
        SelectMouseDown(input);
        break;
    case Mode::Move:
        // The first press fixes the origin of the move and takes the backup that each later update
        // starts from; the second press finishes. With touch, the replayed press on release is the
        // second one.
        if (!moveStarted) {
            markupMovePoint = ToMarkup(input.Location);
            MarkupItems()->BackupSelected();
            Panel().UpdateUndoRedoButton();
            moveStarted = true;
        } else {
            EndMoveMarkupItem(input.Location);
        }
        break;
    case Mode::Modify:
        // With touch the release ends the drag (its replayed press).
        if (!input.Touch || isMarkupMouseDownBeforeMouseUp)
            EndModifyMarkupItem(input.Location);
        break;
    case Mode::Text:
        // A finger can drag the preview before the text is placed, so the touch press itself does
        // nothing and the release places it.
        if (!input.Touch || isMarkupMouseDownBeforeMouseUp)
            PlaceText(ToMarkup(input.Location));
        break;
    default:
        if (isTwoPressMode(markupMode))
            DrawingMouseDown(input);
        break;
    }
}

// A left release matters in Select mode alone; the other modes finish on a press, real or
// replayed.
void MarkupEditTool::OnMouseUp(const Input& input)
{
    if (input.Button == Qt::RightButton) {
        // A right release whose press was not seen here, for example one made in another window,
        // opens no menu.
        if (!markupMouseRightDown)
            return;
        markupMouseRightDown = false;
        if (markupMode == Mode::Select) {
            const Tarnic::Shading::MarkupItems* layer = MarkupItems();
            if (layer && layer->SelectedCount() > 0)
                ShowSelectMenu(input.Location);
            else
                ShowNewItemMenu(input.Location);
        } else {
            ShowContextForm(input.Location);
        }
        return;
    }
    if (input.Button == Qt::LeftButton && markupMode == Mode::Select) {
        SelectMouseUp(input);
        if (pendingTextEdit) {
            // Cleared before the editor is tried, so a failed attempt does not carry over to the
            // next release.
            pendingTextEdit = false;
            EditSelectedText();
        }
    }
}

void MarkupEditTool::OnMouseMove(const Input& input)
{
    // Stored before the early return, so that ModifiersChanged can repeat the latest move even if
    // this one was ignored.
    markupLastMouseEventArgs = input;
    if (!MarkupItems() || textEditor)
        return;
    switch (markupMode) {
    case Mode::Select:
        SelectMouseMove(input);
        break;
    case Mode::Move:
        // Before the first press there is neither an origin nor a backup to move from.
        if (moveStarted)
            UpdateMoveMarkupItem(input.Location);
        break;
    case Mode::Modify:
        UpdateModifyMarkupItem(input.Location);
        break;
    default:
        if (IsDrawingMode())
            DrawingMouseMove(input);
        break;
    }
}

// Runs the selection states while the mouse moves. None looks for items to highlight under the
// cursor, Down waits for the press to become a drag, Range stretches the rubber band, and Next,
// set by the Space key, falls back to None on the first move.
void MarkupEditTool::SelectMouseMove(const Input& input)
{
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    const QString tracker = layer->FindTracker(input.Location, Size(), false);
    if (tracker != markupTrackerName) {
        markupTrackerName = tracker;
        UpdateCursor();
    }
    // A tracker takes precedence over items beneath it: the highlight is dropped, because a press
    // here would start a change and not a selection.
    if (!tracker.isEmpty()) {
        selectMarkupItemStatus = SelectMarkupItemStatus::None;
        if (layer->ResetSelecting())
            Repaint();
        return;
    }
    if (selectMarkupItemStatus == SelectMarkupItemStatus::Next)
        selectMarkupItemStatus = SelectMarkupItemStatus::None;
    // The press box is the drag threshold. A press at x = 100 gives a box from 96 to 103, so the
    // band starts once the cursor reaches 104 or 95.
    if (selectMarkupItemStatus == SelectMarkupItemStatus::Down && !selectMarkupRange.contains(input.Location))
        selectMarkupItemStatus = SelectMarkupItemStatus::Range;
    if (selectMarkupItemStatus == SelectMarkupItemStatus::None && input.Buttons == Qt::NoButton) {
        selectMarkupRange = HitBox(input.Location, 8);
        if (layer->SetSelecting(MarkupItem::RectangleToMarkup(selectMarkupRange, Size()), input.ShiftOnly()))
            Repaint();
    } else if (selectMarkupItemStatus == SelectMarkupItemStatus::Range) {
        // Normalized so that a drag to the left or upwards also gives a rectangle with positive
        // width and height.
        selectMarkupRange = QRect(selectMarkupPoint, input.Location).normalized();
        layer->SetMultiSelecting(MarkupItem::RectangleToMarkup(selectMarkupRange, Size()), input.ShiftOnly());
        Repaint();
    }
}

// Starts either a change, when a tracker is hit, or a selection that SelectMouseUp completes. A
// tracker hit returns early and leaves the current selection alone, since that is what will be
// changed.
void MarkupEditTool::SelectMouseDown(const Input& input)
{
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    QString tracker = layer->FindTracker(input.Location, Size(), false);
    // Touch gets a second search with the last argument set, but only after the normal search has
    // found nothing.
    if (tracker.isEmpty() && input.Touch)
        tracker = layer->FindTracker(input.Location, Size(), true);
    if (!tracker.isEmpty()) {
        StartModifyMarkupItem(tracker);
        return;
    }
    // A plain press drops the old selection. Ctrl alone or Shift alone keeps it, so the release
    // can work on top of it.
    if (!input.CtrlOnly() && !input.ShiftOnly() && layer->ResetSelected())
        SelectedChangedMarkupItem();
    // Without a hover before the press (touch, or a click at once) the candidate is looked up here.
    if (layer->SelectingCount() == 0) {
        const bool eligible = input.ShiftOnly();
        layer->SetSelecting(MarkupItem::RectangleToMarkup(HitBox(input.Location, 8), Size()), eligible);
        // The touch box grows from 8 to 40 pixels a side only when the small one is empty, so an
        // item directly under the finger is preferred to its neighbours.
        if (input.Touch && layer->SelectingCount() == 0)
            layer->SetSelecting(MarkupItem::RectangleToMarkup(HitBox(input.Location, 40), Size()), eligible);
    }
    selectMarkupItemStatus = SelectMarkupItemStatus::Down;
    selectMarkupPoint = input.Location;
    selectMarkupRange = HitBox(input.Location, 8);
    Repaint();
}

// Turns the candidates gathered by hover, press or rubber band into the selection. The layer is
// checked again here because OnMouseUp does not do it.
void MarkupEditTool::SelectMouseUp(const Input& input)
{
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    if (!layer)
        return;
    selectMarkupItemStatus = SelectMarkupItemStatus::None;
    if (layer->SelectingToSelected())
        SelectedChangedMarkupItem();
    Repaint();
}

// Gives an empty item for the current mode, or null in modes that draw nothing, so callers have to
// check. Text and line text share one class; SetUpItem tells them apart by the mode.
MarkupItemPtr MarkupEditTool::CreateItem() const
{
    switch (markupMode) {
    case Mode::Line:
        return std::make_shared<MarkupLineItem>();
    case Mode::Arrow:
        return std::make_shared<MarkupArrowItem>();
    case Mode::LargeArrow:
        return std::make_shared<MarkupLargeArrowItem>();
    case Mode::Ellipse:
        return std::make_shared<MarkupEllipseItem>();
    case Mode::Rectangle:
        return std::make_shared<MarkupRectangleItem>();
    case Mode::RoundedRectangle:
        return std::make_shared<MarkupRoundedRectangleItem>();
    case Mode::Cloud:
        return std::make_shared<MarkupCloudItem>();
    case Mode::Text:
    case Mode::LineText:
        return std::make_shared<MarkupTextItem>();
    default:
        return nullptr;
    }
}

// Writes the panel's current style and the geometry into an item. It runs again on the same
// preview item with every move and once more before the commit, so a style change made in between
// is picked up. Callers pass Shift as hold and Ctrl as free while drawing.
void MarkupEditTool::SetUpItem(MarkupItem& item, const PointF& start, const PointF& end, bool hold, bool free)
{
    const MarkupStyle style = Panel().Style(markupMode);
    PointF e = end;
    const bool lineLike = markupMode == Mode::Line || markupMode == Mode::Arrow
        || markupMode == Mode::LargeArrow || markupMode == Mode::LineText;
    // Ctrl switches the line correction off, and a line whose ends coincide has no direction to
    // correct.
    if (lineLike && style.Revise && !free && !(start == end))
        e = revision.ReviseMarkupLine(
            start, end, style.ReviseMode, hold, style.ReviseAngle, view.Projection());
    if (auto* text = dynamic_cast<MarkupTextItem*>(&item)) {
        text->SetColor(style.TextColor);
        text->SetBackColor(style.TextBackColor);
        text->SetPenWidth(style.TextPenWidth);
        text->SetFill(style.TextFillMode);
        text->SetSize(style.FontSize);
        text->SetRatio(style.FontRatio);
        text->SetBold(style.FontBold);
        text->SetItalic(style.FontItalic);
        text->SetFontName(style.FontName);
        text->SetAlignment(style.TextAlignment);
        text->SetDecorationIndex(style.TextDecoration);
        // An empty panel text does not overwrite a text the item already has.
        if (!style.MarkupText.isEmpty() || text->Text().isEmpty())
            text->SetText(style.MarkupText);
        if (markupMode == Mode::LineText) {
            text->SetArrowIndex(style.TextArrow);
            text->SetArrowLength(style.TextArrowLength);
            text->SetArrowWidth(style.TextArrowWidth);
            text->SetArrowDiameter(style.TextArrowDiameter);
            text->SetStartPoint(start);
            text->SetEndPoint(e);
        } else {
            // A plain text has a single anchor, so both points are set to it; callers pass the
            // same point twice.
            text->SetStartPoint(end);
            text->SetEndPoint(end);
        }
        text->UpdateTextPosition();
        return;
    }
    item.SetColor(style.PenColor);
    item.SetBackColor(style.PenBackColor);
    item.SetPenWidth(style.PenWidth);
    if (auto* twoPoint = dynamic_cast<MarkupTwoPointItem*>(&item)) {
        twoPoint->SetStartPoint(start);
        twoPoint->SetEndPoint(e);
        if (auto* arrow = dynamic_cast<MarkupArrowItem*>(&item)) {
            arrow->SetStartArrowIndex(style.StartArrow);
            arrow->SetEndArrowIndex(style.EndArrow);
            arrow->SetArrowLength(style.ArrowLength);
            arrow->SetArrowWidth(style.ArrowWidth);
            arrow->SetArrowDiameter(style.ArrowDiameter);
        } else if (auto* large = dynamic_cast<MarkupLargeArrowItem*>(&item)) {
            large->SetFill(style.FillMode);
            large->SetArrowLength(style.LargeArrowLength);
            large->SetArrowWidth(style.LargeArrowWidth);
            large->SetLineWidth(style.LargeArrowLineWidth);
        }
        return;
    }
    if (auto* rectangular = dynamic_cast<MarkupRectangularItem*>(&item)) {
        if (hold)
            e = MarkupRevision::ReviseMarkupRectangle(start, end);
        // Built from the smaller coordinates and absolute differences so that any drag direction
        // works: from (0.6, 0.5) to (0.2, 0.8) gives x 0.2, y 0.5, width 0.4, height 0.3.
        rectangular->SetRectangle(Math::RectangleF(std::min(start.X, e.X), std::min(start.Y, e.Y),
            std::abs(e.X - start.X), std::abs(e.Y - start.Y)));
        rectangular->SetFill(style.FillMode);
        if (auto* rounded = dynamic_cast<MarkupRoundedRectangleItem*>(&item))
            rounded->SetRadius(style.RoundedRadius);
        else if (auto* cloud = dynamic_cast<MarkupCloudItem*>(&item))
            cloud->SetSize(style.CloudSize);
    }
}

// The first press creates the preview item and stores its start point; the second completes that
// item and hands it to CommitItem. Mouse moves in between just reshape the preview.
void MarkupEditTool::DrawingMouseDown(const Input& input)
{
    const PointF p = ToMarkup(input.Location);
    // Both are tested because a preview left over from Text mode exists without a first point and
    // must not be finished as a line.
    if (!tempMarkupItem || !hasLastMarkupPoint) {
        tempMarkupItem = CreateItem();
        if (!tempMarkupItem)
            return;
        SetUpItem(*tempMarkupItem, p, p, false, true);
        visibleTempMarkupItem = true;
        hasLastMarkupPoint = true;
        lastMarkupPoint = p;
        RepaintPreview();
        return;
    }
    // A line text drawn by touch is completed by the release, not by the press that follows.
    if (markupMode == Mode::LineText && input.Touch && !isMarkupMouseDownBeforeMouseUp)
        return;
    // The move leaves the member null, so the preview is no longer drawn and the next press starts
    // a new item.
    MarkupItemPtr item = std::move(tempMarkupItem);
    SetUpItem(*item, lastMarkupPoint, p, input.Shift(), input.Ctrl());
    hasLastMarkupPoint = false;
    lastMarkupPoint = p;
    CommitItem(item);
}

// In Text mode the preview follows the cursor from the first move on, while two-press modes have
// nothing to show until the first point is set.
void MarkupEditTool::DrawingMouseMove(const Input& input)
{
    const PointF p = ToMarkup(input.Location);
    if (markupMode == Mode::Text) {
        if (!tempMarkupItem)
            tempMarkupItem = CreateItem();
        SetUpItem(*tempMarkupItem, p, p, false, false);
    } else if (tempMarkupItem && hasLastMarkupPoint) {
        SetUpItem(*tempMarkupItem, lastMarkupPoint, p, input.Shift(), input.Ctrl());
    } else {
        return;
    }
    // Leaving the view hides the preview, so a move makes it visible again.
    visibleTempMarkupItem = true;
    RepaintPreview();
}

void MarkupEditTool::PlaceText(const PointF& point)
{
    // Takes over the preview if there is one. Touch may place a text without any hover before it,
    // in which case the item is created here.
    MarkupItemPtr item = tempMarkupItem ? std::move(tempMarkupItem) : CreateItem();
    tempMarkupItem.reset();
    if (!item)
        return;
    SetUpItem(*item, point, point, false, false);
    lastMarkupPoint = point;
    CommitItem(item);
}

// Adds a finished item to the layer. A text without content is not added yet: an editor opens
// first, and the item joins the layer when something has been typed.
void MarkupEditTool::CommitItem(const MarkupItemPtr& item)
{
    auto* text = dynamic_cast<MarkupTextItem*>(item.get());
    if (text && text->Text().isEmpty() && view.ViewWidget()) {
        // No text chosen in the panel: it is typed in place.
        auto* editor = new MarkupTextEditor(view.ViewWidget(), *text, Size());
        textEditor = editor;
        // The handler holds its own shared pointer to the item, since neither the layer nor the
        // preview owns it while the editor is open.
        connect(editor, &MarkupTextEditor::Committed, this, [this, item](const QString& typed) {
            static_cast<MarkupTextItem&>(*item).SetText(typed);
            // Cleared first, because a set textEditor makes the tool ignore presses and moves.
            textEditor = nullptr;
            // Committing an empty text discards the item, just as cancelling does.
            if (!typed.isEmpty() && AddMarkupItem(item))
                Panel().UpdateRouteInfoChecked();
            Repaint();
        });
        connect(editor, &MarkupTextEditor::Cancelled, this, [this] {
            textEditor = nullptr;
            Repaint();
        });
        editor->Open();
        Repaint();
        return;
    }
    const bool routed = text != nullptr;
    if (AddMarkupItem(item) && routed)
        Panel().UpdateRouteInfoChecked();
    Repaint();
}

// Opens the editor on the single selected text or line text and returns whether it did. It refuses
// outside Select mode and while another editor is open.
bool MarkupEditTool::EditSelectedText()
{
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    if (!layer || markupMode != Mode::Select || textEditor || !view.ViewWidget())
        return false;
    MarkupTextItem* selected = layer->SingleSelectedTextItem();
    if (!selected)
        selected = layer->SingleSelectedLineTextItem();
    if (!selected)
        return false;
    auto* editor = new MarkupTextEditor(view.ViewWidget(), *selected, Size());
    textEditor = editor;
    connect(editor, &MarkupTextEditor::Committed, this, [this](const QString& typed) {
        textEditor = nullptr;
        // Fetched again and not captured, as the layer may have been hidden or replaced while the
        // editor was open.
        Tarnic::Shading::MarkupItems* items = MarkupItems();
        if (!items)
            return;
        const QString old = items->GetParameter(QStringLiteral("Text"));
        // An unchanged text makes no backup, so it leaves no empty step in the undo history.
        if (typed != old) {
            // One undoable edit, as a style change from the panel.
            ParameterChangeMarkupItem(QStringLiteral("Text"), typed);
            // ParameterChangeMarkupItem leaves its backup open for further changes; flushing
            // closes it, so the next style change is not merged with this text.
            FlushIfOpen();
            Panel().SetSelectPage(items);
        }
        Repaint();
    });
    connect(editor, &MarkupTextEditor::Cancelled, this, [this] {
        textEditor = nullptr;
        Repaint();
    });
    editor->Open();
    return true;
}

// Begins a text or line text at a point that is supplied by the caller and not by a press. For a
// line text it serves as the first press, so the next mouse press completes the item.
void MarkupEditTool::RouteInformation(const QPointF& markupPoint)
{
    const PointF p(float(markupPoint.x()), float(markupPoint.y()), 0);
    if (markupMode == Mode::LineText) {
        tempMarkupItem = CreateItem();
        SetUpItem(*tempMarkupItem, p, p, false, true);
        visibleTempMarkupItem = true;
        hasLastMarkupPoint = true;
        lastMarkupPoint = p;
    } else if (markupMode == Mode::Text) {
        tempMarkupItem = CreateItem();
        SetUpItem(*tempMarkupItem, p, p, false, false);
        visibleTempMarkupItem = true;
    }
    RepaintPreview();
}

// Returns true when the key is used up, so false lets the caller pass it on. Ctrl and Shift come
// from keyModifiers, which the mouse handlers and the event filter keep current.
bool MarkupEditTool::ProcessKey(int key)
{
    if (markupMode == Mode::Non)
        return false;
    const bool ctrl = keyModifiers & Qt::ControlModifier;
    const bool shift = keyModifiers & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Escape:
        // While a viewpoint change is pending, Escape gives up that change first and leaves the
        // markup mode as it is.
        if (Panel().ViewPointChange()) {
            view.ReturnToViewpoint();
            Panel().SetViewPointChange(false);
        } else {
            EndMarkupItem();
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EnterMarkupItem();
        if (Panel().ViewPointChange())
            EnterViewChangeItem();
        return true;
    case Qt::Key_Backspace:
        BackMarkupItem();
        return true;
    case Qt::Key_Delete:
        DeleteMarkupItem();
        return true;
    case Qt::Key_Space:
        // Space steps through the items under the last hover box. It is ignored during a press or
        // a rubber band, whose states it would overwrite.
        if (markupMode == Mode::Select
            && (selectMarkupItemStatus == SelectMarkupItemStatus::None
                || selectMarkupItemStatus == SelectMarkupItemStatus::Next)) {
            selectMarkupItemStatus = SelectMarkupItemStatus::Next;
            // Shift counts only without Ctrl, matching the ShiftOnly test used for the mouse.
            if (MarkupItems()
                && MarkupItems()->SetSelectingNext(MarkupItem::RectangleToMarkup(selectMarkupRange, Size()),
                    (keyModifiers & (Qt::ShiftModifier | Qt::ControlModifier)) == Qt::ShiftModifier))
                Repaint();
        } else if (markupMode == Mode::Measure && view.NextMeasure()) {
            Repaint();
        }
        return true;
    case Qt::Key_F2:
        return EditSelectedText();
    case Qt::Key_Z:
        if (!ctrl)
            return false;
        // Ctrl+Shift+Z is a second way to redo, next to Ctrl+Y.
        shift ? RedoMarkupItem() : UndoMarkupItem();
        return true;
    case Qt::Key_Y:
        if (!ctrl)
            return false;
        RedoMarkupItem();
        return true;
    default:
        return false;
    }
}

// Repeats the last mouse move with the new modifiers, so that pressing Shift straightens a preview
// without the mouse moving. Outside the view this is skipped, since it would bring back what
// MouseLeave has hidden or restored.
void MarkupEditTool::ModifiersChanged()
{
    if (markupMode == Mode::Non)
        return;
    if (markupLastMouseEventArgs && !cursorOutside) {
        Input input = *markupLastMouseEventArgs;
        input.Modifiers = keyModifiers;
        OnMouseMove(input);
    }
    UpdateCursor();
}

void MarkupEditTool::MouseLeave()
{
    // Set before the early return, so it holds even without a layer or with the context form open.
    cursorOutside = true;
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    if (!layer || markupContextForm)
        return;
    if (markupMode == Mode::Select) {
        selectMarkupItemStatus = SelectMarkupItemStatus::None;
        if (layer->ResetSelecting())
            Repaint();
    } else if (markupMode == Mode::Move || markupMode == Mode::Modify) {
        // The items show where they started until the cursor returns.
        if (layer->HasBackup()) {
            layer->Restore();
            Repaint();
        }
    } else if (IsDrawingMode()) {
        // Only hidden: the item and its first point survive, and drawing goes on when the cursor
        // returns.
        visibleTempMarkupItem = false;
        RepaintPreview();
    }
}

// Shows the drawing preview again. Items being moved or modified need nothing here, as the next
// move event applies the change anew.
void MarkupEditTool::MouseEnter()
{
    cursorOutside = false;
    if (!visibleTempMarkupItem) {
        visibleTempMarkupItem = true;
        RepaintPreview();
    }
}

// Observes the view's events without consuming them: every path returns false, so the widget still
// handles them itself.
bool MarkupEditTool::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view.ViewWidget())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        keyModifiers = withKey(key->modifiers(), key->key(), event->type() == QEvent::KeyPress);
        break;
    }
    case QEvent::Leave:
        if (markupMode != Mode::Non)
            MouseLeave();
        break;
    case QEvent::Enter:
        if (markupMode != Mode::Non)
            MouseEnter();
        break;
    default:
        break;
    }
    return false;
}

} // namespace Tarnic::Shading

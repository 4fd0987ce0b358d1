// The markup tool's operations: the ones the panel, the window and the menus call.
#include "markup/edit/MarkupEditTool.h"

#include "markup/MarkupTextItem.h"
#include "markup/edit/MarkupDimension.h"
#include "markup/edit/MarkupEditView.h"
#include "markup/edit/MarkupPanelLink.h"
#include "markup/view/MarkupContextForm.h"
#include "markup/view/MarkupTextEditor.h"
#include "measure/MeasureItem.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace Tarnic::Shading {

using Math::PointF;

// The event filter is what delivers key modifiers and enter or leave events to the tool. Beep is a
// replaceable function, and Refuse skips it when it is empty.
MarkupEditTool::MarkupEditTool(MarkupEditView& view)
    : view(view)
{
    Beep = [] { QApplication::beep(); };
    if (QWidget* widget = view.ViewWidget())
        widget->installEventFilter(this);
}

MarkupEditTool::~MarkupEditTool()
{
    if (textEditor)
        delete textEditor.data();
    if (markupContextForm)
        delete markupContextForm.data();
}

// Asks the view each time and keeps no copy. The result is null while no layer is shown, so
// callers test it.
Tarnic::Shading::MarkupItems* MarkupEditTool::MarkupItems() const
{
    return view.Layer();
}

MarkupTextEditor* MarkupEditTool::TextEditor() const
{
    return textEditor.data();
}

ShadingMarkupContextForm* MarkupEditTool::ContextForm() const
{
    return markupContextForm.data();
}

MarkupPanelLink& MarkupEditTool::Panel() const
{
    return view.Panel();
}

QSize MarkupEditTool::Size() const
{
    return view.ViewSize();
}

PointF MarkupEditTool::ToMarkup(const QPoint& p) const
{
    return MarkupItem::PointToMarkup(p, Size());
}

// A square around the point. For an even side it reaches one pixel less to the right and below:
// side 8 at x = 100 covers 96 to 103.
QRect MarkupEditTool::HitBox(const QPoint& p, int side) const
{
    return QRect(p.x() - side / 2, p.y() - side / 2, side, side);
}

void MarkupEditTool::Refuse() const
{
    if (Beep)
        Beep();
}

// For changes to the layer or its trackers. Raising the version makes the picture kept by
// DrawMarkupItem stale; without that, the old items would stay on the screen.
void MarkupEditTool::Repaint() const
{
    ++layerVersion;
    view.Repaint();
}

// For changes to the preview item alone. The version stays, so a kept picture of the layer can be
// reused while drawing.
void MarkupEditTool::RepaintPreview() const
{
    view.Repaint();
}

void MarkupEditTool::UpdateCursor() const
{
    view.UpdateCursor();
}

// Closes an edit that is still open, typically a series of style changes. Operations that record
// their own step call this first, so the two do not merge.
void MarkupEditTool::FlushIfOpen()
{
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    if (layer && layer->HasBackup()) {
        layer->FlushBackup();
        Panel().UpdateUndoRedoButton();
    }
}

// Switches the mode and drops the state that belongs to Move or Modify. It neither closes an open
// backup nor removes the preview item; callers that need that do it themselves.
void MarkupEditTool::SetMarkupMode(Tarnic::Shading::MarkupMode value)
{
    view.EndSelectEntity();
    markupMode = value;
    if (value != Tarnic::Shading::MarkupMode::Modify)
        markupModifyInfo.reset();
    if (value != Tarnic::Shading::MarkupMode::Move)
        moveStarted = false;
    if (value == Tarnic::Shading::MarkupMode::Select)
        Panel().SetSelectPage(MarkupItems());
    UpdateCursor();
    Repaint();
}

void MarkupEditTool::StartMarkup()
{
    view.StartCheckAntiAliasing();
}

void MarkupEditTool::EndMarkup()
{
    if (textEditor)
        textEditor->Cancel();
    if (markupContextForm)
        markupContextForm->close();
    view.EndCheckAntiAliasing();
}

void MarkupEditTool::HideMarkupItem()
{
    view.HideLayer();
    tempMarkupItem.reset();
    hasLastMarkupPoint = false;
    Repaint();
}

// Brings back a hidden layer. It returns false if a layer is already shown or there is no scene to
// take it from, which BackMarkupItem uses to choose its next step.
bool MarkupEditTool::RestoreMarkupItem()
{
    if (MarkupItems() || !view.HasMarkupScene())
        return false;
    view.RestoreLayer();
    Panel().SetViewChange(false);
    Repaint();
    return true;
}

bool MarkupEditTool::AddMarkupItem(const MarkupItemPtr& item)
{
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    if (!layer || !item)
        return false;
    // Rejected before it reaches the layer, so an item that cannot be drawn, such as one collapsed
    // to a point, leaves no undo step.
    if (!item->CheckParameters()) {
        Refuse();
        return false;
    }
    layer->Add(item);
    Panel().UpdateUndoRedoButton();
    Repaint();
    return true;
}

bool MarkupEditTool::DeleteMarkupItem()
{
    if (markupMode != Tarnic::Shading::MarkupMode::Select) {
        Refuse();
        return false;
    }
    // An open style change is recorded as its own step before the removal.
    FlushIfOpen();
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    if (!layer || layer->SelectedCount() == 0) {
        Refuse();
        return false;
    }
    layer->RemoveSelected();
    SelectedChangedMarkupItem();
    Panel().UpdateUndoRedoButton();
    Repaint();
    return true;
}

bool MarkupEditTool::SortMarkupItem(bool front)
{
    if (markupMode != Tarnic::Shading::MarkupMode::Select) {
        Refuse();
        return false;
    }
    FlushIfOpen();
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    if (!layer || layer->SelectedCount() == 0) {
        Refuse();
        return false;
    }
    layer->SortSelected(front);
    SelectedChangedMarkupItem();
    Panel().UpdateUndoRedoButton();
    Repaint();
    return true;
}

// Runs a modify command from start to end in one call: backup, change and flush, with no mouse
// movement in between. The final cancel clears the selection.
bool MarkupEditTool::DeleteLineOfMarkupLineTextItem()
{
    if (markupMode != Tarnic::Shading::MarkupMode::Select) {
        Refuse();
        return false;
    }
    FlushIfOpen();
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    if (!layer || layer->SelectedCount() == 0) {
        Refuse();
        return false;
    }
    layer->BackupSelected();
    MarkupModifyInfo info;
    info.Command = QStringLiteral("DeleteLine");
    info.Size = Size();
    layer->Modify(info);
    layer->FlushBackup();
    Panel().UpdateUndoRedoButton();
    SelectedChangedMarkupItem();
    CancelMarkupItem();
    return true;
}

// Only enters the mode. The origin and the backup are taken by the first press in OnMouseDown,
// which is why moveStarted is false here.
bool MarkupEditTool::StartMoveMarkupItem()
{
    FlushIfOpen();
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    if (!layer || layer->SelectedCount() == 0) {
        Refuse();
        return false;
    }
    SetMarkupMode(Tarnic::Shading::MarkupMode::Move);
    moveStarted = false;
    Panel().SetSelectPage(nullptr);
    return true;
}

bool MarkupEditTool::UpdateMoveMarkupItem(const QPoint& point)
{
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    if (!layer || !layer->HasBackup())
        return false;
    PointF vector = ToMarkup(point) - markupMovePoint;
    if (keyModifiers & Qt::ShiftModifier)
        vector = MarkupItem::LockAxis(vector);
    // Each update starts again from the backup and applies the whole distance. After moves of 0.05
    // and then 0.10 from the origin the items are 0.10 away, not 0.15.
    layer->Restore();
    layer->Move(QSizeF(vector.X, vector.Y));
    Repaint();
    return true;
}

bool MarkupEditTool::EndMoveMarkupItem(const QPoint& point)
{
    if (!UpdateMoveMarkupItem(point))
        return false;
    // Flushed before CancelMarkupItem, which in Move mode would cancel a backup that is still
    // open.
    MarkupItems()->FlushBackup();
    Panel().UpdateUndoRedoButton();
    Repaint();
    CancelMarkupItem();
    return true;
}

// Starts a change of the selected items by the named command, usually the tracker that was
// pressed. The backup taken here is required by the update and end calls, which do nothing without
// one.
bool MarkupEditTool::StartModifyMarkupItem(const QString& command)
{
    FlushIfOpen();
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    if (!layer)
        return false;
    layer->BackupSelected();
    Panel().UpdateUndoRedoButton();
    SetMarkupMode(Tarnic::Shading::MarkupMode::Modify);
    markupModifyInfo = MarkupModifyInfo{};
    markupModifyInfo->Command = command;
    markupModifyInfo->Size = Size();
    Panel().SetSelectPage(nullptr);
    return true;
}

bool MarkupEditTool::UpdateModifyMarkupItem(const QPoint& point)
{
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    if (!layer || !markupModifyInfo || !layer->HasBackup())
        return false;
    markupModifyInfo->Point = ToMarkup(point);
    markupModifyInfo->Size = Size();
    markupModifyInfo->Hold = keyModifiers & Qt::ShiftModifier;
    markupModifyInfo->Free = keyModifiers & Qt::ControlModifier;
    // Restored first, so the command is applied to the original shape and not on top of the
    // previous update.
    layer->Restore();
    layer->Modify(*markupModifyInfo);
    Repaint();
    return true;
}

bool MarkupEditTool::EndModifyMarkupItem(const QPoint& point)
{
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    if (!layer || !markupModifyInfo || !layer->HasBackup())
        return false;
    markupModifyInfo->Point = ToMarkup(point);
    markupModifyInfo->Size = Size();
    markupModifyInfo->Hold = keyModifiers & Qt::ShiftModifier;
    layer->Restore();
    layer->Modify(*markupModifyInfo);
    // The flush has to precede the cancel below, as for a move.
    layer->FlushBackup();
    Panel().UpdateUndoRedoButton();
    Repaint();
    CancelMarkupItem();
    return true;
}

bool MarkupEditTool::ParameterChangeMarkupItem(const QString& name, const QString& value)
{
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    if (!layer)
        return false;
    // The first change takes the backup and leaves it open, so a run of changes, as from a slider,
    // becomes one undo step. It ends at the next FlushIfOpen.
    if (!layer->HasBackup()) {
        layer->BackupSelected();
        Panel().UpdateUndoRedoButton();
    }
    layer->SetParameter(name, value);
    Repaint();
    return true;
}

bool MarkupEditTool::UndoMarkupItem()
{
    // Cancelling comes first because it can close an open style change through
    // SelectedChangedMarkupItem; that change then counts as a step and is the one undone.
    CancelMarkupItem();
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    if (!layer)
        return false;
    if (layer->UndoCount() == 0) {
        Refuse();
        return false;
    }
    layer->Undo();
    Panel().UpdateUndoRedoButton();
    Repaint();
    return true;
}

bool MarkupEditTool::RedoMarkupItem()
{
    CancelMarkupItem();
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    if (!layer)
        return false;
    if (layer->RedoCount() == 0) {
        Refuse();
        return false;
    }
    layer->Redo();
    Panel().UpdateUndoRedoButton();
    Repaint();
    return true;
}

// Drops whatever is in progress together with the selection. Move and Modify return to Select,
// while the drawing modes stay active and are ready for a new first point.
void MarkupEditTool::CancelMarkupItem()
{
    using Mode = Tarnic::Shading::MarkupMode;
    switch (markupMode) {
    case Mode::Move:
    case Mode::Modify:
        if (Tarnic::Shading::MarkupItems* layer = MarkupItems(); layer && layer->HasBackup())
            layer->CancelBackup();
        markupModifyInfo.reset();
        moveStarted = false;
        markupMode = Mode::Select;
        break;
    case Mode::Spuit:
        RestoreMarkupItem();
        break;
    case Mode::Measure:
        if (view.ResetMeasure())
            Repaint();
        RestoreMarkupItem();
        break;
    case Mode::SelectEntities:
        RestoreMarkupItem();
        Panel().ExitSelectTarget();
        break;
    default:
        break;
    }
    tempMarkupItem.reset();
    hasLastMarkupPoint = false;
    selectMarkupItemStatus = SelectMarkupItemStatus::None;
    // Fetched after the switch, because RestoreMarkupItem may just have brought the layer back.
    if (Tarnic::Shading::MarkupItems* layer = MarkupItems()) {
        layer->ResetSelecting();
        if (layer->ResetSelected())
            SelectedChangedMarkupItem();
    }
    view.ClearPicks();
    UpdateCursor();
    Repaint();
}

// The panel carries out the return to Select, so its buttons and the tool's mode change together.
void MarkupEditTool::EndMarkupItem()
{
    Panel().ToSelectMode();
}

// Goes back one step within the current mode, where CancelMarkupItem gives up the whole operation.
// What a step is depends on the mode.
void MarkupEditTool::BackMarkupItem()
{
    using Mode = Tarnic::Shading::MarkupMode;
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    switch (markupMode) {
    case Mode::Move:
        // A started move is put back and the tool waits for a new first press; if none was
        // started, the step leaves Move mode.
        if (layer && layer->HasBackup()) {
            layer->Restore();
            layer->CancelBackup();
            moveStarted = false;
        } else {
            SetMarkupMode(Mode::Select);
        }
        break;
    case Mode::Modify:
        if (layer && layer->HasBackup()) {
            layer->Restore();
            layer->CancelBackup();
        }
        SetMarkupMode(Mode::Select);
        break;
    case Mode::Spuit:
        if (!RestoreMarkupItem())
            Panel().CancelSpuit();
        break;
    case Mode::Measure:
        // Picked measuring points are taken back first; once none is left, the step shows the
        // hidden layer again.
        if (view.BackMeasure())
            Repaint();
        else
            RestoreMarkupItem();
        break;
    case Mode::Select:
        if (layer) {
            layer->ResetSelecting();
            if (layer->ResetSelected())
                SelectedChangedMarkupItem();
        }
        selectMarkupItemStatus = SelectMarkupItemStatus::None;
        break;
    case Mode::Text:
        if (Panel().NextRouteInfoChecked())
            Panel().UpdateRouteInfoChecked();
        break;
    case Mode::SelectEntities:
        view.RemoveLastPickedTarget();
        break;
    case Mode::Non:
        break;
    default:
        // In the two-press modes the step removes the first point together with its preview.
        tempMarkupItem.reset();
        hasLastMarkupPoint = false;
        if (markupMode == Mode::LineText && Panel().NextRouteInfoChecked())
            Panel().UpdateRouteInfoChecked();
        break;
    }
    UpdateCursor();
    Repaint();
}

bool MarkupEditTool::IsEnableBackMarkupItem() const
{
    using Mode = Tarnic::Shading::MarkupMode;
    switch (markupMode) {
    case Mode::Move:
    case Mode::Modify:
        return MarkupItems() != nullptr;
    case Mode::Spuit:
    case Mode::Select:
        return true;
    case Mode::Measure:
        // Names the two things BackMarkupItem can do here: take back a measuring step, or restore
        // a hidden layer under the same conditions as RestoreMarkupItem.
        return view.CanBackMeasure() || (!MarkupItems() && view.HasMarkupScene());
    case Mode::Text:
        return !Panel().ViewPointChange() && Panel().NextRouteInfoChecked();
    case Mode::SelectEntities:
        return view.PickedTargetCount() > 0;
    case Mode::Non:
        return false;
    default:
        return tempMarkupItem != nullptr;
    }
}

// Confirms a measurement or a set of picked entities. In other modes, or with nothing to confirm,
// it does nothing.
void MarkupEditTool::EnterMarkupItem()
{
    using Mode = Tarnic::Shading::MarkupMode;
    if (markupMode == Mode::Measure) {
        const MeasureItem* first = view.FirstMeasure();
        if (!first)
            return;
        // Cancelling resets the measurement, so its values are taken first.
        MeasureItem taken;
        taken.S = first->S;
        taken.E = first->E;
        taken.Leader = first->Leader;
        taken.Text = first->Text;
        taken.HiddenS = first->HiddenS;
        taken.HiddenE = first->HiddenE;
        taken.SFaces = first->SFaces;
        taken.EFaces = first->EFaces;
        // Also brings back the layer if it was hidden for measuring, and AddMarkupMeasure needs
        // one to add to.
        CancelMarkupItem();
        AddMarkupMeasure(taken);
    } else if (markupMode == Mode::SelectEntities) {
        if (view.PickedTargetCount() == 0)
            return;
        Panel().ClearTargetEntity();
        // Has to come before CancelMarkupItem, which clears the picks.
        view.TakePickedTargets();
        CancelMarkupItem();
        Repaint();
        Panel().ExitSelectTarget();
    }
}

bool MarkupEditTool::IsEnableEnterMarkupItem() const
{
    using Mode = Tarnic::Shading::MarkupMode;
    if (markupMode == Mode::Measure)
        return view.FirstMeasure() != nullptr;
    if (markupMode == Mode::SelectEntities)
        return view.PickedTargetCount() > 0;
    return false;
}

void MarkupEditTool::EnterViewChangeItem()
{
    view.StoreViewIntoViewpoint();
    Panel().SetViewPointChange(false);
}

bool MarkupEditTool::AddMarkupMeasure(const MeasureItem& measureItem)
{
    Tarnic::Shading::MarkupItems* layer = MarkupItems();
    if (!layer)
        return false;
    MarkupItemList items;
    const auto toScreen = [this](const PointF& p) { return view.ModelToScreenF(p); };
    const MarkupDimension::Result result = MarkupDimension::Build(
        measureItem, toScreen, Size(), Panel().Style(Tarnic::Shading::MarkupMode::Measure), items);
    // Out of view or degenerate: the layer is untouched and the user hears the refusal.
    if (result != MarkupDimension::Result::Added) {
        Refuse();
        return false;
    }
    layer->Add(items);
    Panel().UpdateUndoRedoButton();
    Repaint();
    return true;
}

void MarkupEditTool::SelectedChangedMarkupItem()
{
    // The open style change is closed before the panel shows the new selection, so the next change
    // starts a fresh backup.
    FlushIfOpen();
    Panel().SetSelectPage(MarkupItems());
}

// Draws the layer, then the preview item, then the rubber band. A capture gets the layer alone,
// without trackers or anything temporary.
void MarkupEditTool::DrawMarkupItem(QPainter& painter, const QSize& size, bool capture) const
{
    MarkupGraphics graphics;
    graphics.Graphics = &painter;
    graphics.Size = size;
    graphics.IsCaptureBitmap = capture;
    graphics.ShowTrackers = !capture && markupMode == Tarnic::Shading::MarkupMode::Select;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Tarnic::Shading::MarkupItems* layer = MarkupItems();
    // A layer with many items is drawn once into an image, which is reused until something it
    // depends on changes. Captures draw the items directly.
    if (layer && !capture && layer->Count() >= LayerPictureCount && painter.device()) {
        LayerPicture& kept = layerPicture;
        const qreal ratio = painter.device()->devicePixelRatioF();
        if (kept.Image.isNull() || kept.Layer != layer || kept.Size != size || kept.Ratio != ratio
            || kept.Trackers != graphics.ShowTrackers || kept.Version != layerVersion) {
            // The image is created in device pixels, so it stays sharp on scaled screens: a 400 x
            // 300 view at ratio 2 gets 800 x 600 pixels.
            kept.Image = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
            kept.Image.setDevicePixelRatio(ratio);
            kept.Image.fill(Qt::transparent);
            {
                // The block ends this painter before the image is drawn below.
                QPainter picture(&kept.Image);
                picture.setRenderHint(QPainter::Antialiasing);
                picture.setRenderHint(QPainter::TextAntialiasing);
                MarkupGraphics onPicture = graphics;
                onPicture.Graphics = &picture;
                layer->Draw(onPicture);
            }
            kept.Layer = layer;
            kept.Size = size;
            kept.Ratio = ratio;
            kept.Trackers = graphics.ShowTrackers;
            kept.Version = layerVersion;
        }
        painter.drawImage(QPoint(0, 0), kept.Image);
    } else if (layer) {
        layer->Draw(graphics);
    }
    // Kept out of the image, which is why RepaintPreview need not raise the version.
    if (!capture && tempMarkupItem && visibleTempMarkupItem)
        tempMarkupItem->Draw(graphics);
    if (!capture && selectMarkupItemStatus == SelectMarkupItemStatus::Range) {
        // Without antialiasing the thin dashed frame stays crisp.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        QPen rubber(QColor(0, 120, 215));
        rubber.setStyle(Qt::DashLine);
        painter.setPen(rubber);
        painter.drawRect(selectMarkupRange);
    }
    painter.restore();
}

} // namespace Tarnic::Shading

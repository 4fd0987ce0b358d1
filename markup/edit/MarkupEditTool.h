#pragma once

#include "markup/MarkupItems.h"
#include "markup/edit/MarkupRevision.h"
#include "markup/edit/MarkupStyle.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QMouseEvent;
class QPainter;

namespace Tarnic::Shading {

class MarkupEditView;
class MarkupPanelLink;
class MarkupTextEditor;
class MeasureItem;
class ShadingMarkupContextForm;

// The markup tool of the view: while a scene's markups are edited it turns the view's mouse,
// touch and keys into markup operations (drawing, selecting, moving, tracker drags, styles,
// ordering, deleting, undo and redo, the menus) and paints the layer over the frame. The view hands
// it the events its MouseEventToMarkup routes; the window answers what it needs (MarkupEditView).
class MarkupEditTool : public QObject
{
    Q_OBJECT
public:
    enum class SelectMarkupItemStatus
    {
        None = 0,
        Next = 1,
        Down = 2,
        Range = 3
    };

    explicit MarkupEditTool(MarkupEditView& view);
    ~MarkupEditTool() override;

    // Layers of at least this many items are painted from a kept picture while only the item being
    // drawn or the rubber band changes.
    static constexpr int LayerPictureCount = 200;

    // Plays the system beep (tests count it).
    std::function<void()> Beep;

    Tarnic::Shading::MarkupItems* MarkupItems() const;
    Tarnic::Shading::MarkupMode MarkupMode() const { return markupMode; }
    void SetMarkupMode(Tarnic::Shading::MarkupMode value);
    SelectMarkupItemStatus SelectStatus() const { return selectMarkupItemStatus; }
    const MarkupItem* TempMarkupItem() const { return tempMarkupItem.get(); }
    bool VisibleTempMarkupItem() const { return visibleTempMarkupItem; }
    const QString& MarkupTrackerName() const { return markupTrackerName; }
    MarkupRevision& Revision() { return revision; }
    // The in-place text editor while it is open; null otherwise.
    MarkupTextEditor* TextEditor() const;
    ShadingMarkupContextForm* ContextForm() const;

    void StartMarkup();
    void EndMarkup();
    void HideMarkupItem();
    bool RestoreMarkupItem();
    bool AddMarkupItem(const MarkupItemPtr& item);
    bool DeleteMarkupItem();
    bool SortMarkupItem(bool front);
    bool DeleteLineOfMarkupLineTextItem();
    bool StartMoveMarkupItem();
    bool UpdateMoveMarkupItem(const QPoint& point);
    bool EndMoveMarkupItem(const QPoint& point);
    bool StartModifyMarkupItem(const QString& command);
    bool UpdateModifyMarkupItem(const QPoint& point);
    bool EndModifyMarkupItem(const QPoint& point);
    bool ParameterChangeMarkupItem(const QString& name, const QString& value);
    bool UndoMarkupItem();
    bool RedoMarkupItem();
    void CancelMarkupItem();
    void EndMarkupItem();
    void BackMarkupItem();
    bool IsEnableBackMarkupItem() const;
    void EnterMarkupItem();
    bool IsEnableEnterMarkupItem() const;
    void EnterViewChangeItem();
    bool AddMarkupMeasure(const MeasureItem& measureItem);
    // The selection changed: an open edit is committed and the panel shows the new selection.
    void SelectedChangedMarkupItem();

    // The layer shown was replaced or changed from outside: its kept picture is made again.
    void LayerChanged() { ++layerVersion; }
    // Paints the layer, the item being drawn and the rubber band; a capture draws plainly.
    void DrawMarkupItem(QPainter& painter, const QSize& size, bool capture = false) const;

    // Input routed by the view.
    void MouseDown(const QMouseEvent& event);
    void MouseMove(const QMouseEvent& event);
    void MouseUp(const QMouseEvent& event);
    bool ProcessKey(int key);
    void ModifiersChanged();
    void MouseLeave();
    void MouseEnter();
    // The pick tool took route information; the point is in markup space.
    void RouteInformation(const QPointF& markupPoint);
    // Opens the in-place editor on the single selected text (double click, F2).
    bool EditSelectedText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Input
    {
        QPoint Location;
        Qt::MouseButton Button = Qt::NoButton;
        Qt::MouseButtons Buttons;
        Qt::KeyboardModifiers Modifiers;
        bool Touch = false;
        bool Shift() const { return Modifiers & Qt::ShiftModifier; }
        bool Ctrl() const { return Modifiers & Qt::ControlModifier; }
        bool ShiftOnly() const
        {
            return (Modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) == Qt::ShiftModifier;
        }
        bool CtrlOnly() const
        {
            return (Modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) == Qt::ControlModifier;
        }
    };
    static Input FromEvent(const QMouseEvent& event);

    void OnMouseDown(const Input& input);
    void OnMouseMove(const Input& input);
    void OnMouseUp(const Input& input);
    void SelectMouseMove(const Input& input);
    void SelectMouseDown(const Input& input);
    void SelectMouseUp(const Input& input);
    void DrawingMouseDown(const Input& input);
    void DrawingMouseMove(const Input& input);
    bool IsDrawingMode() const;
    bool DoubleClickEditsText();
    bool IsTouchReplayMode() const;
    // A new item of the drawing mode, set up from start to end with the sub panel's style.
    MarkupItemPtr CreateItem() const;
    void SetUpItem(
        MarkupItem& item, const Math::PointF& start, const Math::PointF& end, bool hold, bool free);
    void PlaceText(const Math::PointF& point);
    void CommitItem(const MarkupItemPtr& item);
    void ShowSelectMenu(const QPoint& location);
    void ShowNewItemMenu(const QPoint& location);
    void ShowContextForm(const QPoint& location);
    void ContextFormBack();
    void ContextFormEnd();
    void FlushIfOpen();
    QSize Size() const;
    Math::PointF ToMarkup(const QPoint& p) const;
    QRect HitBox(const QPoint& p, int side) const;
    void Refuse() const;
    // After a change of the layer (its picture is made again), or of what is drawn over it only.
    void Repaint() const;
    void RepaintPreview() const;
    void UpdateCursor() const;
    MarkupPanelLink& Panel() const;

    MarkupEditView& view;
    Tarnic::Shading::MarkupMode markupMode = Tarnic::Shading::MarkupMode::Non;
    MarkupItemPtr tempMarkupItem;
    bool visibleTempMarkupItem = true;
    Math::PointF lastMarkupPoint;
    bool hasLastMarkupPoint = false; // a first press of a two-press item happened
    QRect selectMarkupRange;
    QPoint selectMarkupPoint;
    SelectMarkupItemStatus selectMarkupItemStatus = SelectMarkupItemStatus::None;
    Math::PointF markupMovePoint;
    bool moveStarted = false;
    std::optional<MarkupModifyInfo> markupModifyInfo;
    std::optional<Input> markupLastMouseEventArgs;
    QString markupTrackerName;
    MarkupRevision revision;
    bool markupMouseRightDown = false;
    bool isMarkupMouseUpAfterMouseDown = false;
    bool isMarkupMouseDownBeforeMouseUp = false;
    bool cursorOutside = false;
    bool pendingTextEdit = false; // a double click opens the selected text when released
    Qt::KeyboardModifiers keyModifiers;
    QPointer<ShadingMarkupContextForm> markupContextForm;
    QPointer<MarkupTextEditor> textEditor;

    // The picture of a large layer, kept while only what is drawn over it changes.
    struct LayerPicture
    {
        QImage Image;
        const Tarnic::Shading::MarkupItems* Layer = nullptr;
        QSize Size;
        qreal Ratio = 1;
        bool Trackers = false;
        quint64 Version = 0;
    };
    mutable LayerPicture layerPicture;
    mutable quint64 layerVersion = 1;
};

} // namespace Tarnic::Shading

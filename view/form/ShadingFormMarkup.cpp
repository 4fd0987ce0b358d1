// The window's markup editing: a scene's markups are edited on a copy of the scene (the markup
// scene), which OK writes back and Cancel drops; the view is locked while the markup tool holds it.
#include "view/ShadingForm.h"

#include "host/Cursors.h"
#include "host/Host.h"
#include "markup/edit/MarkupEditTool.h"
#include "markup/edit/MarkupEditView.h"
#include "markup/view/MarkupTextEditor.h"
#include "markup/view/MarkupToolStrip.h"
#include "measure/MeasureState.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/panel/ShadingScenePanel.h"
#include "view/ShadingDocument.h"
#include "view/ShadingPanel.h"
#include "view/controller/ShadingControllerDialog.h"
#include "view/form/ShadingFormHost.h"

#include <QComboBox>
#include <QLayout>
#include <QMouseEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace Tarnic::Shading {

// What the markup tool needs of the view and of the edited scene.
class ShadingForm::MarkupEditAdapter final : public MarkupEditView
{
public:
    explicit MarkupEditAdapter(ShadingForm& form)
        : form(form)
    { }

    Tarnic::Shading::ShadingPanel& Panel3D() const { return *form.shadingPanel; }

    MarkupItems* Layer() const override { return form.ViewMarkupItems(); }
    MarkupPanelLink& Panel() const override { return form.MarkupPanelLinked(); }
    QWidget* ViewWidget() const override { return form.shadingPanel; }
    QSize ViewSize() const override { return Panel3D().size(); }
    MarkupProjection Projection() const override
    {
        return MarkupProjection{Panel3D().View(), Panel3D().Projection().FieldOfViewY, Panel3D().size()};
    }
    Math::PointF ModelToScreenF(const Math::PointF& point) const override
    {
        return Panel3D().ModelToScreenF(point);
    }
    void Repaint() override { Panel3D().update(); }
    void UpdateCursor() override { Panel3D().setCursor(Tools::Cursors::Get(Panel3D().CursorName())); }

    bool HasMarkupScene() const override { return form.markupEditScene != nullptr; }
    void HideLayer() override { form.SetViewMarkups(nullptr, 0); }
    // Puts the camera back before attaching the markups, since they belong to the view stored in
    // the viewpoint. False means no markup scene is being edited and nothing was changed.
    bool RestoreLayer() override
    {
        const std::shared_ptr<Scene> scene = form.markupEditScene;
        if (!scene)
            return false;
        Panel3D().SetView(scene->CurrentViewpoint().View);
        form.SetViewMarkups(scene, scene->Viewpoints.CurrentIndex());
        return true;
    }
    // Writes the camera into the edited copy only. The flag set with it is how EndMarkupMode
    // learns that a viewpoint was stored during this edit.
    void StoreViewIntoViewpoint() override
    {
        if (!form.markupEditScene)
            return;
        form.markupEditScene->CurrentViewpoint().View = Panel3D().View();
        form.markupEditScene->NeedSaveByViewer = true;
    }
    void ReturnToViewpoint() override
    {
        if (form.markupEditScene)
            Panel3D().SetView(form.markupEditScene->CurrentViewpoint().View);
    }

    void EndSelectEntity() override { Panel3D().EndSelectEntity(true); }
    void ClearPicks() override
    {
        if (!Panel3D().SceneCommentTargets().IsEmpty())
            Panel3D().ClearSceneCommentTargets();
    }

    // Null without a document, so the measure calls below test it and answer false or null instead
    // of failing.
    MeasureState* Measure() const
    {
        return form.shadingDocument ? &form.shadingDocument->Measure() : nullptr;
    }
    // Tells only that there is a document to measure in, not that a measurement exists to be
    // reset.
    bool CanResetMeasure() const override { return Measure() != nullptr; }
    bool ResetMeasure() override { return Measure() && Measure()->ProcessResetOfMeasure(); }
    bool BackMeasure() override { return Measure() && Measure()->ProcessBackOfMeasure(); }
    bool CanBackMeasure() const override { return Measure() && Measure()->IsEnableProcessBackOfMeasure(); }
    bool NextMeasure() override { return Measure() && Measure()->ProcessNextOfMeasure(); }
    const MeasureItem* FirstMeasure() const override
    {
        const MeasureState* state = Measure();
        return state && !state->MeasureItems().empty() ? state->MeasureItems().front().get() : nullptr;
    }

    int PickedTargetCount() const override { return Panel3D().SceneCommentTargets().Count(); }
    void RemoveLastPickedTarget() override
    {
        const SceneCommentTargets& targets = Panel3D().SceneCommentTargets();
        if (targets.IsEmpty())
            return;
        // The selection is cleared and then filled again from a clone that lacks the last pick: of
        // three picks, RemoveAt(2) leaves the first two.
        SceneCommentTargets rest = targets.Clone();
        rest.RemoveAt(rest.Count() - 1);
        Panel3D().ClearSceneCommentTargets();
        Panel3D().AddSceneCommentTargets(&rest, false, true);
        Panel3D().InvalidateAndRedraw();
    }
    void TakePickedTargets() override
    {
        // The targets are handed to the panel before the selection is cleared; the other way round
        // there would be nothing left to hand over.
        for (const SceneCommentTarget& target : Panel3D().SceneCommentTargets())
            Panel().AddTargetEntity(target.ExternalID, target.EntityID);
        Panel3D().ClearSceneCommentTargets();
    }

    void StartCheckAntiAliasing() override { Panel3D().StartCheckAntiAliasing(); }
    void EndCheckAntiAliasing() override { Panel3D().EndCheckAntiAliasing(); }

private:
    ShadingForm& form;
};

// The adapter comes first because the edit tool is built on a reference to it, and it has to stay
// alive as long as the tool. The strip is created without a parent and gets one when it is added
// to the markup panel's layout.
void ShadingForm::InitializeMarkup()
{
    markupEditView = std::make_shared<MarkupEditAdapter>(*this);
    markupEdit = std::make_shared<Tarnic::Shading::MarkupEditTool>(*markupEditView);
    markupToolStrip = new MarkupToolStrip;
    markupToolStrip->ChangeMode = [this](MarkupMode mode, bool cancel) { ChangeMarkupMode(mode, cancel); };
    markupToolStrip->CancelInProgress = [this] { markupEdit->CancelMarkupItem(); };
    markupToolStrip->IsRendering = [this] { return IsRendering(); };
    markupToolStrip->Finish = [this](bool flush) { EndMarkupMode(flush); };
    // Asked anew on each call, so the strip gets the layer that is current then, be it the edited
    // copy's, the scene's own or none.
    markupToolStrip->Layer = [this] { return ViewMarkupItems(); };
    markupToolStrip->Undo = [this] { markupEdit->UndoMarkupItem(); };
    markupToolStrip->Redo = [this] { markupEdit->RedoMarkupItem(); };
    MarkupPanel()->layout()->addWidget(markupToolStrip);
}

// Picks the panel set from outside, else the window's own strip, else a shared default object.
// Callers therefore get a usable reference even before InitializeMarkup has run, but should not
// keep it across SetMarkupPanelLink.
MarkupPanelLink& ShadingForm::MarkupPanelLinked() const
{
    static MarkupPanelLink none;
    if (markupPanelLink)
        return *markupPanelLink;
    return markupToolStrip ? static_cast<MarkupPanelLink&>(*markupToolStrip) : none;
}

void ShadingForm::SetMarkupPanelLink(MarkupPanelLink* value)
{
    // Only the pointer is kept, so the panel must live until another value or null is set. Null
    // brings the window's own strip back into use and into sight.
    markupPanelLink = value;
    if (markupToolStrip)
        markupToolStrip->setVisible(value == nullptr);
}

void ShadingForm::ShowMarkupChrome(bool markup)
{
    // The panel toggles, the presets and the pad give way to the markup panel while editing.
    QWidget* hidden[] = {buttonDocking_s, buttonParts, buttonScene, buttonMovie, comboBoxPreset};
    // The preset group's buttons are known by their names.
    const QStringList presetNames{
        QStringLiteral("buttonPrevious"), QStringLiteral("buttonNext"), QStringLiteral("buttonFit")};
    // A widget in a QToolBar is shown and hidden through its action; calling setVisible on the
    // widget itself does not work reliably there.
    for (QAction* action : toolBar->actions()) {
        QWidget* widget = toolBar->widgetForAction(action);
        if (!widget)
            continue;
        if (std::find(std::begin(hidden), std::end(hidden), widget) != std::end(hidden)
            || presetNames.contains(widget->objectName()))
            action->setVisible(!markup);
    }
    if (controllerDlg)
        controllerDlg->setVisible(!markup);
    if (markup) {
        leftPane->setCurrentWidget(MarkupPanel());
        leftPane->setVisible(true);
        // A docked left pane narrower than 150 pixels is too small for the markup panel. With a
        // scene distance of 350 and a window 1100 wide the splitter is asked for 350 and 800; the
        // lower limit of 1 keeps the second size positive in windows of 300 or less.
        if (parameters.IsDocking && splitter->sizes().value(0) < 150)
            splitter->setSizes({parameters.Distance(SidePanelKind::Scene), std::max(1, width() - 300)});
    } else {
        ArrangePanels();
    }
}

// Opens an edit session on a clone of the scene, so that the drawing's scene keeps its content
// until EndMarkupMode copies the result back. Without a scene, a view or the tool nothing happens.
void ShadingForm::StartMarkupMode(
    const std::shared_ptr<Scene>& scene, const std::shared_ptr<Scene>& lastSelectScene)
{
    if (!scene || !shadingPanel || !markupEdit)
        return;
    // A session still running is ended as if by OK, so its changes are kept. This has to come
    // before the members below are overwritten, as they describe that older session until it has
    // ended.
    if (markupScene)
        EndMarkupMode(true);
    markupScenePanelShown = parameters.ShowScenePanel;
    ShowMarkupChrome(true);
    SetMeasureMode(false);
    // Goes into the drawing's scene itself and not into the copy, so Cancel does not take the
    // thumbnail back.
    if (scene->Thumbnail.isNull())
        scene->Thumbnail = shadingPanel->GetThumbnail(ShadingScenePanel::ThumbnailSize());
    markupScene = scene;
    markupLastSelectScene = lastSelectScene;
    // Two clones with different roles: the backup stays unedited and is what EndMarkupMode
    // compares the result with, while the other one takes the edits. Clearing the copy's flag
    // makes a later true mean that it was set during this session.
    backupBeforeEditScene = scene->Clone();
    markupEditScene = scene->Clone();
    markupEditScene->NeedSaveByViewer = false;
    // Markups are only ever shown over the view they were drawn on.
    const int index = markupEditScene->Viewpoints.CurrentIndex();
    const ShadingView viewpointView = markupEditScene->CurrentViewpoint().View;
    // The change of viewpoint is asked for first; if the camera still differs from the stored view
    // afterwards, the view is set directly.
    if (!(shadingPanel->View() == viewpointView)) {
        ChangeSceneViewpoint(markupEditScene, index);
        if (!(shadingPanel->View() == viewpointView))
            shadingPanel->SetView(viewpointView);
    }
    // Attached once the camera is in place, because HideMarkupInProgress drops the layer when
    // called while the tool is in mode Non, which is how EndMarkupMode leaves it.
    SetViewMarkups(markupEditScene, index);
    MarkupPanelLink& panel = MarkupPanelLinked();
    panel.SetViewPointInfo(shadingPanel->View());
    panel.StartMarkup();
    RefreshMarkupTargets(markupEditScene->CurrentViewpoint());
    markupEdit->StartMarkup();
    markupEdit->SetMarkupMode(panel.GetMarkupMode());
    shadingPanel->setFocus(Qt::OtherFocusReason);
    shadingPanel->update();
}

// Ends the session with OK (true) or Cancel (false). The tool and panel are stopped first, then
// the copy is written back or dropped, and only then are the session's members released and the
// normal panels arranged. Outside a session it does nothing.
void ShadingForm::EndMarkupMode(bool flushScene)
{
    if (!markupScene || !markupEdit)
        return;
    SetMeasureMode(false);
    // A text still being typed belongs to the edit that is kept.
    if (MarkupTextEditor* editor = markupEdit->TextEditor())
        flushScene ? editor->Commit() : editor->Cancel();
    markupEdit->CancelMarkupItem();
    MarkupPanelLink& panel = MarkupPanelLinked();
    panel.EndMarkup();
    markupEdit->EndMarkup();
    markupEdit->SetMarkupMode(MarkupMode::Non);
    // Local references keep the scenes alive past the resets below and past the removal from the
    // document.
    const std::shared_ptr<Scene> scene = markupScene;
    const std::shared_ptr<Scene> edited = markupEditScene;
    std::shared_ptr<Scene> remaining = scene;
    Scenes* scenes = shadingDocument ? shadingDocument->Scenes() : nullptr;
    if (flushScene) {
        const bool viewpointsChanged = edited->NeedSaveByViewer;
        // The result is copied field by field into the existing scene object, so pointers to it
        // stay valid. Only what is listed here returns from the copy: a newly editable field must
        // be added, or OK loses it.
        scene->Name = edited->Name;
        scene->Comment = edited->Comment;
        scene->TopicStatus = edited->TopicStatus;
        scene->TopicType = edited->TopicType;
        scene->SetDate(edited->Date());
        scene->CreationAuthor = edited->CreationAuthor;
        scene->SetSceneComments(edited->SceneComments());
        scene->CelestialSphereInfo = edited->CelestialSphereInfo;
        scene->ViewpointPitch = edited->ViewpointPitch;
        scene->Viewpoints.Copy(edited->Viewpoints);
        // Add mode marks a scene that is not yet confirmed: OK makes it an ordinary one, while
        // Cancel below removes it from the document.
        if (scene->IsAddMode) {
            if (Host::IsInstalled())
                Host::Current().Parameters().SetValue(
                    QStringLiteral("ShadingMarkup.CreationAuthor"), scene->CreationAuthor);
            scene->IsAddMode = false;
        }
        // Purged before the comparison, so Equals judges the viewpoints as they are kept. A
        // viewpoint stored during the edit asks for saving even if Equals finds no difference, and
        // a flag already set on the scene is not cleared.
        scene->Viewpoints.PurgeMarkupItems();
        if (viewpointsChanged || !scene->Equals(*backupBeforeEditScene))
            scene->NeedSaveByViewer = true;
        host->SetScenesDirty();
        // Moves the view from the copy's markups to the scene's own, as the session is about to
        // let go of the copy.
        SetViewMarkups(scene, scene->Viewpoints.CurrentIndex());
    } else {
        SetViewMarkups(nullptr, 0);
        if (scene->IsAddMode) {
            if (scenes)
                scenes->Remove(scene.get());
            // The new scene is gone, so the selection returns to the one before it. That may be
            // null, in which case the scene panel is updated with empty strings.
            remaining = markupLastSelectScene;
        }
        // Otherwise the drawing's scene was never touched: the editing ran on the copy.
    }
    // Released before the panels are arranged, so that the markup hooks already answer as outside
    // a session while that happens.
    markupScene.reset();
    markupEditScene.reset();
    backupBeforeEditScene.reset();
    markupLastSelectScene.reset();
    ShowMarkupChrome(false);
    if (markupScenePanelShown)
        ShadingScenePanelUpdate(
            remaining ? remaining->Guid() : QString(), remaining ? remaining->TabName() : QString());
    shadingPanel->update();
}

void ShadingForm::ChangeMarkupMode(MarkupMode mode, bool cancel)
{
    if (!markupEdit)
        return;
    // Going from changing the viewpoint to selecting entities keeps the camera where it was moved
    // to; other changes of mode go through the tool's restore instead.
    if (mode == MarkupMode::SelectEntities && IsMarkupChangingViewpoint()) {
        markupEditView->StoreViewIntoViewpoint();
        MarkupPanelLinked().SetViewPointChange(false);
    } else {
        markupEdit->RestoreMarkupItem();
    }
    // Cancelled before the new mode is set, so the tool is still in the mode the item was begun
    // in.
    if (cancel)
        markupEdit->CancelMarkupItem();
    markupEdit->SetMarkupMode(mode);
}

// Rebuilds the panel's list from the viewpoint, clearing it first so that repeated calls add no
// duplicates. It depends on markupScene, which StartMarkupMode therefore sets beforehand.
void ShadingForm::RefreshMarkupTargets(const SceneViewpoint& viewpoint)
{
    if (!markupScene)
        return;
    MarkupPanelLink& panel = MarkupPanelLinked();
    panel.ClearTargetEntity();
    for (const SceneCommentTarget& target : viewpoint.TargetEntityIDs())
        panel.AddTargetEntity(target.ExternalID, target.EntityID);
}

// Brings back the preset box and the pad, which ShowMarkupChrome hid, while the viewpoint may be
// changed. The previous, next and fit buttons are left as they are.
void ShadingForm::SetMarkupPanelViewpointChange(bool isChecked)
{
    if (comboBoxPreset)
        for (QAction* action : toolBar->actions())
            if (toolBar->widgetForAction(action) == comboBoxPreset)
                action->setVisible(isChecked);
    if (controllerDlg)
        controllerDlg->setVisible(isChecked);
}

// ---- the view's markup hooks ----

MarkupMode ShadingForm::MarkupTool() const
{
    return markupEdit ? markupEdit->MarkupMode() : MarkupMode::Non;
}

QString ShadingForm::MarkupTracker() const
{
    return markupEdit ? markupEdit->MarkupTrackerName() : QString();
}

// This and the two queries below need a session as well as the panel's state, so a choice left set
// in the panel has no effect once editing has ended.
bool ShadingForm::IsMarkupChangingView() const
{
    return markupScene && MarkupPanelLinked().ViewChange();
}

bool ShadingForm::IsMarkupChangingViewpoint() const
{
    return markupScene && MarkupPanelLinked().ViewPointChange();
}

bool ShadingForm::IsMarkupEditingImage360() const
{
    return markupScene && MarkupPanelLinked().ViewImage360Change();
}

// Entering applies to the measure mode alone, and there only when the tool has something it can
// enter.
bool ShadingForm::CanEnterMarkup() const
{
    return markupEdit && markupEdit->MarkupMode() == MarkupMode::Measure
        && markupEdit->IsEnableEnterMarkupItem();
}

void ShadingForm::EnterMarkup()
{
    if (markupEdit)
        markupEdit->EnterMarkupItem();
}

void ShadingForm::HideMarkupInProgress()
{
    // The camera moved away from the view the markups were drawn on.
    if (markupEdit && markupEdit->MarkupMode() != MarkupMode::Non)
        markupEdit->HideMarkupItem();
    else
        SetViewMarkups(nullptr, 0);
}

void ShadingForm::MarkupViewChanged(const ShadingView& view)
{
    if (markupScene)
        MarkupPanelLinked().SetViewPointInfo(view);
}

void ShadingForm::MarkupModifiersChanged()
{
    if (markupEdit)
        markupEdit->ModifiersChanged();
}

void ShadingForm::MarkupMouseDown(QMouseEvent* event)
{
    if (markupEdit && event)
        markupEdit->MouseDown(*event);
}

void ShadingForm::MarkupMouseMove(QMouseEvent* event)
{
    if (markupEdit && event)
        markupEdit->MouseMove(*event);
}

void ShadingForm::MarkupMouseUp(QMouseEvent* event)
{
    if (markupEdit && event)
        markupEdit->MouseUp(*event);
}

bool ShadingForm::MarkupProcessKey(int key)
{
    return markupEdit && markupEdit->ProcessKey(key);
}

// The text goes to the linked panel first and the point to the tool after it; without the tool
// neither is passed on.
void ShadingForm::MarkupRouteInformation(const QString& text, const QPointF& markupPoint)
{
    if (!markupEdit)
        return;
    MarkupPanelLinked().SetMarkupText(text);
    markupEdit->RouteInformation(markupPoint);
}

void ShadingForm::DrawMarkupLayer(QPainter& painter, const QSize& size, bool capture) const
{
    if (markupEdit)
        markupEdit->DrawMarkupItem(painter, size, capture);
}

} // namespace Tarnic::Shading

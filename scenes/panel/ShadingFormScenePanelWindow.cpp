/*
 * Serves the scene panel's requests by passing them on to a shading window, its document and its
 * view control. Attach builds the adapter and the panel, ties their lifetimes together, hands over
 * the document's scenes and connects the panel to the window and the movie panel. After that the
 * panel calls the adapter, which forwards to the form or, where the host has a part in the work,
 * to a callback that may be unset. The document and the view control may both be missing, so
 * methods that need one then do nothing or return an empty value. Markup editing falls back to
 * work done here when the form takes no markup scene.
 */
#include "scenes/panel/ShadingFormScenePanelWindow.h"

#include "host/Host.h"
#include "movie/panel/ShadingMoviePanel.h"
#include "scenes/Scene.h"
#include "scenes/panel/SceneCommentEditDialog.h"
#include "scenes/panel/ShadingScenePanel.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"

#include <QLayout>

namespace Tarnic::Shading {

// The form is kept by reference and must outlive this object. The panel pointer stays null until
// SetPanel, so the methods that use it test it first.
ShadingFormScenePanelWindow::ShadingFormScenePanelWindow(
    ShadingForm& form, HostCallbacks callbacks, QObject* parent)
    : QObject(parent)
    , form(form)
    , callbacks(std::move(callbacks))
{ }

ShadingScenePanel* ShadingFormScenePanelWindow::Attach(ShadingForm& form, HostCallbacks callbacks)
{
    QWidget* container = form.ScenePanel();
    if (!container)
        return nullptr;
    // Created without a parent because the panel needs this object in its constructor and so
    // cannot own it yet. Ownership passes to the panel right after.
    auto* window = new ShadingFormScenePanelWindow(form, std::move(callbacks));
    auto* panel = new ShadingScenePanel(window, container);
    // Destroyed with the panel, after the panel's own widgets.
    window->setParent(panel);
    window->SetPanel(panel);
    if (container->layout()) {
        container->layout()->setContentsMargins(0, 0, 0, 0);
        container->layout()->addWidget(panel);
    }
    panel->AcquireParameters();
    if (form.ShadingDocument())
        panel->SetScenes(form.ShadingDocument()->Scenes());
    QObject::connect(&form, &ShadingForm::Closed, panel, &ShadingScenePanel::UpdateParameters);
    // The movie panel follows renamed tabs and removed scenes.
    if (ShadingMoviePanel* movie = form.MovieFramePanel()) {
        // Qt drops these connections when either end is destroyed. Naming the movie panel as
        // context in the second one keeps the lambda from running with a dangling captured
        // pointer.
        QObject::connect(panel, &ShadingScenePanel::TabRenamed, movie, &ShadingMoviePanel::ReplaceTabName);
        QObject::connect(panel, &ShadingScenePanel::SceneRemoved, movie, [movie](const ScenePtr& scene) {
            if (scene)
                movie->RemoveReferencedScene(*scene);
        });
    }
    return panel;
}

ShadingScenePanel* ShadingFormScenePanelWindow::Of(const ShadingForm& form)
{
    // The search goes through all descendants and needs no stored pointer, because Attach created
    // the panel as a child of the scene page.
    return form.ScenePanel() ? form.ScenePanel()->findChild<ShadingScenePanel*>() : nullptr;
}

void ShadingFormScenePanelWindow::ChangeScene(const ScenePtr& scene, int index)
{
    form.ChangeScene(scene, index);
}

void ShadingFormScenePanelWindow::ChangeSceneCurrentViewpoint(const ScenePtr& scene)
{
    form.ChangeSceneCurrentViewpoint(scene);
}

ShadingScenePanelWindow::ScenePtr ShadingFormScenePanelWindow::GetCurrentStatus() const
{
    return form.GetCurrentStatus();
}

void ShadingFormScenePanelWindow::SetCurrentStatus(const ScenePtr& scene, bool movie)
{
    form.SetCurrentStatus(scene, movie);
}

std::uint32_t ShadingFormScenePanelWindow::ViewportID() const
{
    return form.ShadingDocument() ? form.ShadingDocument()->ViewportID() : 0;
}

void ShadingFormScenePanelWindow::StartMarkupMode(const ScenePtr& scene, const ScenePtr& lastSelectScene)
{
    if (!scene)
        return;
    // The window edits the scene's markups; its end hands the panel the scenes again and focuses
    // the remaining scene (ShadingScenePanelUpdate).
    if (panel)
        panel->CommentPanelActivate(false);
    // Whether the form took the scene shows only afterwards, through HasMarkupScene. If it did,
    // the comment panel stays deactivated; if not, the code below activates it again.
    form.StartMarkupMode(scene, lastSelectScene);
    if (form.HasMarkupScene())
        return;
    // A window without markup editing: a new scene is kept at once with the current view and its
    // thumbnail, an existing one gets a comment.
    if (panel)
        panel->CommentPanelActivate(true);
    // A scene in add mode is completed without a dialog. Clearing the flag sends a later call for
    // the same scene to EditSceneComment instead.
    if (scene->IsAddMode) {
        // A thumbnail the scene already has is kept; only a missing one is taken from the view.
        if (scene->Thumbnail.isNull())
            scene->Thumbnail = GetThumbnail(ShadingScenePanel::ThumbnailSize());
        scene->IsAddMode = false;
        if (Host::IsInstalled())
            Host::Current().Parameters().SetValue(
                QStringLiteral("ShadingMarkup.CreationAuthor"), scene->CreationAuthor);
        SetDirtyOfShadingScene();
        if (panel) {
            panel->SetFocus(scene);
            panel->InvalidateSceneLists();
        }
        return;
    }
    EditSceneComment(scene);
}

// Collects the distinct non-empty authors in comment order, with the scene's creation author last
// if not yet listed. Comments by A, B, A and creation author C give A, B, C.
void ShadingFormScenePanelWindow::EditSceneComment(const ScenePtr& scene)
{
    QStringList authors;
    for (const auto& comment : scene->SceneComments())
        if (!comment->Author.isEmpty() && !authors.contains(comment->Author))
            authors << comment->Author;
    if (!scene->CreationAuthor.isEmpty() && !authors.contains(scene->CreationAuthor))
        authors << scene->CreationAuthor;
    // The new comment stays outside the scene until the dialog is accepted, so cancelling leaves
    // the scene unchanged.
    auto comment = std::make_shared<SceneComment>();
    comment->Author = scene->CreationAuthor;
    comment->SetStatus(scene->TopicStatus, scene->TopicType);
    SceneCommentEditDialog dialog(true, authors, scene->Viewpoints.Count(), &form);
    dialog.SetSceneComment(comment);
    // The dialog counts viewpoints from 1 while the scene counts from 0: current index 2 is shown
    // as 3 and turned back into 2 below. A value of 0 links the comment to no viewpoint.
    dialog.SetViewpointIndexValue(scene->Viewpoints.CurrentIndex() + 1);
    connect(&dialog, &SceneCommentEditDialog::UpdateThumnailButtonClick, &dialog,
        [this, &dialog] { dialog.UpdateThumnail(GetThumbnail(ShadingScenePanel::ThumbnailSize())); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Called before the comment is added; the object added is the one given to the dialog by
    // SetSceneComment.
    dialog.GetSceneComment();
    scene->SceneComments().Add(comment);
    if (dialog.ViewpointIndexValue() > 0)
        scene->Viewpoints.SetCommentGuid(dialog.ViewpointIndexValue() - 1, comment->Guid);
    scene->NeedSaveByViewer = true;
    SetDirtyOfShadingScene();
    if (panel) {
        panel->SetFocus(scene);
        panel->SetCommentPanelScene(scene);
        panel->InvalidateSceneLists();
    }
}

QImage ShadingFormScenePanelWindow::GetThumbnail(QSize size)
{
    return form.ShadingPanel() ? form.ShadingPanel()->GetThumbnail(size) : QImage();
}

bool ShadingFormScenePanelWindow::IsRendering() const
{
    return form.IsRendering();
}

void ShadingFormScenePanelWindow::UpdateView()
{
    if (!form.ShadingPanel())
        return;
    form.RefreshAndRedraw(true);
    // Painted now: the picture taken next is the scene's.
    form.ShadingPanel()->repaint();
}

void ShadingFormScenePanelWindow::EndMeasureMode()
{
    form.SetMeasureMode(false);
}

void ShadingFormScenePanelWindow::UpdateShadingEntityByLayer()
{
    // With a callback the update runs at once and the document's flag is cleared afterwards.
    // Without one the flag is set instead, which leaves the request on the document.
    if (callbacks.UpdateShadingEntityByLayer) {
        callbacks.UpdateShadingEntityByLayer();
        if (form.ShadingDocument())
            form.ShadingDocument()->SetUpdateShadingEntityByLayer(false);
    } else if (form.ShadingDocument()) {
        form.ShadingDocument()->SetUpdateShadingEntityByLayer(true);
    }
}

void ShadingFormScenePanelWindow::BackupPaintImageForProgress()
{
    if (form.ShadingPanel())
        form.ShadingPanel()->BackupPaintImageForProgress();
}

void ShadingFormScenePanelWindow::DeletePaintImageForProgress()
{
    if (form.ShadingPanel())
        form.ShadingPanel()->DeletePaintImageForProgress();
}

void ShadingFormScenePanelWindow::ClearSceneCommentTargets()
{
    if (form.ShadingPanel())
        form.ShadingPanel()->ClearSceneCommentTargets();
}

void ShadingFormScenePanelWindow::AddSceneCommentTargets(const SceneCommentTargets& targets, bool onlyTargets)
{
    Tarnic::Shading::ShadingPanel* view = form.ShadingPanel();
    if (!view)
        return;
    // Set on each call, also to false, so that a restriction from an earlier call does not stay in
    // force.
    view->SetIsRenderOnlySceneCommentTargets(onlyTargets);
    view->AddSceneCommentTargets(&targets, false, !onlyTargets);
}

void ShadingFormScenePanelWindow::ReleaseViewMarkups(const Scene* scene)
{
    // The window holds the scene whose markups it shows by shared pointer, so nothing dangles;
    // releasing them is the window's markup editing's, which brings its own operation.
    (void)scene;
}

bool ShadingFormScenePanelWindow::HasCurrentCamera(const Scene& scene) const
{
    // Compares the view control's View with that of the scene's current viewpoint; without a view
    // control the answer is false.
    return form.ShadingPanel() && form.ShadingPanel()->View() == scene.CurrentViewpoint().View;
}

QRect ShadingFormScenePanelWindow::ViewScreenRect() const
{
    const QWidget* view = form.ShadingPanel();
    // Screen coordinates, from the view's top left corner and size; a null rectangle means there
    // is no view control.
    return view ? QRect(view->mapToGlobal(QPoint()), view->size()) : QRect();
}

void ShadingFormScenePanelWindow::SetDirtyOfShadingScene()
{
    if (callbacks.SetDirtyOfShadingScene)
        callbacks.SetDirtyOfShadingScene();
}

} // namespace Tarnic::Shading

/*
 * Runs a movie export in a live shading window and then puts the window back. The adapter passes
 * cameras, scene states and render requests on to the form's document, status switching and panel.
 * The export function samples the pictures, saves the current status, lets ExportMovie drive the
 * adapter, and restores the window whether the export was written, cancelled or failed.
 */
#include "movie/panel/FormMovieExport.h"

#include "host/Host.h"
#include "movie/MovieScene.h"
#include "scenes/Scene.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"
#include "view/panel/PanelDrawing.h"

#include <QCoreApplication>

#include <algorithm>

namespace Tarnic::Shading {

FormMovieExportTarget::FormMovieExportTarget(ShadingForm& form, ShadingPanelDrawing* drawing)
    : form(form)
    , drawing(drawing)
{ }

void FormMovieExportTarget::SetCamera(const ShadingView& view)
{
    if (Tarnic::Shading::ShadingDocument* document = form.ShadingDocument())
        document->SetView(view);
}

void FormMovieExportTarget::ApplyScene(const std::shared_ptr<Scene>& scene, int viewpointIndex)
{
    form.SetCurrentStatus(scene, viewpointIndex, true);
    Tarnic::Shading::ShadingDocument* document = form.ShadingDocument();
    // The document's flag asks for the entities to be updated by layer. It is cleared before the
    // update, and also when there is no drawing to update.
    if (document && document->UpdateShadingEntityByLayer()) {
        document->SetUpdateShadingEntityByLayer(false);
        if (drawing)
            drawing->UpdateShadingEntityByLayer();
    }
}

QImage FormMovieExportTarget::Render(QSize size)
{
    // Without a panel the null image makes ExportMovie stop and report that the picture could not
    // be drawn.
    return form.ShadingPanel() ? form.ShadingPanel()->GetThumbnail(size) : QImage();
}

MovieExportResult ExportFormMovie(ShadingForm& form, ShadingPanelDrawing* drawing, const MovieScene& movie,
    const QString& fileName, QSize size, int qualityIndex, int speed, bool progress)
{
    Tarnic::Shading::ShadingDocument* document = form.ShadingDocument();
    ShadingPanel* view = form.ShadingPanel();
    const MovieQuality quality = MovieQuality::FromIndex(qualityIndex);
    // Sampled at the same rate the encoder gets, so the playing time fits the speed: quality index
    // 1 samples and plays at 20 pictures per second.
    const std::vector<MoviePicture> pictures
        = GetMoviePictures(movie, document ? document->Scenes() : nullptr, quality.FramesPerSecond,
            float(speed), Host::Current().ShadingSettings());

    Forms::ProgressBar* bar = progress ? &Host::Current().ProgressBar() : nullptr;
    if (view && view->isVisible())
        view->BackupPaintImageForProgress();
    if (bar) {
        bar->Start(QCoreApplication::translate("ShadingMoviePanel", "Preservation of the movie"),
            int(pictures.size()), true);
        bar->SetMessage(QCoreApplication::translate("ShadingMoviePanel", "Be outputting it to AVI file..."));
    }
    // The state is put back without touching the view's markups: only the display state and
    // the camera change while the pictures are drawn.
    const std::shared_ptr<Scene> saved = form.GetCurrentStatus();
    FormMovieExportTarget target(form, drawing);
    MovieExportResult result;
    try {
        // PerformStep returning true cancels the export; without a bar the step returns false and
        // the export runs to its end.
        result = ExportMovie(
            pictures, fileName, size, quality, target, [bar] { return bar && bar->PerformStep(); });
    } catch (const std::exception& e) {
        // Standard exceptions stop here, so the restoring below still runs.
        result.State = MovieExportResult::States::Failed;
        result.Error = QString::fromLocal8Bit(e.what());
    }
    // Only a picture with a scene changed more than the camera.
    if (std::any_of(
            pictures.begin(), pictures.end(), [](const MoviePicture& p) { return p.Scene != nullptr; })) {
        form.SetCurrentStatus(saved, true);
        if (document && document->UpdateShadingEntityByLayer()) {
            document->SetUpdateShadingEntityByLayer(false);
            if (drawing)
                drawing->UpdateShadingEntityByLayer();
        }
    }
    if (view) {
        // The camera goes back even if no picture had a scene, because SetCamera runs for each
        // picture drawn.
        view->SetView(saved->DefaultView());
        view->DeletePaintImageForProgress();
    }
    if (bar)
        bar->End();
    form.RefreshAndRedraw(true);
    return result;
}

} // namespace Tarnic::Shading

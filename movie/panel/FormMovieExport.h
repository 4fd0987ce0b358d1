#pragma once

#include "movie/avi/MovieExport.h"

namespace Tarnic::Shading {

class MovieScene;
class ShadingForm;
class ShadingPanelDrawing;

// Draws the pictures of an export in a shading window's view: the document's camera, the
// window's scene switching, the view's off-screen thumbnail.
class FormMovieExportTarget final : public IMovieExportTarget
{
public:
    FormMovieExportTarget(ShadingForm& form, ShadingPanelDrawing* drawing);
    void SetCamera(const ShadingView& view) override;
    void ApplyScene(const std::shared_ptr<Scene>& scene, int viewpointIndex) override;
    QImage Render(QSize size) override;

private:
    ShadingForm& form;
    ShadingPanelDrawing* drawing;
};

// Exports a movie of the window's document as the movie panel and the command line do: the
// pictures sampled at the quality's rate and the speed, drawn with the window's state saved
// before and brought back after (camera, layers, sections, transparency), with the host
// progress bar when progress is true. Nothing is shown to the user here.
MovieExportResult ExportFormMovie(ShadingForm& form, ShadingPanelDrawing* drawing, const MovieScene& movie,
    const QString& fileName, QSize size, int qualityIndex, int speed, bool progress);

} // namespace Tarnic::Shading

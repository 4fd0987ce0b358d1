#pragma once

#include "movie/MoviePictures.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace Tarnic::Shading {

class Scene;

// The frame rate and JPEG quality of each quality setting (0 low, 1 middle, 2 high).
struct MovieQuality
{
    int FramesPerSecond = 10;
    int Quality = 80;
    static MovieQuality FromIndex(int index);
};

// What an export draws with: a view whose camera and scene state can be set and which renders
// pictures of a given size off screen.
class IMovieExportTarget
{
public:
    virtual ~IMovieExportTarget() = default;
    virtual void SetCamera(const ShadingView& view) = 0;
    // The viewpoint's display state (layers, sections, transparency) without its camera.
    virtual void ApplyScene(const std::shared_ptr<Scene>& scene, int viewpointIndex) = 0;
    virtual QImage Render(QSize size) = 0;
};

struct MovieExportResult
{
    enum class States
    {
        Written,
        Cancelled, // by the user: no file is left
        Failed // Error says why: no file is left
    };
    States State = States::Failed;
    QString Error;
    int Pictures = 0; // drawn and handed to the encoder
};

// Writes the pictures as an AVI file of that size, rate and quality. step is called after each
// picture and returns true when the user asks to stop. The target file appears only when the
// whole movie was written; an older file of that name stays until then.
MovieExportResult ExportMovie(const std::vector<MoviePicture>& pictures, const QString& fileName, QSize size,
    const MovieQuality& quality, IMovieExportTarget& target, const std::function<bool()>& step = {});

// A custom picture size as the encoder takes it: each side within 16 .. 8192 and even (odd
// values round up).
QSize BoundedMovieSize(QSize size);

} // namespace Tarnic::Shading

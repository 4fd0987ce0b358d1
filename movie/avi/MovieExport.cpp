/*
 * Feeds a list of pictures one by one from an off-screen renderer into an AVI writer. For each
 * picture the camera is set first, then the scene state if it has one, and then the image is
 * rendered and encoded. The result starts out as Failed, so an early return only has to fill in
 * the error, and each return after a successful Open has gone through Close or Abort.
 */
#include "movie/avi/MovieExport.h"

#include "movie/avi/AVICreator.h"

#include <QCoreApplication>

#include <algorithm>

namespace Tarnic::Shading {

MovieQuality MovieQuality::FromIndex(int index)
{
    switch (index) {
    case 1:
        return {20, 90};
    case 2:
        return {40, 100};
    default:
        // An index other than 1 or 2, negative ones included, gets the low setting.
        return {10, 80};
    }
}

QSize BoundedMovieSize(QSize size)
{
    auto side = [](int v) {
        // Clamping comes first: 8192 is even, so rounding up cannot leave the range. 641 becomes
        // 642, 8191 becomes 8192 and 0 becomes 16.
        v = std::clamp(v, 16, 8192);
        return v + (v & 1);
    };
    return QSize(side(size.width()), side(size.height()));
}

MovieExportResult ExportMovie(const std::vector<MoviePicture>& pictures, const QString& fileName, QSize size,
    const MovieQuality& quality, IMovieExportTarget& target, const std::function<bool()>& step)
{
    MovieExportResult result;
    if (pictures.empty()) {
        result.Error = QCoreApplication::translate("MovieExport", "The movie has no pictures.");
        return result;
    }
    size = BoundedMovieSize(size);
    AVICreator writer;
    if (!writer.Open(fileName, size.width(), size.height(), quality.FramesPerSecond, int(pictures.size()),
            quality.Quality)) {
        result.Error = writer.Error();
        return result;
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const MoviePicture& picture = pictures[i];
        target.SetCamera(picture.View);
        if (picture.Scene)
            target.ApplyScene(picture.Scene, picture.ViewpointIndex);
        QImage image = target.Render(size);
        if (image.isNull()) {
            writer.Abort();
            result.Error
                = QCoreApplication::translate("MovieExport", "Picture %1 of the movie could not be drawn.")
                      .arg(i + 1);
            return result;
        }
        if (!writer.SetBitmap(int(i), image)) {
            // The error is read before Abort, so it does not depend on what Abort leaves in the
            // writer.
            result.Error = writer.Error();
            writer.Abort();
            return result;
        }
        ++result.Pictures;
        // Asked after the last picture too, so a stop there still gives up the whole movie.
        if (step && step()) {
            writer.Abort();
            result.State = MovieExportResult::States::Cancelled;
            return result;
        }
    }
    if (!writer.Close()) {
        result.Error = writer.Error();
        return result;
    }
    result.State = MovieExportResult::States::Written;
    return result;
}

} // namespace Tarnic::Shading

/*
 * Converts scenes and movies to and from the form a saved drawing holds. Scenes go through
 * ScenesFile into a byte array, using an in-memory buffer in place of a file, and standard
 * exceptions on the way become a false result. Movies become a JSON array in which each frame is
 * one object: the camera view's fields lie beside the frame's name and speed. The write and read
 * helpers must agree on the key names, as a key changed on one side only reads back as missing.
 */
#include "DrawingScenes.h"

#include "JsonValues.h"

#include "movie/MovieScene.h"
#include "scenes/Scenes.h"
#include "scenes/ScenesFile.h"
#include "scenes/ScenesReader.h"

#include <QBuffer>
#include <QJsonObject>

#include <array>

namespace Tarnic::Drawing::DrawingScenes {

namespace {

QJsonArray toArray(const Math::PointF& p)
{
    return {double(p.X), double(p.Y), double(p.Z)};
}

// An array of any length but three, or no array at all, gives a default point.
Math::PointF toPoint(const QJsonValue& value)
{
    const QJsonArray a = value.toArray();
    return a.size() == 3 ? Math::PointF(JsonFloat(a[0]), JsonFloat(a[1]), JsonFloat(a[2])) : Math::PointF();
}

QJsonObject writeView(const Shading::ShadingView& view)
{
    return {{QStringLiteral("Elevation"), double(view.Elevation)},
        {QStringLiteral("Direction"), double(view.Direction)},
        {QStringLiteral("Distance"), double(view.Distance)},
        {QStringLiteral("Position"), toArray(view.Position)}};
}

// The view's own defaults serve as fallbacks for the three numbers; a missing Position gives a
// default point instead.
Shading::ShadingView readView(const QJsonObject& o)
{
    Shading::ShadingView view;
    view.Elevation = JsonFloat(o.value(QStringLiteral("Elevation")), view.Elevation);
    view.Direction = JsonFloat(o.value(QStringLiteral("Direction")), view.Direction);
    view.Distance = JsonFloat(o.value(QStringLiteral("Distance")), view.Distance);
    view.Position = toPoint(o.value(QStringLiteral("Position")));
    return view;
}

} // namespace

bool WriteScenes(
    Shading::Scenes& scenes, const NameToIdConverterDictionary& converters, QByteArray& bytes, QString& error)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    try {
        return Shading::ScenesFile::Save(scenes, buffer, converters, error);
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
        return false;
    }
}

bool ReadScenes(
    Shading::Scenes& scenes, const QByteArray& bytes, const NameToIdConverterDictionary& converters)
{
    // QBuffer takes a pointer to a non-const array; the copy shares its data with bytes until one
    // of them is changed.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    try {
        if (!Shading::ScenesFile::Load(scenes, buffer, converters))
            return false;
        // A scene file load keeps the collection's filter; the drawing's own scenes bring theirs.
        buffer.seek(8); // past the host and format versions Load has checked
        // A second pass over the same bytes, into a separate collection of which only the filter
        // is taken.
        Shading::ScenesReader reader(&buffer);
        Drawing::NameToIdConverterDictionary fileConverters;
        // Load has already succeeded, so a pass without a result leaves the filter alone and still
        // counts as read.
        if (const std::unique_ptr<Shading::Scenes> read = reader.Read(&fileConverters))
            scenes.FilterSetting().Copy(read->FilterSetting());
        return true;
    } catch (const std::exception& e) {
        Shading::ScenesFile::ReportReadError(QString::fromLocal8Bit(e.what()));
        return false;
    }
}

QJsonArray WriteMovies(const Shading::MovieScenes& movies)
{
    QJsonArray result;
    for (const auto& movie : movies) {
        QJsonArray frames;
        for (const auto& frame : *movie) {
            QJsonObject o = writeView(frame->View);
            o[QStringLiteral("Name")] = frame->Name;
            o[QStringLiteral("FrameSpeed")] = double(frame->FrameSpeed);
            // Both fields are left out for an ID of 0; on reading, a missing InterferenceNo comes
            // back as 0.
            if (frame->InterferenceID != 0) {
                o[QStringLiteral("InterferenceID")] = double(frame->InterferenceID);
                o[QStringLiteral("InterferenceNo")] = frame->InterferenceNo;
            }
            // Only these three values identify the scene a frame refers to; the scene's content is
            // not written here.
            if (frame->RefScene)
                o[QStringLiteral("Scene")]
                    = QJsonObject{{QStringLiteral("TabName"), frame->RefScene->TabName},
                        {QStringLiteral("Guid"), frame->RefScene->Guid},
                        {QStringLiteral("ViewpointIndex"), frame->RefScene->ViewpointIndex}};
            frames.append(o);
        }
        result.append(QJsonObject{{QStringLiteral("Name"), movie->Name}, {QStringLiteral("Frames"), frames}});
    }
    return result;
}

// Clears first, so an empty array leaves no movies. Movies and frames are added in the order of
// their arrays.
void ReadMovies(Shading::MovieScenes& movies, const QJsonArray& json)
{
    movies.Clear();
    for (const QJsonValue& value : json) {
        if (!value.isObject())
            continue;
        const QJsonObject m = value.toObject();
        auto movie = std::make_unique<Shading::MovieScene>();
        movie->Name = m.value(QStringLiteral("Name")).toString();
        for (const QJsonValue& f : m.value(QStringLiteral("Frames")).toArray()) {
            if (!f.isObject())
                continue;
            const QJsonObject o = f.toObject();
            auto frame = std::make_shared<Shading::MovieFrame>(
                readView(o), o.value(QStringLiteral("Name")).toString());
            frame->FrameSpeed = JsonFloat(o.value(QStringLiteral("FrameSpeed")));
            frame->InterferenceID = JsonUInt32(o.value(QStringLiteral("InterferenceID")));
            frame->InterferenceNo = o.value(QStringLiteral("InterferenceNo")).toInt();
            // A missing or non-object Scene turns into an empty object, and the frame then gets no
            // reference.
            const QJsonObject scene = o.value(QStringLiteral("Scene")).toObject();
            if (!scene.isEmpty())
                frame->SetRefScene(scene.value(QStringLiteral("TabName")).toString(),
                    scene.value(QStringLiteral("Guid")).toString(),
                    scene.value(QStringLiteral("ViewpointIndex")).toInt());
            movie->Add(std::move(frame));
        }
        movies.Add(std::move(movie));
    }
}

} // namespace Tarnic::Drawing::DrawingScenes

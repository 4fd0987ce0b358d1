#include "DrawingScenes.h"

#include "movie/MovieFrameValues.h"
#include "movie/MovieScene.h"
#include "scenes/Scenes.h"
#include "scenes/ScenesFile.h"

#include <QBuffer>
#include <QJsonObject>

#include <array>
#include <cmath>

namespace Tarnic::Drawing::DrawingScenes {

namespace {

QJsonArray toArray(const Math::PointF& p)
{
    return {double(p.X), double(p.Y), double(p.Z)};
}

Math::PointF toPoint(const QJsonValue& value)
{
    const QJsonArray a = value.toArray();
    return a.size() == 3
        ? Math::PointF(float(a[0].toDouble()), float(a[1].toDouble()), float(a[2].toDouble()))
        : Math::PointF();
}

QJsonObject writeView(const Shading::ShadingView& view)
{
    return {{QStringLiteral("Elevation"), double(view.Elevation)},
        {QStringLiteral("Direction"), double(view.Direction)},
        {QStringLiteral("Distance"), double(view.Distance)},
        {QStringLiteral("Position"), toArray(view.Position)}};
}

Shading::ShadingView readView(const QJsonObject& o)
{
    Shading::ShadingView view;
    view.Elevation = float(o.value(QStringLiteral("Elevation")).toDouble(view.Elevation));
    view.Direction = float(o.value(QStringLiteral("Direction")).toDouble(view.Direction));
    view.Distance = float(o.value(QStringLiteral("Distance")).toDouble(view.Distance));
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
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    try {
        return Shading::ScenesFile::Load(scenes, buffer, converters);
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
            if (frame->InterferenceID != 0) {
                o[QStringLiteral("InterferenceID")] = double(frame->InterferenceID);
                o[QStringLiteral("InterferenceNo")] = frame->InterferenceNo;
            }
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
            // Values that are not finite (a damaged or hand-edited file) never reach the camera.
            auto frame
                = std::make_shared<Shading::MovieFrame>(Shading::MovieFrameValues::FiniteView(readView(o)),
                    o.value(QStringLiteral("Name")).toString());
            frame->FrameSpeed = float(o.value(QStringLiteral("FrameSpeed")).toDouble());
            if (!std::isfinite(frame->FrameSpeed))
                frame->FrameSpeed = 0;
            frame->InterferenceID = uint32_t(o.value(QStringLiteral("InterferenceID")).toDouble());
            frame->InterferenceNo = o.value(QStringLiteral("InterferenceNo")).toInt();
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

#pragma once

#include "host/NameToIdConverter.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>

namespace Tarnic::Shading {
class MovieScenes;
class Scenes;
} // namespace Tarnic::Shading

namespace Tarnic::Drawing {

// The drawing's scenes and movies as its saved state holds them: the scenes as the bytes of a
// scene file (layer IDs travel by name through the converters), the movies as JSON frames.
namespace DrawingScenes {

// False with the reason in error.
bool WriteScenes(Shading::Scenes& scenes, const NameToIdConverterDictionary& converters, QByteArray& bytes,
    QString& error);
// Replaces the scenes by those of the bytes; false (scenes untouched) when they cannot be read.
bool ReadScenes(
    Shading::Scenes& scenes, const QByteArray& bytes, const NameToIdConverterDictionary& converters);

QJsonArray WriteMovies(const Shading::MovieScenes& movies);
// Replaces the movies; entries that are not objects are skipped.
void ReadMovies(Shading::MovieScenes& movies, const QJsonArray& json);

} // namespace DrawingScenes

} // namespace Tarnic::Drawing

#pragma once

#include "host/HyperLinks.h"
#include "host/Math.h"
#include "measure/CutPlane.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace Tarnic::Drawing {

class Document;

// The drawing's own state kept beside the model: which model it shows, each layer's colour and
// opacity (by layer name, so it survives a model that renumbers its layers), entity moves (by
// GUID), the floor shown and the camera. Files are JSON written through QSaveFile, so a failed
// save leaves the previous file as it was.
struct DrawingState
{
    QString ModelPath; // empty: the generated sample
    struct LayerState
    {
        uint32_t CGColor = 0;
        int16_t Opacity = 100;
    };
    std::map<QString, LayerState> Layers;
    std::map<QString, Math::Point> Moves; // entity GUID -> offset
    // Entities whose own colour or hyperlinks were changed, by GUID.
    struct EntityState
    {
        uint32_t Color = 0;
        Drawing::HyperLinks HyperLinks;
    };
    std::map<QString, EntityState> Entities;
    QString FloorName;
    std::optional<std::array<float, 6>> Camera; // elevation, direction, distance, position x y z
    // The section planes with the layers each spares; unusable planes are dropped on reading.
    std::vector<Shading::CutPlane> CutPlanes;
    // The drawing's scenes as scene file bytes (DrawingScenes), empty when none; its movies.
    QByteArray Scenes;
    QJsonArray Movies;
    // Property values edited in the parts panel (entity GUID -> key -> value), and the user's
    // order of the parts tree.
    std::map<QString, std::map<QString, QString>> PropertyEdits;
    QStringList PartsOrder;

    // The path with ".tsdrawing" added when no extension was typed.
    static QString WithSuffix(const QString& path);

    static DrawingState From(const Document& document);
    // Applies the layer states and moves to the document's content (ModelPath is the caller's).
    void ApplyTo(Document& document) const;

    // False with the reason in error; the previous file stays.
    bool Save(const QString& path, QString& error) const;
    static std::optional<DrawingState> Open(const QString& path, QString& error);
    static constexpr qint64 MaxFileBytes = qint64(1) << 30;
};

} // namespace Tarnic::Drawing

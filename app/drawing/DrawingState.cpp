/*
 * Carries what was changed in a drawing between a live Document, a DrawingState value and a JSON
 * file. From copies layers, moves, edited entities, property edits and the parts order out of the
 * document, Save writes them, Open reads them back and ApplyTo lays them over a loaded model.
 * Layers are matched by name and entities by GUID, and the model itself is kept only as a path.
 * Floor name, camera, cut planes, scenes and movies pass through Save and Open, but From and
 * ApplyTo leave them alone, so the caller has to fill and apply them.
 */
#include "DrawingState.h"

#include "DrawingDocument.h"
#include "DrawingParts.h"
#include "JsonValues.h"
#include "measure/CutPlanes.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>
#include <limits>

namespace Tarnic::Drawing {

namespace {

constexpr const char* Format = "tarnic-shading-viewer drawing";
// Open refuses files with a higher number, so raise it when older readers could no longer
// understand the format.
constexpr int Version = 1;

QJsonArray toArray(const Math::Point& p)
{
    return {p.X, p.Y, p.Z};
}

} // namespace

// Layers, moves and entity states come from the drawing's own content; PropertyEdits also covers
// the referenced drawings.
DrawingState DrawingState::From(const Document& document)
{
    DrawingState state;
    state.ModelPath = document.ModelPath();
    for (const Layer& layer : document.Content().Layers)
        state.Layers[layer.Name] = {layer.CGColor, layer.Opacity};
    // An entity that was not moved, or was moved back to exactly zero, takes no entry; one without
    // a GUID could not be matched again.
    for (const auto& entity : document.Content().Entities)
        if (!entity->Guid.isEmpty()
            && !(entity->Offset.X == 0 && entity->Offset.Y == 0 && entity->Offset.Z == 0))
            state.Moves[entity->Guid] = entity->Offset;
    for (const auto& entity : document.Content().Entities)
        if (entity->Edited && !entity->Guid.isEmpty())
            state.Entities[entity->Guid] = {entity->Color, entity->HyperLinks};
    state.PropertyEdits = document.Parts().PropertyEdits();
    state.PartsOrder = document.Parts().Settings().CustomOrderKeyList;
    return state;
}

// Entries that match nothing are ignored, and layers or entities without an entry keep what they
// have. Nothing is reset first, so values from an earlier state would remain unless the model is
// freshly loaded.
void DrawingState::ApplyTo(Document& document) const
{
    for (Layer& layer : document.Content().Layers)
        if (auto it = Layers.find(layer.Name); it != Layers.end()) {
            layer.CGColor = it->second.CGColor;
            layer.Opacity = it->second.Opacity;
        }
    for (const auto& entity : document.Content().Entities)
        if (auto it = Moves.find(entity->Guid); it != Moves.end())
            entity->Offset = it->second;
    for (const auto& entity : document.Content().Entities)
        if (auto it = Entities.find(entity->Guid); it != Entities.end()) {
            entity->Color = it->second.Color;
            entity->HyperLinks = it->second.HyperLinks;
            // Makes the next From pick the entity up again; otherwise its colour and hyperlinks
            // would drop out at the following save.
            entity->Edited = true;
        }
    document.Parts().ApplyEdits(PropertyEdits);
    document.Parts().Settings().CustomOrderKeyList = PartsOrder;
}

namespace {

QJsonArray pointToArray(const Math::PointF& p)
{
    return QJsonArray{double(p.X), double(p.Y), double(p.Z)};
}

std::optional<Math::PointF> pointFromArray(const QJsonArray& a)
{
    if (a.size() != 3)
        return std::nullopt;
    // As the fallback, NaN makes an unreadable coordinate fail the isfinite test below, where 0
    // would pass as a real position.
    const float bad = std::numeric_limits<float>::quiet_NaN();
    const Math::PointF p(JsonFloat(a[0], bad), JsonFloat(a[1], bad), JsonFloat(a[2], bad));
    if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Z))
        return std::nullopt;
    return p;
}

QJsonArray cutPlanesToJson(const std::vector<Shading::CutPlane>& planes)
{
    QJsonArray list;
    for (const Shading::CutPlane& plane : planes) {
        QJsonArray spared;
        // JSON keys are strings, so the mask's numeric reference IDs go into objects of their own.
        for (const auto& [externalID, layers] : plane.GetLayerMask()) {
            QJsonArray ids;
            for (uint32_t id : layers)
                ids.append(double(id));
            spared.append(QJsonObject{
                {QStringLiteral("External"), double(externalID)}, {QStringLiteral("Layers"), ids}});
        }
        list.append(QJsonObject{{QStringLiteral("Point"), pointToArray(plane.Point)},
            {QStringLiteral("Normal"), pointToArray(plane.Normal)}, {QStringLiteral("Spared"), spared}});
    }
    return list;
}

std::vector<Shading::CutPlane> cutPlanesFromJson(const QJsonArray& list)
{
    std::vector<Shading::CutPlane> planes;
    for (const QJsonValue& v : list) {
        // Counts the planes accepted so far, so entries skipped as damaged do not use up the
        // limit.
        if (int(planes.size()) >= Shading::CutPlanes::MaxCount)
            break;
        const QJsonObject o = v.toObject();
        const auto point = pointFromArray(o.value(QStringLiteral("Point")).toArray());
        const auto normal = pointFromArray(o.value(QStringLiteral("Normal")).toArray());
        // A normal of next to no length has no direction to scale to 1. Negating the comparison
        // turns away a NaN length too.
        if (!point || !normal || !(normal->Length() > 1e-6f))
            continue;
        Shading::CutPlane plane(*point, normal->Normalize());
        Shading::UInt32CollectionDictionary mask;
        for (const QJsonValue& s : o.value(QStringLiteral("Spared")).toArray()) {
            const QJsonObject e = s.toObject();
            // Entries for the same reference merge; an empty Layers list still leaves an entry for
            // its reference.
            auto& layers = mask[JsonUInt32(e.value(QStringLiteral("External")))];
            for (const QJsonValue& id : e.value(QStringLiteral("Layers")).toArray())
                layers.insert(JsonUInt32(id));
        }
        plane.SetLayerMask(mask);
        planes.push_back(plane);
    }
    return planes;
}

} // namespace

// "plan" becomes "plan.tsdrawing", while "plan.old" stays because it has a suffix already. An
// empty path stays empty.
QString DrawingState::WithSuffix(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QStringLiteral(".tsdrawing");
}

// Builds the whole JSON in memory, then writes it through a QSaveFile, which replaces the old file
// only at commit. On failure the file at path stays as it was and error holds the reason.
bool DrawingState::Save(const QString& path, QString& error) const
{
    QJsonObject root;
    root[QStringLiteral("Format")] = QString::fromLatin1(Format);
    root[QStringLiteral("Version")] = Version;
    root[QStringLiteral("ModelPath")] = ModelPath;
    QJsonArray layers;
    for (const auto& [name, layer] : Layers)
        layers.append(QJsonObject{{QStringLiteral("Name"), name},
            {QStringLiteral("CGColor"), double(layer.CGColor)}, {QStringLiteral("Opacity"), layer.Opacity}});
    root[QStringLiteral("Layers")] = layers;
    QJsonArray moves;
    for (const auto& [guid, offset] : Moves)
        moves.append(
            QJsonObject{{QStringLiteral("Guid"), guid}, {QStringLiteral("Offset"), toArray(offset)}});
    root[QStringLiteral("Moves")] = moves;
    QJsonArray entities;
    for (const auto& [guid, entity] : Entities) {
        QJsonArray links;
        for (const HyperLink& link : entity.HyperLinks)
            links.append(
                QJsonObject{{QStringLiteral("Name"), link.Name}, {QStringLiteral("Address"), link.Address}});
        entities.append(QJsonObject{{QStringLiteral("Guid"), guid},
            {QStringLiteral("Color"), double(entity.Color)}, {QStringLiteral("HyperLinks"), links}});
    }
    // Left out when empty, as are several sections below; Open reads a missing key as an empty
    // list.
    if (!entities.isEmpty())
        root[QStringLiteral("Entities")] = entities;
    root[QStringLiteral("FloorName")] = FloorName;
    if (Camera) {
        QJsonArray camera;
        for (float v : *Camera)
            camera.append(double(v));
        root[QStringLiteral("Camera")] = camera;
    }
    if (!CutPlanes.empty())
        root[QStringLiteral("CutPlanes")] = cutPlanesToJson(CutPlanes);
    // Base64, since JSON text cannot hold raw bytes.
    if (!Scenes.isEmpty())
        root[QStringLiteral("Scenes")] = QString::fromLatin1(Scenes.toBase64());
    if (!Movies.isEmpty())
        root[QStringLiteral("Movies")] = Movies;
    QJsonArray edits;
    for (const auto& [guid, values] : PropertyEdits) {
        QJsonObject properties;
        for (const auto& [key, value] : values)
            properties[key] = value;
        edits.append(QJsonObject{{QStringLiteral("Guid"), guid}, {QStringLiteral("Properties"), properties}});
    }
    if (!edits.isEmpty())
        root[QStringLiteral("PropertyEdits")] = edits;
    if (!PartsOrder.isEmpty())
        root[QStringLiteral("PartsOrder")] = QJsonArray::fromStringList(PartsOrder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("Cannot save \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    // A write error surfaces only at the flush; the old file must not be replaced then.
    const QByteArray bytes = QJsonDocument(root).toJson();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        error = QStringLiteral("Cannot save \"%1\": %2").arg(path, file.errorString());
        // Discards what was written, so that nothing can be committed afterwards.
        file.cancelWriting();
        return false;
    }
    // Putting the new file in the old one's place can fail as well, even after every byte was
    // written.
    if (!file.commit()) {
        error = QStringLiteral("Cannot save \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Fails as a whole for a file that cannot be opened, is too large, has the wrong format or comes
// from a newer version. Past those checks it is lenient: damaged or missing entries are skipped or
// get defaults, and the rest still loads.
std::optional<DrawingState> DrawingState::Open(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open \"%1\": %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Far beyond any drawing's state (scenes with thumbnails included): refused before it is read.
    if (file.size() > MaxFileBytes) {
        // Shifting by 20 bits divides by 1,048,576, so 209,715,200 bytes are shown as 200 MB.
        error = QStringLiteral("Cannot open \"%1\": at %2 MB it is too large to be a drawing of this viewer.")
                    .arg(path)
                    .arg(file.size() >> 20);
        return std::nullopt;
    }
    QJsonParseError parse;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &parse);
    // Gives an empty object when the text is broken or its top level is an array, so the Format
    // test below rejects both.
    const QJsonObject root = json.object();
    if (parse.error != QJsonParseError::NoError
        || root.value(QStringLiteral("Format")).toString() != QLatin1String(Format)) {
        error = QStringLiteral("Cannot open \"%1\": it is not a drawing of this viewer.").arg(path);
        return std::nullopt;
    }
    // A missing Version reads as 0 and passes.
    if (root.value(QStringLiteral("Version")).toInt() > Version) {
        error = QStringLiteral("Cannot open \"%1\": it was written by a newer version.").arg(path);
        return std::nullopt;
    }
    DrawingState state;
    state.ModelPath = root.value(QStringLiteral("ModelPath")).toString();
    for (const QJsonValue& v : root.value(QStringLiteral("Layers")).toArray()) {
        const QJsonObject o = v.toObject();
        // Opacity defaults to 100 when missing and is held to 0 to 100: 250 becomes 100, -5
        // becomes 0. A name that occurs twice keeps its last entry.
        state.Layers[o.value(QStringLiteral("Name")).toString()]
            = {JsonUInt32(o.value(QStringLiteral("CGColor"))),
                int16_t(std::clamp(o.value(QStringLiteral("Opacity")).toInt(100), 0, 100))};
    }
    for (const QJsonValue& v : root.value(QStringLiteral("Moves")).toArray()) {
        const QJsonObject o = v.toObject();
        const QJsonArray a = o.value(QStringLiteral("Offset")).toArray();
        // A move without three components is dropped, which leaves that entity where the model has
        // it.
        if (a.size() == 3)
            state.Moves[o.value(QStringLiteral("Guid")).toString()]
                = {a[0].toDouble(), a[1].toDouble(), a[2].toDouble()};
    }
    for (const QJsonValue& v : root.value(QStringLiteral("Entities")).toArray()) {
        const QJsonObject o = v.toObject();
        const QString guid = o.value(QStringLiteral("Guid")).toString();
        if (guid.isEmpty())
            continue;
        EntityState entity;
        entity.Color = JsonUInt32(o.value(QStringLiteral("Color")));
        for (const QJsonValue& l : o.value(QStringLiteral("HyperLinks")).toArray()) {
            const QJsonObject link = l.toObject();
            entity.HyperLinks.push_back({link.value(QStringLiteral("Name")).toString(),
                link.value(QStringLiteral("Address")).toString()});
        }
        state.Entities[guid] = std::move(entity);
    }
    state.FloorName = root.value(QStringLiteral("FloorName")).toString();
    const QJsonArray camera = root.value(QStringLiteral("Camera")).toArray();
    // Anything but six values leaves Camera unset, which callers can tell from a saved camera.
    if (camera.size() == 6) {
        std::array<float, 6> values{};
        for (int i = 0; i < 6; ++i)
            values[size_t(i)] = JsonFloat(camera[i]);
        state.Camera = values;
    }
    state.CutPlanes = cutPlanesFromJson(root.value(QStringLiteral("CutPlanes")).toArray());
    state.Scenes = QByteArray::fromBase64(root.value(QStringLiteral("Scenes")).toString().toLatin1());
    state.Movies = root.value(QStringLiteral("Movies")).toArray();
    for (const QJsonValue& v : root.value(QStringLiteral("PropertyEdits")).toArray()) {
        const QJsonObject o = v.toObject();
        const QString guid = o.value(QStringLiteral("Guid")).toString();
        const QJsonObject properties = o.value(QStringLiteral("Properties")).toObject();
        if (guid.isEmpty())
            continue;
        // The GUID's entry is created with its first property, so an entity listed without
        // properties leaves none.
        for (auto it = properties.begin(); it != properties.end(); ++it)
            state.PropertyEdits[guid][it.key()] = it.value().toString();
    }
    for (const QJsonValue& v : root.value(QStringLiteral("PartsOrder")).toArray())
        state.PartsOrder << v.toString();
    return state;
}

} // namespace Tarnic::Drawing

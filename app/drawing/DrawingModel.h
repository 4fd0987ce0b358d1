#pragma once

#include "host/DrawingEntity.h"
#include "host/HyperLinks.h"
#include "host/Math.h"

#include <QImage>
#include <QString>

#include <array>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tarnic::Drawing {

struct Layer
{
    uint32_t ID = 0;
    QString Name;
    uint32_t CGColor = 0xFFC0C0C0; // ARGB
    int16_t Opacity = 100; // 0 hides the layer
};

struct LayerGroup
{
    QString Name;
    std::vector<uint32_t> LayerIDs;
};

struct Floor
{
    QString Name;
    double BaseHeight = 0; // mm
};

struct Property
{
    QString Key, Value;
};

// One coloured triangle (and edge line) list of an entity, in model coordinates (mm).
struct MeshPart
{
    uint32_t Color = 0; // ARGB; 0 takes the layer's CG colour
    std::vector<Math::PointF> Positions, Normals;
    std::vector<uint32_t> Triangles; // three indices each
    std::vector<uint32_t> Lines; // two indices each
    // The base-colour picture, with one texture coordinate per position (u right, v down).
    std::shared_ptr<const QImage> Texture;
    std::vector<std::array<float, 2>> TexCoords;
};

// A drawing entity with what the shaded view and its commands need of it.
class DrawingEntity : public Entity
{
public:
    uint32_t ID = 0;
    uint32_t LayerID = 0;
    uint32_t Color = 0; // 0: the layer's CG colour
    QString Name;
    QString Guid; // the entity's own, 36 characters
    QString IfcGuid; // 22 characters, when imported from IFC
    QString FloorName;
    QString IfcType; // the IFC type object's name, else the ObjectType attribute
    QString SystemName; // the IFC systems the entity is assigned to, ", "-separated
    std::vector<Property> Properties; // IFC: "Pset.Property" and "Qto.Quantity" keys
    Drawing::HyperLinks HyperLinks;
    bool Movable = true;
    Math::Point Offset; // accumulated moves
    bool Edited = false; // its colour or hyperlinks were changed in this drawing: kept with its state
    std::vector<MeshPart> Parts;

    Math::RangeF Range() const;
};

// The content of one drawing: the own one or an externally referenced one.
struct DrawingModel
{
    std::vector<Layer> Layers;
    std::vector<LayerGroup> LayerGroups;
    std::vector<std::unique_ptr<DrawingEntity>> Entities;
    std::vector<Floor> Floors;

    Layer* FindLayer(uint32_t id);
    const Layer* FindLayer(uint32_t id) const;
    Layer* FindLayer(const QString& name);
    // The layer of that name, added with the next free ID when missing.
    Layer& GetOrAddLayer(const QString& name, uint32_t color);
    DrawingEntity* FindEntity(uint32_t id) const;
    const LayerGroup* GroupOf(uint32_t layerID) const;
    int64_t TriangleCount() const;
};

// A second drawing shown at a base point of this one.
struct ExternalReference
{
    uint32_t ID = 0; // 1, 2, ...
    QString Name;
    QString Path;
    Math::Point BasePoint;
    DrawingModel Content;
};

} // namespace Tarnic::Drawing

#pragma once

#include "host/Math.h"

#include <QString>

#include <memory>
#include <vector>

namespace Tarnic::Shading {

class IShadingPanel;
class ShadingEntity;

// One candidate start of a measurement.
struct MeasureBasePoint
{
    Math::PointF Point;
    // Unit measuring direction.
    Math::PointF Vector;
    // The axis runs both ways from Point; false: outward only.
    bool Both = false;
    // Triangles to highlight.
    Math::PointFArray Faces;
};

// The armed start: the object clicked and its candidates (3 or 4), Current the active one.
struct MeasureBasePoints
{
    uint32_t ExternalID = 0;
    uint32_t EntityID = 0;
    std::vector<MeasureBasePoint> Points;
    int32_t Current = 0;
};

// One measurement result, drawn by the renderer as a 3D dimension arrow with its text.
class MeasureItem
{
public:
    MeasureItem();
    ~MeasureItem();
    MeasureItem(const MeasureItem&) = delete;
    MeasureItem& operator=(const MeasureItem&) = delete;

    Math::PointF S;
    // End on the measuring axis.
    Math::PointF E;
    // The point the end refers to (a clicked point or a side-face centre); E when no leader is drawn.
    Math::PointF Leader;
    QString Text;
    float Size = 0;
    // True when that end is a plain surface point whose faces may hide part of the dimension.
    bool HiddenS = false;
    bool HiddenE = false;
    Math::PointFArray SFaces;
    Math::PointFArray EFaces;
    bool ShowFace = false;

    // The entity that draws the item (owned), or null.
    Tarnic::Shading::ShadingEntity* ShadingEntity() const { return shadingEntity.get(); }
    // Builds the item's entity from the panel's device (none without one), replacing any before.
    void CreateShadingEntity(IShadingPanel* panel);
    void DisposeShadingEntity();

    double Distance() const { return double(E.Distance(S)); }
    // The distance with thousands separators of the current locale, no decimals, rounded.
    static QString FormatText(double distance);
    // 25 per started hundred below 1000 (25 .. 250), then 250 per started 5000.
    static float SizeOf(double distance);

private:
    std::unique_ptr<Tarnic::Shading::ShadingEntity> shadingEntity;
};

} // namespace Tarnic::Shading

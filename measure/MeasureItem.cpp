/*
 * Formats a distance, derives a drawing size from it and builds the entity that shows the arrow,
 * its leader and the highlighted faces. CreateShadingEntity takes the ends, size and faces as they
 * stand, so they must be filled in before it is called.
 */
#include "measure/MeasureItem.h"

#include "host/IShadingPanel.h"
#include "host/ShadingEntity.h"
#include "measure/MeasureColors.h"
#include "measure/MeasureFaces.h"
#include "view/geometry/ShadingItem.h"

#include <QLocale>

#include <cmath>

namespace Tarnic::Shading {

MeasureItem::MeasureItem() = default;
MeasureItem::~MeasureItem() = default;

QString MeasureItem::FormatText(double distance)
{
    // Grouped even where the locale leaves groups out by default (the C locale).
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(qlonglong(std::llround(distance)));
}

float MeasureItem::SizeOf(double distance)
{
    // 99 gives 25, 100 gives 50 and 999 gives 250.
    if (distance < 1000)
        return float(25 * (1 + std::floor(distance / 100)));
    // 1000 to just under 5000 stay at 250; 12000 gives 750.
    return float(250 * (1 + std::floor(distance / 5000)));
}

void MeasureItem::DisposeShadingEntity()
{
    shadingEntity.reset();
}

void MeasureItem::CreateShadingEntity(IShadingPanel* panel)
{
    shadingEntity = panel ? panel->CreateShadingEntity() : nullptr;
    if (!shadingEntity)
        return;
    const Math::Point s(S), e(E), leader(Leader);
    const Math::Point u = (e - s).Normalize();
    const double size = Size;

    auto arrow = std::make_unique<ShadingItem>();
    arrow->Color = MeasureColors::ShadingMeasure;
    arrow->AddPrimitiveCone(s + u * size, s, size / 5, false);
    arrow->AddPrimitiveCone(e - u * size, e, size / 5, false);
    // The shaft fills what the cones leave: at distance 1000 the size is 250, so 500 remain.
    arrow->AddPrimitiveCylinder(s + u * size, e - u * size, size / 10, false);
    if (!(Leader == E)) {
        // An L-shaped leader: first along the height, else along the plan axis it strays less on.
        Math::Point corner = leader;
        // With E (0, 0, 0) and Leader (300, 50, 0) the corner is (300, 0, 0): 300 along X, then 50
        // along Y.
        if (!Math::Calc::IsNearValue(e.Z, leader.Z))
            corner.Z = e.Z;
        else if (std::abs(leader.X - e.X) > std::abs(leader.Y - e.Y))
            corner.Y = e.Y;
        else
            corner.X = e.X;
        // The corner can coincide with either end; that leg would have no length and is left out.
        if (!(e == corner))
            arrow->AddPrimitiveCylinder(e, corner, size / 30, false);
        if (!(leader == corner))
            arrow->AddPrimitiveCylinder(leader, corner, size / 30, false);
    }
    arrow->ReCalcNormal(true);
    shadingEntity->Opacity = 100;
    shadingEntity->Add(std::move(arrow));

    Math::PointFArray faces = SFaces;
    faces.insert(faces.end(), EFaces.begin(), EFaces.end());
    AddBothSidesFaces(*shadingEntity, faces, MeasureColors::ShadingSelectFace);
}

} // namespace Tarnic::Shading

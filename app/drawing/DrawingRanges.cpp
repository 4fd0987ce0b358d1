// The sample host's "drawings" of an entity: the plan of each floor, looked at from above.
#include "DrawingDocument.h"

#include "view/ShadingDocument.h"

#include <QCoreApplication>

namespace Tarnic::Drawing {

namespace {

// Shared by the viewport IDs GetDrawingRanges hands out and the ones LookAt reads back, so the two
// must keep the same prefix.
const QString FloorPrefix = QStringLiteral("floor:");

QString plansText()
{
    return QCoreApplication::translate("DrawingRanges", "平面図");
}

} // namespace

// Floors come from this drawing even when the entity belongs to a referenced one. An entity on
// floor "2F" gets one layout, "plan:2F", with the viewport "floor:2F".
std::vector<Shading::DrawingLayoutGroup> Document::GetDrawingRanges(
    const Shading::MenuEntity& menuEntity) const
{
    const DrawingModel* model = Model(menuEntity.ExternalID);
    const DrawingEntity* entity = model ? model->FindEntity(menuEntity.EntityID) : nullptr;
    if (!entity || content.Floors.empty())
        return {};
    // The entity's own floor; an entity on none is on every plan.
    Shading::DrawingLayoutGroup plans{plansText(), {}};
    for (const Floor& floor : content.Floors) {
        if (!entity->FloorName.isEmpty() && entity->FloorName != floor.Name)
            continue;
        Shading::DrawingLayout layout;
        layout.ID = QStringLiteral("plan:") + floor.Name;
        layout.Name = floor.Name;
        layout.Viewports.push_back({FloorPrefix + floor.Name,
            QCoreApplication::translate("DrawingRanges", "%1 平面").arg(floor.Name)});
        plans.Layouts.push_back(std::move(layout));
    }
    // Reached when the entity names a floor this drawing does not list.
    if (plans.Layouts.empty())
        return {};
    return {std::move(plans)};
}

// Empty without a shaded view or when the view has no floor set.
QString Document::CurrentViewportID() const
{
    const QString floor = shadingDocument ? shadingDocument->FloorName() : QString();
    return floor.isEmpty() ? QString() : FloorPrefix + floor;
}

void Document::LookAt(const QString& viewportID)
{
    if (!viewportID.startsWith(FloorPrefix) || !Host.LookAtFloor)
        return;
    // "floor:2F" becomes "2F", and only a floor the drawing lists reaches the host.
    const QString floor = viewportID.mid(FloorPrefix.size());
    for (const Floor& f : content.Floors)
        if (f.Name == floor) {
            Host.LookAtFloor(floor);
            return;
        }
}

} // namespace Tarnic::Drawing

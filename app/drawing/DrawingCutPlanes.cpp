#include "DrawingCutPlanes.h"

#include "DrawingDocument.h"
#include "view/ShadingDocument.h"

#include <QSet>

namespace Tarnic::Drawing::DrawingCutPlanes {

namespace {

const QString BuildingGroup = QStringLiteral("建築");
const QString ServicesGroup = QStringLiteral("設備");

bool isBuildingGroup(const QString& name)
{
    return name.compare(QLatin1String("Building"), Qt::CaseInsensitive) == 0 || name == BuildingGroup;
}

bool isBuildingClass(const QString& name)
{
    // IFC classes of the building itself, as the importer names its layers.
    static const QSet<QString> classes{QStringLiteral("IfcWall"), QStringLiteral("IfcWallStandardCase"),
        QStringLiteral("IfcSlab"), QStringLiteral("IfcRoof"), QStringLiteral("IfcColumn"),
        QStringLiteral("IfcBeam"), QStringLiteral("IfcDoor"), QStringLiteral("IfcWindow"),
        QStringLiteral("IfcStair"), QStringLiteral("IfcStairFlight"), QStringLiteral("IfcRamp"),
        QStringLiteral("IfcRampFlight"), QStringLiteral("IfcRailing"), QStringLiteral("IfcCovering"),
        QStringLiteral("IfcCurtainWall"), QStringLiteral("IfcPlate"), QStringLiteral("IfcMember"),
        QStringLiteral("IfcFooting"), QStringLiteral("IfcPile"), QStringLiteral("IfcSpace"),
        QStringLiteral("IfcBuildingElementProxy"), QStringLiteral("IfcOpeningElement"),
        QStringLiteral("IfcChimney"), QStringLiteral("IfcShadingDevice")};
    return classes.contains(name);
}

} // namespace

bool IsArchitectureLayer(const DrawingModel& model, const Layer& layer)
{
    if (const LayerGroup* group = model.GroupOf(layer.ID); group && isBuildingGroup(group->Name))
        return true;
    return layer.Name.startsWith(QLatin1String("Architecture"), Qt::CaseInsensitive)
        || isBuildingClass(layer.Name);
}

void AddDefaultLayerGroups(DrawingModel& model)
{
    if (!model.LayerGroups.empty() || model.Layers.empty())
        return;
    LayerGroup building{BuildingGroup, {}}, services{ServicesGroup, {}};
    for (const Layer& layer : model.Layers)
        (IsArchitectureLayer(model, layer) ? building : services).LayerIDs.push_back(layer.ID);
    for (LayerGroup* group : {&building, &services})
        if (!group->LayerIDs.empty())
            model.LayerGroups.push_back(std::move(*group));
}

Shading::UInt32CollectionDictionary ArchitectureMask(const Document& document)
{
    Shading::UInt32CollectionDictionary spared;
    bool anyBuilding = false;
    auto add = [&](uint32_t externalID, const DrawingModel& model) {
        for (const Layer& layer : model.Layers) {
            if (IsArchitectureLayer(model, layer))
                anyBuilding = true;
            else
                spared[externalID].insert(layer.ID);
        }
    };
    add(0, document.Content());
    for (const ExternalReference& x : document.ExternalReferences())
        add(x.ID, x.Content);
    return anyBuilding ? spared : Shading::UInt32CollectionDictionary();
}

bool ServeCutCommand(const Document& drawing, Shading::ShadingDocument& document, int index,
    const QString& mode, const LayerChooser& choose)
{
    Shading::CutPlanes& planes = document.CutPlanes();
    if (index < 0 || index >= planes.Count())
        return false;
    Shading::CutPlane& plane = planes[index];
    if (mode == QLatin1String("DefaultSet")) {
        plane.SetLayerMask(ArchitectureMask(drawing));
    } else {
        const bool added = mode == QLatin1String("Add");
        const std::optional<Shading::UInt32CollectionDictionary> chosen
            = choose ? choose(plane) : std::nullopt;
        if (!chosen) {
            // A plane made for this choice goes again, so nothing is left half set.
            if (!added)
                return false;
            planes.Remove(index);
        } else {
            plane.SetLayerMask(*chosen);
        }
    }
    document.UpdateCutPlaneFlag();
    return true;
}

} // namespace Tarnic::Drawing::DrawingCutPlanes

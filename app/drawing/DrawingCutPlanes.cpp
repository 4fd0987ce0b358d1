/*
 * Decides which layers belong to the building and uses that to choose what a section plane spares.
 * IsArchitectureLayer is the one test behind both the default layer groups and ArchitectureMask.
 * ServeCutCommand sets a plane's mask either straight from that default or from a choice that may
 * come back later through a callback. After a mask or the list of planes has changed, it updates
 * the document's cut plane flag.
 */
#include "DrawingCutPlanes.h"

#include "DrawingDocument.h"
#include "view/ShadingDocument.h"

#include <QSet>

namespace Tarnic::Drawing::DrawingCutPlanes {

namespace {

// Given to the default group below and recognised again by isBuildingGroup, so a group made here
// passes the test later.
const QString BuildingGroup = QStringLiteral("建築");
const QString ServicesGroup = QStringLiteral("設備");

bool isBuildingGroup(const QString& name)
{
    return name.compare(QLatin1String("Building"), Qt::CaseInsensitive) == 0 || name == BuildingGroup;
}

// Whole names with exact case, unlike the other name tests here: "IfcWall" matches, "ifcwall" does
// not.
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

// Either sign is enough. A layer in a building group counts whatever its name, and a layer named
// "IfcWall" counts even when its group is a different one.
bool IsArchitectureLayer(const DrawingModel& model, const Layer& layer)
{
    if (const LayerGroup* group = model.GroupOf(layer.ID); group && isBuildingGroup(group->Name))
        return true;
    return layer.Name.startsWith(QLatin1String("Architecture"), Qt::CaseInsensitive)
        || isBuildingClass(layer.Name);
}

void AddDefaultLayerGroups(DrawingModel& model)
{
    // Groups that exist already are left alone, so a second call changes nothing.
    if (!model.LayerGroups.empty() || model.Layers.empty())
        return;
    LayerGroup building{BuildingGroup, {}}, services{ServicesGroup, {}};
    // The model has no groups yet, so the names alone decide. IfcWall goes to the first group, a
    // layer such as "Pipes" to the second.
    for (const Layer& layer : model.Layers)
        (IsArchitectureLayer(model, layer) ? building : services).LayerIDs.push_back(layer.ID);
    // A group without layers is not added, so a model may end up with just one.
    for (LayerGroup* group : {&building, &services})
        if (!group->LayerIDs.empty())
            model.LayerGroups.push_back(std::move(*group));
}

// Returns the layers the plane leaves uncut, by external id, with 0 for the drawing itself. They
// are the layers that do not belong to the building.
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
    // Without any building layer the mask would spare everything and the plane would cut nothing,
    // so an empty one is returned. One building layer in a reference is enough to keep the mask.
    return anyBuilding ? spared : Shading::UInt32CollectionDictionary();
}

// True means that the index was valid and the command was taken up, not that a choice has been
// made; the outcome goes to finished, which may be empty.
bool ServeCutCommand(const Document& drawing, Shading::ShadingDocument& document, int index,
    const QString& mode, const LayerChooser& choose, std::function<void(bool changed)> finished)
{
    Shading::CutPlanes& planes = document.CutPlanes();
    if (index < 0 || index >= planes.Count())
        return false;
    Shading::CutPlane& plane = planes[index];
    // Copies finished, because the chooser may answer after this function has returned.
    auto report = [finished](bool changed) {
        if (finished)
            finished(changed);
    };
    // Without a chooser nobody can be asked, so the default mask is used whatever the mode says.
    if (mode == QLatin1String("DefaultSet") || !choose) {
        plane.SetLayerMask(ArchitectureMask(drawing));
        document.UpdateCutPlaneFlag();
        report(true);
        return true;
    }
    const bool added = mode == QLatin1String("Add");
    // Copied before the mask is changed below, so the chooser is shown the plane as it was.
    const Shading::CutPlane shown = plane;
    if (added) {
        // Until the user has chosen, the new plane spares every layer.
        Shading::UInt32CollectionDictionary all;
        auto spare = [&all](uint32_t externalID, const DrawingModel& model) {
            for (const Layer& layer : model.Layers)
                all[externalID].insert(layer.ID);
        };
        spare(0, drawing.Content());
        for (const ExternalReference& x : drawing.ExternalReferences())
            spare(x.ID, x.Content);
        plane.SetLayerMask(all);
        document.UpdateCutPlaneFlag();
    }
    // The plane is found again by its place and point: the list may have changed meanwhile.
    const Math::PointF point = plane.Point, normal = plane.Normal;
    // Captured as a pointer and used when the answer arrives, so the document has to live until
    // then.
    Shading::ShadingDocument* target = &document;
    choose(shown,
        [target, index, point, normal, added, report](
            std::optional<Shading::UInt32CollectionDictionary> spared) {
            Shading::CutPlanes& list = target->CutPlanes();
            // The index is tested first, so the list is not read past its end when planes have
            // been removed.
            if (index >= list.Count() || !list[index].Point.IsEqual(point)
                || !list[index].Normal.IsEqual(normal)) {
                report(false);
                return;
            }
            if (spared)
                list[index].SetLayerMask(*spared);
            else if (added)
                list.Remove(index); // a plane made for this choice goes again: nothing is left half set
            else {
                // A cancelled choice on an existing plane leaves its mask as it was, so no update
                // is needed.
                report(false);
                return;
            }
            target->UpdateCutPlaneFlag();
            report(true);
        });
    return true;
}

} // namespace Tarnic::Drawing::DrawingCutPlanes

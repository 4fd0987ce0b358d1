/*
 * Sorts the entities of a drawing and its external references into a parts tree, and sums up a
 * selection of them as property rows. Each entity is first read into a place (category, system,
 * group, code), from IFC data where it has any and from sample properties otherwise; an empty
 * category keeps it out of the tree. The tree is then filled level by level, reusing a node that
 * already exists, and sorted at the end. The property rows show one value where the selected
 * entities agree and an asterisk where they differ.
 */
#include "PartsOutlineBuilder.h"

#include "DrawingDocument.h"

#include <QCoreApplication>

#include <cmath>
#include <map>

namespace Tarnic::Drawing {

namespace {

// The order of the keys decides, not the order of the properties: for TypeName, IfcType, Type, an
// entity that lists Type before IfcType still yields IfcType. A key that is present with an empty
// value ends the search too.
const Property* findProperty(const DrawingEntity& entity, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        for (const Property& p : entity.Properties)
            if (p.Key == QLatin1String(key))
                return &p;
    return nullptr;
}

// A missing property and an empty one both come back as an empty string, which the fallbacks below
// rely on.
QString value(const DrawingEntity& entity, std::initializer_list<const char*> keys)
{
    const Property* p = findProperty(entity, keys);
    return p ? p->Value : QString();
}

// Sample kinds that are parts, with their categories.
const std::map<QString, QString>& sampleCategories()
{
    // The categories on the right have to match the texts in PartsCategoryOrder.
    static const std::map<QString, QString> categories = {
        {QStringLiteral("Equipment"), QStringLiteral("Equipment")},
        {QStringLiteral("RectDuct"), QStringLiteral("Ducts")},
        {QStringLiteral("RoundDuct"), QStringLiteral("Ducts")},
        {QStringLiteral("DuctFitting"), QStringLiteral("Duct fittings")},
        {QStringLiteral("Pipe"), QStringLiteral("Pipes")},
        {QStringLiteral("Valve"), QStringLiteral("Valves")},
    };
    return categories;
}

// For entities without IFC data. An unknown or missing Kind returns a place with an empty
// category, which means "not a part".
PartPlace samplePlace(const DrawingEntity& entity)
{
    PartPlace place;
    const QString kind = value(entity, {"Kind"});
    const auto category = sampleCategories().find(kind);
    if (category == sampleCategories().end())
        return place;
    place.Category = category->second;
    place.System = value(entity, {"System"});
    // Equipment is grouped by its type, everything else by size, so ducts of one dimension come
    // together.
    place.Group = kind == QLatin1String("Equipment") ? value(entity, {"Type"}) : value(entity, {"Size"});
    place.Code = value(entity, {"PartCode"});
    return place;
}

// Each level falls back to something coarser, so an element with sparse data still finds a place.
// An IfcPump without a type name but with the predefined type CIRCULATOR goes to Equipment, group
// CIRCULATOR, with its ObjectType as the code.
PartPlace ifcPlace(const IfcEntityData& data)
{
    PartPlace place;
    // An unlisted class, or an entity with a GlobalId but no class, stops here and stays out of
    // the tree.
    place.Category = IfcCategory(data.Class);
    if (place.Category.isEmpty())
        return place;
    place.System = !data.System.isEmpty() ? data.System
        : !data.Building.isEmpty()        ? data.Building
                                          : QCoreApplication::translate("PartsOutline", "Building");
    place.Group = !data.TypeName.isEmpty() ? data.TypeName
        : !data.PredefinedType.isEmpty()   ? data.PredefinedType
                                           : data.Class;
    // Unlike the group, the code has no last resort and may stay empty.
    place.Code = !data.TypeName.isEmpty() ? data.TypeName : data.ObjectType;
    place.SubCode = data.Tag;
    return place;
}

// The height of the entity's bottom above its floor, as "+2650".
QString heightText(const DrawingModel& model, const DrawingEntity& entity)
{
    const Math::RangeF range = entity.Range();
    // Without geometry or a floor there is nothing to measure from, and the text stays empty, as
    // it does when no floor has the entity's floor name.
    if (!range.Enabled() || entity.FloorName.isEmpty())
        return {};
    for (const Floor& floor : model.Floors)
        if (floor.Name == entity.FloorName) {
            // A bottom at 5650 on a floor at 3000 gives "+2650". Rounding comes before the sign is
            // chosen, so -0.4 shows as "+0".
            const long height = std::lround(double(range.Min().Z) + entity.Offset.Z - floor.BaseHeight);
            // A negative number brings its own minus sign.
            return (height < 0 ? QStringLiteral("") : QStringLiteral("+")) + QString::number(height);
        }
    return {};
}

// Adds one model's parts. The firstGroups map is shared by all calls of a build, so the same
// category and system in the drawing and in a reference end in one group.
void addModel(const DrawingModel& model, uint32_t externalID, Shading::PartsOutlines& outlines,
    std::map<std::pair<QString, QString>, Shading::PartsOutlineGroup1*>& firstGroups)
{
    for (const auto& entity : model.Entities) {
        const PartPlace place = ReadPartPlace(model, *entity);
        if (place.Category.isEmpty())
            continue;
        // First groups show without their category, so the category leads their name.
        const QString group1Name = place.Category + QStringLiteral(" - ")
            + (place.System.isEmpty() ? QCoreApplication::translate("PartsOutline", "No system")
                                      : place.System);
        // A reference to the map's slot: a new key starts as null, and the assignment below stores
        // the group for later entities. This relies on a group staying at its address while others
        // are added.
        Shading::PartsOutlineGroup1*& group1 = firstGroups[{place.Category, group1Name}];
        if (!group1)
            group1 = &outlines.Add(place.Category, group1Name);
        // Second groups and codes are looked up in their parent by name, and added only when not
        // found there.
        Shading::PartsOutlineGroup2* group2 = group1->PartsOutlineGroup2(place.Group);
        if (!group2)
            group2 = &group1->Add(place.Group);
        Shading::PartsOutlineCode* code = group2->PartsOutlineCode(place.Code);
        if (!code)
            code = &group2->Add(place.Code);
        Shading::PartsOutlineItem item;
        item.ExternalID = externalID;
        item.EntityID = entity->ID;
        item.PartsSubCode = place.SubCode;
        item.Name = entity->Name;
        // The ID sets apart parts of the same name: a part "Valve" with ID 42 gets "Valve#42".
        item.Path = entity->Name + QLatin1Char('#') + QString::number(entity->ID);
        item.BaseFloorName = entity->FloorName;
        item.HeightFromBaseFloor = heightText(model, *entity);
        item.RoomName = place.Room;
        code->Add(item);
    }
}

} // namespace

// Empty optional means that the entity is not from IFC: it has neither a class nor a GlobalId.
// ReadPartPlace uses this to choose between the two ways of reading.
std::optional<IfcEntityData> ReadIfcEntityData(const DrawingModel& model, const DrawingEntity& entity)
{
    const Layer* layer = model.FindLayer(entity.LayerID);
    QString ifcClass = value(entity, {"IfcClass"});
    // Stands in for a missing IfcClass property, since the Assimp import names layers after the
    // class. The layer may be null when the ID is not found.
    if (ifcClass.isEmpty() && layer && layer->Name.startsWith(QLatin1String("Ifc")))
        ifcClass = layer->Name;
    if (ifcClass.isEmpty() && entity.IfcGuid.isEmpty())
        return std::nullopt;
    IfcEntityData data;
    data.Class = ifcClass;
    data.Storey = entity.FloorName;
    // The entity's own fields come first here and for the system below; properties are asked only
    // when those are empty.
    data.TypeName = entity.IfcType;
    if (data.TypeName.isEmpty())
        data.TypeName = value(entity, {"TypeName", "IfcType", "Type"});
    data.ObjectType = value(entity, {"ObjectType"});
    data.PredefinedType = value(entity, {"PredefinedType"});
    data.System = entity.SystemName;
    if (data.System.isEmpty())
        data.System = value(entity, {"System", "SystemName", "IfcSystem"});
    data.Building = value(entity, {"Building"});
    data.Tag = value(entity, {"Tag"});
    return data;
}

// Matches without regard to case, so IFCWALL and IfcWall both give "Building elements". A class
// not listed gives an empty string, and its entities do not appear in the outline.
QString IfcCategory(const QString& ifcClass)
{
    // Built once, on the first call. Keys are stored in lower case to fit the lookup at the end.
    static const std::map<QString, QString> families = [] {
        std::map<QString, QString> map;
        auto add = [&](const char* family, std::initializer_list<const char*> classes) {
            for (const char* c : classes)
                map[QString::fromLatin1(c).toLower()] = QString::fromLatin1(family);
        };
        add("Flow terminals",
            {"IfcFlowTerminal", "IfcAirTerminal", "IfcSanitaryTerminal", "IfcLightFixture", "IfcLamp",
                "IfcOutlet", "IfcFireSuppressionTerminal", "IfcWasteTerminal", "IfcStackTerminal",
                "IfcLiquidTerminal", "IfcMedicalDevice", "IfcSpaceHeater", "IfcAudioVisualAppliance",
                "IfcCommunicationsAppliance", "IfcElectricAppliance"});
        add("Flow segments",
            {"IfcFlowSegment", "IfcDuctSegment", "IfcPipeSegment", "IfcCableSegment",
                "IfcCableCarrierSegment"});
        add("Fittings",
            {"IfcFlowFitting", "IfcDuctFitting", "IfcPipeFitting", "IfcCableFitting",
                "IfcCableCarrierFitting", "IfcJunctionBox"});
        add("Flow controllers",
            {"IfcFlowController", "IfcValve", "IfcDamper", "IfcFlowMeter", "IfcSwitchingDevice",
                "IfcProtectiveDevice", "IfcElectricDistributionBoard"});
        add("Equipment",
            {"IfcEnergyConversionDevice", "IfcUnitaryEquipment", "IfcBoiler", "IfcChiller", "IfcCoil",
                "IfcAirToAirHeatRecovery", "IfcCoolingTower", "IfcCondenser", "IfcEvaporator",
                "IfcEvaporativeCooler", "IfcHeatExchanger", "IfcHumidifier", "IfcTransformer",
                "IfcElectricGenerator", "IfcElectricMotor", "IfcBurner", "IfcEngine", "IfcFlowMovingDevice",
                "IfcFan", "IfcPump", "IfcCompressor", "IfcFlowStorageDevice", "IfcTank",
                "IfcElectricFlowStorageDevice", "IfcFlowTreatmentDevice", "IfcFilter", "IfcInterceptor",
                "IfcDuctSilencer", "IfcDistributionControlElement", "IfcSensor", "IfcActuator", "IfcAlarm",
                "IfcController", "IfcUnitaryControlElement"});
        add("Building elements",
            {"IfcWall", "IfcWallStandardCase", "IfcSlab", "IfcBeam", "IfcColumn", "IfcDoor", "IfcWindow",
                "IfcRoof", "IfcStair", "IfcStairFlight", "IfcRamp", "IfcRampFlight", "IfcRailing",
                "IfcCovering", "IfcPlate", "IfcMember", "IfcCurtainWall", "IfcBuildingElementProxy",
                "IfcFooting", "IfcPile", "IfcChimney", "IfcShadingDevice"});
        add("Furnishing", {"IfcFurnishingElement", "IfcFurniture", "IfcSystemFurnitureElement"});
        return map;
    }();
    const auto it = families.find(ifcClass.toLower());
    return it == families.end() ? QString() : it->second;
}

PartPlace ReadPartPlace(const DrawingModel& model, const DrawingEntity& entity)
{
    // IFC data settles the matter: an entity that has it but no known category is not tried again
    // as a sample part.
    if (const std::optional<IfcEntityData> data = ReadIfcEntityData(model, entity))
        return ifcPlace(*data);
    return samplePlace(entity);
}

QStringList PartsCategoryOrder()
{
    // Covers every text that sampleCategories and IfcCategory can return; a new category there
    // needs its place here too, spelt the same.
    return {QStringLiteral("Equipment"), QStringLiteral("Flow terminals"), QStringLiteral("Ducts"),
        QStringLiteral("Duct fittings"), QStringLiteral("Pipes"), QStringLiteral("Valves"),
        QStringLiteral("Flow segments"), QStringLiteral("Fittings"), QStringLiteral("Flow controllers"),
        QStringLiteral("Building elements"), QStringLiteral("Furnishing")};
}

void BuildPartsOutline(const Document& document, Shading::PartsOutlines& outlines)
{
    // Starting from empty lets this be called again after the document changes without doubling
    // parts.
    outlines.Clear();
    std::map<std::pair<QString, QString>, Shading::PartsOutlineGroup1*> firstGroups;
    // External ID 0 stands for the drawing itself; references bring their own ID, which tells
    // apart equal entity IDs from different models.
    addModel(document.Content(), 0, outlines, firstGroups);
    for (const ExternalReference& x : document.ExternalReferences())
        addModel(x.Content, x.ID, outlines, firstGroups);
    // Sorting waits until all models are in, because firstGroups points at the groups while they
    // are being filled.
    outlines.Sort();
    outlines.IsInitialized = true;
}

// Keys that no longer lead to an entity are passed over. If none does, the result has no rows at
// all.
Shading::PartsProperties BuildPartsProperties(const Document& document, const Shading::EntityKeys& parts)
{
    Shading::PartsProperties properties;
    std::vector<const DrawingEntity*> entities;
    for (const Shading::EntityKey& key : parts)
        if (const DrawingEntity* entity = document.FindEntity(key.ExternalID, key.EntityID)) {
            entities.push_back(entity);
            properties.EntitiesOfFloor()[entity->FloorName].push_back(entity->ID);
        }
    if (entities.empty())
        return properties;
    const DrawingEntity& first = *entities.front();
    // Compares every entity with the first, using the given reader: pumps named P1 and P1 give
    // "P1", while P1 and P2 give "*".
    auto shared = [&](auto read) {
        const QString v = read(first);
        for (const DrawingEntity* e : entities)
            if (read(*e) != v)
                return QStringLiteral("*");
        return v;
    };
    // Fixed rows have no key: they cannot be edited.
    properties.Properties().push_back({QString(), QCoreApplication::translate("PartsOutline", "Name"),
        shared([](const DrawingEntity& e) { return e.Name; }), QString()});
    properties.Properties().push_back({QString(), QCoreApplication::translate("PartsOutline", "Floor"),
        shared([](const DrawingEntity& e) { return e.FloorName; }), QString()});
    // Rows follow the order of the first entity's properties, so a property that only later
    // entities have gets no row.
    for (const Property& p : first.Properties) {
        // Name and Floor already have their fixed rows above.
        if (p.Key == QLatin1String("Floor") || p.Key == QLatin1String("Kind")
            || p.Key == QLatin1String("Name"))
            continue;
        // The identity an import gave the entity is shown, not edited.
        const bool identity = p.Key == QLatin1String("IfcClass") || p.Key == QLatin1String("GlobalId");
        bool everywhere = true;
        const QString v = shared([&](const DrawingEntity& e) {
            for (const Property& q : e.Properties)
                if (q.Key == p.Key)
                    return q.Value;
            everywhere = false;
            return QString();
        });
        // The empty key makes this a read-only row, while the branch below passes the property's
        // key and so can be edited.
        if (everywhere && identity)
            properties.Properties().push_back({QString(), p.Key, v, QString()});
        else if (everywhere)
            properties.Properties().push_back({p.Key, p.Key, v, p.Key});
    }
    // Starts from the first entity's links and removes those that another one lacks, so what
    // remains is common to all and in the first one's order. For links A, B and B, C only B is
    // left.
    Drawing::HyperLinks links = first.HyperLinks;
    for (const DrawingEntity* e : entities)
        std::erase_if(links, [&](const HyperLink& link) {
            return std::find(e->HyperLinks.begin(), e->HyperLinks.end(), link) == e->HyperLinks.end();
        });
    properties.SetHyperLinks(&links);
    return properties;
}

} // namespace Tarnic::Drawing

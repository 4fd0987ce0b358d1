/*
 * Turns the relations of an IFC++ product into the plain strings a drawing entity carries, and
 * finds the storey an object belongs to. Describe walks the product's inverse relations, first its
 * own property sets and then those of its type, and passes each definition to addPropertySet. All
 * those calls share one set of keys, so the first value seen for a key stays. StoreyOf is
 * independent of that path: it climbs containment and aggregation relations recursively until it
 * meets a storey.
 */
#include "IfcProductData.h"

#include <ifcpp/IFC4/include/IfcAreaMeasure.h>
#include <ifcpp/IFC4/include/IfcBoolean.h>
#include <ifcpp/IFC4/include/IfcBoundingBox.h>
#include <ifcpp/IFC4/include/IfcBuildingStorey.h>
#include <ifcpp/IFC4/include/IfcCartesianPoint.h>
#include <ifcpp/IFC4/include/IfcCountMeasure.h>
#include <ifcpp/IFC4/include/IfcElementQuantity.h>
#include <ifcpp/IFC4/include/IfcFeatureElementSubtraction.h>
#include <ifcpp/IFC4/include/IfcGloballyUniqueId.h>
#include <ifcpp/IFC4/include/IfcGroup.h>
#include <ifcpp/IFC4/include/IfcIdentifier.h>
#include <ifcpp/IFC4/include/IfcLabel.h>
#include <ifcpp/IFC4/include/IfcLengthMeasure.h>
#include <ifcpp/IFC4/include/IfcLogical.h>
#include <ifcpp/IFC4/include/IfcMassMeasure.h>
#include <ifcpp/IFC4/include/IfcPositiveLengthMeasure.h>
#include <ifcpp/IFC4/include/IfcProductRepresentation.h>
#include <ifcpp/IFC4/include/IfcPropertySet.h>
#include <ifcpp/IFC4/include/IfcPropertySetDefinitionSet.h>
#include <ifcpp/IFC4/include/IfcPropertySingleValue.h>
#include <ifcpp/IFC4/include/IfcQuantityArea.h>
#include <ifcpp/IFC4/include/IfcQuantityCount.h>
#include <ifcpp/IFC4/include/IfcQuantityLength.h>
#include <ifcpp/IFC4/include/IfcQuantityTime.h>
#include <ifcpp/IFC4/include/IfcQuantityVolume.h>
#include <ifcpp/IFC4/include/IfcQuantityWeight.h>
#include <ifcpp/IFC4/include/IfcRelAggregates.h>
#include <ifcpp/IFC4/include/IfcRelAssignsToGroup.h>
#include <ifcpp/IFC4/include/IfcRelContainedInSpatialStructure.h>
#include <ifcpp/IFC4/include/IfcRelDefinesByProperties.h>
#include <ifcpp/IFC4/include/IfcRelDefinesByType.h>
#include <ifcpp/IFC4/include/IfcRepresentation.h>
#include <ifcpp/IFC4/include/IfcSpace.h>
#include <ifcpp/IFC4/include/IfcSystem.h>
#include <ifcpp/IFC4/include/IfcText.h>
#include <ifcpp/IFC4/include/IfcTimeMeasure.h>
#include <ifcpp/IFC4/include/IfcTypeObject.h>
#include <ifcpp/IFC4/include/IfcVolumeMeasure.h>

#include <QStringList>

#include <set>
#include <sstream>

namespace Tarnic::Drawing::Ifc {

namespace {

QString text(const std::wstring& value)
{
    return Text(value);
}

template <class T> QString text(const shared_ptr<T>& value)
{
    return Text(value);
}

// Twelve significant digits hide binary rounding noise, so 0.1 + 0.2 shows as 0.3 and 2500.0 as
// 2500. Values from 1e12 upwards switch to exponent form.
QString number(double v)
{
    return QString::number(v, 'g', 12);
}

// A property's value as shown: strings without quotes, booleans as TRUE/FALSE, numbers plainly.
QString valueText(const shared_ptr<BuildingObject>& value)
{
    // A property without a value yields an empty string; addPropertySet still lists it under its
    // key.
    if (!value)
        return {};
    if (auto label = dynamic_pointer_cast<IfcLabel>(value))
        return text(label->m_value);
    if (auto t = dynamic_pointer_cast<IfcText>(value))
        return text(t->m_value);
    if (auto id = dynamic_pointer_cast<IfcIdentifier>(value))
        return text(id->m_value);
    if (auto b = dynamic_pointer_cast<IfcBoolean>(value))
        return b->m_value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    // Three-valued, unlike IfcBoolean: whatever is neither true nor false shows as UNKNOWN.
    if (auto l = dynamic_pointer_cast<IfcLogical>(value))
        return l->m_value == LOGICAL_TRUE ? QStringLiteral("TRUE")
            : l->m_value == LOGICAL_FALSE ? QStringLiteral("FALSE")
                                          : QStringLiteral("UNKNOWN");
    // Measures, enumerations and other types have no case of their own, so their STEP notation is
    // used and its delimiters are stripped below.
    std::stringstream stream;
    value->getStepParameter(stream, false);
    QString s = QString::fromStdString(stream.str());
    // The size check keeps a lone quote, which both starts and ends the string, from being treated
    // as a quoted pair.
    if (s.size() >= 2 && s.startsWith(QLatin1Char('\'')) && s.endsWith(QLatin1Char('\'')))
        s = s.mid(1, s.size() - 2);
    // STEP writes enumeration values between dots, so .METRE. becomes METRE. A number such as 2.5
    // does not start with a dot and passes unchanged.
    if (s.startsWith(QLatin1Char('.')) && s.endsWith(QLatin1Char('.')))
        s = s.mid(1, s.size() - 2);
    return s;
}

// Appends the set's entries to properties in file order, each as "set.entry". The caller must pass
// the same keys for all sets of one product, since keys is what suppresses duplicates across
// calls. A null definition is ignored, which lets callers pass the result of a failed cast.
void addPropertySet(const shared_ptr<IfcPropertySetDefinition>& definition, std::vector<Property>& properties,
    std::set<QString>& keys)
{
    if (!definition)
        return;
    const QString setName = text(definition->m_Name);
    auto add = [&](const QString& name, const QString& value) {
        const QString key = setName + QLatin1Char('.') + name;
        if (keys.insert(key).second) // the occurrence's own value wins over its type's
            properties.push_back({key, value});
    };
    if (auto set = dynamic_pointer_cast<IfcPropertySet>(definition)) {
        // Only single-value properties are taken; other kinds, and null entries, fail the cast and
        // are skipped.
        for (const auto& property : set->m_HasProperties)
            if (auto single = dynamic_pointer_cast<IfcPropertySingleValue>(property))
                add(text(single->m_Name), valueText(single->m_NominalValue));
    } else if (auto quantities = dynamic_pointer_cast<IfcElementQuantity>(definition)) {
        for (const auto& q : quantities->m_Quantities) {
            if (!q)
                continue;
            const QString name = text(q->m_Name);
            // Each branch needs both the matching type and a value. A quantity without a value
            // falls through all branches and claims no key, so a later set with the same name can
            // still supply it.
            if (auto v = dynamic_pointer_cast<IfcQuantityLength>(q); v && v->m_LengthValue)
                add(name, number(v->m_LengthValue->m_value));
            else if (auto v = dynamic_pointer_cast<IfcQuantityArea>(q); v && v->m_AreaValue)
                add(name, number(v->m_AreaValue->m_value));
            else if (auto v = dynamic_pointer_cast<IfcQuantityVolume>(q); v && v->m_VolumeValue)
                add(name, number(v->m_VolumeValue->m_value));
            else if (auto v = dynamic_pointer_cast<IfcQuantityCount>(q); v && v->m_CountValue)
                add(name, number(v->m_CountValue->m_value));
            else if (auto v = dynamic_pointer_cast<IfcQuantityWeight>(q); v && v->m_WeightValue)
                add(name, number(v->m_WeightValue->m_value));
            else if (auto v = dynamic_pointer_cast<IfcQuantityTime>(q); v && v->m_TimeValue)
                add(name, number(v->m_TimeValue->m_value));
        }
    }
}

} // namespace

// Tries the nearest answers first: a storey that contains the object directly, then the chain of
// aggregates, then whatever else contains it. For a panel of a curtain wall, the panel has no
// containment of its own, the aggregate relation leads to the wall, and the call at depth 1 finds
// the storey that contains the wall. Returns null when no path reaches a storey.
shared_ptr<IfcBuildingStorey> StoreyOf(const shared_ptr<IfcObjectDefinition>& object, int depth)
{
    // Bounds the recursion, so relations that form a loop in a malformed file still end: depths 0
    // to 16 are examined and deeper calls return null.
    if (!object || depth > 16)
        return nullptr;
    // Containment is read from IfcElement, hence the cast; spaces and other spatial objects go
    // straight to the aggregates. The inverse links are weak pointers and must be locked before
    // use.
    if (auto element = dynamic_pointer_cast<IfcElement>(object))
        for (const auto& weak : element->m_ContainedInStructure_inverse)
            if (auto rel = weak.lock())
                if (auto storey = dynamic_pointer_cast<IfcBuildingStorey>(rel->m_RelatingStructure))
                    return storey;
    for (const auto& weak : object->m_Decomposes_inverse)
        if (auto rel = weak.lock()) {
            if (auto storey = dynamic_pointer_cast<IfcBuildingStorey>(rel->m_RelatingObject))
                return storey;
            if (auto storey = StoreyOf(rel->m_RelatingObject, depth + 1))
                return storey;
        }
    // Reached when the container is not itself a storey. An element in a space, for example,
    // recurses into the space, whose aggregate relation can then lead to the storey.
    if (auto element = dynamic_pointer_cast<IfcElement>(object))
        for (const auto& weak : element->m_ContainedInStructure_inverse)
            if (auto rel = weak.lock())
                if (auto storey = StoreyOf(rel->m_RelatingStructure, depth + 1))
                    return storey;
    return nullptr;
}

// The product must not be null. Properties are appended and an IfcType already set is kept, so the
// entity should arrive with both empty; Name and SystemName are overwritten.
void Describe(const shared_ptr<IfcProduct>& product, DrawingEntity& entity)
{
    entity.Name = text(product->m_Name);
    std::set<QString> keys;
    for (const auto& weak : product->m_IsDefinedBy_inverse) {
        auto rel = weak.lock();
        if (!rel)
            continue;
        // The relation may hold either a whole set of definitions or a single one. Anything else
        // casts to null in the other branch and adds nothing.
        if (auto set = dynamic_pointer_cast<IfcPropertySetDefinitionSet>(rel->m_RelatingPropertyDefinition)) {
            for (const auto& d : set->m_vec)
                addPropertySet(d, entity.Properties, keys);
        } else {
            addPropertySet(dynamic_pointer_cast<IfcPropertySetDefinition>(rel->m_RelatingPropertyDefinition),
                entity.Properties, keys);
        }
    }
    // Must run after the loop above: keys already holds the product's own entries, so the type
    // only fills the gaps. With FireRating 60 on the product and 30 on its type in equally named
    // sets, 60 remains.
    for (const auto& weak : product->m_IsTypedBy_inverse) {
        auto rel = weak.lock();
        if (!rel || !rel->m_RelatingType)
            continue;
        // The first type with a name gives the label; further types still contribute their
        // property sets.
        if (entity.IfcType.isEmpty())
            entity.IfcType = text(rel->m_RelatingType->m_Name);
        for (const auto& d : rel->m_RelatingType->m_HasPropertySets)
            addPropertySet(d, entity.Properties, keys);
    }
    if (entity.IfcType.isEmpty())
        entity.IfcType = text(product->m_ObjectType);
    QStringList systems;
    // Assignments to groups that are not systems are passed over. Names keep the order of the
    // relations, and a system assigned twice is listed once.
    for (const auto& weak : product->m_HasAssignments_inverse)
        if (auto rel = dynamic_pointer_cast<IfcRelAssignsToGroup>(weak.lock()))
            if (auto system = dynamic_pointer_cast<IfcSystem>(rel->m_RelatingGroup)) {
                const QString name = text(system->m_Name);
                if (!name.isEmpty() && !systems.contains(name))
                    systems << name;
            }
    entity.SystemName = systems.join(QStringLiteral(", "));
}

} // namespace Tarnic::Drawing::Ifc

#pragma once

// What the IFC import reads of a product besides its geometry: storey, name, type, systems and
// property sets (IFC++ entities; no geometry headers, which are slow to compile).

#include "DrawingModel.h"

#include <ifcpp/IFC4/include/IfcBuildingStorey.h>
#include <ifcpp/IFC4/include/IfcProduct.h>

#include <QString>

#include <string>

namespace Tarnic::Drawing::Ifc {

inline QString Text(const std::wstring& value)
{
    return QString::fromStdWString(value);
}

template <class T> QString Text(const shared_ptr<T>& value)
{
    return value ? Text(value->m_value) : QString();
}

// The storey of an object: its containing structure, or its aggregate's (curtain-wall panels).
shared_ptr<IfcBuildingStorey> StoreyOf(const shared_ptr<IfcObjectDefinition>& object, int depth = 0);

// Name, type (the type object's name, else ObjectType), systems and property sets of a product:
// "Pset.Property" and "Qto.Quantity" keys, its own sets first, then its type's.
void Describe(const shared_ptr<IfcProduct>& product, DrawingEntity& entity);

} // namespace Tarnic::Drawing::Ifc

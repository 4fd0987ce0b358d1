#pragma once

#include "DrawingModel.h"
#include "parts/PartsOutline.h"
#include "parts/PartsProperties.h"
#include "view/panel/EntityKeys.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Tarnic::Drawing {

class Document;

// Where a part sits in the parts outline: category, first group (system), second group (size or
// type) and code, its own number and position.
struct PartPlace
{
    QString Category; // empty: not a part
    QString System;
    QString Group; // size or type
    QString Code;
    QString SubCode;
    QString Room;
};

// What an entity imported from IFC says of itself. The import fills what it knows: the class is
// the entity's layer, the storey its floor, type and systems its own fields; what they leave empty
// comes from its data ("TypeName", "ObjectType", "PredefinedType", "System", "Building", "Tag").
struct IfcEntityData
{
    QString Class;
    QString Storey;
    QString TypeName;
    QString ObjectType;
    QString PredefinedType;
    QString System;
    QString Building;
    QString Tag;
};

// The entity's IFC data; none for an entity that did not come from IFC.
std::optional<IfcEntityData> ReadIfcEntityData(const DrawingModel& model, const DrawingEntity& entity);
// The IFC element family a class belongs to ("Flow segments", "Equipment", ...); empty for
// classes that are not parts (spaces, openings, storeys).
QString IfcCategory(const QString& ifcClass);
// The place of an entity of the generated sample or of an IFC model.
PartPlace ReadPartPlace(const DrawingModel& model, const DrawingEntity& entity);

// The categories in display order.
QStringList PartsCategoryOrder();

// Fills the outline from the drawing and its external references, sorted, and marks it initialised.
void BuildPartsOutline(const Document& document, Shading::PartsOutlines& outlines);

// The properties of one part, or those the selected parts share (differing values show "*").
Shading::PartsProperties BuildPartsProperties(const Document& document, const Shading::EntityKeys& parts);

} // namespace Tarnic::Drawing

#pragma once

#include <QString>

namespace Tarnic::Drawing {

// The IFC GlobalId at the end of a node name of the form "<IfcClass>_<name>_<GUID>": 22 characters
// of the IFC base-64 alphabet (0-9 A-Z a-z _ $), the first one 0 to 3. Empty when the name does
// not end in one.
QString IfcGuidFromNodeName(const QString& nodeName);
// The IFC class at the start of such a name ("IfcWall"); empty when it does not start with "Ifc".
QString IfcClassFromNodeName(const QString& nodeName);
// The 36-character lower-case GUID that an IFC GlobalId encodes; empty for a malformed one.
QString IfcGuidToGuid(const QString& ifcGuid);

} // namespace Tarnic::Drawing

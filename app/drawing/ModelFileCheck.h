#pragma once

#include <QString>

namespace Tarnic::Drawing {

// Why the model file looks cut short (empty when it does not): text formats that a reader would
// take in part, an OBJ ending in the middle of a statement, an ASCII STL without its closing line,
// an IFC without its end marker.
QString TruncationProblem(const QString& path);

} // namespace Tarnic::Drawing

#pragma once

#include <QString>

namespace Tarnic::Drawing {

// Why the model file looks cut short (empty when it does not): text formats that a reader would
// take in part, an OBJ ending in the middle of a statement, an ASCII STL without its closing line.
// (The IFC reader reports a file cut short itself, with what it could read.)
QString TruncationProblem(const QString& path);

} // namespace Tarnic::Drawing

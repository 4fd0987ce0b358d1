#pragma once

#include "DrawingModel.h"

#include <QString>

#include <optional>

namespace Tarnic::Drawing {

// Reads a model file through Assimp (glTF/GLB, OBJ, FBX, STL, IFC and whatever else it reads)
// into a drawing: every node with meshes becomes an entity, its materials the colours of its
// parts. IFC nodes ("<IfcClass>_<name>_<GUID>") give the entity's IFC GUID, their class is the
// layer, and building storeys become floors at their elevations; other formats take the layer
// from the node's top-level ancestor. Coordinates end in millimetres with Z up.
struct ImportResult
{
    std::optional<DrawingModel> Model;
    QString Error; // why nothing was read, naming the file
};

ImportResult ImportModel(const QString& path);

} // namespace Tarnic::Drawing

#pragma once

#include "DrawingModel.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace Tarnic::Drawing {

// What an import found besides the model, for the viewer's status and "model info".
struct ImportReport
{
    QString Format; // "IFC2X3", "IFC4", ... for IFC; the upper-case suffix otherwise ("GLB")
    int Products = 0; // IFC products with a representation; meshes of other formats
    int WithGeometry = 0;
    std::vector<QString> WithoutGeometry; // GlobalIds of products that could not be meshed
    std::vector<QString> BoxFallbacks; // those among them shown as their bounding box
    std::vector<QString> Messages; // problems that left the rest loaded, each naming the file
    std::map<QString, int> Classes; // IFC: products per class, with or without geometry
    std::map<QString, int> StoreyProducts; // IFC: products per storey (floor name)
    double Seconds = 0;
};

struct ImportResult
{
    std::optional<DrawingModel> Model;
    QString Error; // why nothing was read, naming the file
    bool Cancelled = false;
    ImportReport Report;
};

// Called from the importing thread: progress as a fraction 0..1, and whether to stop (checked
// between products).
struct ImportControl
{
    std::function<void(double)> Progress;
    std::function<bool()> Cancelled;
};

// Reads a model file into a drawing, coordinates in millimetres with Z up.
//
// IFC files (IFC2X3, IFC4) are read with the exact geometry reader: one entity per product with
// its GlobalId, class (the layer; spaces on a hidden layer), storey (floor; parts of an aggregate
// through their parent), name, type, system, colour of its surface style, and its property sets
// and quantities as "Pset.Property" / "Qto.Quantity". Storeys become floors at their elevations.
//
// Other files (glTF/GLB, OBJ, FBX, STL, ...) are read through Assimp: every node with meshes
// becomes an entity, its materials the colours of its parts, the layer its top-level ancestor.
// Meshes too large for one renderer item are split over several parts.
ImportResult ImportModel(const QString& path, const ImportControl& control = {});

// The same with one reader whatever the file is called: the IFC reader, or Assimp (which reads IFC
// too, less exactly: kept for comparisons).
ImportResult ImportIfcModel(const QString& path, const ImportControl& control = {});
ImportResult ImportAssimpModel(const QString& path, const ImportControl& control = {});

// Splits every part with more vertices than one renderer item holds into several parts, each
// with the triangles and lines whose vertices fit, vertices repeated across a cut.
void SplitLargeParts(DrawingEntity& entity, size_t maxVertices);

} // namespace Tarnic::Drawing

#pragma once

#include "DrawingModel.h"
#include "measure/CutPlane.h"

#include <QString>

#include <functional>
#include <optional>

namespace Tarnic::Shading {
class ShadingDocument;
}

namespace Tarnic::Drawing {

class Document;

// The host's answer to the view's section commands: which layers a new or existing section
// plane cuts.
namespace DrawingCutPlanes {

// Building layers: those of a layer group named "Building" or "建築", layers named
// "Architecture..." and IFC building-element classes.
bool IsArchitectureLayer(const DrawingModel& model, const Layer& layer);
// Gives a model without layer groups the groups "建築" (its building layers) and "設備" (the rest).
void AddDefaultLayerGroups(DrawingModel& model);
// The mask of a plane that cuts the building only: every other layer of every model is spared.
// Empty (cut everything) when the drawing has no building layers.
Shading::UInt32CollectionDictionary ArchitectureMask(const Document& document);

// Asks the user which layers a plane cuts (shown with its current mask) and calls done, at once or
// later, with the spared layers on OK or none when cancelled.
using LayerChoice = std::function<void(std::optional<Shading::UInt32CollectionDictionary> spared)>;
using LayerChooser = std::function<void(const Shading::CutPlane& plane, LayerChoice done)>;

// "Cmd.Drawing.ShadingLayersSetting.Cut|index[|mode]": "DefaultSet" cuts the building layers,
// "Add" asks for the layers of the plane just added (which cuts nothing while the user chooses)
// and removes it again when the user cancels, no mode asks for an existing plane's layers and
// keeps them on cancel. The flags are recomputed, then finished tells whether anything changed.
// False when there is no such plane.
bool ServeCutCommand(const Document& drawing, Shading::ShadingDocument& document, int index,
    const QString& mode, const LayerChooser& choose, std::function<void(bool changed)> finished = {});

} // namespace DrawingCutPlanes

} // namespace Tarnic::Drawing

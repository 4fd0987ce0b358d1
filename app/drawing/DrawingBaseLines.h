#pragma once

#include "DrawingModel.h"
#include "measure/ArchiBaseLineItem.h"

#include <vector>

namespace Tarnic::Shading {
class ShadingDocument;
}

namespace Tarnic::Drawing {

class Document;

// The building's grid lines the host hands to the shaded view, drawn at the level of the floor
// shown.
namespace DrawingBaseLines {

// The model's own grid-line entities (layers "...GridLine", "IfcGrid", "IfcGridAxis"); without
// them, for a model with floors, lines through the column centres, and without columns the outline
// of the building's plan.
// Lines along Y are labelled X1, X2 ... from left to right, lines along X Y1, Y2 ... from front
// to back.
std::vector<Shading::ArchiBaseLineItem> GridLines(const DrawingModel& model);

// Replaces the document's grid lines by the drawing's (none when shown is false) and lets the
// document find each floor's level by name.
void Supply(const Document& drawing, Shading::ShadingDocument& document, bool shown = true);

} // namespace DrawingBaseLines

} // namespace Tarnic::Drawing

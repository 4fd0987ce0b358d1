#pragma once

#include <functional>

namespace Tarnic::Drawing {
class Document;
}
namespace Tarnic::Shading {
class ShadingForm;
}

namespace Tarnic::Drawing {

// The drawing's parts commands reach the window: a rebuilt outline and the properties of a
// selection go to the parts panel.
void AttachParts(Document& drawing, std::function<Shading::ShadingForm*()> form);
// The drawing's content changed: the outline is built again when the parts page shows, else the
// panel lets go of the old one.
void RefreshParts(Shading::ShadingForm& form, Document& drawing);
// Undo and redo of the drawing's property edits on the window's keys.
void AddPartsShortcuts(Shading::ShadingForm& form, Document& drawing);

} // namespace Tarnic::Drawing

/*
 * Joins a drawing's parts data to the parts panel of whatever window is open, through two
 * callbacks stored in the drawing. One rebuilds the outline and hands it on, the other passes on
 * properties. A refresh goes through the first one, so without an attached callback it only
 * updates the panel.
 */
#include "PartsWindowLink.h"

#include "DrawingDocument.h"
#include "DrawingParts.h"
#include "parts/panel/ShadingPartsPanel.h"
#include "view/ShadingForm.h"

#include <QShortcut>

namespace Tarnic::Drawing {

void AttachParts(Document& drawing, std::function<Shading::ShadingForm*()> form)
{
    // The drawing is held by reference and the window looked up on each call, so a null window
    // only skips the panel steps while the rebuild still runs.
    drawing.Host.UpdatePartsOutline = [&drawing, form] {
        // The tree as the user left it is what the rebuilt one takes on.
        if (Shading::ShadingForm* window = form(); window && window->PartsOutlinePanel())
            window->PartsOutlinePanel()->UpdateExpand();
        drawing.Parts().Rebuild();
        if (Shading::ShadingForm* window = form())
            window->UpdatePartsOutline();
    };
    drawing.Parts().ShowProperties = [form](const Shading::PartsProperties& properties) {
        if (Shading::ShadingForm* window = form())
            window->UpdatePartsOutlineProperties(properties);
    };
}

void RefreshParts(Shading::ShadingForm& form, Document& drawing)
{
    if (form.ShowPartsPanel() && drawing.Host.UpdatePartsOutline)
        drawing.Host.UpdatePartsOutline();
    else
        form.UpdatePartsOutline();
}

void AddPartsShortcuts(Shading::ShadingForm& form, Document& drawing)
{
    auto* undo = new QShortcut(QKeySequence::Undo, &form);
    undo->setContext(Qt::WindowShortcut);
    QObject::connect(undo, &QShortcut::activated, &form, [&drawing] { drawing.Undo(); });
    auto* redo = new QShortcut(QKeySequence::Redo, &form);
    redo->setContext(Qt::WindowShortcut);
    QObject::connect(redo, &QShortcut::activated, &form, [&drawing] { drawing.Redo(); });
}

} // namespace Tarnic::Drawing

// The sample host's answers to the view that need its window: entity moves, the layers of a
// section plane, the grid lines and their toggle.
#include "Viewer.h"

#include "app/drawing/DrawingBaseLines.h"
#include "app/drawing/DrawingCutPlanes.h"
#include "app/drawing/LayerDialog.h"
#include "view/ShadingForm.h"

#include <QToolBar>
#include <QToolButton>

namespace Tarnic::Viewer {

namespace DrawingCutPlanes = Tarnic::Drawing::DrawingCutPlanes;
namespace DrawingBaseLines = Tarnic::Drawing::DrawingBaseLines;

void Viewer::ConnectDrawingHost()
{
    drawing.Host.StartMove = [this] { return form && form->StartMoveEntity(); };
    drawing.Host.CutLayers = [this](int index, const QString& mode) {
        // The layer choice works on a copy, so a cancelled dialog changes nothing.
        const DrawingCutPlanes::LayerChooser choose
            = [this](const Shading::CutPlane& plane) -> std::optional<Shading::UInt32CollectionDictionary> {
            Shading::CutPlane copy = plane;
            Tarnic::Drawing::LayerDialog dialog(drawing, &copy, form.get());
            drawing.SetLayerDialogOpen(true);
            const bool accepted = dialog.exec() == QDialog::Accepted;
            drawing.SetLayerDialogOpen(false);
            if (!accepted)
                return std::nullopt;
            return copy.GetLayerMask();
        };
        DrawingCutPlanes::ServeCutCommand(drawing, shadingDocument, index, mode, choose);
        if (form)
            form->InvalidateAndRedraw();
    };
}

void Viewer::ModelShown()
{
    DrawingBaseLines::Supply(drawing, shadingDocument, gridLinesShown);
}

void Viewer::AddViewTools()
{
    auto* grid = new QToolButton(form->ToolBar());
    grid->setObjectName(QStringLiteral("buttonGridLines"));
    grid->setText(tr("通り芯"));
    grid->setToolTip(tr("Show or hide the grid lines at the level of the floor shown"));
    grid->setCheckable(true);
    grid->setChecked(gridLinesShown);
    connect(grid, &QToolButton::toggled, this, [this](bool on) {
        gridLinesShown = on;
        ModelShown();
        form->InvalidateAndRedraw();
    });
    form->ToolBar()->addWidget(grid);
}

} // namespace Tarnic::Viewer

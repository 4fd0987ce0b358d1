// The view control's share of the markup layer: the renderer paints it over each frame.
#include "view/ShadingPanel.h"

#include "view/panel/PanelWindow.h"

namespace Tarnic::Shading {

void ShadingPanel::DrawMarkupItem(QPainter& painter, const QSize& size, bool capture)
{
    if (!shadingFormClosed)
        window->DrawMarkupLayer(painter, size, capture);
}

} // namespace Tarnic::Shading

#pragma once

#include "view/menus/DropDownWindow.h"

class QPushButton;

namespace Tarnic::Shading {

// The menu of a section-plane icon: the plane's layers, delete it, delete every plane.
class ShadingPanelCutPlaneContextMenu : public DropDownWindow
{
    Q_OBJECT
public:
    explicit ShadingPanelCutPlaneContextMenu(QWidget* parent = nullptr);

    // As the buttons do it.
    void ClickLayer();
    void ClickDelete();
    void ClickDeleteAll();

signals:
    void LayerButtonClick();
    void DeleteButtonClick();
    void DeleteAllButtonClick();
};

} // namespace Tarnic::Shading

#pragma once

class QMenu;
class QToolBar;

namespace Tarnic::Shading {

// The toolbar's overflow button opens a menu of the controls that do not fit: buttons and check
// boxes as (checkable) entries, combo boxes as sub-menus of their items, sliders as a step down
// and a step up. Built afresh each time it opens. Returns the menu (owned by the toolbar), or null
// when the toolbar has no overflow button.
QMenu* InstallToolBarOverflow(QToolBar* toolBar);

// Fills the menu with the toolbar's hidden controls (what opening the menu does).
void FillToolBarOverflow(QToolBar* toolBar, QMenu* menu);

} // namespace Tarnic::Shading

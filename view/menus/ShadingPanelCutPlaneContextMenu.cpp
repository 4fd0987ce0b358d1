/*
 * Builds a column of three buttons and turns each click into a signal, closing the menu before the
 * layer signal but after the two delete signals.
 */
#include "view/menus/ShadingPanelCutPlaneContextMenu.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace Tarnic::Shading {

ShadingPanelCutPlaneContextMenu::ShadingPanelCutPlaneContextMenu(QWidget* parent)
    : DropDownWindow(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    // Keeps the window at the size its buttons need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // QT_TR_NOOP only marks the texts for translation; tr() in the loop looks them up when the
    // menu is made.
    const std::pair<const char*, void (ShadingPanelCutPlaneContextMenu::*)()> buttons[]
        = {{QT_TR_NOOP("カットするレイヤー"), &ShadingPanelCutPlaneContextMenu::ClickLayer},
            {QT_TR_NOOP("削除"), &ShadingPanelCutPlaneContextMenu::ClickDelete},
            {QT_TR_NOOP("すべて削除"), &ShadingPanelCutPlaneContextMenu::ClickDeleteAll}};
    for (const auto& [text, click] : buttons) {
        auto* b = new QPushButton(tr(text), this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, click);
        layout->addWidget(b);
    }
    WatchRightClicks(this);
}

void ShadingPanelCutPlaneContextMenu::ClickLayer()
{
    close(); // the layer dialog opens over the view, not over this menu
    emit LayerButtonClick();
}

// A directly connected receiver runs while the menu is still open, and the menu closes once it
// returns.
void ShadingPanelCutPlaneContextMenu::ClickDelete()
{
    emit DeleteButtonClick();
    close();
}

void ShadingPanelCutPlaneContextMenu::ClickDeleteAll()
{
    emit DeleteAllButtonClick();
    close();
}

} // namespace Tarnic::Shading

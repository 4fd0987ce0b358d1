/*
 * A popup frame that is placed under an anchor widget, kept on its screen, and reports its end
 * once. Enter, Escape and close() all lead to closeEvent, where Closed is emitted; closedSignalled
 * holds back a second emission.
 */
#include "scenes/panel/ShadingSceneDropDown.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace Tarnic::Shading {

ShadingSceneDropDown::ShadingSceneDropDown(QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    setFrameShape(QFrame::StyledPanel);
}

void ShadingSceneDropDown::ShowBelow(QWidget* anchor)
{
    adjustSize();
    QPoint position = anchor ? anchor->mapToGlobal(QPoint(0, anchor->height())) : QPoint();
    if (const QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // std::clamp needs its low bound not above its high one, hence the max for a frame wider
        // than the screen. With an area from 0 to 1919 and a width of 300, x is at most 1619.
        position.setX(std::clamp(position.x(), area.left(), std::max(area.left(), area.right() - width())));
        position.setY(std::clamp(position.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(position);
    show();
    activateWindow();
}

void ShadingSceneDropDown::Cancel()
{
    // Set before close(), since Closed is emitted inside it and a receiver can read the flag
    // there.
    closedByEscape = true;
    close();
}

void ShadingSceneDropDown::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Cancel();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

void ShadingSceneDropDown::closeEvent(QCloseEvent* event)
{
    QFrame::closeEvent(event);
    if (!closedSignalled) {
        closedSignalled = true;
        emit Closed();
    }
}

} // namespace Tarnic::Shading

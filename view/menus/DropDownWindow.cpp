/*
 * Gives pop-ups their common closing behaviour and keeps them on the screen. Closing keys, right
 * presses and context menu requests, whether they reach the window itself or arrive through
 * eventFilter from a watched child, end in close(). closeEvent then runs OnClosing and emits
 * Closed, and closedRaised holds that to once until showEvent clears it.
 */
#include "view/menus/DropDownWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

namespace Tarnic::Shading {

DropDownWindow::DropDownWindow(QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void DropDownWindow::UpdateBounds(const QPoint& point)
{
    adjustSize();
    QPoint place = point;
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // With an area from 0 to 1919 and a width of 200, x is limited to 1720. The inner max
        // covers a window wider than the area: std::clamp needs its upper bound not below the
        // lower, and the left edge then wins.
        place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
        place.setY(std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
    }
    move(place);
}

void DropDownWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void DropDownWindow::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    close();
}

void DropDownWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        close();
        return;
    }
    QWidget::mousePressEvent(event);
}

void DropDownWindow::WatchRightClicks(QWidget* child)
{
    child->installEventFilter(this);
    // Finds nested children too, but only those that exist now; widgets added later are not
    // watched.
    for (QWidget* inner : child->findChildren<QWidget*>())
        inner->installEventFilter(this);
}

bool DropDownWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu
        || (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DropDownWindow::showEvent(QShowEvent* event)
{
    closedRaised = false;
    QWidget::showEvent(event);
}

void DropDownWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (closedRaised)
        return;
    // Set before the notifications, so a close triggered from one of them does not raise them
    // again.
    closedRaised = true;
    OnClosing();
    emit Closed();
}

} // namespace Tarnic::Shading

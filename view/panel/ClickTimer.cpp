/*
 * Decides between click and drag with a single-shot timer. Start arms it, Release marks the click,
 * FilterMove may cancel it, and Expire reports the outcome through Elapsed; Reset stops it without
 * a report.
 */
#include "view/panel/ClickTimer.h"

#include <cstdlib>

namespace Tarnic::Shading {

ClickTimer::ClickTimer(QObject* parent)
    : QObject(parent)
{
    timer.setSingleShot(true);
    timer.setInterval(Interval);
    connect(&timer, &QTimer::timeout, this, &ClickTimer::Expire);
}

void ClickTimer::Start(const QPoint& location)
{
    pressLocation = location;
    clicked = false;
    fromTouch = false;
    timer.start();
}

void ClickTimer::Reset()
{
    timer.stop();
    clicked = false;
    fromTouch = false;
}

void ClickTimer::Release(bool touch)
{
    if (!timer.isActive())
        return;
    clicked = true;
    fromTouch = touch;
}

bool ClickTimer::FilterMove(const QPoint& location)
{
    if (!timer.isActive())
        return false;
    if (clicked)
        return true;
    if (std::abs(location.x() - pressLocation.x()) <= DragThreshold
        && std::abs(location.y() - pressLocation.y()) <= DragThreshold)
        return true;
    Reset();
    return false;
}

void ClickTimer::Expire()
{
    timer.stop();
    // The flag is cleared before the callback, so IsClicked() is already false inside it and the
    // argument carries the result. IsFromTouch() stays readable until the callback returns.
    const bool done = clicked;
    clicked = false;
    if (Elapsed)
        Elapsed(done);
    fromTouch = false;
}

} // namespace Tarnic::Shading

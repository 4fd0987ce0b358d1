#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>

namespace Tarnic::Shading {

// Tells a click from a drag: a press starts the 300 ms timer; a release while it runs completes
// the click, which is acted on at the timer's tick; a move of more than 5 pixels on either axis
// while the button is still held cancels it and the press becomes a drag.
class ClickTimer : public QObject
{
    Q_OBJECT
public:
    static constexpr int Interval = 300; // ms
    static constexpr int DragThreshold = 5; // pixels

    explicit ClickTimer(QObject* parent = nullptr);

    // Called at the tick with whether the click completed.
    std::function<void(bool clicked)> Elapsed;

    void Start(const QPoint& location);
    void Reset();
    bool IsRunning() const { return timer.isActive(); }
    bool IsClicked() const { return clicked; }
    bool IsFromTouch() const { return fromTouch; }
    // The button came up: a running timer marks the click as done.
    void Release(bool touch);
    // True when the move must be ignored (a finished click waits for its tick, or the cursor is
    // still within the threshold); a larger move cancels the pending click and returns false.
    bool FilterMove(const QPoint& location);
    // What the timer's tick does; tests call it instead of waiting.
    void Expire();

private:
    QTimer timer;
    QPoint pressLocation;
    bool clicked = false;
    bool fromTouch = false;
};

} // namespace Tarnic::Shading

/*
 * Recognises two gestures from raw touch events: a tap beside a held finger and a two-finger tap.
 * Qt passes events to recognize(), which starts afresh when a touch begins, notes where each
 * finger first landed and lets the routine for its kind judge the event. All progress lives in the
 * gesture object; the recogniser holds only its kind. Once a gesture has finished or failed, its
 * done flag mutes the rest of that touch. The time between the two landings tells the kinds apart.
 */
#include "view/panel/TouchGestures.h"

#include <QTouchEvent>
#include <QWidget>

namespace Tarnic::Shading {

// Manhattan distance from the first position: 10 across and 7 down make 17, which is over Slop. A
// finger without a recorded landing counts as unmoved.
bool TouchTapRecognizer::Moved(const TouchTapGesture& g, const QEventPoint& p)
{
    const auto it = g.pressedAt.constFind(p.id());
    return it != g.pressedAt.constEnd() && (p.globalPosition() - *it).manhattanLength() > Slop;
}

QGesture* TouchTapRecognizer::create(QObject* target)
{
    // Widgets get no touch events without this attribute. Qt also calls create with a null target
    // on registration, which the cast lets through.
    if (auto* widget = qobject_cast<QWidget*>(target))
        widget->setAttribute(Qt::WA_AcceptTouchEvents);
    return new TouchTapGesture;
}

void TouchTapRecognizer::reset(QGesture* gesture)
{
    auto* g = static_cast<TouchTapGesture*>(gesture);
    g->start = g->holdStart = 0;
    // -1 marks "no finger yet", because 0 can be a real touch id.
    g->holdID = g->tapID = -1;
    g->holdAt = g->Position = QPointF();
    g->pressedAt.clear();
    g->count = 0;
    g->done = false;
    QGestureRecognizer::reset(gesture);
}

QGestureRecognizer::Result TouchTapRecognizer::recognize(QGesture* gesture, QObject*, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::TouchCancel)
        return CancelGesture;
    if (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd)
        return Ignore;
    auto* g = static_cast<TouchTapGesture*>(gesture);
    if (type == QEvent::TouchBegin) {
        reset(g);
    } else if (g->done) {
        return Ignore;
    }
    const auto& touch = static_cast<const QTouchEvent&>(*event);
    for (const QEventPoint& p : touch.points())
        // Qt may hand one event over more than once: a finger counts once.
        if (p.state() == QEventPoint::Pressed && !g->pressedAt.contains(p.id())) {
            g->pressedAt.insert(p.id(), p.globalPosition());
            // Lifted fingers stay counted, so a third landing at any point of the touch fails both
            // kinds.
            if (++g->count > 2)
                g->done = true;
        }
    const Result result = g->done    ? CancelGesture
        : kind == Kinds::PressAndTap ? PressAndTap(*g, touch)
                                     : TwoFingerTap(*g, touch);
    if (result == CancelGesture) {
        g->done = true;
        // A gesture still in the NoGesture state was never announced, so there is nothing to
        // cancel.
        return g->state() == Qt::NoGesture ? Ignore : CancelGesture;
    }
    if (result == FinishGesture)
        g->done = true;
    return result;
}

QGestureRecognizer::Result TouchTapRecognizer::PressAndTap(TouchTapGesture& g, const QTouchEvent& touch)
{
    const qint64 now = qint64(touch.timestamp());
    for (const QEventPoint& p : touch.points()) {
        switch (p.state()) {
        case QEventPoint::Pressed:
            if (g.holdID < 0) {
                g.holdID = p.id();
                g.holdAt = p.globalPosition();
                g.holdStart = now;
            } else if (g.holdID != p.id() && g.tapID != p.id()) {
                // A second finger 80 ms after the first ends this kind; one 200 ms after becomes
                // the tapping finger.
                if (now - g.holdStart < TogetherTime)
                    return CancelGesture; // landed together: a two-finger tap
                g.tapID = p.id();
                g.start = now;
            }
            break;
        case QEventPoint::Updated:
            if (Moved(g, p))
                return CancelGesture;
            break;
        case QEventPoint::Released:
            // Before a second finger lands tapID is -1, so any lift fails here.
            if (p.id() != g.tapID)
                return CancelGesture; // the held finger lifted first
            // Timed from the second finger's landing; the first may have been held for any length
            // of time.
            if (now - g.start > TapTime || Moved(g, p))
                return CancelGesture;
            g.Position = g.holdAt;
            g.setHotSpot(g.holdAt);
            return FinishGesture;
        default:
            break;
        }
    }
    return g.tapID >= 0 ? TriggerGesture : MayBeGesture;
}

QGestureRecognizer::Result TouchTapRecognizer::TwoFingerTap(TouchTapGesture& g, const QTouchEvent& touch)
{
    const qint64 now = qint64(touch.timestamp());
    for (const QEventPoint& p : touch.points()) {
        if (p.state() == QEventPoint::Pressed) {
            if (g.holdID < 0) {
                g.holdID = p.id(); // the first finger: the tap's time runs from here
                g.start = now;
            } else if (p.id() != g.holdID && now - g.start > TogetherTime) {
                return CancelGesture; // the first one was held: a press-and-tap
            }
        }
        if ((p.state() == QEventPoint::Updated || p.state() == QEventPoint::Released) && Moved(g, p))
            return CancelGesture;
    }
    // Both fingers share one limit from the first landing: at 0 and 100 ms, they must be up by
    // 400.
    if (now - g.start > TapTime)
        return CancelGesture;
    // Sent when the last finger lifts, so one finger leaving early does not finish the tap.
    if (touch.type() == QEvent::TouchEnd) {
        if (g.count != 2)
            return CancelGesture;
        QPointF sum;
        // The mean of the landing points: (100, 200) and (140, 220) give (120, 210).
        for (const QPointF& at : std::as_const(g.pressedAt))
            sum += at;
        g.Position = sum / qreal(g.pressedAt.size());
        g.setHotSpot(g.Position);
        return FinishGesture;
    }
    return g.count == 2 ? TriggerGesture : MayBeGesture;
}

Qt::GestureType TouchTapRecognizer::PressAndTapType()
{
    // The static registers the recogniser once, on the first call; Qt takes ownership of it.
    static const Qt::GestureType type
        = QGestureRecognizer::registerRecognizer(new TouchTapRecognizer(Kinds::PressAndTap));
    return type;
}

Qt::GestureType TouchTapRecognizer::TwoFingerTapType()
{
    static const Qt::GestureType type
        = QGestureRecognizer::registerRecognizer(new TouchTapRecognizer(Kinds::TwoFingerTap));
    return type;
}

} // namespace Tarnic::Shading

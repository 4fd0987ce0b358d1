#pragma once

#include <QGesture>
#include <QGestureRecognizer>
#include <QHash>
#include <QPointF>

namespace Tarnic::Shading {

// A press-and-tap or two-finger tap; finished once complete, when the view acts on it.
class TouchTapGesture : public QGesture
{
    Q_OBJECT
public:
    using QGesture::QGesture;

    // Where it happened (the held finger, or between the two), in global coordinates.
    QPointF Position;

private:
    friend class TouchTapRecognizer;
    qint64 start = 0; // when the tap began
    qint64 holdStart = 0; // when the first finger came down
    int holdID = -1; // the first finger (press-and-tap: the one held) and where it came down
    QPointF holdAt;
    int tapID = -1; // press-and-tap: the tapping finger
    QHash<int, QPointF> pressedAt; // each finger's first position
    int count = 0; // fingers that came down
    bool done = false; // failed or reported: the rest of the touch is ignored
};

// The two touch gestures Qt has no recogniser for: press-and-tap (one finger held, a second one
// taps) and two-finger tap (two fingers touch and lift together).
class TouchTapRecognizer : public QGestureRecognizer
{
public:
    enum class Kinds
    {
        PressAndTap,
        TwoFingerTap
    };
    // A tap longer than this (milliseconds) is no tap, and fingers that move farther (pixels)
    // make something else of it.
    static constexpr qint64 TapTime = 400;
    // Fingers that land within this time (milliseconds) tap together; a second finger that comes
    // later taps beside a held one.
    static constexpr qint64 TogetherTime = 120;
    static constexpr qreal Slop = 16;

    explicit TouchTapRecognizer(Kinds kind)
        : kind(kind)
    { }

    QGesture* create(QObject* target) override;
    Result recognize(QGesture* gesture, QObject* watched, QEvent* event) override;
    void reset(QGesture* gesture) override;

    // The gesture types, registered with Qt on first use.
    static Qt::GestureType PressAndTapType();
    static Qt::GestureType TwoFingerTapType();

private:
    Result PressAndTap(TouchTapGesture& g, const QTouchEvent& touch);
    Result TwoFingerTap(TouchTapGesture& g, const QTouchEvent& touch);
    static bool Moved(const TouchTapGesture& g, const QEventPoint& p);
    Kinds kind;
};

} // namespace Tarnic::Shading

/*
 * Records the application's input to a text file and plays such a recording back. InputTargets
 * translates between window positions and named targets with local positions, one method for each
 * direction. The recorder watches events through an application-wide filter and appends a line as
 * each recordable one arrives, without holding it back. The player is driven by a single-shot
 * timer: it waits until an event is due and its target is visible, then delivers it to the
 * target's window. Playback ends with the Finished signal, with an empty error on success.
 */
#include "InputReplay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

// The platform input entry points the test library uses too: events delivered through them take
// the same path as a person's (double-click synthesis, popup handling, shortcuts).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
    Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods,
    int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
    const QString& text, bool autorep, ushort count);

namespace Tarnic::Viewer {

namespace {

// How long playback waits for a target window to open (a menu after a slow frame).
constexpr qint64 TargetWaitMs = 10000;

QWidget* topLevelOf(QWindow* handle)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == handle)
            return w;
    return nullptr;
}

// Compares the whole window type rather than testing a bit, since Qt's tool window and tooltip
// types contain the Popup bit too.
bool isPopup(const QWidget* w)
{
    return w->windowType() == Qt::Popup;
}

// Used for both recording and resolving, so a window is looked up by the same rule that named it.
QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace

// Goes from the most specific target to the least: in the main window the view, then a named
// control, then the window itself; for other windows popup, modal, then the window's own name.
// targetPosition is relative to whatever was chosen: with the view at (200, 50), a point at (250,
// 80) becomes "view" and (50, 30).
QString InputTargets::TargetOf(QWindow* handle, const QPointF& windowPosition, QPointF& targetPosition) const
{
    targetPosition = windowPosition;
    QWidget* top = topLevelOf(handle);
    if (!top)
        return QStringLiteral("unknown");
    if (top == window) {
        if (view) {
            const QPoint origin = view->mapTo(window, QPoint(0, 0));
            if (QRectF(origin, view->size()).contains(windowPosition)) {
                targetPosition = windowPosition - QPointF(origin);
                return QStringLiteral("view");
            }
        }
        // A named control under the pointer is the target itself, so a recording survives
        // controls moving (another language's wider labels, a toolbar that overflows).
        for (QWidget* w = window->childAt(windowPosition.toPoint()); w && w != window;
             w = w->parentWidget()) {
            // Unnamed widgets and those with Qt's internal "qt_" names are passed over in favour
            // of the nearest named parent. Reaching the window itself ends the climb and gives
            // plain "window".
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) {
                targetPosition = windowPosition - QPointF(w->mapTo(window, QPoint(0, 0)));
                return QStringLiteral("window/") + w->objectName();
            }
        }
        return QStringLiteral("window");
    }
    if (isPopup(top))
        return QStringLiteral("popup");
    if (top == QApplication::activeModalWidget())
        return QStringLiteral("modal");
    return nameOf(top);
}

// The reverse of TargetOf: adds the target's present origin, so a control that has moved still
// receives the event at the same place within it. Null means that the target cannot take input
// now, and the player may ask again later.
QWidget* InputTargets::Resolve(
    const QString& target, const QPointF& targetPosition, QPointF& windowPosition) const
{
    windowPosition = targetPosition;
    QWidget* top = nullptr;
    if (target == QLatin1String("view")) {
        if (!window || !view || !view->isVisible())
            return nullptr;
        windowPosition = targetPosition + QPointF(view->mapTo(window, QPoint(0, 0)));
        top = window;
    } else if (target == QLatin1String("window")) {
        top = window;
    } else if (target.startsWith(QLatin1String("window/"))) {
        const QString name = target.mid(7);
        QWidget* control = nullptr;
        // If several visible controls share the name, the last one found is used.
        for (QWidget* w : window ? window->findChildren<QWidget*>(name) : QList<QWidget*>())
            if (w->isVisible())
                control = w;
        if (!control)
            return nullptr;
        windowPosition = targetPosition + QPointF(control->mapTo(window, QPoint(0, 0)));
        top = window;
    } else if (target == QLatin1String("popup")) {
        top = QApplication::activePopupWidget();
    } else if (target == QLatin1String("modal")) {
        top = QApplication::activeModalWidget();
    } else {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && nameOf(w) == target)
                top = w;
    }
    // Delivery needs a QWindow, and a widget has no window handle until its native window exists.
    return top && top->isVisible() && top->windowHandle() ? top : nullptr;
}

InputRecorder::InputRecorder(InputTargets targets, QWidget* window)
    : targets(std::move(targets))
    , window(window)
{ }

// The recorder has to be destroyed before the application object, because qApp is null after that.
InputRecorder::~InputRecorder()
{
    qApp->removeEventFilter(this);
}

bool InputRecorder::Start(const QString& path, QString& error)
{
    file.setFileName(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        error = file.errorString();
        return false;
    }
    // An empty recording supplies the opening lines; the events are then appended one at a time by
    // Write.
    InputRecording header;
    if (window)
        header.WindowSize = window->size();
    file.write(header.ToText().toUtf8());
    file.flush();
    // The clock must run before the filter is installed, since the filter stamps events with it.
    clock.start();
    qApp->installEventFilter(this);
    return true;
}

// Returns false on all paths, so recording does not keep an event from the application.
bool InputRecorder::eventFilter(QObject* watched, QEvent* event)
{
    // Window-level events only: each input reaches the window once, before the widget under it.
    auto* handle = qobject_cast<QWindow*>(watched);
    if (!handle)
        return false;
    InputEvent e;
    e.TimeMs = clock.elapsed();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->source() != Qt::MouseEventNotSynthesized)
            return false; // touch is delivered again as mouse input
        e.Type = event->type() == QEvent::MouseButtonPress ? InputEvent::Kind::Press
            : event->type() == QEvent::MouseButtonRelease  ? InputEvent::Kind::Release
                                                           : InputEvent::Kind::Move;
        e.Target = targets.TargetOf(handle, m->position(), e.Position);
        e.Button = m->button();
        e.Buttons = m->buttons();
        e.Modifiers = m->modifiers();
        break;
    }
    case QEvent::Wheel: {
        auto* w = static_cast<QWheelEvent*>(event);
        e.Type = InputEvent::Kind::Wheel;
        e.Target = targets.TargetOf(handle, w->position(), e.Position);
        e.Buttons = w->buttons();
        e.Modifiers = w->modifiers();
        e.WheelDelta = w->angleDelta();
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(event);
        // Auto-repeats are left out, so a key held down is recorded as one press and one release.
        if (k->isAutoRepeat())
            return false;
        e.Type
            = event->type() == QEvent::KeyPress ? InputEvent::Kind::KeyPress : InputEvent::Kind::KeyRelease;
        // A key has no position. The point (-1, -1) lies outside the view and the controls, so a
        // key sent to the main window gets the target "window", and the event keeps its default
        // position.
        QPointF ignored;
        e.Target = targets.TargetOf(handle, QPointF(-1, -1), ignored);
        e.Key = k->key();
        e.Modifiers = k->modifiers();
        e.Text = k->text();
        break;
    }
    default:
        return false;
    }
    Write(e);
    return false;
}

// Flushing after each line means that the events so far are in the file even if the application
// ends abruptly.
void InputRecorder::Write(const InputEvent& e)
{
    file.write((e.ToLine() + QLatin1Char('\n')).toUtf8());
    file.flush();
}

InputPlayer::InputPlayer(InputTargets targets, InputRecording recording)
    : targets(std::move(targets))
    , recording(std::move(recording))
{
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &InputPlayer::Next);
}

// Resets all playback state, so a recording can be played again. Times count from the first event,
// which is therefore due at once however late it was recorded. The zero timer leaves the first
// step to the event loop, so Finished is not emitted from within this call.
void InputPlayer::Start()
{
    next = 0;
    finished = false;
    error.clear();
    waitingSince = -1;
    firstTime = recording.Events.empty() ? 0 : recording.Events.front().TimeMs;
    clock.start();
    timer.start(0);
}

// Handles at most one event per call and arms the timer for the next call. With a first time of
// 1000, an event at 1250 is due at 250; if the clock shows 180, the timer is set to 70 ms.
void InputPlayer::Next()
{
    if (next >= recording.Events.size()) {
        Finish(QString());
        return;
    }
    const InputEvent e = recording.Events[next];
    const qint64 due = e.TimeMs - firstTime;
    const qint64 now = clock.elapsed();
    if (now < due) {
        timer.start(int(due - now));
        return;
    }
    QPointF local;
    QWidget* top = targets.Resolve(e.Target, e.Position, local);
    if (!top) {
        // A release whose window closed with its press (a menu choice) has nowhere to go.
        if (e.Type == InputEvent::Kind::Release || e.Type == InputEvent::Kind::KeyRelease) {
            ++next;
            timer.start(0);
            return;
        }
        // Not open yet: the frame before it may still be drawing.
        if (waitingSince < 0)
            waitingSince = now;
        // The limit runs from the first failed lookup, with a new attempt about every 20 ms.
        if (now - waitingSince > TargetWaitMs) {
            Finish(QStringLiteral("event %1 (%2): no \"%3\" window to deliver it to")
                       .arg(next + 1)
                       .arg(e.ToLine(), e.Target));
            return;
        }
        timer.start(20);
        return;
    }
    if (waitingSince >= 0) {
        // For example, with firstTime 1000 an event at 1500 is due at 500. If its target appears
        // only at 1300, firstTime drops by 800 to 200, and an event recorded at 1600 becomes due
        // at 1400, still 100 ms later.
        firstTime -= now - waitingSince; // later events keep their spacing after the wait
        waitingSince = -1;
    }
    // Advanced before delivery because a nested event loop can call Next again from inside
    // Deliver, which would otherwise send the same event twice.
    ++next;
    // Due before delivering: a press that opens a menu with its own event loop returns only once
    // a later event has chosen from it.
    timer.start(0);
    Deliver(e, top, local);
}

void InputPlayer::Deliver(const InputEvent& e, QWidget* top, const QPointF& local)
{
    QWindow* handle = top->windowHandle();
    // Computed from the window's present place, so it may differ from the screen position during
    // recording.
    const QPointF global = top->mapToGlobal(local);
    // The recorded time, not the playback clock, so delays in playback do not stretch the
    // intervals that Qt sees.
    const int timestamp = int(e.TimeMs);
    switch (e.Type) {
    case InputEvent::Kind::Press:
    case InputEvent::Kind::Release:
    case InputEvent::Kind::Move: {
        const QEvent::Type type = e.Type == InputEvent::Kind::Press ? QEvent::MouseButtonPress
            : e.Type == InputEvent::Kind::Release                   ? QEvent::MouseButtonRelease
                                                                    : QEvent::MouseMove;
        // A move is not caused by a button; those held during a drag are in Buttons.
        qt_handleMouseEvent(handle, local, global, e.Buttons,
            type == QEvent::MouseMove ? Qt::NoButton : e.Button, type, e.Modifiers, timestamp);
        break;
    }
    case InputEvent::Kind::Wheel: {
        QWheelEvent wheel(
            local, global, QPoint(), e.WheelDelta, e.Buttons, e.Modifiers, Qt::NoScrollPhase, false);
        // sendEvent returns after the event has been handled, so the event can live on the stack.
        QCoreApplication::sendEvent(handle, &wheel);
        break;
    }
    case InputEvent::Kind::KeyPress:
    case InputEvent::Kind::KeyRelease:
        qt_handleKeyEvent(handle,
            e.Type == InputEvent::Kind::KeyPress ? QEvent::KeyPress : QEvent::KeyRelease, e.Key, e.Modifiers,
            e.Text, false, 1);
        break;
    }
}

// The state is set before the signal, so a connected slot already sees the result. The timer is
// not armed again here.
void InputPlayer::Finish(const QString& why)
{
    finished = true;
    error = why;
    emit Finished();
}

} // namespace Tarnic::Viewer

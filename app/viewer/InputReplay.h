#pragma once

#include "InputRecording.h"

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QWidget;
class QWindow;

namespace Tarnic::Viewer {

// Where recorded positions are measured from: the 3D view, a named control of the window
// ("window/<object name>"), the window around them, or another top-level window (popup, modal
// dialog, tool window).
class InputTargets
{
public:
    // window: the shading window; view: its 3D view.
    InputTargets(QWidget* window, QWidget* view)
        : window(window)
        , view(view)
    { }
    // The target name of an event that a top-level window received at that window position, and
    // the position relative to the target.
    QString TargetOf(QWindow* handle, const QPointF& windowPosition, QPointF& targetPosition) const;
    // The top-level widget of a target and the window position of a target position; null when
    // no such window is open.
    QWidget* Resolve(const QString& target, const QPointF& targetPosition, QPointF& windowPosition) const;

private:
    QPointer<QWidget> window, view;
};

// Writes every mouse, wheel and key event the application's windows receive to a file, a line
// each, as they come (a crash keeps what was recorded).
class InputRecorder final : public QObject
{
    Q_OBJECT
public:
    InputRecorder(InputTargets targets, QWidget* window);
    ~InputRecorder() override;
    // False with the reason when the file cannot be written.
    bool Start(const QString& path, QString& error);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Write(const InputEvent& e);

    InputTargets targets;
    QPointer<QWidget> window;
    QFile file;
    QElapsedTimer clock;
};

// Plays a recording back at its pace through the platform's input path, so popups, grabs, double
// clicks and shortcuts behave as for a person.
class InputPlayer final : public QObject
{
    Q_OBJECT
public:
    InputPlayer(InputTargets targets, InputRecording recording);
    void Start();
    bool IsFinished() const { return finished; }
    // Why playback stopped early; empty when every event was delivered.
    const QString& Error() const { return error; }

signals:
    void Finished();

private:
    void Next();
    void Deliver(const InputEvent& e, QWidget* top, const QPointF& local);
    void Finish(const QString& why);

    InputTargets targets;
    InputRecording recording;
    size_t next = 0;
    qint64 firstTime = 0;
    qint64 waitingSince = -1; // since when the current event waits for its window
    QElapsedTimer clock;
    QTimer timer;
    Qt::MouseButtons pressed;
    bool finished = false;
    QString error;
};

} // namespace Tarnic::Viewer

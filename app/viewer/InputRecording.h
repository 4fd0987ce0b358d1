#pragma once

#include <QEvent>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace Tarnic::Viewer {

// One recorded user input event. Positions are logical pixels relative to the target: "view" is
// the 3D view, "window" the shading window outside the view, "popup" the open popup (a menu or
// drop-down), "modal" the active modal dialog; any other target names a top-level window by its
// object name or class.
struct InputEvent
{
    enum class Kind
    {
        Press,
        Release,
        Move,
        Wheel,
        KeyPress,
        KeyRelease
    };
    qint64 TimeMs = 0; // since the recording started
    QString Target;
    Kind Type = Kind::Move;
    QPointF Position;
    Qt::MouseButton Button = Qt::NoButton;
    Qt::MouseButtons Buttons;
    Qt::KeyboardModifiers Modifiers;
    QPoint WheelDelta; // angle delta, eighths of a degree
    int Key = 0;
    QString Text;

    QString ToLine() const;
    // Null for a line that is not an event (or is malformed: error says why).
    static std::optional<InputEvent> FromLine(const QString& line, QString* error = nullptr);
};

// A whole recording: the window size it was made at (empty when unknown) and its events in order.
struct InputRecording
{
    QSize WindowSize;
    std::vector<InputEvent> Events;

    static constexpr const char* Header = "# tarnic-shading input recording 1";
    QString ToText() const;
    // False with the line number and reason when the text is not a recording.
    static bool FromText(const QString& text, InputRecording& recording, QString& error);
};

} // namespace Tarnic::Viewer

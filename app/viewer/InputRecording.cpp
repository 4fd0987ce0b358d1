/*
 * Converts recorded input events to plain text and back, one event a line. Writing runs from
 * ToText through ToLine and the small formatters, and reading runs from FromText through FromLine
 * and the matching parsers. Both directions share the name tables. Reading stops at the first bad
 * event line and hands over a recording only when the whole text was accepted.
 */
#include "InputRecording.h"

#include <QKeySequence>
#include <QSize>
#include <QUrl>

#include <cmath>
#include <utility>

namespace Tarnic::Viewer {

namespace {

using Kind = InputEvent::Kind;

// These words are the file format: renaming one makes existing recordings unreadable, while a new
// kind needs an entry here before FromLine accepts it.
const std::pair<Kind, const char*> KindNames[]
    = {{Kind::Press, "press"}, {Kind::Release, "release"}, {Kind::Move, "move"}, {Kind::Wheel, "wheel"},
        {Kind::KeyPress, "key-press"}, {Kind::KeyRelease, "key-release"}};
const std::pair<Qt::MouseButton, const char*> ButtonNames[]
    = {{Qt::LeftButton, "left"}, {Qt::RightButton, "right"}, {Qt::MiddleButton, "middle"},
        {Qt::BackButton, "back"}, {Qt::ForwardButton, "forward"}};
const std::pair<Qt::KeyboardModifier, const char*> ModifierNames[] = {{Qt::ShiftModifier, "shift"},
    {Qt::ControlModifier, "ctrl"}, {Qt::AltModifier, "alt"}, {Qt::MetaModifier, "meta"}};

// Joins the names of the set bits in table order, so left and right together (1 | 2 = 3) become
// "left+right". A bit with no table entry is dropped, and a value with no known bit gives "none",
// which keeps the field from being empty.
template <typename Flag, size_t N>
QString flagsText(int value, const std::pair<Flag, const char*> (&names)[N])
{
    QStringList parts;
    for (const auto& [flag, name] : names)
        if (value & int(flag))
            parts << QLatin1String(name);
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QLatin1Char('+'));
}

// Names may come in any order, and a repeated one sets the same bit again. A single unknown name
// rejects the whole field, as does empty text, which splits into one empty part.
template <typename Flag, size_t N>
std::optional<int> parseFlags(const QString& text, const std::pair<Flag, const char*> (&names)[N])
{
    if (text == QLatin1String("none"))
        return 0;
    int value = 0;
    for (const QString& part : text.split(QLatin1Char('+'))) {
        bool found = false;
        for (const auto& [flag, name] : names)
            if (part == QLatin1String(name)) {
                value |= int(flag);
                found = true;
            }
        if (!found)
            return std::nullopt;
    }
    return value;
}

// Ten significant digits without trailing zeros: 12.50 becomes "12.5". QString::number ignores the
// user's locale, so the decimal separator is a point on any machine.
QString number(double v)
{
    return QString::number(v, 'g', 10);
}

QString keyText(int key)
{
    const QString name = QKeySequence(key).toString(QKeySequence::PortableText);
    // A name with a space would split into two fields when the line is read. The name is used only
    // if QKeySequence turns it back into exactly this key code; otherwise the code is written in
    // hexadecimal, 16777248 as "0x1000020".
    if (!name.isEmpty() && !name.contains(QLatin1Char(' ')) && name != QLatin1String("-")) {
        const QKeySequence back = QKeySequence::fromString(name, QKeySequence::PortableText);
        if (back.count() == 1 && back[0].toCombined() == key)
            return name;
    }
    return QStringLiteral("0x") + QString::number(key, 16);
}

std::optional<int> parseKey(const QString& text)
{
    bool ok = false;
    const int code = text.startsWith(QLatin1String("0x")) ? text.mid(2).toInt(&ok, 16) : text.toInt(&ok);
    if (ok)
        return code;
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    // The field stands for one bare key, so "Ctrl+A" is refused: modifiers have their own field.
    if (sequence.count() != 1 || sequence[0].keyboardModifiers() != Qt::NoModifier
        || sequence[0].key() == Qt::Key_unknown || sequence[0].key() == 0)
        return std::nullopt;
    return int(sequence[0].key());
}

} // namespace

QString InputEvent::ToLine() const
{
    QString kind;
    for (const auto& [k, name] : KindNames)
        if (k == Type)
            kind = QLatin1String(name);
    QStringList fields{QString::number(TimeMs), Target, kind, number(Position.x()), number(Position.y()),
        flagsText(int(Button), ButtonNames), flagsText(int(Buttons), ButtonNames),
        flagsText(int(Modifiers), ModifierNames)};
    if (Type == Kind::Wheel)
        fields << QString::number(WheelDelta.x()) << QString::number(WheelDelta.y());
    // Percent-encoding keeps the typed text one field on one line: a space becomes %20 and a
    // carriage return %0D.
    if (Type == Kind::KeyPress || Type == Kind::KeyRelease)
        fields << keyText(Key)
               << (Text.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(QUrl::toPercentEncoding(Text)));
    return fields.join(QLatin1Char(' '));
}

// Checks the fields from left to right and reports the first one that fails. The caller may pass
// no error string, so failures go through the lambda, which tests the pointer.
std::optional<InputEvent> InputEvent::FromLine(const QString& line, QString* error)
{
    auto fail = [error](const QString& why) -> std::optional<InputEvent> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QStringList f = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The fields f[0] to f[7] are read without further checks below, so this test has to come
    // first.
    if (f.size() < 8)
        return fail(QStringLiteral("an event has at least 8 fields"));
    InputEvent e;
    bool okTime = false, okX = false, okY = false;
    e.TimeMs = f[0].toLongLong(&okTime);
    if (!okTime || e.TimeMs < 0)
        return fail(QStringLiteral("the time is not a count of milliseconds"));
    e.Target = f[1];
    bool kindFound = false;
    for (const auto& [k, name] : KindNames)
        if (f[2] == QLatin1String(name)) {
            e.Type = k;
            kindFound = true;
        }
    if (!kindFound)
        return fail(QStringLiteral("unknown event \"%1\"").arg(f[2]));
    e.Position = QPointF(f[3].toDouble(&okX), f[4].toDouble(&okY));
    if (!okX || !okY || !std::isfinite(e.Position.x()) || !std::isfinite(e.Position.y()))
        return fail(QStringLiteral("the position is not two numbers"));
    const auto button = parseFlags(f[5], ButtonNames);
    const auto buttons = parseFlags(f[6], ButtonNames);
    const auto modifiers = parseFlags(f[7], ModifierNames);
    if (!button || !buttons || !modifiers)
        return fail(QStringLiteral("unknown button or modifier"));
    e.Button = Qt::MouseButton(*button);
    e.Buttons = Qt::MouseButtons(*buttons);
    e.Modifiers = Qt::KeyboardModifiers(*modifiers);
    if (e.Type == Kind::Wheel) {
        bool okDx = false, okDy = false;
        // Eight common fields plus two; the exact count is checked before f[8] and f[9] are
        // touched.
        if (f.size() != 10)
            return fail(QStringLiteral("a wheel event ends with its two deltas"));
        e.WheelDelta = QPoint(f[8].toInt(&okDx), f[9].toInt(&okDy));
        if (!okDx || !okDy)
            return fail(QStringLiteral("the wheel deltas are not whole numbers"));
    } else if (e.Type == Kind::KeyPress || e.Type == Kind::KeyRelease) {
        if (f.size() != 10)
            return fail(QStringLiteral("a key event ends with its key and text"));
        const auto key = parseKey(f[8]);
        if (!key)
            return fail(QStringLiteral("unknown key \"%1\"").arg(f[8]));
        e.Key = *key;
        if (f[9] != QLatin1String("-"))
            e.Text = QUrl::fromPercentEncoding(f[9].toLatin1());
    } else if (f.size() != 8) {
        return fail(QStringLiteral("a mouse event has 8 fields"));
    }
    return e;
}

// With no events this gives just the opening lines, to which lines from ToLine can be appended. A
// default WindowSize is invalid and leaves out the window line.
QString InputRecording::ToText() const
{
    QString text = QLatin1String(Header) + QLatin1Char('\n');
    if (WindowSize.isValid())
        text += QStringLiteral("# window %1x%2\n").arg(WindowSize.width()).arg(WindowSize.height());
    text += QStringLiteral("# time target event x y button buttons modifiers [dx dy | key text]\n");
    for (const InputEvent& e : Events)
        text += e.ToLine() + QLatin1Char('\n');
    return text;
}

// On failure the caller's recording stays as it was, because events collect in a local result.
bool InputRecording::FromText(const QString& text, InputRecording& recording, QString& error)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines[0].trimmed() != QLatin1String(Header)) {
        error = QStringLiteral("line 1: not an input recording (it starts with \"%1\")")
                    .arg(QLatin1String(Header));
        return false;
    }
    InputRecording result;
    qint64 last = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // Must come before the general comment test, which would skip this line for its leading
        // "#". A malformed or out-of-range size such as "100x100" is ignored rather than treated
        // as an error.
        if (line.startsWith(QLatin1String("# window "))) {
            const QStringList wh = line.mid(9).split(QLatin1Char('x'));
            const int w = wh.value(0).toInt(), h = wh.value(1).toInt();
            if (wh.size() == 2 && w >= 200 && h >= 150 && w <= 8000 && h <= 8000)
                result.WindowSize = QSize(w, h);
            continue;
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QString why;
        std::optional<InputEvent> e = InputEvent::FromLine(line, &why);
        if (!e) {
            error = QStringLiteral("line %1: %2").arg(i + 1).arg(why);
            return false;
        }
        // Equal times are allowed, so 10, 10, 25 passes, while 10, 5 stops at the second event.
        // Playback relies on this order when it computes its delays.
        if (e->TimeMs < last) {
            error = QStringLiteral("line %1: the time goes back").arg(i + 1);
            return false;
        }
        last = e->TimeMs;
        result.Events.push_back(std::move(*e));
    }
    recording = std::move(result);
    return true;
}

} // namespace Tarnic::Viewer

/*
 * Writes recorded mouse, wheel and key events as text and reads them back. A recording is a header
 * line followed by one line for each event; ToText and FromText handle the whole, ToLine and
 * FromLine a single event. Events must come in order of time, and a refused text leaves a reason
 * in the error string.
 */
#include "app/viewer/InputRecording.h"

#include <gtest/gtest.h>

namespace Tarnic::Viewer {
namespace {

TEST(InputRecordingTest, EveryKindOfEventComesBackFromItsLine)
{
    InputRecording recording;
    recording.WindowSize = QSize(1200, 800);
    InputEvent press;
    press.TimeMs = 10;
    press.Target = QStringLiteral("view");
    press.Type = InputEvent::Kind::Press;
    press.Position = QPointF(400.5, 300.25);
    press.Button = Qt::RightButton;
    // Two buttons and two modifiers at once show that combined flags survive, not just single
    // ones.
    press.Buttons = Qt::RightButton | Qt::LeftButton;
    press.Modifiers = Qt::ShiftModifier | Qt::ControlModifier;
    InputEvent wheel;
    wheel.TimeMs = 20;
    wheel.Target = QStringLiteral("popup");
    wheel.Type = InputEvent::Kind::Wheel;
    wheel.WheelDelta = QPoint(0, -240);
    InputEvent key;
    key.TimeMs = 30;
    key.Target = QStringLiteral("Tarnic::Shading::ShadingControllerDialog");
    key.Type = InputEvent::Kind::KeyPress;
    key.Key = Qt::Key_Escape;
    // Escape's text is a control character, which must not disturb the line it is written on.
    key.Text = QStringLiteral("\x1b");
    InputEvent typed = key;
    typed.Type = InputEvent::Kind::KeyRelease;
    typed.Key = Qt::Key_A;
    typed.Text = QStringLiteral("あ b"); // input-method text with a space survives the line format
    InputEvent control = key;
    // A key without text must come back with empty text, not with a placeholder.
    control.Key = Qt::Key_Control;
    control.Text.clear();
    recording.Events = {press, wheel, key, typed, control};

    InputRecording back;
    QString error;
    ASSERT_TRUE(InputRecording::FromText(recording.ToText(), back, error)) << error.toStdString();
    EXPECT_EQ(back.WindowSize, QSize(1200, 800));
    ASSERT_EQ(back.Events.size(), recording.Events.size());
    for (size_t i = 0; i < back.Events.size(); ++i) {
        const InputEvent &a = recording.Events[i], &b = back.Events[i];
        // Equal lines alone would not reveal a field that ToLine leaves out, so each field is
        // compared as well.
        EXPECT_EQ(b.ToLine(), a.ToLine());
        EXPECT_EQ(b.TimeMs, a.TimeMs);
        EXPECT_EQ(b.Target, a.Target);
        EXPECT_EQ(b.Type, a.Type);
        EXPECT_EQ(b.Position, a.Position);
        EXPECT_EQ(b.Button, a.Button);
        EXPECT_EQ(b.Buttons, a.Buttons);
        EXPECT_EQ(b.Modifiers, a.Modifiers);
        EXPECT_EQ(b.WheelDelta, a.WheelDelta);
        EXPECT_EQ(b.Key, a.Key);
        EXPECT_EQ(b.Text, a.Text);
    }
}

TEST(InputRecordingTest, HandWrittenLinesReadKeysByName)
{
    // The fields are time, target, kind, x, y, button, held buttons, modifiers, key and text, with
    // "-" for no text. Extra spaces at the ends and between fields are skipped.
    const auto e = InputEvent::FromLine(QStringLiteral("  5   view key-press 0 0 none none ctrl Z -  "));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Key, int(Qt::Key_Z));
    EXPECT_EQ(e->Modifiers, Qt::ControlModifier);
    EXPECT_TRUE(e->Text.isEmpty());
}

TEST(InputRecordingTest, MalformedRecordingsAreRefusedWithTheLine)
{
    const QString header = QString::fromLatin1(InputRecording::Header) + QLatin1Char('\n');
    const struct
    {
        QString text;
        QString reason;
    } cases[] = {
        {QStringLiteral("10 view move 1 2 none none none\n"), QStringLiteral("line 1")},
        {header + QStringLiteral("x view move 1 2 none none none\n"), QStringLiteral("line 2: the time")},
        {header + QStringLiteral("10 view jump 1 2 none none none\n"), QStringLiteral("unknown event")},
        {header + QStringLiteral("10 view move 1 nan none none none\n"), QStringLiteral("position")},
        {header + QStringLiteral("10 view press 1 2 thumb none none\n"), QStringLiteral("button")},
        {header + QStringLiteral("10 view wheel 1 2 none none none 0\n"), QStringLiteral("deltas")},
        {header + QStringLiteral("10 view key-press 0 0 none none none NoSuchKey -\n"),
            QStringLiteral("unknown key")},
        {header + QStringLiteral("20 view move 1 2 none none none\n10 view move 1 2 none none none\n"),
            QStringLiteral("line 3: the time goes back")},
    };
    for (const auto& c : cases) {
        InputRecording recording;
        QString error;
        EXPECT_FALSE(InputRecording::FromText(c.text, recording, error)) << c.text.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    }
}

} // namespace
} // namespace Tarnic::Viewer

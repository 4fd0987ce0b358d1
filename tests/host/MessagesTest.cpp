/*
 * Runs the message box interface through two implementations, and a message log whose debug lines
 * depend on switches. The recording box is called through a base class reference and needs no
 * window: it takes answers from a queue and keeps what was shown for comparison. The Qt box opens
 * for real, and a timer presses its button. In the log test the order of calls matters, because a
 * switch only affects lines sent while it is on.
 */
#include "host/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Tarnic::Forms;

TEST(Messages, RecordingBoxKeepsEachFormAndAnswersFromItsQueue)
{
    RecordingMessageBox box;
    MessageBox& host = box;
    host.ShowError("Cannot specify section cut more than six.");
    host.ShowWarning("w", "c");
    host.ShowInformation("i");
    host.Show("plain");
    EXPECT_TRUE(host.ShowYesNo("Do delete tab?", "Delete of tab")) << "no queued answer: the first button";
    // Answers leave the queue in the order they went in: No goes to q1, Cancel to the scenes
    // question, No to q3. The queue is then empty, so q4 gets its first button, OK, and returns
    // true.
    box.Answer(DialogResult::No);
    box.Answer(DialogResult::Cancel);
    box.Answer(DialogResult::No);
    EXPECT_FALSE(host.ShowYesNo("q1"));
    EXPECT_FALSE(host.ShowOKCancel("Delete 2pcs scenes."));
    EXPECT_EQ(host.ShowYesNoCancel("q3"), DialogResult::No);
    EXPECT_TRUE(host.ShowOKCancel("q4"));

    // Four plain messages, one unqueued question and the four later ones make nine, so m[5] is q1
    // and m[6] is the scenes question.
    ASSERT_EQ(box.Messages().size(), 9u);
    const auto& m = box.Messages();
    EXPECT_EQ(m[0].Icon, MessageBoxIcon::Error);
    EXPECT_EQ(m[0].Buttons, MessageBoxButtons::OK);
    EXPECT_EQ(m[1].Icon, MessageBoxIcon::Warning);
    EXPECT_EQ(m[1].Caption, "c");
    EXPECT_EQ(m[2].Icon, MessageBoxIcon::Information);
    EXPECT_EQ(m[3].Icon, MessageBoxIcon::None);
    EXPECT_EQ(m[4].Buttons, MessageBoxButtons::YesNo);
    EXPECT_EQ(m[4].Caption, "Delete of tab");
    EXPECT_EQ(m[6].Buttons, MessageBoxButtons::OKCancel);
    EXPECT_EQ(m[7].Buttons, MessageBoxButtons::YesNoCancel);
    EXPECT_EQ(box.Texts().first(), "Cannot specify section cut more than six.");
}

TEST(Messages, DebugLinesNeedTheirSwitchErrorsDoNot)
{
    RecordingMessageLog log;
    Message message(log);
    message.Debug(Message::CGDebug, "hidden");
    message.Error("always");
    // Entries are split at commas, trimmed, and skipped when empty, so this text turns on two
    // switches.
    message.SetDebugSwitches(QStringLiteral(" BCFFileDebug ,,CGのデバッグ"));
    message.Debug(Message::CGDebug, "CGのFIT 経過時間 = 0.25");
    message.Debug(Message::BCFFileDebug, "bcf");
    message.SetDebug(Message::BCFFileDebug, false);
    message.Debug(Message::BCFFileDebug, "off again");
    message.Debug("Other", "unknown switch");

    EXPECT_EQ(log.Texts(), QStringList({"always", "CGのFIT 経過時間 = 0.25", "bcf"}));
    EXPECT_EQ(log.Entries()[0].Level, MessageLog::Level::Error);
    EXPECT_EQ(log.Entries()[1].Category, "CGのデバッグ");
}

TEST(Messages, QtBoxReportsTheButtonPressed)
{
    QtMessageBox box;
    const struct
    {
        QMessageBox::StandardButton press;
        MessageBoxButtons buttons;
        DialogResult expected;
    } cases[] = {
        {QMessageBox::No, MessageBoxButtons::YesNo, DialogResult::No},
        {QMessageBox::Yes, MessageBoxButtons::YesNo, DialogResult::Yes},
        {QMessageBox::Cancel, MessageBoxButtons::OKCancel, DialogResult::Cancel},
        {QMessageBox::Ok, MessageBoxButtons::OK, DialogResult::OK},
    };
    for (const auto& c : cases) {
        bool pressed = false;
        // Show blocks in its own event loop, so the click must be queued beforehand; the zero
        // timer fires once that loop runs.
        QTimer::singleShot(0, [&] {
            if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                EXPECT_EQ(shown->text(), "text");
                shown->button(c.press)->click();
                pressed = true;
            }
        });
        EXPECT_EQ(box.Show("text", "caption", c.buttons, MessageBoxIcon::Question), c.expected);
        // Guards against a Show that returns the expected value without the box having been found
        // and clicked.
        EXPECT_TRUE(pressed);
    }
}

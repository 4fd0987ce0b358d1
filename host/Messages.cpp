/*
 * Shows modal message boxes, writes host log lines and holds back debug traces until their switch
 * is on. Boxes and logs each have a Qt kind and a recording kind behind one interface, so calling
 * code can run without a window and have its messages read back. A trace passes the switch set in
 * Message and then goes to the MessageLog, which Message points to but does not own, so the log
 * must outlive it.
 */
#include "host/Messages.h"

#include <QLoggingCategory>
#include <QMessageBox>

Q_LOGGING_CATEGORY(tarnicHostLog, "tarnic.host")

namespace Tarnic::Forms {

namespace {

// Neither ToQt switch has a default, so a compiler can warn when an enumerator is added without a
// case.
QMessageBox::StandardButtons ToQt(MessageBoxButtons buttons)
{
    switch (buttons) {
    case MessageBoxButtons::OKCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBoxButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageBoxButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageBoxButtons::OK:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon ToQt(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::Information:
        return QMessageBox::Information;
    case MessageBoxIcon::Warning:
        return QMessageBox::Warning;
    case MessageBoxIcon::Error:
        return QMessageBox::Critical;
    case MessageBoxIcon::Question:
        return QMessageBox::Question;
    case MessageBoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

DialogResult FirstButton(MessageBoxButtons buttons)
{
    return buttons == MessageBoxButtons::OK || buttons == MessageBoxButtons::OKCancel ? DialogResult::OK
                                                                                      : DialogResult::Yes;
}

} // namespace

DialogResult QtMessageBox::Show(
    const QString& text, const QString& caption, MessageBoxButtons buttons, MessageBoxIcon icon)
{
    QMessageBox box(ToQt(icon), caption, text, ToQt(buttons), parent);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return DialogResult::OK;
    case QMessageBox::Yes:
        return DialogResult::Yes;
    case QMessageBox::No:
        return DialogResult::No;
    case QMessageBox::Cancel:
        return DialogResult::Cancel;
    // The answer must be one the caller's buttons allow: YesNo has no Cancel, so closing it counts
    // as No.
    default: // closed by the window manager: the safe answer
        return buttons == MessageBoxButtons::OK   ? DialogResult::OK
            : buttons == MessageBoxButtons::YesNo ? DialogResult::No
                                                  : DialogResult::Cancel;
    }
}

DialogResult RecordingMessageBox::Show(
    const QString& text, const QString& caption, MessageBoxButtons buttons, MessageBoxIcon icon)
{
    // Recorded before an answer is chosen. Each box uses up one queued answer, a plain ShowError
    // included, and the answer is not checked against the buttons.
    shown.push_back({text, caption, buttons, icon});
    if (answers.empty())
        return FirstButton(buttons);
    const DialogResult result = answers.front();
    answers.pop_front();
    return result;
}

QStringList RecordingMessageBox::Texts() const
{
    QStringList texts;
    for (const Shown& s : shown)
        texts << s.Text;
    return texts;
}

void QtMessageLog::Write(Level level, const QString& category, const QString& text)
{
    // An error line drops the category; noquote() keeps Qt from quoting and escaping the text.
    if (level == Level::Error)
        qCWarning(tarnicHostLog).noquote() << text;
    else
        qCInfo(tarnicHostLog).noquote() << category << ":" << text;
}

QStringList RecordingMessageLog::Texts() const
{
    QStringList texts;
    for (const Entry& e : entries)
        texts << e.Text;
    return texts;
}

// The caller has already built the text when the switch is tested, so check IsDebug first where
// that is costly.
void Message::Debug(const QString& category, const QString& text) const
{
    if (IsDebug(category))
        log->Write(MessageLog::Level::Debug, category, text);
}

void Message::Error(const QString& text) const
{
    log->Write(MessageLog::Level::Error, QString(), text);
}

void Message::SetDebug(const QString& name, bool on)
{
    if (on)
        switches.insert(name);
    else
        switches.remove(name);
}

void Message::SetDebugSwitches(const QString& names)
{
    // The list replaces switches set earlier through SetDebug. With "a, ,b" the middle part is a
    // lone space, which SkipEmptyParts lets through and the trimmed test drops, leaving a and b.
    switches.clear();
    for (const QString& name : names.split(u',', Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty())
            switches.insert(name.trimmed());
}

} // namespace Tarnic::Forms

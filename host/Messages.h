#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

class QWidget;

namespace Tarnic::Forms {

enum class MessageBoxButtons
{
    OK,
    OKCancel,
    YesNo,
    YesNoCancel
};
enum class MessageBoxIcon
{
    None,
    Information,
    Warning,
    Error,
    Question
};
enum class DialogResult
{
    None,
    OK,
    Cancel,
    Yes,
    No
};

// The host's message boxes. Implementations provide Show; the forms below fix the
// buttons and icon so callers only give the documented text and caption.
class MessageBox
{
public:
    virtual ~MessageBox() = default;
    virtual DialogResult Show(
        const QString& text, const QString& caption, MessageBoxButtons buttons, MessageBoxIcon icon)
        = 0;

    void Show(const QString& text, const QString& caption = QString())
    {
        Show(text, caption, MessageBoxButtons::OK, MessageBoxIcon::None);
    }
    void ShowError(const QString& text, const QString& caption = QString())
    {
        Show(text, caption, MessageBoxButtons::OK, MessageBoxIcon::Error);
    }
    void ShowWarning(const QString& text, const QString& caption = QString())
    {
        Show(text, caption, MessageBoxButtons::OK, MessageBoxIcon::Warning);
    }
    void ShowInformation(const QString& text, const QString& caption = QString())
    {
        Show(text, caption, MessageBoxButtons::OK, MessageBoxIcon::Information);
    }
    // True for Yes / OK.
    bool ShowYesNo(const QString& text, const QString& caption = QString())
    {
        return Show(text, caption, MessageBoxButtons::YesNo, MessageBoxIcon::Question) == DialogResult::Yes;
    }
    bool ShowOKCancel(const QString& text, const QString& caption = QString())
    {
        return Show(text, caption, MessageBoxButtons::OKCancel, MessageBoxIcon::Question) == DialogResult::OK;
    }
    // Yes, No or Cancel.
    DialogResult ShowYesNoCancel(const QString& text, const QString& caption = QString())
    {
        return Show(text, caption, MessageBoxButtons::YesNoCancel, MessageBoxIcon::Question);
    }
};

// Modal QMessageBox over the given window.
class QtMessageBox : public MessageBox
{
public:
    explicit QtMessageBox(QWidget* parent = nullptr)
        : parent(parent)
    { }
    using MessageBox::Show;
    DialogResult Show(
        const QString& text, const QString& caption, MessageBoxButtons buttons, MessageBoxIcon icon) override;

private:
    QWidget* parent;
};

// Keeps every box shown and answers from a queue; with the queue empty it answers the
// first button (OK or Yes).
class RecordingMessageBox : public MessageBox
{
public:
    struct Shown
    {
        QString Text, Caption;
        MessageBoxButtons Buttons;
        MessageBoxIcon Icon;
    };
    using MessageBox::Show;
    DialogResult Show(
        const QString& text, const QString& caption, MessageBoxButtons buttons, MessageBoxIcon icon) override;

    void Answer(DialogResult result) { answers.push_back(result); }
    const std::vector<Shown>& Messages() const { return shown; }
    QStringList Texts() const;
    void Clear() { shown.clear(); }

private:
    std::vector<Shown> shown;
    std::deque<DialogResult> answers;
};

// Where the host log goes.
class MessageLog
{
public:
    enum class Level
    {
        Debug,
        Error
    };
    virtual ~MessageLog() = default;
    virtual void Write(Level level, const QString& category, const QString& text) = 0;
};

// Qt's logging under the category "tarnic.host".
class QtMessageLog : public MessageLog
{
public:
    void Write(Level level, const QString& category, const QString& text) override;
};

class RecordingMessageLog : public MessageLog
{
public:
    struct Entry
    {
        MessageLog::Level Level;
        QString Category, Text;
    };
    void Write(Level level, const QString& category, const QString& text) override
    {
        entries.push_back({level, category, text});
    }
    const std::vector<Entry>& Entries() const { return entries; }
    QStringList Texts() const;

private:
    std::vector<Entry> entries;
};

// The host message output: debug traces, written only while their named switch is on,
// and error lines, always written.
class Message
{
public:
    static constexpr const char* CGDebug = "CGのデバッグ";
    static constexpr const char* BCFFileDebug = "BCFFileDebug";

    explicit Message(MessageLog& log)
        : log(&log)
    { }

    void Debug(const QString& category, const QString& text) const;
    void Error(const QString& text) const;

    bool IsDebug(const QString& name) const { return switches.contains(name); }
    void SetDebug(const QString& name, bool on);
    // Switches from a comma-separated list, as the host reads them at start-up.
    void SetDebugSwitches(const QString& names);

private:
    MessageLog* log;
    QSet<QString> switches;
};

} // namespace Tarnic::Forms

#pragma once

#include "host/math/Point.h"

#include <QString>
#include <QStringList>

#include <type_traits>

namespace Tarnic::Application {

// Receives host command texts: the host main form and the drawing document.
class ICommandTarget
{
public:
    virtual ~ICommandTarget() = default;
    virtual void OnCommand(const QString& text) = 0;
};

// Builds "name|arg|arg...". Inside an argument "|" becomes "\|" and "\" becomes "\\", so a
// tab name or path holding the separator stays one argument. Every sender uses this.
class CommandBuilder
{
public:
    explicit CommandBuilder(const QString& name)
        : text(name)
    { }

    template <class... Args> static QString Build(const QString& name, const Args&... args)
    {
        CommandBuilder builder(name);
        (builder.Arg(args), ...);
        return builder.ToString();
    }

    CommandBuilder& Arg(const QString& value);
    CommandBuilder& Arg(const char* value) { return Arg(QString::fromUtf8(value)); }
    CommandBuilder& Arg(bool value) { return Arg(QString::fromLatin1(value ? "True" : "False")); }
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    CommandBuilder& Arg(T value)
    {
        return Arg(QString::number(value));
    }
    // Shortest text that reads back to the same value, C locale.
    CommandBuilder& Arg(double value);
    // The host's point text form.
    CommandBuilder& Arg(const Math::Point& value) { return Arg(value.ToString()); }
    CommandBuilder& Arg(const Math::PointF& value) { return Arg(value.ToString()); }

    QString ToString() const { return text; }

    static QString Escape(const QString& argument);

private:
    QString text;
};

struct ParsedCommand
{
    QString Name;
    QStringList Arguments; // "name" has none, "name|" one empty argument
};

// The host side: splits at unescaped "|" and undoes the escapes. A backslash before any
// other character, or at the end, is kept as it is.
ParsedCommand ParseCommand(const QString& text);

// Keeps every command it receives, for tests.
class RecordingCommandTarget : public ICommandTarget
{
public:
    void OnCommand(const QString& text) override { commands << text; }
    const QStringList& Commands() const { return commands; }
    QString Last() const { return commands.isEmpty() ? QString() : commands.last(); }
    void Clear() { commands.clear(); }

private:
    QStringList commands;
};

} // namespace Tarnic::Application

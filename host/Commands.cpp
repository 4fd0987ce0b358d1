/*
 * Turns a command name and its arguments into one line of text and back. The builder puts a
 * separator before each escaped argument, while the name goes in as given. ParseCommand reverses
 * this in a single pass.
 */
#include "host/Commands.h"

#include <QLocale>

namespace Tarnic::Application {

namespace {
constexpr QChar Separator = u'|';
constexpr QChar EscapeChar = u'\\';
} // namespace

QString CommandBuilder::Escape(const QString& argument)
{
    QString out;
    out.reserve(argument.size());
    for (QChar c : argument) {
        if (c == Separator || c == EscapeChar)
            out += EscapeChar;
        out += c;
    }
    return out;
}

CommandBuilder& CommandBuilder::Arg(const QString& value)
{
    text += Separator;
    text += Escape(value);
    return *this;
}

CommandBuilder& CommandBuilder::Arg(double value)
{
    return Arg(QString::number(value, 'g', QLocale::FloatingPointShortest));
}

ParsedCommand ParseCommand(const QString& text)
{
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Looks one character ahead, so "a\|b" reads as "a|b" and "a\\|b" as "a\" followed by a
        // new argument "b".
        if (c == EscapeChar && i + 1 < text.size()
            && (text[i + 1] == Separator || text[i + 1] == EscapeChar)) {
            current += text[++i];
        } else if (c == Separator) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current;
    ParsedCommand command;
    command.Name = parts.takeFirst();
    command.Arguments = parts;
    return command;
}

} // namespace Tarnic::Application

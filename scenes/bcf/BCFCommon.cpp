/*
 * Small helpers shared by the BCF code: debug messages, colour and GUID text, lookup of files
 * named by a topic, XML output and line endings. The GUID functions bring different spellings of
 * an identity to one form, or derive a stable one by hashing, so that repeated reads of the same
 * data give matching identities. They keep no state beyond constants that are built once.
 */
#include "scenes/bcf/BCFCommon.h"

#include "host/Guid.h"
#include "host/Host.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <QUuid>

#include <sstream>

namespace Tarnic::Shading::BCF {

// Does nothing without an installed host or with BCF debugging switched off. Null text is dropped,
// but an empty string still produces a message.
void DebugString(const QString& text, const QString& title)
{
    if (text.isNull() || !Host::IsInstalled())
        return;
    const Forms::Message& message = Host::Current().Message();
    if (!message.IsDebug(QString::fromUtf8(Forms::Message::BCFFileDebug)))
        return;
    QString line
        = QTime::currentTime().toString(QLocale().timeFormat(QLocale::LongFormat)) + QStringLiteral(": ");
    if (!title.isEmpty())
        line += QLatin1Char('(') + title + QLatin1Char(')');
    message.Error(line + QLatin1Char(' ') + text);
}

QString ProductName()
{
    return QStringLiteral("Tarnic Shading");
}

std::uint32_t SelectedEntityColor()
{
    return 0xFFFF8000u;
}

// Pads to eight digits so that leading zeros survive: 0x000080FF becomes "000080FF", with alpha
// first.
QString ColorText(std::uint32_t argb)
{
    return QStringLiteral("%1").arg(argb, 8, 16, QLatin1Char('0')).toUpper();
}

// Tests the form only; the text is not decoded into its 128-bit value.
bool IsIfcGuid(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Za-z_$]{22}$"));
    return pattern.match(text).hasMatch();
}

namespace {

// A fixed namespace of this module for identities that other tools wrote in another form.
const QUuid& NameSpace()
{
    // This value must stay as it is: it is hashed into each derived GUID, so another one would
    // give the same input a different identity.
    static const QUuid space(QStringLiteral("{5b0e4f3a-8d1c-4e8b-9a57-2f6c1d0b7e21}"));
    return space;
}

} // namespace

// A valid GUID passes through unchanged, letter case included. Other text is hashed to a version 5
// UUID, so equal input always gives an equal GUID and references to it still match.
QString SchemaGuid(const QString& guid)
{
    if (Tools::Guid::IsValid(guid))
        return guid;
    return QUuid::createUuidV5(NameSpace(), guid).toString(QUuid::WithoutBraces).toLower();
}

// Accepts a GUID with or without braces, and also as 32 plain digits:
// "0123456789ABCDEF0123456789ABCDEF" is first regrouped as "01234567-89AB-CDEF-0123-456789ABCDEF".
QString CanonicalGuid(const QString& text)
{
    const QString trimmed = text.trimmed();
    QString digits = trimmed;
    if (digits.startsWith(QLatin1Char('{')) && digits.endsWith(QLatin1Char('}')))
        digits = digits.mid(1, digits.size() - 2).trimmed();
    const bool hyphens = Tools::Guid::IsValid(digits);
    if (!hyphens) {
        static const QRegularExpression plain(QStringLiteral("^[0-9A-Fa-f]{32}$"));
        // Text that is no GUID comes back trimmed but with its braces, so "{abc}" stays "{abc}".
        if (!plain.match(digits).hasMatch())
            return trimmed;
        digits = digits.left(8) + QLatin1Char('-') + digits.mid(8, 4) + QLatin1Char('-') + digits.mid(12, 4)
            + QLatin1Char('-') + digits.mid(16, 4) + QLatin1Char('-') + digits.mid(20);
    }
    return Tools::Guid::Normalize(digits);
}

// The same topic and file name give the same GUID on every read. The topic GUID is made canonical
// first, so its spelling does not matter, and the slash keeps the two parts from running together.
// The file name remains case-sensitive.
QString DerivedViewpointGuid(const QString& topicGuid, const QString& fileName)
{
    const QString name = CanonicalGuid(topicGuid) + QLatin1Char('/') + fileName.trimmed();
    return QUuid::createUuidV5(NameSpace(), name).toString(QUuid::WithoutBraces).toLower();
}

QString ResolveTopicFile(const QString& topicFolder, const QString& name)
{
    QString relative = name.trimmed();
    // Must come before the checks, which look for forward slashes only; outside Windows a
    // backslash is an ordinary character in a file name.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "/x", "//server/x" and "C:x" name places outside the folder on one system or another.
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(relative)
        || (relative.size() >= 2 && relative[1] == QLatin1Char(':')))
        return {};
    // Cleaning first brings hidden steps upwards to the front: "a/../../x" becomes "../x" and is
    // refused, while "a/../b.png" becomes "b.png" and is accepted.
    relative = QDir::cleanPath(relative);
    if (relative == QLatin1String("..") || relative.startsWith(QLatin1String("../"))
        || relative == QLatin1String("."))
        return {};
    const QString path = QDir(topicFolder).filePath(relative);
    const QFileInfo info(path);
    // isFile follows links, so a link to a regular file needs the second test to be refused.
    if (!info.isFile() || info.isSymLink())
        return {};
    return path;
}

// Builds the whole text in memory first, so its byte count can be compared with what was written
// and a short write is reported as a failure. The file is truncated on opening, so a failed write
// does not keep the earlier content.
bool SaveScratchXml(const pugi::xml_document& document, const QString& path)
{
    std::ostringstream stream;
    document.save(stream, "  ", pugi::format_default, pugi::encoding_utf8);
    const std::string text = stream.str();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        DebugString(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()), SaveTitle);
        return false;
    }
    return true;
}

QString ToXmlLines(const QString& text)
{
    QString lines = text;
    // The pairs go first; replacing lone carriage returns first would turn each "\r\n" into two
    // line breaks.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

QString ToSceneLines(const QString& text)
{
    // Reducing all endings to "\n" first keeps an existing "\r\n" from becoming "\r\r\n".
    QString lines = ToXmlLines(text);
    lines.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return lines;
}

} // namespace Tarnic::Shading::BCF

/*
 * Loads, builds, searches and saves pugixml documents, and converts numbers and dates to and from
 * their XML text. Reading runs from OpenXmlDocument to LoadXmlDocument, which normalises the
 * leading bytes before pugixml parses them; element and attribute lookups then compare names
 * through NameEquals. Writing starts with CreateXMLSchemaInstanceDocument, because the element
 * builders take their prefix from an existing root, and ends with SaveXmlDocument. The document
 * functions return false on failure and explain it in the optional error text.
 */
#include "host/Xml.h"

#include "host/Math.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTimeZone>

#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

namespace Tarnic::Tools::Xml {

namespace {

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// A new element's name carries the root element's prefix, which puts it in the root's namespace.
QByteArray QualifiedName(pugi::xml_node parent, const QString& name)
{
    const QByteArray local = name.toUtf8();
    // Only direct children of the document node are looked at and the declaration is not an
    // element, so this finds the root element.
    const QByteArray rootName(
        parent.root()
            .find_child([](pugi::xml_node node) { return node.type() == pugi::node_element; })
            .name());
    // With a root named "b:root", "X" becomes "b:X". A name that brings its own prefix is kept, as
    // is any name when the root has no prefix.
    const qsizetype colon = rootName.indexOf(':');
    if (colon <= 0 || local.contains(':'))
        return local;
    return rootName.left(colon + 1) + local;
}

QString NumberText(float value)
{
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back to the same float, so
    // 0.1f gives "0.1" in any locale. It adds no terminating zero, hence the explicit length
    // below.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

bool TryGetCoordinate(pugi::xml_node element, QStringView name, float& value)
{
    QString text;
    if (!TryGetText(FindChild(element, name), text))
        return false;
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok); // C locale, "." decimal point
    // The last test catches overflow in the narrowing: 1e39 is finite as a double but exceeds the
    // largest float, about 3.4e38.
    if (!ok || !std::isfinite(number) || !std::isfinite(float(number)))
        return false;
    value = float(number);
    return true;
}

} // namespace

bool LoadXmlDocument(const QByteArray& data, pugi::xml_document& document, QString* error)
{
    QByteArray text = data;
    pugi::xml_encoding encoding = pugi::encoding_auto;
    if (text.startsWith("\xEF\xBB\xBF")) {
        // The mark goes first, since it would otherwise stop the white space loop below at once.
        text.remove(0, 3);
    } else if (text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(
            text.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        // Skips the two mark bytes; the byte order they announced is already fixed in the decoder.
        const QString decoded = decoder.decode(text.mid(2));
        if (decoder.hasError()) {
            SetError(error, QStringLiteral("The XML text is not valid UTF-16."));
            return false;
        }
        text = decoded.toUtf8();
        encoding = pugi::encoding_utf8; // the declaration still says UTF-16; the bytes are UTF-8 now
    }
    // XML allows a declaration only at the very start of the text, so leading white space has to
    // go before parsing.
    qsizetype start = 0;
    while (start < text.size()
        && (text[start] == ' ' || text[start] == '\t' || text[start] == '\r' || text[start] == '\n'))
        ++start;
    text.remove(0, start);

    // parse_default leaves out parse_doctype: the DOCTYPE is skipped, and pugixml knows no external
    // entities at all, so references like "&xxe;" stay literal text.
    const pugi::xml_parse_result result = document.load_buffer(
        text.constData(), size_t(text.size()), pugi::parse_default | pugi::parse_declaration, encoding);
    if (!result) {
        // The offset adds back the white space stripped above: 3 skipped bytes and an error at 10
        // report 13.
        SetError(error,
            QStringLiteral("The XML text cannot be read at offset %1: %2")
                .arg(result.offset + start)
                .arg(QString::fromUtf8(result.description())));
        return false;
    }
    if (!document.document_element()) {
        SetError(error, QStringLiteral("The XML text has no root element."));
        return false;
    }
    return true;
}

bool OpenXmlDocument(const QString& path, pugi::xml_document& document, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, QStringLiteral("Cannot open \"%1\": %2").arg(path, file.errorString()));
        return false;
    }
    // Collected locally so that the path can be put in front of the parser's message.
    QString reason;
    if (!LoadXmlDocument(file.readAll(), document, &reason)) {
        SetError(error, QStringLiteral("\"%1\": %2").arg(path, reason));
        return false;
    }
    return true;
}

bool SaveXmlDocument(const pugi::xml_document& document, const QString& path, QString* error)
{
    std::ostringstream stream;
    document.save(stream, "  ", pugi::format_default, pugi::encoding_utf8);
    const std::string text = stream.str();
    // QSaveFile writes to a temporary file and puts it in place of the target on commit(), so a
    // failure before that leaves the old file as it was.
    QSaveFile file(path);
    // flush() before commit(): a buffered write that fails would otherwise still replace the old file.
    if (!file.open(QIODevice::WriteOnly)
        || file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.flush()) {
        SetError(error, QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        SetError(error, QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

pugi::xml_node CreateXMLSchemaInstanceDocument(
    pugi::xml_document& document, const QString& rootName, const QString& schemaFile)
{
    // Drops the previous content, so node handles taken from this document earlier must not be
    // used afterwards.
    document.reset();
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    declaration.append_attribute("standalone") = "yes";
    // pugixml copies names and values, so the temporary UTF-8 buffers need to live only until the
    // end of each statement.
    pugi::xml_node root = document.append_child(rootName.toUtf8().constData());
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xsi:noNamespaceSchemaLocation") = schemaFile.toUtf8().constData();
    return root;
}

pugi::xml_node CreateTextXmlElement(pugi::xml_node parent, const QString& name, const QString& text)
{
    pugi::xml_node element = parent.append_child(QualifiedName(parent, name).constData());
    // Leaving out the text node for empty text matches TryGetText, which reads an element without
    // children as empty. Characters such as "&" are passed raw, because pugixml escapes them on
    // saving.
    if (!text.isEmpty())
        element.append_child(pugi::node_pcdata).set_value(text.toUtf8().constData());
    return element;
}

pugi::xml_node CreatePointFXmlElement(pugi::xml_node parent, const QString& name, const Math::PointF& point)
{
    pugi::xml_node element = parent.append_child(QualifiedName(parent, name).constData());
    // The coordinates go through CreateTextXmlElement, so they get the root's prefix like their
    // parent.
    CreateTextXmlElement(element, QStringLiteral("X"), NumberText(point.X));
    CreateTextXmlElement(element, QStringLiteral("Y"), NumberText(point.Y));
    CreateTextXmlElement(element, QStringLiteral("Z"), NumberText(point.Z));
    return element;
}

QString ToISO8601DateText(const QDateTime& date)
{
    const QDateTime local = date.toLocalTime();
    // Seconds east of UTC. For -12600, the sign comes from the offset itself and 210 minutes split
    // into 3 and 30, giving "-03:30".
    const int offset = local.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
        + QStringLiteral("%1%2:%3")
              .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
              .arg(minutes / 60, 2, 10, QLatin1Char('0'))
              .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

pugi::xml_node CreateISO8601DateXmlElement(pugi::xml_node parent, const QString& name, const QDateTime& date)
{
    return CreateTextXmlElement(parent, name, ToISO8601DateText(date));
}

bool TryParseDateTime(const QString& text, QDateTime& date)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    // ISO 8601 is tried first and RFC 2822 only when that fails. A text without an offset counts
    // as local time.
    QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(trimmed, Qt::RFC2822Date);
    if (!parsed.isValid())
        return false;
    // Converts the instant, not just the label: 04:45 with "Z" becomes 13:45 on a machine at
    // +09:00.
    date = parsed.toLocalTime();
    return true;
}

bool TryGetPointFFromXmlElement(pugi::xml_node element, Math::PointF& point)
{
    // Works on a copy, so a bad Z cannot leave point with a new X and Y.
    Math::PointF read = point;
    if (!element || !TryGetCoordinate(element, u"X", read.X) || !TryGetCoordinate(element, u"Y", read.Y)
        || !TryGetCoordinate(element, u"Z", read.Z))
        return false;
    point = read;
    return true;
}

bool TryGetText(pugi::xml_node element, QString& text)
{
    if (!element)
        return false;
    // The default parse options drop text made only of white space, so an element holding nothing
    // but blanks also ends up here after loading.
    if (!element.first_child()) {
        text.clear();
        return true;
    }
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // Later text is not joined on: "a", a child element and then "c" reads as "a". CDATA
            // counts as text too.
            text = ToQString(child.value());
            return true;
        }
    }
    return false;
}

bool NameEquals(const pugi::char_t* name, QStringView expected)
{
    // A prefixed name matches its local part when the caller asks without prefix.
    if (const char* colon = std::strrchr(name, ':'); colon && !expected.contains(QLatin1Char(':')))
        name = colon + 1;
    // Asked for "topic", "b:Topic" matches; asked for "c:Topic" it does not, because the prefix is
    // then compared as well.
    return QAnyStringView::compare(QUtf8StringView(name), expected, Qt::CaseInsensitive) == 0;
}

pugi::xml_node FindChild(pugi::xml_node parent, QStringView name)
{
    // Looks at direct children only. A null parent has none and gives a null node, so lookups can
    // be chained and checked once at the end.
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && NameEquals(child.name(), name))
            return child;
    return {};
}

std::vector<pugi::xml_node> FindChildren(pugi::xml_node parent, QStringView name)
{
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && NameEquals(child.name(), name))
            found.push_back(child);
    return found;
}

pugi::xml_node FindDescendant(pugi::xml_node node, QStringView name)
{
    // find_node searches depth first below node and does not test node itself.
    return node.find_node([name](pugi::xml_node candidate) {
        return candidate.type() == pugi::node_element && NameEquals(candidate.name(), name);
    });
}

pugi::xml_attribute FindAttribute(pugi::xml_node element, QStringView name)
{
    for (pugi::xml_attribute attribute : element.attributes())
        if (NameEquals(attribute.name(), name))
            return attribute;
    return {};
}

QString GetAttributeText(pugi::xml_node element, QStringView name)
{
    // A null attribute has an empty value in pugixml, so a missing attribute and an empty one read
    // alike; use FindAttribute to tell them apart.
    return ToQString(FindAttribute(element, name).value());
}

} // namespace Tarnic::Tools::Xml

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <pugixml.hpp>

#include <vector>

namespace Tarnic::Math {
struct PointF;
}

// XML helpers on pugixml for the BCF files. Names are given and returned as QString; pugixml holds UTF-8.
// Elements are appended to a parent (pugixml nodes always live in a document) and take the prefix of the
// document's root element, so they sit in its namespace.
namespace Tarnic::Tools::Xml {

// ---- documents ----

// Reads a file. A byte order mark (UTF-8 or UTF-16) and white space before the XML declaration are
// accepted. A document type declaration is skipped and entities other than the predefined ones are
// never expanded, so no document can make the reader load another file.
bool OpenXmlDocument(const QString& path, pugi::xml_document& document, QString* error = nullptr);
bool LoadXmlDocument(const QByteArray& data, pugi::xml_document& document, QString* error = nullptr);

// Writes UTF-8 without byte order mark, indented; the file is replaced only once fully written.
bool SaveXmlDocument(const pugi::xml_document& document, const QString& path, QString* error = nullptr);

// Resets the document to a declaration (version "1.0", encoding "UTF-8", standalone "yes") and a root
// element declaring the XML Schema instance namespace as "xsi" and naming schemaFile in
// xsi:noNamespaceSchemaLocation. Returns the root element.
pugi::xml_node CreateXMLSchemaInstanceDocument(
    pugi::xml_document& document, const QString& rootName, const QString& schemaFile);

// ---- writing elements ----

// <name>text</name>; an empty text gives an element without children.
pugi::xml_node CreateTextXmlElement(pugi::xml_node parent, const QString& name, const QString& text);

// <name><X>..</X><Y>..</Y><Z>..</Z></name>, numbers in the shortest form that reads back exactly.
pugi::xml_node CreatePointFXmlElement(pugi::xml_node parent, const QString& name, const Math::PointF& point);

// <name>2024-05-01T13:45:00+09:00</name>: the time in local time with the local UTC offset.
pugi::xml_node CreateISO8601DateXmlElement(pugi::xml_node parent, const QString& name, const QDateTime& date);
QString ToISO8601DateText(const QDateTime& date);

// ---- reading ----

// Reads a date-time text (ISO 8601 with or without offset, fractions or "Z"; a plain date; RFC 2822) and
// returns it in local time. False, leaving date untouched, when the text is not a date.
bool TryParseDateTime(const QString& text, QDateTime& date);

// Reads the X, Y and Z children of element (names ignoring case). False, leaving point untouched, when
// one is missing, holds no text or is not a finite number.
bool TryGetPointFFromXmlElement(pugi::xml_node element, Math::PointF& point);

// The text of an element is its first text child; an element without children reads as empty text.
// False when the element is missing or has children but none of them is text.
bool TryGetText(pugi::xml_node element, QString& text);

// Name comparisons below ignore case.
bool NameEquals(const pugi::char_t* name, QStringView expected);
pugi::xml_node FindChild(pugi::xml_node parent, QStringView name);
std::vector<pugi::xml_node> FindChildren(pugi::xml_node parent, QStringView name);
// The first element of that name below node, in document order.
pugi::xml_node FindDescendant(pugi::xml_node node, QStringView name);
pugi::xml_attribute FindAttribute(pugi::xml_node element, QStringView name);
// The attribute's value, or an empty text when the attribute is missing.
QString GetAttributeText(pugi::xml_node element, QStringView name);

inline QString ToQString(const pugi::char_t* text)
{
    return QString::fromUtf8(text);
}

} // namespace Tarnic::Tools::Xml

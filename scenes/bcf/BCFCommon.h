#pragma once

#include <QString>

#include <pugixml.hpp>

#include <cstdint>

namespace Tarnic::Shading::BCF {

// Debug titles of the two directions.
inline const QString SaveTitle = QStringLiteral("BCFファイル保存");
inline const QString LoadTitle = QStringLiteral("BCFファイル読み込み");

// With the host debug switch "BCFFileDebug" on, sends "<time>: (<title>) <text>" to the host's
// error output; a null text sends nothing.
void DebugString(const QString& text, const QString& title);

// The host values written into viewpoint components.
QString ProductName();
std::uint32_t SelectedEntityColor();
// Eight upper-case hex digits, as both schema versions accept.
QString ColorText(std::uint32_t argb);

// 22 characters of the IFC GUID alphabet.
bool IsIfcGuid(const QString& text);
// A GUID in the 8-4-4-4-12 form for an identity read from elsewhere: the text itself when it
// has that form, else one derived from it by name, so that every reference to the same text
// still meets.
QString SchemaGuid(const QString& guid);
// A GUID that another tool wrote with braces, in upper case or without hyphens, in the stored
// 8-4-4-4-12 lower-case form; any other text trimmed and otherwise as it is.
QString CanonicalGuid(const QString& text);
// The identity of a viewpoint that an archive lists without GUID: derived from its topic and
// file, so that reading the same archive again finds the same viewpoint.
QString DerivedViewpointGuid(const QString& topicGuid, const QString& fileName);

// The file a markup or viewpoint names inside its topic folder; empty when the name is empty,
// absolute, leaves the folder or names no file there. "\" separates folders.
QString ResolveTopicFile(const QString& topicFolder, const QString& name);

// Writes a document into the scratch folder of an export: UTF-8, indented, without the flush to
// disk that a lasting file gets (the archive packed from it is what must last).
bool SaveScratchXml(const pugi::xml_document& document, const QString& path);

// CR LF and lone CR become LF (XML form); and back.
QString ToXmlLines(const QString& text);
QString ToSceneLines(const QString& text);

} // namespace Tarnic::Shading::BCF

/*
 * Reads, compares and writes the version number of a BCF archive. Loading reduces the text found
 * in the file to one of the known versions where it can, and the comparisons behind From20, UpTo20
 * and From21 then choose the format for the other modules. A version that is not valid compares as
 * neither higher nor lower, so all three answer false for it.
 */
#include "scenes/bcf/BCFVersion.h"

#include "host/Math.h"
#include "host/Xml.h"

#include <QDir>
#include <QRegularExpression>

#include <optional>

namespace Tarnic::Shading {

namespace {

// The first decimal number of a text.
std::optional<double> LeadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("[-+]?\\d+(\\.\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = match.captured(0).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString KnownVersion(const QString& text)
{
    // Group 1 takes the leading number: "2.1.0" gives 2.1, "2.0 RC" gives 2.0 and "2" gives 2,
    // which the loop maps to "2.0". A text such as "3.0" matches no known version and is returned
    // unchanged.
    static const QRegularExpression start(QStringLiteral("^\\s*(\\d+(\\.\\d+)?)(\\D|\\.|$)"));
    const QRegularExpressionMatch match = start.match(text);
    if (!match.hasMatch())
        return text;
    const double value = match.captured(1).toDouble();
    for (const char* known : {"1.0", "2.0", "2.1"}) {
        if (Math::Calc::IsNearValue(value, QString::fromLatin1(known).toDouble()))
            return QString::fromLatin1(known);
    }
    return text;
}

} // namespace

bool BCFVersion::Valid() const
{
    return Version == QLatin1String("1.0") || Version == QLatin1String("2.0")
        || Version == QLatin1String("2.1");
}

bool BCFVersion::Compare(const QString& baseVersion, int& order) const
{
    // Only this version must be a known one; the base needs just a number in its text. On false,
    // order is left as it was.
    if (!Valid() || baseVersion.isEmpty())
        return false;
    const std::optional<double> mine = LeadingNumber(Version);
    const std::optional<double> base = LeadingNumber(baseVersion);
    if (!mine || !base)
        return false;
    // Doubles are compared with a tolerance, so "2" and "2.0" count as equal.
    if (Version == baseVersion || Math::Calc::IsNearValue(*mine, *base))
        order = 0;
    else
        order = *mine < *base ? -1 : 1;
    return true;
}

bool BCFVersion::IsHigher(const QString& baseVersion, bool isEqual) const
{
    int order = 0;
    // Equality counts only with isEqual: for version 2.0 both From20 and UpTo20 are true, while
    // From21 is false.
    return Compare(baseVersion, order) && (order > 0 || (isEqual && order == 0));
}

bool BCFVersion::IsLower(const QString& baseVersion, bool isEqual) const
{
    int order = 0;
    return Compare(baseVersion, order) && (order < 0 || (isEqual && order == 0));
}

// Version is assigned only at the very end, so each failure leaves the previous value in place.
bool BCFVersion::Load(const QString& path)
{
    pugi::xml_document document;
    if (!Tools::Xml::OpenXmlDocument(path, document))
        return false;
    const pugi::xml_node root = document.document_element();
    if (!Tools::Xml::NameEquals(root.name(), u"Version"))
        return false;
    QString text = Tools::Xml::GetAttributeText(root, u"VersionId").trimmed();
    // DetailedVersion is consulted only when VersionId is absent or blank.
    if (text.isEmpty())
        Tools::Xml::TryGetText(Tools::Xml::FindChild(root, u"DetailedVersion"), text);
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    Version = KnownVersion(text);
    return true;
}

bool BCFVersion::Save(const QString& folder) const
{
    pugi::xml_document document;
    pugi::xml_node root = Tools::Xml::CreateXMLSchemaInstanceDocument(
        document, QStringLiteral("Version"), QStringLiteral("version.xsd"));
    // VersionId goes before the schema location attribute, as the other attributes of the root.
    root.insert_attribute_before("VersionId", root.attribute("xsi:noNamespaceSchemaLocation"))
        .set_value(Version.toUtf8().constData());
    // The detailed text for 2.0 differs from VersionId, but Load prefers VersionId and would
    // reduce "2.0 RC" to "2.0" anyway.
    Tools::Xml::CreateTextXmlElement(root, QStringLiteral("DetailedVersion"),
        Version == QLatin1String("2.0") ? QStringLiteral("2.0 RC") : Version);
    return Tools::Xml::SaveXmlDocument(document, QDir(folder).filePath(FileName()));
}

} // namespace Tarnic::Shading

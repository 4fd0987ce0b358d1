/*
 * Covers the XML helpers on top of pugixml: loading from bytes or a file, saving, lookup without
 * regard to case, and the conversion of text, points and dates. Most tests parse a short literal
 * or build a document, then read it back through the helpers. The reading functions return false
 * on failure and leave their output as it was, so the tests fill the output beforehand. Date tests
 * depend on the process time zone, which a scope object switches and restores.
 */
#include "host/Xml.h"
#include "host/Math.h"
#include "host/Temporary.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <sstream>

using namespace Tarnic::Tools;
using Tarnic::Math::PointF;

namespace {

pugi::xml_document Parse(const char* text)
{
    pugi::xml_document document;
    // EXPECT does not leave the function, so after a failed parse the test goes on with whatever
    // the document then holds.
    EXPECT_TRUE(Xml::LoadXmlDocument(QByteArray(text), document)) << text;
    return document;
}

QByteArray Utf16(const QString& text, bool littleEndian)
{
    // Starts with the byte order mark, then writes each 16-bit unit as two bytes. 日 is U+65E5, so
    // it becomes E5 65 in little endian and 65 E5 in big endian.
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (QChar c : text) {
        const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
        bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    return bytes;
}

// Switches the process time zone for one test.
class TimeZoneScope
{
public:
    explicit TimeZoneScope(const char* zone)
        : previous(qgetenv("TZ"))
        , hadPrevious(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // Makes the C library read TZ again; changing the variable alone need not affect
        // conversions already set up.
        tzset();
    }
    ~TimeZoneScope()
    {
        if (hadPrevious)
            qputenv("TZ", previous);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray previous;
    // Needed because qgetenv gives an empty array both for an unset and for an empty variable, and
    // the destructor must restore the right one.
    bool hadPrevious;
};

} // namespace

TEST(Xml, OpenToleratesByteOrderMarksAndLeadingWhiteSpace)
{
    const QString body = QStringLiteral("<Markup><Title>日本語</Title></Markup>");
    const QByteArray utf8Declared = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body).toUtf8();
    const QString utf16Declared = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + body;
    // XML allows a declaration only at the very start of a document, so the white space in front
    // has to be skipped before parsing. In the UTF-16 cases the blanks are two-byte units after
    // the mark.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"plain", utf8Declared},
        {"bom", "\xEF\xBB\xBF" + utf8Declared},
        {"white space", "\r\n \t " + utf8Declared},
        {"bom and white space", "\xEF\xBB\xBF\n  " + utf8Declared},
        {"no declaration", body.toUtf8()},
        {"utf-16 le", Utf16(utf16Declared, true)},
        {"utf-16 be with white space", Utf16("\n " + utf16Declared, false)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        pugi::xml_document document;
        QString error;
        ASSERT_TRUE(Xml::LoadXmlDocument(bytes, document, &error)) << error.toStdString();
        QString title;
        EXPECT_TRUE(Xml::TryGetText(Xml::FindChild(document.document_element(), u"title"), title));
        EXPECT_EQ(title, QStringLiteral("日本語"));
    }
}

TEST(Xml, OpenReportsUnreadableDocuments)
{
    // The last text is a declaration without a root element, which counts as unreadable too.
    for (const char* text : {"", "   ", "<a><b></a>", "not xml", "<?xml version=\"1.0\"?>"}) {
        SCOPED_TRACE(text);
        pugi::xml_document document;
        QString error;
        EXPECT_FALSE(Xml::LoadXmlDocument(QByteArray(text), document, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    pugi::xml_document document;
    QString error;
    EXPECT_FALSE(Xml::OpenXmlDocument("/no/such/file.xml", document, &error));
    // The message must name the file, so that a user can tell which one failed.
    EXPECT_TRUE(error.contains("/no/such/file.xml"));
}

TEST(Xml, DocumentTypeDeclarationsNeverLoadOtherFiles)
{
    TemporaryFolder folder;
    // Holds a marker text that can reach a parsed document only if the parser opens this file.
    const QString secret = folder.Path() + "/secret.txt";
    {
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("TOPSECRET");
    }
    const QByteArray url = "file://" + secret.toUtf8();
    // Three ways to refer to an outside file: a general entity used in an attribute and in text, a
    // parameter entity, and an external subset.
    const QByteArray documents[] = {
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY xxe SYSTEM \"" + url + "\">]><r a=\"&xxe;\">&xxe;</r>",
        "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + url + "\"> %p;]><r>x</r>",
        "<!DOCTYPE r SYSTEM \"" + url + "\"><r>x</r>",
    };
    for (const QByteArray& text : documents) {
        SCOPED_TRACE(text.constData());
        pugi::xml_document document;
        // The result is ignored on purpose: the document may be refused or accepted, as long as
        // the marker does not appear in it.
        Xml::LoadXmlDocument(text, document);
        std::ostringstream saved;
        document.save(saved);
        EXPECT_EQ(saved.str().find("TOPSECRET"), std::string::npos);
    }
}

TEST(Xml, SchemaInstanceDocumentIsWrittenWithItsDeclaration)
{
    pugi::xml_document document;
    // Creates the root with its two schema attributes; VersionId is appended afterwards and
    // therefore comes last in the text expected below.
    pugi::xml_node root = Xml::CreateXMLSchemaInstanceDocument(document, "Version", "version.xsd");
    root.append_attribute("VersionId") = "2.1";
    Xml::CreateTextXmlElement(root, "DetailedVersion", "2.1");
    Xml::CreateTextXmlElement(root, "Empty", "");

    TemporaryFolder folder;
    const QString path = folder.Path() + "/bcf.version";
    ASSERT_TRUE(Xml::SaveXmlDocument(document, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"))
        << text.constData();
    EXPECT_TRUE(text.contains("<Version xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                              "xsi:noNamespaceSchemaLocation=\"version.xsd\" VersionId=\"2.1\">"));
    EXPECT_TRUE(text.contains("<DetailedVersion>2.1</DetailedVersion>"));
    // An element created with empty text is written in the short form.
    EXPECT_TRUE(text.contains("<Empty />"));

    pugi::xml_document reread;
    ASSERT_TRUE(Xml::OpenXmlDocument(path, reread));
    EXPECT_EQ(Xml::GetAttributeText(reread.document_element(), u"versionid"), "2.1");
    // Saving does not create missing folders; it returns false.
    EXPECT_FALSE(Xml::SaveXmlDocument(document, folder.Path() + "/missing/x.xml"));
}

TEST(Xml, ElementsTakeThePrefixOfAPrefixedRoot)
{
    // The new element is named b:Title after its root, and FindChild still finds it as title,
    // since the lookup ignores the prefix as well as the case.
    pugi::xml_document document = Parse("<b:Markup xmlns:b=\"urn:x\"/>");
    Xml::CreateTextXmlElement(document.document_element(), "Title", "t");
    EXPECT_TRUE(document.document_element().child("b:Title"));
    EXPECT_TRUE(Xml::FindChild(document.document_element(), u"title"));
}

TEST(Xml, PointElementRoundTripsExactly)
{
    // Chosen to expose lost digits and range limits: a fraction with no exact binary form, the
    // largest float, the smallest denormal and a negative zero. The values must come back exactly,
    // hence EXPECT_EQ without a tolerance.
    const PointF points[] = {{1.5f, -2.25f, 3e-7f}, {0.1f, 1e20f, -0.0f},
        {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(), 2500.f}};
    for (const PointF& point : points) {
        pugi::xml_document document;
        pugi::xml_node root = document.append_child("VisualizationInfo");
        Xml::CreatePointFXmlElement(root, "CameraViewPoint", point);
        std::ostringstream text;
        document.save(text);

        pugi::xml_document reread = Parse(text.str().c_str());
        PointF read;
        ASSERT_TRUE(Xml::TryGetPointFFromXmlElement(
            Xml::FindChild(reread.document_element(), u"CameraViewPoint"), read))
            << text.str();
        EXPECT_EQ(read.X, point.X);
        EXPECT_EQ(read.Y, point.Y);
        EXPECT_EQ(read.Z, point.Z);
        // Negative zero equals zero in a comparison, so its sign has to be checked separately.
        EXPECT_EQ(std::signbit(read.Z), std::signbit(point.Z));
    }
    pugi::xml_document document;
    Xml::CreatePointFXmlElement(document.append_child("r"), "P", PointF(2.5f, 0, 1));
    std::ostringstream text;
    // Raw format without a declaration gives one line, so the whole text can be compared,
    // including the short number forms 2.5, 0 and 1.
    document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    EXPECT_EQ(text.str(), "<r><P><X>2.5</X><Y>0</Y><Z>1</Z></P></r>");
}

TEST(Xml, PointReadingIgnoresCaseAndRejectsBadNumbers)
{
    struct Case
    {
        const char* Text;
        bool Ok;
    };
    // Child order does not matter, and of two X elements the first counts, so the second case
    // gives 1 and not 9. 1e39 is a valid number but above the largest float, about 3.4e38, and is
    // rejected like inf and nan.
    const Case cases[] = {
        {"<p><x>1</x><Y> 2 </Y><z>\n3\n</z></p>", true},
        {"<p><Z>3</Z><Y>2</Y><X>1</X><X>9</X></p>", true},
        {"<p><X>1</X><Y>2</Y></p>", false},
        {"<p><X>1</X><Y>2</Y><Z>abc</Z></p>", false},
        {"<p><X>1</X><Y>2</Y><Z>1,5</Z></p>", false},
        {"<p><X>1</X><Y>2</Y><Z>inf</Z></p>", false},
        {"<p><X>1</X><Y>2</Y><Z>nan</Z></p>", false},
        {"<p><X>1</X><Y>2</Y><Z>1e39</Z></p>", false},
        {"<p><X>1</X><Y>2</Y><Z><q/></Z></p>", false},
        {"<p><X>1</X><Y>2</Y><Z/></p>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        pugi::xml_document document = Parse(c.Text);
        // In most failing cases X and Y are readable and only Z is not. The 7 must survive all the
        // same, so the point may be assigned only after all three have been read.
        PointF point(7, 8, 9);
        EXPECT_EQ(Xml::TryGetPointFFromXmlElement(document.document_element(), point), c.Ok);
        if (c.Ok) {
            EXPECT_EQ(point.X, 1.f);
            EXPECT_EQ(point.Y, 2.f);
            EXPECT_EQ(point.Z, 3.f);
        } else {
            EXPECT_EQ(point.X, 7.f); // untouched
            EXPECT_EQ(point.Z, 9.f);
        }
    }
    PointF point;
    // A null node, as a failed FindChild returns, is accepted and gives false, so callers need no
    // check of their own in between.
    EXPECT_FALSE(Xml::TryGetPointFFromXmlElement(pugi::xml_node(), point));
}

TEST(Xml, TextOfAnElementIsItsFirstTextChild)
{
    pugi::xml_document document
        = Parse("<r><Empty/><Plain>a &amp; b</Plain><Mixed><i/>tail</Mixed><NoText><i/></NoText>"
                "<Data><![CDATA[<raw>]]></Data></r>");
    const pugi::xml_node root = document.document_element();
    // An element without children reads as empty text, and Mixed gives the text after its child
    // element. Entities are resolved, and CDATA counts as text.
    const std::pair<const char16_t*, const char*> readable[]
        = {{u"empty", ""}, {u"PLAIN", "a & b"}, {u"mixed", "tail"}, {u"data", "<raw>"}};
    for (const auto& [name, expected] : readable) {
        QString text = "unchanged";
        EXPECT_TRUE(Xml::TryGetText(Xml::FindChild(root, name), text));
        EXPECT_EQ(text, QString::fromUtf8(expected));
    }
    QString text = "unchanged";
    // Has a child but no text child, which is a failure, unlike the childless Empty above.
    EXPECT_FALSE(Xml::TryGetText(Xml::FindChild(root, u"NoText"), text));
    EXPECT_FALSE(Xml::TryGetText(Xml::FindChild(root, u"Missing"), text));
    EXPECT_EQ(text, "unchanged");
}

TEST(Xml, LookupIgnoresCase)
{
    pugi::xml_document document = Parse("<Markup><TOPIC Guid=\"g1\" topicType=\"Error\"/><topic Guid=\"g2\"/>"
                                        "<Other><Deep><PerspectiveCamera n=\"1\"/></Deep></Other>"
                                        "<perspectivecamera n=\"2\"/></Markup>");
    const pugi::xml_node root = document.document_element();
    const auto topics = Xml::FindChildren(root, u"Topic");
    // Both spellings are found among the direct children, in document order.
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_EQ(Xml::GetAttributeText(topics[0], u"GUID"), "g1");
    EXPECT_EQ(Xml::GetAttributeText(topics[0], u"TopicType"), "Error");
    // A missing attribute reads as empty text; FindAttribute is the way to tell it from one that
    // is present but empty.
    EXPECT_EQ(Xml::GetAttributeText(topics[1], u"TopicType"), "");
    EXPECT_FALSE(Xml::FindAttribute(topics[1], u"TopicType"));
    EXPECT_EQ(Xml::FindChild(root, u"topic"), topics[0]);
    EXPECT_FALSE(Xml::FindChild(root, u"Topics"));
    // The search goes depth first in document order, so the nested camera with n=1 comes before
    // the one with n=2, although that one lies nearer to the root.
    EXPECT_EQ(Xml::GetAttributeText(Xml::FindDescendant(document, u"PERSPECTIVECAMERA"), u"n"), "1");
    EXPECT_FALSE(Xml::FindDescendant(document, u"OrthogonalCamera"));
}

TEST(Xml, DatesCarryTheLocalOffset)
{
    struct Case
    {
        const char* Zone;
        const char* Expected;
    };
    // In POSIX zone texts the sign is reversed: JST-9 lies nine hours ahead of UTC and is written
    // +09:00, while EST5 lies behind and gives -05:00.
    const Case cases[] = {{"JST-9", "2024-05-01T13:45:06+09:00"}, {"EST5", "2024-05-01T13:45:06-05:00"},
        {"IST-5:30", "2024-05-01T13:45:06+05:30"}, {"UTC0", "2024-05-01T13:45:06+00:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Zone);
        TimeZoneScope zone(c.Zone);
        // The 789 milliseconds are cut off, not rounded; rounding would give second 07.
        const QDateTime local(QDate(2024, 5, 1), QTime(13, 45, 6, 789));
        EXPECT_EQ(Xml::ToISO8601DateText(local), c.Expected);

        pugi::xml_document document;
        pugi::xml_node element = Xml::CreateISO8601DateXmlElement(document.append_child("r"), "Date", local);
        EXPECT_STREQ(element.child_value(), c.Expected);
    }
    TimeZoneScope zone("JST-9");
    // A UTC time is first converted to local time: 04:45:06 plus nine hours is 13:45:06.
    const QDateTime utc(QDate(2024, 5, 1), QTime(4, 45, 6), Qt::UTC);
    EXPECT_EQ(Xml::ToISO8601DateText(utc), "2024-05-01T13:45:06+09:00");
}

TEST(Xml, DatesAreReadIntoLocalTime)
{
    TimeZoneScope zone("JST-9");
    const QDateTime expected(QDate(2024, 5, 1), QTime(13, 45, 6));
    // All six texts name the same instant in this zone. For example 00:45:06-04:00 is 04:45:06
    // UTC, which is 13:45:06 local. Texts without an offset are taken as local time, and
    // surrounding blanks, a space in place of the T and fractions of a second are accepted.
    for (const char* text : {"2024-05-01T13:45:06+09:00", "2024-05-01T04:45:06Z", "2024-05-01T00:45:06-04:00",
             " 2024-05-01T13:45:06 ", "2024-05-01 13:45:06", "2024-05-01T04:45:06.000Z"}) {
        SCOPED_TRACE(text);
        QDateTime date;
        ASSERT_TRUE(Xml::TryParseDateTime(text, date));
        EXPECT_EQ(date, expected);
        // QDateTime compares instants, so a result left in UTC would pass the check above; the
        // time spec is tested on its own.
        EXPECT_EQ(date.timeSpec(), Qt::LocalTime);
    }
    // Preset to a valid date, so that the last check shows failed parses do not touch it.
    QDateTime date = expected;
    EXPECT_FALSE(Xml::TryParseDateTime("yesterday", date));
    EXPECT_FALSE(Xml::TryParseDateTime("", date));
    EXPECT_EQ(date, expected);
}

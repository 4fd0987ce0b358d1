/*
 * Exercises the version record, the schema validator and the name, GUID and viewpoint list helpers
 * behind BCF archives. Most tests work in a temporary folder: they write a small file by hand,
 * close it, let the code under test read it by path and compare the result. Tables of cases run in
 * a loop, with SCOPED_TRACE naming the case that failed. The viewpoint list tests touch no files
 * and build their viewpoints in memory, where later expectations depend on the order that earlier
 * steps produced.
 */
#include "BCFFixtures.h"

#include "host/Guid.h"
#include "scenes/SceneViewpoint.h"
#include "scenes/bcf/BCFCommon.h"
#include "scenes/bcf/BCFViewpoint.h"

#include <gtest/gtest.h>

using namespace BCFFixtures;

namespace {

TEST(BCFVersionTest, ComparesKnownVersionsByNumber)
{
    struct Case
    {
        const char* Version;
        bool Valid, From20, UpTo20, From21;
    };
    // 2.0 is the overlap: it passes both From20 and UpTo20, while 1.0 passes only UpTo20 and 2.1
    // only From20 and From21. Texts outside the known set fail every range check as well as Valid,
    // so a caller can't treat 3.0 as "2.1 or later". The constructor takes its text as it is: "2.0
    // RC" is not valid here, although Load turns the same text into 2.0.
    for (const Case& c : {Case{"1.0", true, false, true, false}, Case{"2.0", true, true, true, false},
             Case{"2.1", true, true, false, true}, Case{"3.0", false, false, false, false},
             Case{"2.0 RC", false, false, false, false}, Case{"", false, false, false, false}}) {
        SCOPED_TRACE(c.Version);
        const BCFVersion version{QString::fromLatin1(c.Version)};
        EXPECT_EQ(version.Valid(), c.Valid);
        EXPECT_EQ(version.From20(), c.From20);
        EXPECT_EQ(version.UpTo20(), c.UpTo20);
        EXPECT_EQ(version.From21(), c.From21);
    }
    const BCFVersion two{QStringLiteral("2.0")};
    EXPECT_FALSE(two.IsHigher(QStringLiteral("2.0"), false));
    // The second argument lets equality pass, and the comparison is by number, so "2" equals
    // "2.0". Text without a number gives false even with that flag set, as the next two checks
    // show.
    EXPECT_TRUE(two.IsHigher(QStringLiteral("2"), true)) << "equal numbers count as equal";
    EXPECT_FALSE(two.IsHigher(QString(), true));
    EXPECT_FALSE(two.IsLower(QStringLiteral("beta"), true));
    EXPECT_TRUE(BCFVersion().Ver1());
}

TEST(BCFVersionTest, LoadsDetailedTextsAndSavesASchemaValidFile)
{
    Tarnic::Tools::TemporaryFolder folder;
    const QString path = QDir(folder.Path()).filePath(BCFVersion::FileName());
    struct Case
    {
        const char* Content;
        bool Reads;
        const char* Version;
    };
    // Element and attribute names match in any letter case, and longer texts shrink to the plain
    // version: "2.1.0" becomes 2.1. Reading 3.0 succeeds even though Valid rejects it, so a true
    // result from Load says the file was understood, not that the version is supported.
    for (const Case& c : {Case{R"(<Version VersionId="2.0 RC"/>)", true, "2.0"},
             Case{R"(<version versionid="2.1.0"/>)", true, "2.1"},
             Case{R"(<Version VersionId="3.0"/>)", true, "3.0"},
             Case{R"(<Version><DetailedVersion>2.1</DetailedVersion></Version>)", true, "2.1"},
             Case{R"(<Other VersionId="2.1"/>)", false, "1.0"}, Case{"garbage", false, "1.0"}}) {
        SCOPED_TRACE(c.Content);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.Content);
        // Closing flushes the buffered text to disk, which has to happen before Load opens the
        // same path.
        file.close();
        // A new object for each case, so that after a failed Load the 1.0 seen below is the
        // default and not a leftover from the previous case.
        BCFVersion version;
        EXPECT_EQ(version.Load(path), c.Reads);
        EXPECT_EQ(version.Version, QString::fromLatin1(c.Version));
    }
    for (const char* text : {"2.0", "2.1"}) {
        // Save takes the folder and adds FileName() itself, whereas Load takes the full file path.
        ASSERT_TRUE(BCFVersion(QString::fromLatin1(text)).Save(folder.Path()));
        EXPECT_TRUE(BCFValidator::ValidateFile(path, SchemaFolder() + "/" + text + "/version.xsd").empty());
        pugi::xml_document document;
        document.load_file(QFile::encodeName(path).constData());
        // Version 2.0 is written with the detailed text "2.0 RC", and Load has to map it back to
        // 2.0 for the round trip below to hold.
        EXPECT_STREQ(document.document_element().child_value("DetailedVersion"),
            QString::fromLatin1(text) == "2.0" ? "2.0 RC" : "2.1");
        BCFVersion read;
        ASSERT_TRUE(read.Load(path));
        EXPECT_EQ(read.Version, QString::fromLatin1(text));
    }
}

TEST(BCFValidatorTest, ReportsFileAndLineOfAFailure)
{
    Tarnic::Tools::TemporaryFolder folder;
    const QString path = QDir(folder.Path()).filePath(QStringLiteral("markup.bcf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<Markup>\n<Topic Guid=\"not-a-guid\">\n<Title>x</Title>\n</Topic>\n</Markup>\n");
    file.close();
    const auto failures = BCFValidator::ValidateFile(
        path, SchemaFolder() + "/2.1/markup.xsd", QStringLiteral("t/markup.bcf"));
    ASSERT_FALSE(failures.empty());
    EXPECT_EQ(failures.front().File, QStringLiteral("t/markup.bcf"));
    EXPECT_EQ(failures.front().Line, 2);
    EXPECT_FALSE(failures.front().Message.isEmpty());
}

TEST(BCFCommonTest, FileNamesStayInsideTheTopicFolder)
{
    Tarnic::Tools::TemporaryFolder folder;
    QDir(folder.Path()).mkpath(QStringLiteral("topic/sub"));
    // outside.png really exists next to the topic folder, so the "../" cases below fail because
    // they leave the folder and not because the file is absent.
    for (const char* name : {"topic/a.png", "topic/sub/b.png", "outside.png"}) {
        QFile file(QDir(folder.Path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString topic = QDir(folder.Path()).filePath(QStringLiteral("topic"));
    struct Case
    {
        const char* Name;
        bool Found;
    };
    // Backslashes count as separators, and dots are resolved before the containment check:
    // "./sub/../a.png" ends inside the topic and is found, while "sub/../../outside.png" climbs
    // one level too far. An empty result stands for each kind of refusal.
    for (const Case& c : {Case{"a.png", true}, Case{"sub\\b.png", true}, Case{"./sub/../a.png", true},
             Case{"../outside.png", false}, Case{"sub/../../outside.png", false}, Case{"", false},
             Case{"missing.png", false}, Case{"C:\\x.png", false}, Case{"\\\\server\\a.png", false}}) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(!BCF::ResolveTopicFile(topic, QString::fromLatin1(c.Name)).isEmpty(), c.Found);
    }
    EXPECT_TRUE(BCF::ResolveTopicFile(topic, QDir(topic).filePath(QStringLiteral("a.png"))).isEmpty())
        << "absolute names count as missing";
}

TEST(BCFCommonTest, IdentitiesInOtherFormsGetAStableGuid)
{
    const QString guid = QStringLiteral("0f2a9c44-1d3e-4b5a-9c6d-7e8f90a1b2c3");
    EXPECT_EQ(BCF::SchemaGuid(guid), guid);
    // Text that isn't a GUID is turned into one by a repeatable mapping: equal texts give equal
    // GUIDs, so references to "VP-1" from different places still meet.
    EXPECT_TRUE(Tarnic::Tools::Guid::IsValid(BCF::SchemaGuid(QStringLiteral("VP-1"))));
    EXPECT_EQ(BCF::SchemaGuid(QStringLiteral("VP-1")), BCF::SchemaGuid(QStringLiteral("VP-1")));
    EXPECT_NE(BCF::SchemaGuid(QStringLiteral("VP-1")), BCF::SchemaGuid(QStringLiteral("VP-2")));
    EXPECT_EQ(BCF::ColorText(0x00FF8000u), QStringLiteral("00FF8000"));
    EXPECT_TRUE(BCF::IsIfcGuid(QStringLiteral("0M6o7Znnv7hxsbWgeu7o$q")));
    // Differs from the accepted text in one character: the IFC alphabet has "$" and "_" but no
    // "-". The length of 22 is the same, so only the character check can reject it.
    EXPECT_FALSE(BCF::IsIfcGuid(QStringLiteral("0M6o7Znnv7hxsbWgeu7o-q")));
    EXPECT_FALSE(BCF::IsIfcGuid(QStringLiteral("short")));
}

TEST(BCFViewpointListTest, SortAndNormalizeLinks)
{
    SceneViewpoints vps;
    vps.Default().Guid = QStringLiteral("a");
    for (const char* guid : {"b", "c"}) {
        SceneViewpoint vp;
        vp.Guid = QString::fromLatin1(guid);
        vps.Add(vp);
    }
    vps.SetCurrentIndex(1); // "b"
    // "C" finds "c" regardless of case, "x" matches nothing and is skipped, and "b", which the
    // list doesn't name, goes to the end: a, b, c becomes c, a, b. The current viewpoint stays
    // "b", so its index moves from 1 to 2.
    BCF::BCFSort(vps, {QStringLiteral("C"), QStringLiteral("x"), QStringLiteral("a")});
    QStringList order;
    for (const auto& vp : vps)
        order << vp->Guid;
    EXPECT_EQ(order, (QStringList{"c", "a", "b"}));
    EXPECT_EQ(vps.Current().Guid, QStringLiteral("b"));

    vps[0].AddCommentGuid(QStringLiteral("k1"));
    vps[1].AddCommentGuid(QStringLiteral("k1"));
    vps[1].AddCommentGuid(QStringLiteral("k2"));
    SceneViewpoint incoming;
    incoming.AddCommentGuid(QStringLiteral("k1"));
    incoming.AddCommentGuid(QStringLiteral("k2"));
    // Each comment GUID of the incoming viewpoint is taken from the first viewpoint that lists it.
    // After the sort, index 0 is "c" and index 1 is "a": k1 leaves "c" and stays in "a", while k2
    // is listed only in "a" and leaves there.
    BCF::BCFNormalizeCommentGuid(vps, incoming);
    EXPECT_FALSE(vps[0].ContainsCommentGuid(QStringLiteral("k1")));
    EXPECT_TRUE(vps[1].ContainsCommentGuid(QStringLiteral("k1"))) << "only the first listing goes";
    EXPECT_FALSE(vps[1].ContainsCommentGuid(QStringLiteral("k2")));
}

TEST(BCFViewpointListTest, SectionPlanesMergeIntoAKnownViewpoint)
{
    SceneViewpoint existing;
    existing.CutPlaneSettings = PlaneSettings({{{0, 0, 1000}, {0, 0, 1}}, {{0, 0, 0}, {1, 0, 0}}});
    SceneViewpoint same;
    same.CutPlaneSettings = existing.CutPlaneSettings;
    EXPECT_FALSE(BCF::BCFCutPlaneSynthesize(existing, same));
    SceneViewpoint other;
    other.CutPlaneSettings = PlaneSettings({{{0, 0, 1000}, {0, 0, 1}}, {{0, 500, 0}, {0, 1, 0}}});
    // The result tells whether the planes changed: identical settings gave false above. Here the z
    // plane is shared and the y plane is new. Three different planes take part but two remain,
    // with the y plane second, so this is not a plain union.
    EXPECT_TRUE(BCF::BCFCutPlaneSynthesize(existing, other));
    CutPlanes planes;
    planes.SetCutPlaneSettings(&*existing.CutPlaneSettings);
    ASSERT_EQ(planes.Count(), 2);
    EXPECT_EQ(planes[1].Normal, Tarnic::Math::PointF(0, 1, 0));
}

} // namespace

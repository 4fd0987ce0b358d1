/*
 * Imports small handwritten BCF archives and checks what reaches the scenes: the version rules,
 * the mapping of topics, viewpoints, comments and components, the merging of repeated imports, and
 * the refusals. Topic, Comment and Viewpoints return XML fragments, which the fixture's Zip and
 * Zip21 pack into its temporary folder for Import to load. Tests that need their own template
 * scene, a filtered collection or bad arguments call Scenes::LoadBCF directly. The name given to
 * an archive matters, because its extension takes part in finding the version.
 */
#include "BCFFixtures.h"

#include "host/Guid.h"
#include "host/Host.h"
#include "scenes/FilteredScenesCollection.h"
#include "scenes/bcf/BCFArchive.h"

#include <gtest/gtest.h>

using namespace BCFFixtures;

namespace {

// Lower case is the form the import gives back: tests also pass this GUID in upper case and expect
// it to match the text here.
const QByteArray TopicGuid = "0f2a9c44-1d3e-4b5a-9c6d-7e8f90a1b2c3";
const QByteArray VpA = "aaaaaaaa-0000-4000-8000-000000000001";
const QByteArray VpB = "bbbbbbbb-0000-4000-8000-000000000002";

// The body lands after the Topic element and inside Markup, so comments and viewpoints are
// siblings of the topic, not children. Arguments are inserted without escaping and must already be
// valid as XML text.
QByteArray Topic(const QByteArray& guid, const QByteArray& title, const QByteArray& body = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Markup><Topic Guid=\"" + guid
        + "\" TopicType=\"error\"" + " TopicStatus=\"Open\"><Title>" + title
        + "</Title><CreationAuthor>someone</CreationAuthor>"
        + "<CreationDate>2024-03-01T10:00:00Z</CreationDate></Topic>" + body + "</Markup>";
}

// An empty viewpoint leaves the whole Viewpoint element out, which gives a comment that names no
// viewpoint.
QByteArray Comment(const QByteArray& guid, const QByteArray& text, const QByteArray& viewpoint = QByteArray())
{
    return "<Comment Guid=\"" + guid + "\"><Date>2024-03-02T10:00:00Z</Date><Author>a</Author><Comment>"
        + text + "</Comment>"
        + (viewpoint.isEmpty() ? QByteArray() : "<Viewpoint Guid=\"" + viewpoint + "\"/>") + "</Comment>";
}

// An empty snapshot or a negative index leaves its element out. Index 0 is a real value and is
// written as <Index>0</Index>.
QByteArray Viewpoints(
    const QByteArray& guid, const QByteArray& file, const QByteArray& snapshot = QByteArray(), int index = -1)
{
    return "<Viewpoints Guid=\"" + guid + "\"><Viewpoint>" + file + "</Viewpoint>"
        + (snapshot.isEmpty() ? QByteArray() : "<Snapshot>" + snapshot + "</Snapshot>")
        + (index < 0 ? QByteArray() : "<Index>" + QByteArray::number(index) + "</Index>") + "</Viewpoints>";
}

class BCFImportTest : public ::testing::Test
{
protected:
    using Entries = std::vector<std::pair<QByteArray, QByteArray>>;

    QString Zip(const Entries& entries, const char* name = "in.bcf")
    {
        const QString path = QDir(folder.Path()).filePath(QString::fromLatin1(name));
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns QString. The same name overwrites the earlier archive, so import
        // one archive before packing the next under that name.
        EXPECT_TRUE(MakeZip(path, entries));
        return path;
    }
    // A 2.1 archive of one topic.
    QString Zip21(const QByteArray& markup, Entries files = {})
    {
        // Both entries are inserted at the front, so the version file, inserted last, comes first,
        // then the markup, then the files. The list is taken by value, which leaves the caller's
        // entries alone.
        files.insert(files.begin(), {TopicGuid + "/markup.bcf", markup});
        files.insert(files.begin(), {"bcf.version", VersionFile("2.1")});
        return Zip(files);
    }

    // Declared before the folder, so the host is set up first and is destroyed last.
    Tarnic::Shading::ScopedTestHost host;
    Tarnic::Tools::TemporaryFolder folder;
};

TEST_F(BCFImportTest, HigherVersionIsRefusedWithTheMessageAndNothingChanges)
{
    // Switches on the debug output that writes the log line checked at the end of this test.
    host.Message.SetDebug(QStringLiteral("BCFFileDebug"), true);
    Scenes scenes;
    auto kept = RichScene(QStringLiteral("Kept"));
    scenes.AddByTab(kept);
    QString errmsg;
    EXPECT_FALSE(Import(scenes,
        Zip({{"bcf.version", VersionFile("3.0")}, {TopicGuid + "/markup.bcf", Topic(TopicGuid, "T")}}),
        &errmsg));
    EXPECT_EQ(errmsg, QStringLiteral("Unable to open it because it's a higher version. [Ver.3.0]"));
    ASSERT_EQ(scenes.Count(), 1);
    // The same pointer, not an equal scene: an import that succeeds replaces the scenes by copies,
    // so this shows that the refusal comes before that step.
    EXPECT_EQ(scenes[0], kept);
    // The one tab is that of the kept scene; the tab "Imported" must not appear after a refusal.
    EXPECT_EQ(scenes.TabOrder().Count(), 1);
    ASSERT_FALSE(host.Log.Texts().isEmpty());
    // Only the end of the line is compared, so whatever the log puts in front of it does not
    // matter.
    EXPECT_TRUE(
        host.Log.Texts().back().endsWith(QStringLiteral(": (BCFファイル読み込み) [in.bcf] BCFVersion=3.0")))
        << host.Log.Texts().back().toStdString();
}

TEST_F(BCFImportTest, VersionComesFromTheVersionFileOrTheExtension)
{
    struct Case
    {
        const char* Archive;
        QByteArray VersionEntry; // empty: no version file
        QByteArray Content;
        const char* Expected;
    };
    // Without a version file the answer is 1.0, even for .bcf. With an unreadable one, or one with
    // a foreign root element, the extension decides: 2.1 for .bcf in either case of letters, 2.0
    // for .bcfzip. A readable file beats the extension, as e.bcfzip shows with 2.1. A byte order
    // mark and blanks ahead of the XML are accepted, and "2.0 RC" counts as 2.0.
    const Case cases[] = {
        {"a.bcf", {}, {}, "1.0"},
        {"b.bcf", "bcf.version", "not xml", "2.1"},
        {"c.bcfzip", "bcf.version", "not xml", "2.0"},
        {"d.BCF", "bcf.version", "<Other VersionId=\"2.0\"/>", "2.1"},
        {"e.bcfzip", "bcf.version", VersionFile("2.1"), "2.1"},
        {"f.bcf", "bcf.version", "\xEF\xBB\xBF  <?xml version=\"1.0\"?><Version VersionId=\"2.0 RC\"/>",
            "2.0"},
        {"g.bcf", "wrap/bcf.version", VersionFile("2.0"), "2.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Archive);
        // The topic is always inside wrap/, so the version file is found both at the root of the
        // archive and, in the last case, within the wrapping folder.
        Entries entries{{"wrap/" + TopicGuid + "/markup.bcf", Topic(TopicGuid, "T")}};
        if (!c.VersionEntry.isEmpty())
            entries.push_back({c.VersionEntry, c.Content});
        const QString archive = Zip(entries, c.Archive);
        EXPECT_EQ(BCF::ReadArchiveVersion(archive).Version, QString::fromLatin1(c.Expected));
    }
}

TEST_F(BCFImportTest, TheVersionDecidesWhatIsRead)
{
    // Clipping planes are read from 2.1 on, the topic's author only after 1.0.
    const QByteArray planes
        = "<ClippingPlanes><ClippingPlane><Location><X>0</X><Y>0</Y><Z>2</Z></Location>"
          "<Direction><X>0</X><Y>0</Y><Z>1</Z></Direction></ClippingPlane></ClippingPlanes>";
    // The file is called viewpoint.bcfv because that is the name version 1.0 reads without being
    // told. The y.bcf case therefore lacks planes because of its version and not for want of a
    // viewpoint file.
    const QByteArray markup = Topic(TopicGuid, "T", Viewpoints(VpA, "viewpoint.bcfv"));
    struct Case
    {
        const char* Archive;
        bool VersionFile;
        int Planes;
        const char* Author;
    };
    // These cases stand for versions 2.1, 2.0 and 1.0: the version file is unreadable on purpose,
    // so the extension decides, and where there is none the version is 1.0.
    for (const Case& c : {Case{"x.bcf", true, 1, "someone"}, Case{"x.bcfzip", true, 0, "someone"},
             Case{"y.bcf", false, 0, ""}}) {
        SCOPED_TRACE(c.Archive);
        Entries entries{
            {TopicGuid + "/markup.bcf", markup}, {TopicGuid + "/viewpoint.bcfv", Visinfo(1, 2, 3, planes)}};
        if (c.VersionFile)
            entries.push_back({"bcf.version", "unreadable"});
        Scenes scenes;
        ASSERT_TRUE(Import(scenes, Zip(entries, c.Archive)));
        ASSERT_EQ(scenes.Count(), 1);
        CutPlanes read;
        const auto& settings = scenes[0]->DefaultViewpoint().CutPlaneSettings;
        // The settings are optional, and null stands for a viewpoint without planes, which must
        // read back as a count of 0.
        read.SetCutPlaneSettings(settings ? &*settings : nullptr);
        EXPECT_EQ(read.Count(), c.Planes);
        EXPECT_EQ(scenes[0]->CreationAuthor, QString::fromLatin1(c.Author));
        // The plane lies at 2 metres, hence 2000 millimetres. The check is guarded because read[0]
        // exists only where a plane was expected.
        if (c.Planes == 1)
            EXPECT_FLOAT_EQ(read[0].Point.Z, 2000.0f);
    }
}

TEST_F(BCFImportTest, TopicFieldsAndCameraInMillimetres)
{
    const QByteArray second
        = "<Topic Guid=\"11111111-2222-4333-8444-555555555555\"><Title>Second</Title></Topic>";
    // The upper-case GUID must come back in lower case, which the check of scene.Guid() below
    // relies on.
    const QByteArray upper = QByteArray(TopicGuid).toUpper();
    Scenes scenes;
    ASSERT_TRUE(Import(scenes,
        Zip21(Topic(upper, "First",
                  second.toStdString().c_str()
                      + Comment("CCCCCCCC-0000-4000-8000-000000000001", "line1\nline2", VpA)
                      + Viewpoints(VpA, "vp.bcfv", "snap.png")),
            {{TopicGuid + "/vp.bcfv", Visinfo(1.5, 2, 3)}, {TopicGuid + "/snap.png", PngBytes()}})));
    ASSERT_EQ(scenes.Count(), 1) << "only the first Topic is read";
    const Scene& scene = *scenes[0];
    EXPECT_EQ(scene.Name, QStringLiteral("First"));
    EXPECT_EQ(scene.Guid(), QString::fromLatin1(TopicGuid));
    EXPECT_EQ(scene.TopicType, SceneComment::TopicTypes::Error);
    EXPECT_EQ(scene.TabName(), QStringLiteral("Imported"));
    EXPECT_TRUE(scene.IsNew);
    // The Z in the file marks UTC, while scenes hold local time; the expected value is converted
    // so that the test passes in any time zone.
    EXPECT_EQ(scene.Date(), QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC).toLocalTime());
    ASSERT_EQ(scene.Viewpoints.Count(), 1) << "the template viewpoint gives way";
    EXPECT_EQ(scene.DefaultViewpoint().Guid, QString::fromLatin1(VpA));
    const auto& position = scene.DefaultViewpoint().View.Position;
    EXPECT_FLOAT_EQ(position.X, 1500.0f);
    EXPECT_FLOAT_EQ(position.Y, 2000.0f);
    EXPECT_FLOAT_EQ(position.Z, 3000.0f);
    EXPECT_NEAR(scene.DefaultViewpoint().View.ViewVector().X, 1.0f, 1e-5);
    ASSERT_EQ(scene.SceneComments().Count(), 1);
    const SceneComment& comment = *scene.SceneComments()[0];
    EXPECT_EQ(comment.Guid, QStringLiteral("cccccccc-0000-4000-8000-000000000001"));
    // A single line feed in the file becomes a carriage return and line feed in the scene.
    EXPECT_EQ(comment.Comment, QStringLiteral("line1\r\nline2"));
    // The picture is named by the Viewpoints element, not by the comment. The comment gets it
    // because both refer to VpA.
    EXPECT_FALSE(comment.Thumbnail().isNull());
    // The link is kept on the side of the viewpoint, and under the lower-case GUID, although the
    // file spells it in upper case.
    EXPECT_TRUE(scene.DefaultViewpoint().ContainsCommentGuid(comment.Guid));
}

TEST_F(BCFImportTest, TemplateViewpointStaysWhenNoViewpointFileLoads)
{
    Scene sceneTemplate;
    // A position other than the default shows that the viewpoint really comes from the template.
    // Import would pass an empty template scene, so LoadBCF is called directly.
    sceneTemplate.DefaultViewpoint().View.Position = Tarnic::Math::PointF(7, 8, 9);
    Scenes scenes;
    QString errmsg;
    ASSERT_TRUE(scenes.LoadBCF(Zip21(Topic(TopicGuid, "T")), QStringLiteral("Imported"), &sceneTemplate,
        nullptr, IdCallback(), errmsg));
    ASSERT_EQ(scenes[0]->Viewpoints.Count(), 1);
    // The copy keeps the GUID of the template's viewpoint as well as its camera.
    EXPECT_EQ(scenes[0]->DefaultViewpoint().Guid, sceneTemplate.DefaultViewpoint().Guid);
    EXPECT_EQ(scenes[0]->DefaultViewpoint().View.Position, Tarnic::Math::PointF(7, 8, 9));
}

TEST_F(BCFImportTest, SelectedComponentsBecomeTargets)
{
    // 2.1: two components mapping to entity 5 add it twice.
    const QByteArray selection
        = "<Components><Selection><Component IfcGuid=\"Ifc0000000000000000005\"/>"
          "<Component IfcGuid=\"Ifc0000000000000000005\"/></Selection>"
          "<Visibility DefaultVisibility=\"true\"/><Coloring><Color Color=\"ff00aa\">"
          "<Component IfcGuid=\"Ifc0000000000000000006\"/></Color></Coloring></Components>";
    Scenes scenes;
    ASSERT_TRUE(Import(scenes,
        Zip21(Topic(TopicGuid, "T", Viewpoints(VpA, "v.bcfv")),
            {{TopicGuid + "/v.bcfv", Visinfo(0, 0, 0, selection)}})));
    const SceneCommentTargets& targets = scenes[0]->DefaultViewpoint().TargetEntityIDs();
    // The two selected components are both kept, without removing duplicates. Entity 6 appears
    // only under Coloring and must not become a target.
    ASSERT_EQ(targets.Count(), 2);
    EXPECT_EQ(targets[0], SceneCommentTarget(0, 5));
    EXPECT_EQ(targets[1], SceneCommentTarget(0, 5));

    // 2.0: the first deciding attribute rules.
    const QByteArray components
        = "<Components><Component IfcGuid=\"Ifc0000000000000000001\" Selected=\"TRUE\"/>"
          "<Component Visible=\"false\" Selected=\"true\" IfcGuid=\"Ifc0000000000000000002\"/>"
          "<Component Visible=\"true\" Selected=\"false\" IfcGuid=\"Ifc0000000000000000003\"/>"
          "<Component IfcGuid=\"Ifc0000000000000000004\"/></Components>";
    Scenes older;
    ASSERT_TRUE(Import(older,
        Zip({{"bcf.version", VersionFile("2.0")},
                {TopicGuid + "/markup.bcf", Topic(TopicGuid, "T", Viewpoints(VpA, "v.bcfv"))},
                {TopicGuid + "/v.bcfv", Visinfo(0, 0, 0, components)}},
            "old.bcfzip")));
    const SceneCommentTargets& picked = older[0]->DefaultViewpoint().TargetEntityIDs();
    // Component 1 is taken because "TRUE" counts in upper case too. Component 2 drops out since
    // Visible="false" stands before its Selected="true". For component 3, Visible="true" settles
    // nothing and Selected="false" then excludes it. Component 4 has neither attribute and is
    // taken. Entities 1 and 4 remain.
    ASSERT_EQ(picked.Count(), 2);
    EXPECT_EQ(picked[0], SceneCommentTarget(0, 1));
    EXPECT_EQ(picked[1], SceneCommentTarget(0, 4));
}

TEST_F(BCFImportTest, Version1ReadsTheTopicViewpointOnceAlsoWithoutComments)
{
    for (const bool withComments : {false, true}) {
        SCOPED_TRACE(withComments);
        const QByteArray comments = withComments ? Comment("cccccccc-0000-4000-8000-000000000001", "one")
                + Comment("cccccccc-0000-4000-8000-000000000002", "two")
                                                 : QByteArray();
        const QByteArray selection
            = "<Components><Component IfcGuid=\"Ifc0000000000000000008\"/></Components>";
        Scenes scenes;
        // There is no version file, so the archive counts as 1.0, and no Viewpoints element names
        // the viewpoint file: it has to be found by its fixed name.
        ASSERT_TRUE(Import(scenes,
            Zip({{TopicGuid + "/markup.bcf", Topic(TopicGuid, "T", comments)},
                    {TopicGuid + "/viewpoint.bcfv", Visinfo(4, 5, 6, selection)}},
                "one.bcfzip")));
        const Scene& scene = *scenes[0];
        EXPECT_EQ(scene.DefaultViewpoint().View.Position, Tarnic::Math::PointF(4000, 5000, 6000));
        // One target even with two comments: reading the viewpoint file once per comment would add
        // entity 8 twice, since targets are not made unique.
        EXPECT_EQ(scene.DefaultViewpoint().TargetEntityIDs().Count(), 1);
        EXPECT_EQ(scene.SceneComments().Count(), withComments ? 2 : 0);
        // Version 1.0 comments name no viewpoint here, so each of them is linked to the topic's
        // only one.
        for (const auto& comment : scene.SceneComments())
            EXPECT_TRUE(scene.DefaultViewpoint().ContainsCommentGuid(comment->Guid));
    }
}

TEST_F(BCFImportTest, ATopicNeverGetsMoreThanNineViewpoints)
{
    QByteArray body;
    Entries files;
    for (int i = 0; i < 12; ++i) {
        // The number is padded to the 12 digits of the last GUID group, so all twelve GUIDs are
        // valid and distinct: i = 11 ends in 000000000011.
        const QByteArray guid
            = QStringLiteral("dddddddd-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')).toLatin1();
        body += Viewpoints(guid, "v" + QByteArray::number(i) + ".bcfv", {}, i);
        files.push_back({TopicGuid + "/v" + QByteArray::number(i) + ".bcfv", Visinfo(i, 0, 0)});
    }
    Scenes scenes;
    ASSERT_TRUE(Import(scenes, Zip21(Topic(TopicGuid, "T", body), files)));
    EXPECT_EQ(scenes[0]->Viewpoints.Count(), SceneViewpoints::MaxViewpointCount) << "the template gives way";
    EXPECT_EQ(scenes[0]->Viewpoints[0].View.Position.X, 0.0f);
    // Viewpoint i stands at i metres, so X tells which ones were kept: the first nine, 0 to 8, the
    // last at 8000 millimetres. Numbers 9 to 11 are dropped.
    EXPECT_EQ(scenes[0]->Viewpoints[8].View.Position.X, 8000.0f);
}

TEST_F(BCFImportTest, MergesIntoTheSceneOfTheSameIdentity)
{
    Scenes scenes;
    const QByteArray first
        = Comment("cccccccc-0000-4000-8000-000000000001", "old", VpA) + Viewpoints(VpA, "a.bcfv");
    ASSERT_TRUE(
        Import(scenes, Zip21(Topic(TopicGuid, "T", first), {{TopicGuid + "/a.bcfv", Visinfo(1, 0, 0)}})));
    // Holding the old scene keeps it alive through the next import, so its address can't be reused
    // and the comparison of pointers below stays meaningful.
    const std::shared_ptr<Scene> before = scenes[0];
    // A local edit that the second archive, which still says "old", must not overwrite.
    before->SceneComments()[0]->Comment = QStringLiteral("edited here");

    // Repeats the known comment and viewpoint and adds one new comment on a new viewpoint, so the
    // result must be two of each and not three.
    const QByteArray again = Comment("cccccccc-0000-4000-8000-000000000001", "old", VpA)
        + Comment("cccccccc-0000-4000-8000-000000000002", "new", VpB) + Viewpoints(VpA, "a.bcfv")
        + Viewpoints(VpB, "b.bcfv");
    ASSERT_TRUE(Import(scenes,
        Zip21(Topic(TopicGuid, "T", again),
            {{TopicGuid + "/a.bcfv", Visinfo(1, 0, 0)}, {TopicGuid + "/b.bcfv", Visinfo(2, 0, 0)}})));
    ASSERT_EQ(scenes.Count(), 1);
    const Scene& merged = *scenes[0];
    EXPECT_NE(&merged, before.get()) << "the collection holds copies";
    EXPECT_EQ(before->SceneComments().Count(), 1) << "the old object stays as it was";
    ASSERT_EQ(merged.SceneComments().Count(), 2);
    EXPECT_EQ(merged.SceneComments()[0]->Comment, QStringLiteral("edited here")) << "known comments are kept";
    ASSERT_EQ(merged.Viewpoints.Count(), 2);
    EXPECT_TRUE(
        merged.Viewpoints[1].ContainsCommentGuid(QStringLiteral("cccccccc-0000-4000-8000-000000000002")));

    // A scene with nine viewpoints takes no more; new comments still arrive.
    for (int i = merged.Viewpoints.Count(); i < SceneViewpoints::MaxViewpointCount; ++i)
        scenes[0]->Viewpoints.Add(SceneViewpoint());
    // The two merged viewpoints have been filled up to nine, so the viewpoint this comment names
    // finds no room.
    const QByteArray third
        = Comment("cccccccc-0000-4000-8000-000000000003", "newer", "eeeeeeee-0000-4000-8000-000000000003")
        + Viewpoints("eeeeeeee-0000-4000-8000-000000000003", "e.bcfv");
    ASSERT_TRUE(
        Import(scenes, Zip21(Topic(TopicGuid, "T", third), {{TopicGuid + "/e.bcfv", Visinfo(3, 0, 0)}})));
    // Read through scenes[0] again: the import has put a copy into the collection, and the
    // reference taken before it no longer stands for the current scene.
    EXPECT_EQ(scenes[0]->Viewpoints.Count(), SceneViewpoints::MaxViewpointCount);
    EXPECT_EQ(scenes[0]->SceneComments().Count(), 3);
    // A comment whose own viewpoint was not taken in is linked to the default viewpoint instead of
    // losing its link.
    EXPECT_TRUE(scenes[0]->DefaultViewpoint().ContainsCommentGuid(
        QStringLiteral("cccccccc-0000-4000-8000-000000000003")));
}

TEST_F(BCFImportTest, TopicsOfOneIdentityInOneArchiveBecomeOneScene)
{
    const QByteArray one = Topic(TopicGuid, "T", Comment("cccccccc-0000-4000-8000-000000000001", "one"));
    const QByteArray two
        = Topic(QByteArray(TopicGuid).toUpper(), "T", Comment("cccccccc-0000-4000-8000-000000000002", "two"));
    // The folders a and b differ, but the GUIDs differ only in case, so the topics are one and the
    // comments of both end up in one scene.
    Scenes scenes;
    ASSERT_TRUE(Import(
        scenes, Zip({{"bcf.version", VersionFile("2.1")}, {"a/markup.bcf", one}, {"b/markup.bcf", two}})));
    ASSERT_EQ(scenes.Count(), 1);
    EXPECT_EQ(scenes[0]->SceneComments().Count(), 2);
}

TEST_F(BCFImportTest, GuidsThatAreNotInTheGuidFormAreReplaced)
{
    Scenes scenes;
    ASSERT_TRUE(Import(scenes,
        Zip({{"bcf.version", VersionFile("2.1")}, {"a/markup.bcf", Topic("../../evil", "A")},
            {"b/markup.bcf", Topic("topic-2", "B")}})));
    ASSERT_EQ(scenes.Count(), 2);
    for (const auto& scene : scenes)
        EXPECT_TRUE(Tarnic::Tools::Guid::IsValid(scene->Guid())) << scene->Guid().toStdString();
    // The replacements must differ from each other; with one shared GUID the two topics would be
    // merged into a single scene.
    EXPECT_NE(scenes[0]->Guid(), scenes[1]->Guid());
}

TEST_F(BCFImportTest, FilteredListsFollowTheCopiesAndGetTheNewScenes)
{
    Scenes scenes;
    scenes.TabOrder().Add(QStringLiteral("Imported"));
    auto existing = RichScene(QStringLiteral("Existing"));
    existing->SetTabName(QStringLiteral("Imported"));
    scenes.AddByTab(existing);
    FilteredScenesCollection filtered;
    // The filtered list holds the same object as the collection. The import replaces that object
    // by a copy, and the list has to follow.
    filtered.AddByTab(existing);
    Scene sceneTemplate;
    QString errmsg;
    ASSERT_TRUE(scenes.LoadBCF(Zip21(Topic(TopicGuid, "T")), QStringLiteral("Imported"), &sceneTemplate,
        &filtered, IdCallback(), errmsg));
    ASSERT_EQ(scenes.Count(), 2);
    const auto& list = filtered.GetScenes(QStringLiteral("Imported"));
    ASSERT_EQ(list.size(), 2u);
    // Entry 0 is the copy of the existing scene and entry 1 the imported one. The list must share
    // its pointers with the collection, or an edit through one would not show in the other.
    EXPECT_EQ(list[0], scenes[0]);
    EXPECT_EQ(list[1], scenes[1]);
    EXPECT_NE(list[0], existing);
    // A successful import also selects the tab it imported into.
    EXPECT_EQ(scenes.TabOrder().SelectedIndex, scenes.TabOrder().IndexOf(QStringLiteral("Imported")));
}

TEST_F(BCFImportTest, HostileNamesNeverReachOutsideTheTopic)
{
    // An entry that climbs out of the unpacking folder refuses the archive.
    const QString outside = QDir(folder.Path()).filePath(QStringLiteral("escaped.txt"));
    Scenes scenes;
    EXPECT_FALSE(Import(scenes,
        Zip({{TopicGuid + "/markup.bcf", Topic(TopicGuid, "T")}, {"../escaped.txt", "x"},
            {"a/../../escaped.txt", "x"}})));
    EXPECT_FALSE(QFile::exists(outside));
    // The whole archive is refused, not just the two climbing entries: the valid topic in it is
    // not imported either.
    EXPECT_EQ(scenes.Count(), 0);

    // Snapshot and Viewpoint names that are absolute or leave the topic folder count as missing,
    // even where a file of that name exists.
    Tarnic::Tools::TemporaryFolder elsewhere;
    // The picture really exists at this absolute path, so a missing thumbnail shows that the name
    // was refused and not that the file could not be found.
    const QString secret = QDir(elsewhere.Path()).filePath(QStringLiteral("secret.png"));
    ASSERT_TRUE(Picture().save(secret));
    // VpA combines a climbing viewpoint name with an absolute snapshot name; VpB climbs with
    // backslashes and with slashes. The targets under other/ are packed into the archive beside
    // the topic folder.
    const QByteArray body = Comment("cccccccc-0000-4000-8000-000000000001", "c", VpA)
        + Viewpoints(VpA, "../other/v.bcfv", secret.toUtf8())
        + Viewpoints(VpB, "..\\other\\v.bcfv", "../other/s.png");
    ASSERT_TRUE(Import(scenes,
        Zip21(
            Topic(TopicGuid, "T", body), {{"other/v.bcfv", Visinfo(9, 9, 9)}, {"other/s.png", PngBytes()}})));
    const Scene& scene = *scenes[0];
    ASSERT_EQ(scene.SceneComments().Count(), 1);
    EXPECT_TRUE(scene.SceneComments()[0]->Thumbnail().isNull());
    // A camera read from other/v.bcfv would stand at (9000, 9000, 9000). The origin is the
    // position of the empty template that Import passes.
    for (const auto& vp : scene.Viewpoints)
        EXPECT_EQ(vp->View.Position, Tarnic::Math::PointF(0, 0, 0)) << "no camera from outside";
}

TEST_F(BCFImportTest, WhatRealArchivesContainIsTolerated)
{
    // A byte order mark, a line break and blanks stand ahead of the XML declaration, where strict
    // XML allows no white space.
    const QByteArray bom = "\xEF\xBB\xBF\r\n  ";
    const QByteArray markupOk = bom
        + Topic(TopicGuid, "Tolerant",
            "<Header/>" + Comment("CCCCCCCC-0000-4000-8000-000000000001", "c", QByteArray(VpA).toUpper())
                + Viewpoints(VpA, "ortho.bcfv", "missing.png", 0) + Viewpoints(VpB, "nocamera.bcfv", {}, 1));
    // The camera is orthogonal and its up vector is not perpendicular to the direction: (0, 0.3,
    // 1) and (0, 1, 0) have the product 0.3. The import must accept it all the same.
    const QByteArray ortho = bom
        + "<VisualizationInfo><Components><Selection/><Visibility><Exceptions/></Visibility>"
          "<Coloring><Color Color=\"ff8000\"><Component "
          "IfcGuid=\"Ifc0000000000000000002\"/></Color></Coloring>"
          "</Components><OrthogonalCamera><CameraViewPoint><X>1</X><Y>1</Y><Z>1</Z></CameraViewPoint>"
          "<CameraDirection><X>0</X><Y>1</Y><Z>0</Z></CameraDirection><CameraUpVector><X>0</X><Y>0.3</"
          "Y><Z>1</Z>"
          "</CameraUpVector><ViewToWorldScale>3</ViewToWorldScale></OrthogonalCamera></VisualizationInfo>";
    const QByteArray noCamera = "<VisualizationInfo><Components/></VisualizationInfo>";
    Scenes scenes;
    // Names with backslashes and with slashes stand side by side under one wrapping folder, next
    // to a junk entry. The second topic has nothing but its GUID.
    ASSERT_TRUE(Import(scenes,
        Zip({{"wrapper\\bcf.version",
                 bom + "<Version VersionId=\"2.1\"><DetailedVersion>2.1 RC</DetailedVersion></Version>"},
            {"wrapper\\" + TopicGuid + "\\markup.bcf", markupOk},
            {"wrapper\\" + TopicGuid + "\\ortho.bcfv", ortho},
            {"wrapper\\" + TopicGuid + "\\nocamera.bcfv", noCamera}, {"__MACOSX/wrapper/._x", "junk"},
            {"wrapper/second/markup.bcf",
                "<Markup><Topic Guid=\"22222222-2222-4222-8222-222222222222\"/></Markup>"}})));
    ASSERT_EQ(scenes.Count(), 2);
    // Looked up by GUID and tab, so the test does not depend on the order in which the two topics
    // are read.
    const auto tolerant = scenes.Find(QString::fromLatin1(TopicGuid), QStringLiteral("Imported"));
    ASSERT_TRUE(tolerant);
    ASSERT_EQ(tolerant->Viewpoints.Count(), 1) << "the viewpoint without camera is left out";
    EXPECT_EQ(tolerant->DefaultViewpoint().View.Position, Tarnic::Math::PointF(1000, 1000, 1000));
    ASSERT_EQ(tolerant->SceneComments().Count(), 1);
    EXPECT_TRUE(tolerant->DefaultViewpoint().ContainsCommentGuid(
        QStringLiteral("cccccccc-0000-4000-8000-000000000001")));
    // The snapshot file is named in the markup but is not in the archive; the comment arrives
    // without a picture and the import still succeeds.
    EXPECT_TRUE(tolerant->SceneComments()[0]->Thumbnail().isNull());
}

TEST_F(BCFImportTest, RefusedWithoutTabFileTemplateOrCallbackAndForArchivesWithoutTopics)
{
    Scenes scenes;
    Scene sceneTemplate;
    QString errmsg;
    const QString archive = Zip21(Topic(TopicGuid, "T"));
    // Each call spoils one argument and keeps the others usable: a tab name of blanks, a file that
    // does not exist, a null template, and an empty callback.
    EXPECT_FALSE(
        scenes.LoadBCF(archive, QStringLiteral("  "), &sceneTemplate, nullptr, IdCallback(), errmsg));
    EXPECT_FALSE(scenes.LoadBCF(
        archive + ".missing", QStringLiteral("Tab"), &sceneTemplate, nullptr, IdCallback(), errmsg));
    EXPECT_FALSE(scenes.LoadBCF(archive, QStringLiteral("Tab"), nullptr, nullptr, IdCallback(), errmsg));
    EXPECT_FALSE(scenes.LoadBCF(archive, QStringLiteral("Tab"), &sceneTemplate, nullptr, {}, errmsg));
    // Both archives, here and in the next call, unpack as zip files but contain no markup.bcf, so
    // there is no topic to import.
    EXPECT_FALSE(
        Import(scenes, Zip({{"bcf.version", VersionFile("2.1")}, {"empty/readme.txt", "x"}}), &errmsg));
    EXPECT_FALSE(Import(scenes, Zip({{"x.txt", "not a zip"}}, "broken.bcf")));
    // This file, unlike broken.bcf above, is no zip at all, so the failure comes from unpacking.
    QFile broken(QDir(folder.Path()).filePath(QStringLiteral("plain.bcf")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("this is no zip archive");
    // Closing writes out the buffered text, which has to be on disk before the import opens the
    // file.
    broken.close();
    EXPECT_FALSE(Import(scenes, broken.fileName(), &errmsg));
    EXPECT_FALSE(errmsg.isEmpty()) << "an archive that does not unpack says why";
    EXPECT_EQ(scenes.Count(), 0);
}

} // namespace

// Round trips with archives that other tools wrote: nothing the module knows is lost or doubled.

#include "BCFFixtures.h"

#include "host/Guid.h"
#include "host/Host.h"
#include "host/Xml.h"
#include "scenes/bcf/BCFCommon.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace BCFFixtures;

namespace {

// Lower case, with hyphens and without braces: the form in which scenes store a GUID. It can
// therefore serve as folder name and be compared directly with Guid().
const QByteArray TopicGuid = "0f2a9c44-1d3e-4b5a-9c6d-7e8f90a1b2c3";

class BCFFidelityTest : public ::testing::Test
{
protected:
    // Builds a 2.1 archive from a markup and further files. Both insertions go to the front, so
    // the order in the archive is bcf.version, markup.bcf, then the given files; the list is a
    // copy and the caller's stays unchanged. A test that needs two archives at once has to pass
    // different names, as they share one folder.
    QString Zip21(const QByteArray& folderName, const QByteArray& markup,
        std::vector<std::pair<QByteArray, QByteArray>> files, const char* name = "in.bcf")
    {
        files.insert(files.begin(), {folderName + "/markup.bcf", markup});
        files.insert(files.begin(), {"bcf.version", VersionFile("2.1")});
        const QString path = QDir(folder.Path()).filePath(QString::fromLatin1(name));
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and works only
        // in functions returning void.
        EXPECT_TRUE(MakeZip(path, files));
        return path;
    }

    Tarnic::Shading::ScopedTestHost host;
    Tarnic::Tools::TemporaryFolder folder;
};

TEST(BCFGuidForms, OtherFormsBecomeTheStoredForm)
{
    const QString stored = QStringLiteral("0f2a9c44-1d3e-4b5a-9c6d-7e8f90a1b2c3");
    for (const char* text : {"{0F2A9C44-1D3E-4B5A-9C6D-7E8F90A1B2C3}", "0F2A9C441D3E4B5A9C6D7E8F90A1B2C3",
             " {0f2a9c441d3e4b5a9c6d7e8f90a1b2c3} ", "0f2a9c44-1d3e-4b5a-9c6d-7e8f90a1b2c3"})
        EXPECT_EQ(BCF::CanonicalGuid(QString::fromLatin1(text)), stored) << text;
    // Text that is not a GUID is only trimmed, not replaced, so references between such identities
    // still match.
    EXPECT_EQ(BCF::CanonicalGuid(QStringLiteral(" topic-2 ")), QStringLiteral("topic-2"));
    // A viewpoint without a GUID gets one computed from the topic's GUID and its file name. The
    // same input gives the same result, whatever form the topic's GUID is written in, and another
    // file name gives another result. This lets a later import recognise the viewpoint.
    const QString a = BCF::DerivedViewpointGuid(stored, QStringLiteral("a.bcfv"));
    EXPECT_TRUE(Tarnic::Tools::Guid::IsValid(a));
    EXPECT_EQ(
        a, BCF::DerivedViewpointGuid(QStringLiteral("{0F2A9C44-1D3E-4B5A-9C6D-7E8F90A1B2C3}"), "a.bcfv"));
    EXPECT_NE(a, BCF::DerivedViewpointGuid(stored, QStringLiteral("b.bcfv")));
}

TEST_F(BCFFidelityTest, GuidsInOtherFormsKeepTheirReferencesAndMergeWhenReadAgain)
{
    // Braces and upper case on the topic, no hyphens on the comment and its viewpoint reference.
    const QByteArray markup
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Markup>"
          "<Topic Guid=\"{0F2A9C44-1D3E-4B5A-9C6D-7E8F90A1B2C3}\" TopicType=\"Error\""
          " TopicStatus=\"Open\"><Title>T</Title>"
          "<CreationDate>2024-03-01T10:00:00Z</CreationDate></Topic>"
          "<Comment Guid=\"CCCCCCCC00004000800000000000000A\"><Date>2024-03-02T10:00:00Z</Date>"
          "<Author>a</Author><Comment>hello</Comment>"
          "<Viewpoint Guid=\"aaaaaaaa000040008000000000000001\"/></Comment>"
          "<Viewpoints Guid=\"{AAAAAAAA-0000-4000-8000-000000000001}\"><Viewpoint>a.bcfv</Viewpoint>"
          "</Viewpoints><Viewpoints><Viewpoint>b.bcfv</Viewpoint></Viewpoints></Markup>";
    // The folder carries the stored form while the markup has braces and upper case, so folder and
    // topic match only after conversion.
    const QString archive = Zip21(TopicGuid, markup,
        {{TopicGuid + "/a.bcfv", Visinfo(1, 0, 0)}, {TopicGuid + "/b.bcfv", Visinfo(2, 0, 0)}});
    Scenes scenes;
    ASSERT_TRUE(Import(scenes, archive));
    ASSERT_EQ(scenes.Count(), 1);
    EXPECT_EQ(scenes[0]->Guid(), QString::fromLatin1(TopicGuid));
    ASSERT_EQ(scenes[0]->SceneComments().Count(), 1);
    const QString comment = QStringLiteral("cccccccc-0000-4000-8000-00000000000a");
    EXPECT_EQ(scenes[0]->SceneComments()[0]->Guid, comment);
    const SceneViewpoint* a
        = scenes[0]->Viewpoints.Find(QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001"));
    ASSERT_NE(a, nullptr);
    // The comment refers to the viewpoint without hyphens, and the viewpoint declares itself with
    // braces in upper case. The link holds only if both sides are converted before they are
    // compared.
    EXPECT_TRUE(a->ContainsCommentGuid(comment));
    // The second viewpoint comes from the entry without a Guid; it must not be dropped or taken
    // for the first one.
    ASSERT_EQ(scenes[0]->Viewpoints.Count(), 2);

    // The same archive goes into the same collection again. Had any identity been kept in its
    // foreign form or made up at random, the counts below would grow.
    ASSERT_TRUE(Import(scenes, archive));
    ASSERT_EQ(scenes.Count(), 1) << "merged, not added";
    EXPECT_EQ(scenes[0]->SceneComments().Count(), 1);
    EXPECT_EQ(scenes[0]->Viewpoints.Count(), 2) << "the viewpoint without GUID is found again";
}

} // namespace

namespace {

TEST_F(BCFFidelityTest, ImportKeepsTheUnsavedMarkOfTheScenesItMergesIntoAndOfTheOthers)
{
    const QByteArray markup = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Markup><Topic Guid=\"" + TopicGuid
        + "\" TopicType=\"Error\" TopicStatus=\"Open\"><Title>T</Title></Topic>"
          "<Comment Guid=\"cccccccc-0000-4000-8000-000000000001\"><Date>2024-03-02T10:00:00Z</Date>"
          "<Author>a</Author><Comment>c</Comment></Comment></Markup>";
    // replace() changes the array it is called on, so it works on a copy and markup keeps the
    // first GUID.
    const QByteArray other = QByteArray(markup).replace(TopicGuid, "11111111-2222-4333-8444-555555555555");
    Scenes scenes;
    // This archive needs a name of its own, since the next one goes to the default name in the
    // same folder.
    ASSERT_TRUE(Import(scenes, Zip21("11111111-2222-4333-8444-555555555555", other, {}, "other.bcf")));
    const QString archive = Zip21(TopicGuid, markup, {});
    ASSERT_TRUE(Import(scenes, archive));
    ASSERT_EQ(scenes.Count(), 2);
    // The marks are set by hand after both imports, so they can only come from here. The third
    // import merges into one scene and does not concern the other; clearing either mark would lose
    // the user's unsaved edits.
    for (const auto& scene : scenes)
        scene->NeedSaveByViewer = true; // edited here, not saved yet
    ASSERT_TRUE(Import(scenes, archive));
    ASSERT_EQ(scenes.Count(), 2);
    for (const auto& scene : scenes)
        EXPECT_TRUE(scene->NeedSaveByViewer) << scene->Name.toStdString();
    EXPECT_TRUE(scenes.IsNeedSaveByViewer());
}

} // namespace

namespace {

class BCFFidelityExportTest : public ::testing::Test
{
protected:
    // The name depends on the version alone, so saving the same version again replaces the earlier
    // archive. The path is returned even if the export failed, and the failure is recorded without
    // stopping the test.
    QString Save(const Scenes& scenes, const char* version)
    {
        const QString file
            = QDir(out.Path()).filePath(QStringLiteral("out-%1.bcf").arg(QString::fromLatin1(version)));
        EXPECT_TRUE(scenes.SaveBCF(file, QStringLiteral("/drawings/Plant.dwg"),
            QDateTime(QDate(2024, 4, 1), QTime(8, 0)), BCFVersion(QString::fromLatin1(version)),
            GuidCallback()));
        return file;
    }
    // The ASSERT inside leaves only this function: a caller goes on after an archive that could
    // not be checked, although the test is already marked as failed.
    static void ExpectValid(const QString& archive)
    {
        const BCFValidator validator(SchemaFolder());
        std::vector<BCFValidator::Failure> failures;
        QString error;
        ASSERT_TRUE(validator.ValidateArchive(archive, failures, error)) << error.toStdString();
        for (const auto& failure : failures)
            ADD_FAILURE() << failure.File.toStdString() << ":" << failure.Line << ": "
                          << failure.Message.toStdString();
    }

    Tarnic::Shading::ScopedTestHost host;
    Tarnic::Tools::TemporaryFolder out;
};

TEST_F(BCFFidelityExportTest, UndatedCommentsAreWrittenWithTheScenesDateElseTheExportTime)
{
    // The two rounds cover both fallbacks: a dated scene lends its date to the comments, an
    // undated one leaves the time of the export.
    for (const bool sceneDated : {true, false}) {
        SCOPED_TRACE(sceneDated);
        Scenes scenes;
        auto scene = std::make_shared<Scene>();
        scene->Name = QStringLiteral("Undated");
        scene->SetDate(
            sceneDated ? QDateTime(QDate(2024, 5, 1), QTime(9, 30), Qt::UTC) : Scene::GetMinimumDateTime());
        // There are two ways to have no date: an invalid QDateTime, and the minimum date that
        // stands for a date missing when reading. The export has to treat both alike.
        auto none = MakeComment(QStringLiteral("never dated"), QDateTime());
        auto minimum = MakeComment(QStringLiteral("read without date"), Scene::GetMinimumDateTime());
        scene->SceneComments().Add(none);
        scene->SceneComments().Add(minimum);
        scenes.AddByTab(scene);
        // One second is taken off in case the written text has no fraction: a time of 10:00:05.7
        // written as 10:00:05 would otherwise lie before the start. The date passed to Save is
        // long past and would fail the comparison, so the fallback must be the current time.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        for (const char* version : {"2.0", "2.1"}) {
            SCOPED_TRACE(version);
            const QString archive = Save(scenes, version);
            ExpectValid(archive);
            Unpacked unpacked(archive);
            const pugi::xml_document markup = unpacked.Xml(scene->Guid() + "/markup.bcf");
            const auto comments = Tarnic::Tools::Xml::FindChildren(markup.document_element(), u"Comment");
            ASSERT_EQ(comments.size(), 2u);
            for (const pugi::xml_node comment : comments) {
                const QString text = QString::fromUtf8(comment.child("Date").child_value());
                QDateTime date;
                ASSERT_TRUE(Tarnic::Tools::Xml::TryParseDateTime(text, date)) << text.toStdString();
                // Both sides are converted to UTC because the text may carry another offset for
                // the same moment.
                if (sceneDated)
                    EXPECT_EQ(date.toUTC(), scene->Date().toUTC()) << text.toStdString();
                else
                    EXPECT_GE(date.toUTC(), before) << text.toStdString();
            }
        }
        EXPECT_FALSE(none->Date.isValid()) << "the user's comment keeps having no date";
        EXPECT_EQ(minimum->Date, Scene::GetMinimumDateTime());
    }
}

} // namespace

namespace {

TEST_F(BCFFidelityExportTest, ScenesOfDifferentTabsWithOneGuidGetATopicEach)
{
    Scenes scenes;
    auto first = std::make_shared<Scene>();
    first->Name = QStringLiteral("First");
    first->SetTabName(QStringLiteral("One"));
    first->Thumbnail = Picture();
    first->SceneComments().Add(MakeComment(QStringLiteral("a"), QDateTime(QDate(2024, 1, 1), QTime(8, 0))));
    // A clone keeps the GUID, so the scenes differ only in name and tab.
    auto second = first->Clone();
    second->Name = QStringLiteral("Second");
    second->SetTabName(QStringLiteral("Two"));
    ASSERT_EQ(second->Guid(), first->Guid());
    ASSERT_TRUE(scenes.TabOrder().Add(QStringLiteral("One")) && scenes.TabOrder().Add(QStringLiteral("Two")));
    // The same GUID is accepted twice because the tabs differ; scenes are told apart by GUID and
    // tab together.
    ASSERT_TRUE(scenes.AddByTab(first));
    ASSERT_TRUE(scenes.AddByTab(second));
    ASSERT_EQ(scenes.Count(), 2);
    for (const char* version : {"2.1", "2.0", "1.0"}) {
        SCOPED_TRACE(version);
        const QString archive = Save(scenes, version);
        Unpacked unpacked(archive);
        // A topic is a folder at the top of the archive. The filter takes directories only, so
        // bcf.version is not counted. Two scenes written under one GUID would share a folder and
        // leave just one here.
        const QStringList topics = QDir(unpacked.Root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(topics.size(), 2) << topics.join(' ').toStdString();
        QStringList titles;
        for (const QString& topic : topics) {
            const pugi::xml_document markup = unpacked.Xml(topic + "/markup.bcf");
            const pugi::xml_node element = markup.document_element().child("Topic");
            // The substitute GUID has to be used for the folder and inside the markup alike,
            // otherwise a reader could not match them.
            EXPECT_EQ(QString::fromUtf8(element.attribute("Guid").value()), topic);
            titles << QString::fromUtf8(element.child("Title").child_value());
        }
        // The folders are listed by GUID, which says nothing about the order of the scenes, so the
        // titles are sorted before comparing.
        titles.sort();
        EXPECT_EQ(titles, QStringList({QStringLiteral("First"), QStringLiteral("Second")}));
        if (QString::fromLatin1(version) != "1.0")
            ExpectValid(archive);
        // This overwrites the archive, which was unpacked before. The substitute GUID must come
        // out the same again; a random one would make each export look like a new topic to the
        // receiver.
        const QString again = Save(scenes, version);
        Unpacked second(again);
        EXPECT_EQ(QDir(second.Root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), topics)
            << "the same topics on each export";
    }
    EXPECT_EQ(scenes[1]->Guid(), scenes[0]->Guid()) << "the scenes keep their identity";
}

} // namespace

namespace {

// Encodes the test picture in memory, since the archive is built from byte arrays. PNG loses
// nothing, so a pixel read after the import can be compared exactly. The buffer has to be open
// before the picture is saved to it.
QByteArray Png(QRgb colour)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    Picture(colour).save(&buffer, "PNG");
    return data;
}

TEST_F(BCFFidelityTest, ViewpointsBeyondTheLimitAreLeftOutButTheirCommentsKeepEverythingAndOneLineTellsIt)
{
    std::vector<std::pair<QByteArray, QByteArray>> files;
    files.push_back({"bcf.version", VersionFile("2.1")});
    // Both topics use the same comment and viewpoint GUIDs, so an import that looked them up
    // across topics would mix them up.
    for (const QByteArray& topic : {TopicGuid, QByteArray("11111111-2222-4333-8444-555555555555")}) {
        QByteArray body;
        for (int i = 0; i < 12; ++i) {
            const QByteArray n = QByteArray::number(i);
            // The number is padded to the twelve digits of the last GUID group: 7 becomes
            // "000000000007".
            const QByteArray vp = "dddddddd-0000-4000-8000-" + QByteArray::number(i).rightJustified(12, '0');
            body += "<Comment Guid=\"cccccccc-0000-4000-8000-" + n.rightJustified(12, '0')
                + "\"><Date>2024-03-02T10:00:0" + QByteArray::number(i % 10) + "Z</Date><Author>author" + n
                + "</Author><Comment>text" + n + "</Comment><Viewpoint Guid=\"" + vp + "\"/></Comment>";
        }
        for (int i = 0; i < 12; ++i) {
            const QByteArray n = QByteArray::number(i);
            const QByteArray vp = "dddddddd-0000-4000-8000-" + n.rightJustified(12, '0');
            body += "<Viewpoints Guid=\"" + vp + "\"><Viewpoint>v" + n + ".bcfv</Viewpoint><Snapshot>s" + n
                + ".png</Snapshot></Viewpoints>";
            files.push_back({topic + "/v" + n + ".bcfv", Visinfo(i, 0, 0)});
            // The red value marks the image of a viewpoint: 0 for the first, 110 for the twelfth.
            // The seconds in the comment dates repeat after ten, so the colour, not the date,
            // tells comments 1 and 11 apart.
            files.push_back({topic + "/s" + n + ".png", Png(qRgb(10 * i, 0, 0))});
        }
        const QByteArray title = topic == TopicGuid ? "First" : "Second";
        // The markup is added after the files it names, so the import must not rely on its coming
        // first.
        files.push_back({topic + "/markup.bcf",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Markup><Topic Guid=\"" + topic
                + "\" TopicType=\"Error\" TopicStatus=\"Open\"><Title>" + title + "</Title></Topic>" + body
                + "</Markup>"});
    }
    const QString archive = QDir(folder.Path()).filePath(QStringLiteral("many.bcf"));
    ASSERT_TRUE(MakeZip(archive, files));
    Scenes scenes;
    ASSERT_TRUE(Import(scenes, archive));
    ASSERT_EQ(scenes.Count(), 2);
    for (const auto& scene : scenes) {
        EXPECT_EQ(scene->Viewpoints.Count(), SceneViewpoints::MaxViewpointCount);
        ASSERT_EQ(scene->SceneComments().Count(), 12);
        for (int i = 0; i < 12; ++i) {
            // Formats i in base 10 with twelve places filled with zeros, which gives the same GUID
            // as the padding above.
            const QString guid
                = QStringLiteral("cccccccc-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
            const auto comment = scene->SceneComments().Find(guid);
            ASSERT_TRUE(comment) << i;
            EXPECT_EQ(comment->Comment, QStringLiteral("text%1").arg(i));
            EXPECT_EQ(comment->Author, QStringLiteral("author%1").arg(i));
            EXPECT_EQ(comment->Date.toUTC().time().second(), i % 10);
            // For a comment whose viewpoint was left out, the picture has to be kept with the
            // comment itself. The colour shows that it is the right one and not that of a
            // remaining viewpoint.
            ASSERT_FALSE(comment->Thumbnail().isNull()) << i;
            EXPECT_EQ(comment->Thumbnail().pixel(0, 0), qRgb(10 * i, 0, 0)) << i;
        }
    }
    // Other messages may be logged during the import, so only lines about left-out viewpoints are
    // collected.
    QStringList lines;
    for (const auto& entry : host.Log.Entries()) {
        if (entry.Text.contains(QLatin1String("left out")))
            lines << entry.Text;
    }
    // One line covers the whole import, not one per topic or viewpoint. It names both scenes with
    // their own numbers, three of twelve viewpoints each, and must exist before its text is read.
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains(QLatin1String("First (3)"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QLatin1String("Second (3)"))) << lines[0].toStdString();
}

} // namespace

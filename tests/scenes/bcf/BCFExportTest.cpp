/*
 * Builds scenes in memory, exports them as BCF archives and examines the unpacked files, so the
 * tests judge the written XML and images rather than what the importer makes of them. The fixture
 * derives the archive path from the version and saves with a fixed drawing name and date; a test
 * then unpacks that path and reads the markup first, which names the viewpoint files. Most
 * expectations depend on the version, because 1.0, 2.0 and 2.1 differ in the elements and files
 * they allow. Two tests validate whole archives against the schemas, and the last ones cover
 * refused and failed exports.
 */
#include "BCFFixtures.h"

#include "host/Host.h"
#include "host/Xml.h"
#include "scenes/bcf/BCFCommon.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <limits>

using namespace BCFFixtures;
namespace Xml = Tarnic::Tools::Xml;

namespace {

class BCFExportTest : public ::testing::Test
{
protected:
    // The path depends on the version alone, so calling this again finds the archive just saved,
    // and a second save of the same version within one test replaces the first.
    QString Archive(const char* version)
    {
        return QDir(out.Path()).filePath(QStringLiteral("out-%1.bcf").arg(QString::fromLatin1(version)));
    }
    // The drawing path and date are fixed to keep the output predictable. The markup is expected
    // to name just "Plant.dwg", the path without its folder.
    bool Save(const Scenes& scenes, const char* version, const QString& file)
    {
        return scenes.SaveBCF(file, QStringLiteral("/drawings/Plant.dwg"),
            QDateTime(QDate(2024, 4, 1), QTime(8, 0)), BCFVersion(QString::fromLatin1(version)),
            GuidCallback());
    }
    // Returns the collection it was given, so the call can stand inside an expression.
    static Scenes& One(Scenes& scenes, std::shared_ptr<Scene> scene)
    {
        scenes.AddByTab(scene);
        return scenes;
    }
    // Names come in document order and with repeats, so comparing the list checks sequence and
    // number at once. Text nodes have an empty name in pugixml and would appear as empty strings;
    // the elements passed here are meant to hold only elements.
    static QStringList ChildNames(pugi::xml_node node)
    {
        QStringList names;
        for (const pugi::xml_node child : node.children())
            names << QString::fromUtf8(child.name());
        return names;
    }

    Tarnic::Shading::ScopedTestHost host;
    Tarnic::Tools::TemporaryFolder out;
};

TEST_F(BCFExportTest, SceneWithoutCommentsGetsOneEmptyCommentOnTheDefaultViewpoint)
{
    Scenes scenes;
    auto scene = std::make_shared<Scene>();
    // The thumbnail is the scene's only image and the source of the snapshot.png expected below.
    scene->Thumbnail = Picture();
    One(scenes, scene);
    ASSERT_TRUE(Save(scenes, "2.1", Archive("2.1")));
    Unpacked archive(Archive("2.1"));
    const pugi::xml_document markup = archive.Xml(scene->Guid() + "/markup.bcf");
    const auto comments = Xml::FindChildren(markup.document_element(), u"Comment");
    // The placeholder comment is made for the export: its text and author are empty and it refers
    // to the default viewpoint, so the topic has a comment to carry that reference.
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_STREQ(comments[0].child("Comment").child_value(), "");
    EXPECT_STREQ(comments[0].child("Author").child_value(), "");
    EXPECT_EQ(QString::fromUtf8(comments[0].child("Viewpoint").attribute("Guid").value()),
        scene->DefaultViewpoint().Guid);
    EXPECT_TRUE(archive.Exists(scene->Guid() + "/snapshot.png"));
    EXPECT_EQ(scene->SceneComments().Count(), 0) << "the scene itself keeps no comment";
}

TEST_F(BCFExportTest, CommentReferencesFollowTheVersion)
{
    // The flags tell which child elements a comment has in a version. Only 2.0 has all three: 1.0
    // has no viewpoint reference, and 2.1 drops the topic reference and the status from the
    // comment.
    struct Case
    {
        const char* Version;
        bool Topic, Viewpoint, Status;
    };
    for (const Case& c :
        {Case{"1.0", true, false, true}, Case{"2.0", true, true, true}, Case{"2.1", false, true, false}}) {
        SCOPED_TRACE(c.Version);
        Scenes scenes;
        auto scene = RichScene(QStringLiteral("Riser"));
        One(scenes, scene);
        ASSERT_TRUE(Save(scenes, c.Version, Archive(c.Version)));
        Unpacked archive(Archive(c.Version));
        const pugi::xml_document markup = archive.Xml(scene->Guid() + "/markup.bcf");
        // The oldest comment comes first and sits on viewpoint 1.
        const pugi::xml_node comment = markup.document_element().child("Comment");
        // A pugixml node converts to true when the element exists, even if it is empty, so these
        // three lines test presence and the next ones the content.
        EXPECT_EQ(bool(comment.child("Topic")), c.Topic);
        EXPECT_EQ(bool(comment.child("Viewpoint")), c.Viewpoint);
        EXPECT_EQ(bool(comment.child("Status")), c.Status);
        if (c.Topic)
            EXPECT_EQ(QString::fromUtf8(comment.child("Topic").attribute("Guid").value()), scene->Guid());
        if (c.Viewpoint)
            EXPECT_EQ(QString::fromUtf8(comment.child("Viewpoint").attribute("Guid").value()),
                scene->Viewpoints[1].Guid);
        // The version file exists from 2.0 on; a 1.0 archive is recognisable by its absence.
        EXPECT_EQ(
            bool(archive.Exists(QStringLiteral("bcf.version"))), QString::fromLatin1(c.Version) != "1.0");
    }
}

TEST_F(BCFExportTest, Version1WritesOnlyTheDefaultViewpointAndTheThumbnail)
{
    Scenes scenes;
    auto scene = RichScene(QStringLiteral("Riser"));
    One(scenes, scene);
    ASSERT_TRUE(Save(scenes, "1.0", Archive("1.0")));
    Unpacked archive(Archive("1.0"));
    // The whole folder listing is compared. The rich scene has three viewpoints and a comment with
    // its own image, so a file written for one of them would fail here.
    EXPECT_EQ(archive.Files(scene->Guid()),
        (QStringList{
            QStringLiteral("markup.bcf"), QStringLiteral("snapshot.png"), QStringLiteral("viewpoint.bcfv")}));
    const pugi::xml_document markup = archive.Xml(scene->Guid() + "/markup.bcf");
    EXPECT_FALSE(Xml::FindChild(markup.document_element(), u"Viewpoints"));
    // In 1.0 the topic keeps its title only; labels, dates, authors and description, which 2.1
    // writes, must not appear.
    EXPECT_EQ(ChildNames(markup.document_element().child("Topic")), QStringList{QStringLiteral("Title")});
    // The default viewpoint's camera, in metres.
    const pugi::xml_document vp = archive.Xml(scene->Guid() + "/viewpoint.bcfv");
    Tarnic::Math::PointF position;
    ASSERT_TRUE(Xml::TryGetPointFFromXmlElement(
        Xml::FindDescendant(vp.document_element(), u"CameraViewPoint"), position));
    EXPECT_FLOAT_EQ(position.X, 2.5f);
    EXPECT_FLOAT_EQ(position.Y, 0.0f);
    EXPECT_FLOAT_EQ(position.Z, 1.0f);
    // Up to 2.0 every comment is written with the topic's status; the scene's comments keep their own.
    const auto written = Xml::FindChildren(markup.document_element(), u"Comment");
    // All three comments are written even though two of the three viewpoints are left out, so no
    // comment is dropped along with its viewpoint.
    ASSERT_EQ(written.size(), 3u);
    for (const pugi::xml_node comment : written) {
        // Status and type belong to the topic, "Open" and Warning here, and are repeated on the
        // comments because these versions keep them there.
        EXPECT_STREQ(comment.child("VerbalStatus").child_value(), "Open");
        EXPECT_EQ(QString::fromUtf8(comment.child("Status").child_value()),
            SceneComment::TopicTypeName(SceneComment::TopicTypes::Warning));
    }
    for (const auto& comment : scene->SceneComments()) {
        // A default-constructed comment gives the expected value. The export has to fill in the
        // topic's values without writing them back into the scene, where they would turn up in
        // later saves.
        EXPECT_EQ(comment->TopicStatus, SceneComment().TopicStatus);
        EXPECT_EQ(comment->TopicType, SceneComment::TopicTypes::Unknown);
    }
}

TEST_F(BCFExportTest, WithoutAnyImageNoSnapshotIsWrittenAndVersion1Fails)
{
    for (const char* version : {"2.0", "2.1", "1.0"}) {
        SCOPED_TRACE(version);
        Scenes scenes;
        // Neither the scene nor its comment has a picture, so there is nothing from which a
        // snapshot could be made.
        auto scene = std::make_shared<Scene>();
        scene->SceneComments().Add(MakeComment(QStringLiteral("text"), QDateTime::currentDateTime()));
        One(scenes, scene);
        const QString file = Archive(version);
        if (QString::fromLatin1(version) == "1.0") {
            // A failed export leaves an earlier archive in place.
            QFile previous(file);
            // Plain text stands in the place of the target. An export that opened or deleted the
            // target before knowing that it would succeed would change these bytes.
            ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
            previous.write("earlier");
            previous.close();
            EXPECT_FALSE(Save(scenes, version, file));
            QFile kept(file);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArray("earlier"));
            // The file is still the text written above and not an archive, so the checks below do
            // not apply to 1.0.
            continue;
        }
        ASSERT_TRUE(Save(scenes, version, file));
        Unpacked archive(file);
        // 2.0 and 2.1 accept a topic without an image. The file and the Snapshot element have to
        // be absent together, otherwise the markup would refer to a file that is not there.
        for (const QString& name : archive.Files(scene->Guid()))
            EXPECT_FALSE(name.endsWith(QLatin1String(".png"))) << name.toStdString();
        const pugi::xml_document markup = archive.Xml(scene->Guid() + "/markup.bcf");
        EXPECT_FALSE(Xml::FindDescendant(markup.document_element(), u"Snapshot"));
    }
}

TEST_F(BCFExportTest, ElementsFollowTheSchemaSequence)
{
    Scenes scenes;
    auto scene = RichScene(QStringLiteral("Riser"));
    One(scenes, scene);
    ASSERT_TRUE(Save(scenes, "2.1", Archive("2.1")));
    Unpacked archive(Archive("2.1"));
    const pugi::xml_document markup = archive.Xml(scene->Guid() + "/markup.bcf");
    const pugi::xml_node root = markup.document_element();
    EXPECT_FALSE(root.attribute("xmlns")) << "no default namespace";
    // pugixml does not resolve namespaces, so the prefix is part of the attribute name and has to
    // be spelled as written.
    EXPECT_STREQ(root.attribute("xsi:noNamespaceSchemaLocation").value(), "markup.xsd");
    EXPECT_FALSE(root.child("Header").child("File").attribute("IfcProject"));
    EXPECT_STREQ(root.child("Header").child("File").child_value("Filename"), "Plant.dwg");
    // The schema declares these elements as a sequence, so a right set in a wrong order is
    // invalid. A new topic element has to be inserted at its schema position and added here.
    EXPECT_EQ(ChildNames(root.child("Topic")),
        (QStringList{"Title", "Index", "Labels", "CreationDate", "CreationAuthor", "ModifiedDate",
            "ModifiedAuthor", "Description"}));
    // The line break in the description must survive as a plain newline.
    EXPECT_STREQ(root.child("Topic").child_value("Description"), "first line\nsecond line");
    // Viewpoints elements in viewpoint order, Snapshot before Index.
    QStringList guids;
    for (const pugi::xml_node viewpoints : Xml::FindChildren(root, u"Viewpoints")) {
        guids << QString::fromUtf8(viewpoints.attribute("Guid").value());
        EXPECT_EQ(ChildNames(viewpoints), (QStringList{"Viewpoint", "Snapshot", "Index"}));
    }
    // The comment with an image and no viewpoint got a fourth viewpoint of its own.
    ASSERT_EQ(guids.size(), 4);
    // Only the first three GUIDs are compared, since the fourth belongs to the viewpoint added by
    // the export and has no counterpart in the scene. It comes after the scene's own viewpoints,
    // so their order is not disturbed.
    EXPECT_EQ(guids.mid(0, 3),
        (QStringList{scene->Viewpoints[0].Guid, scene->Viewpoints[1].Guid, scene->Viewpoints[2].Guid}));
}

TEST_F(BCFExportTest, ComponentsCarryValidIfcGuidsOnceWithEightDigitColours)
{
    for (const char* version : {"2.0", "2.1"}) {
        SCOPED_TRACE(version);
        Scenes scenes;
        auto scene = RichScene(QStringLiteral("Riser"));
        One(scenes, scene);
        ASSERT_TRUE(Save(scenes, version, Archive(version)));
        Unpacked archive(Archive(version));
        const pugi::xml_document markup = archive.Xml(scene->Guid() + "/markup.bcf");
        // The file name is taken from the markup entry whose Guid is that of the default
        // viewpoint, the way a reader of the archive finds it.
        QString defaultFile;
        for (const pugi::xml_node viewpoints : Xml::FindChildren(markup.document_element(), u"Viewpoints")) {
            if (QString::fromUtf8(viewpoints.attribute("Guid").value()) == scene->DefaultViewpoint().Guid)
                defaultFile = QString::fromUtf8(viewpoints.child_value("Viewpoint"));
        }
        const pugi::xml_document vp = archive.Xml(scene->Guid() + "/" + defaultFile);
        // Duplicates stay in this list, so comparing it also shows how often a component is
        // written.
        QStringList guids;
        for (const pugi::xpath_node component : vp.select_nodes("//Component"))
            guids << QString::fromUtf8(component.node().attribute("IfcGuid").value());
        // In 2.0 one Component element carries colour and selection as attributes, so the GUID
        // occurs once. In 2.1 selection and colouring are separate lists that both name the
        // component, so the same GUID occurs twice, once in each.
        if (QString::fromLatin1(version) == "2.0") {
            EXPECT_EQ(guids, QStringList{IfcGuidOf(1)});
            const pugi::xml_node component = vp.select_node("//Component").node();
            EXPECT_STREQ(component.attribute("Color").value(), "FFFF8000");
            EXPECT_STREQ(component.attribute("Selected").value(), "true");
        } else {
            EXPECT_EQ(guids, (QStringList{IfcGuidOf(1), IfcGuidOf(1)})) << "in Selection and Coloring";
            EXPECT_STREQ(vp.select_node("//Coloring/Color").node().attribute("Color").value(), "FFFF8000");
            // No component is an exception to the default visibility, and the element is then left
            // out instead of being written empty.
            EXPECT_FALSE(vp.select_node("//Visibility/Exceptions"));
            // In 2.1 the viewpoint file repeats the GUID that the markup gives for it, so the two
            // must agree.
            EXPECT_STREQ(vp.document_element().attribute("Guid").value(),
                scene->DefaultViewpoint().Guid.toUtf8().constData());
        }
    }
}

TEST_F(BCFExportTest, EmptyComponentPartsAreLeftOut)
{
    Scenes scenes;
    auto scene = std::make_shared<Scene>();
    scene->Thumbnail = Picture();
    scene->DefaultViewpoint().TargetEntityIDs().Add(7, 1); // no GUID
    One(scenes, scene);
    for (const char* version : {"2.0", "2.1"}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(Save(scenes, version, Archive(version)));
        Unpacked archive(Archive(version));
        const pugi::xml_document vp = archive.Xml(scene->Guid() + "/viewpoint.bcfv");
        // Entity 7 has no GUID, so no component can be written for it. 2.0 then omits Components
        // altogether, while 2.1 keeps it for the view hints and the visibility and leaves out
        // Selection and Coloring.
        if (QString::fromLatin1(version) == "2.0") {
            EXPECT_FALSE(vp.document_element().child("Components"));
        } else {
            EXPECT_EQ(ChildNames(vp.document_element().child("Components")),
                (QStringList{"ViewSetupHints", "Visibility"}));
            EXPECT_STREQ(
                vp.select_node("//Visibility").node().attribute("DefaultVisibility").value(), "true");
        }
    }
}

TEST_F(BCFExportTest, RichCollectionValidatesAgainstTheOfficialSchemas)
{
    // Three values are spoiled on purpose: a viewpoint and a comment get identities that are not
    // GUIDs, and one camera coordinate is not a number. The archives still have to satisfy the
    // schemas in all three versions.
    auto scenes = RichScenes();
    // Identities other tools wrote in other forms are written in the GUID form.
    (*scenes)[0]->Viewpoints[2].Guid = QStringLiteral("VP-2");
    (*scenes)[0]->SceneComments()[1]->Guid = QStringLiteral("{comment}");
    (*scenes)[1]->DefaultViewpoint().View.Position.X = std::numeric_limits<float>::quiet_NaN();
    const BCFValidator validator(SchemaFolder());
    for (const char* version : {"2.0", "2.1", "1.0"}) {
        SCOPED_TRACE(version);
        // Each version works on its own clone. Only 1.0 gets the extra thumbnail, because it fails
        // on a scene without an image; 2.0 and 2.1 are validated with that scene as it is.
        auto scenesOfVersion = scenes->Clone();
        if (QString::fromLatin1(version) == "1.0")
            (*scenesOfVersion)[2]->Thumbnail = Picture();
        ASSERT_TRUE(Save(*scenesOfVersion, version, Archive(version)));
        std::vector<BCFValidator::Failure> failures;
        QString error;
        // The return value tells whether the archive could be checked at all, with the reason in
        // error. Violations of a schema arrive in failures, so a true result alone does not mean a
        // valid archive.
        ASSERT_TRUE(validator.ValidateArchive(Archive(version), failures, error)) << error.toStdString();
        // Reporting the failures one by one, with file and line, shows them all in a single run.
        for (const auto& failure : failures)
            ADD_FAILURE() << failure.File.toStdString() << ":" << failure.Line << ": "
                          << failure.Message.toStdString();
    }
}

TEST_F(BCFExportTest, XmllintAcceptsTheExportedFiles)
{
    // A second opinion from an independent validator. It is optional, and a machine without the
    // tool reports the test as skipped, not as passed.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint is not installed";
    auto scenes = RichScenes();
    for (const char* version : {"2.0", "2.1", "1.0"}) {
        SCOPED_TRACE(version);
        (*scenes)[2]->Thumbnail = Picture();
        ASSERT_TRUE(Save(*scenes, version, Archive(version)));
        Unpacked archive(Archive(version));
        // Viewpoint files of 1.0 are checked against the 2.0 schema. The markup of 1.0 is not
        // checked here, since the condition below admits only .bcfv files for that version.
        const QString schemas = SchemaFolder() + (QString::fromLatin1(version) == "2.1" ? "/2.1/" : "/2.0/");
        QStringList checks; // file, schema
        for (const auto& scene : *scenes) {
            for (const QString& name : archive.Files(scene->Guid())) {
                if (name.endsWith(QLatin1String(".bcfv")))
                    checks << archive.Path(scene->Guid() + "/" + name) << schemas + "visinfo.xsd";
                else if (name == QLatin1String("markup.bcf") && QString::fromLatin1(version) != "1.0")
                    checks << archive.Path(scene->Guid() + "/" + name) << schemas + "markup.xsd";
            }
        }
        if (QString::fromLatin1(version) != "1.0")
            checks << archive.Path(QStringLiteral("bcf.version")) << schemas + "version.xsd";
        // Without this an empty list would let the test pass with nothing checked.
        ASSERT_FALSE(checks.isEmpty());
        // The list holds pairs, hence the step of two: checks[i] is the file and checks[i + 1] its
        // schema.
        for (int i = 0; i < checks.size(); i += 2) {
            QProcess process;
            process.start(
                xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), checks[i + 1], checks[i]});
            // The limit is in milliseconds, 30 seconds per file. The exit code means something
            // only after the process has ended, so a timeout stops the test here.
            ASSERT_TRUE(process.waitForFinished(30000));
            EXPECT_EQ(process.exitCode(), 0) << checks[i].toStdString() << "\n"
                                             << process.readAllStandardError().toStdString();
        }
    }
}

TEST_F(BCFExportTest, RefusedWithoutFileNameCallbackOrValidVersion)
{
    auto scenes = RichScenes();
    // Each of the three calls has one reason of its own to be refused: an empty file name, an
    // empty callback, and the unsupported version 3.0.
    EXPECT_FALSE(scenes->SaveBCF(
        QString(), QString(), QDateTime(), BCFVersion(QStringLiteral("2.1")), GuidCallback()));
    EXPECT_FALSE(
        scenes->SaveBCF(Archive("2.1"), QString(), QDateTime(), BCFVersion(QStringLiteral("2.1")), {}));
    EXPECT_FALSE(scenes->SaveBCF(
        Archive("3.0"), QString(), QDateTime(), BCFVersion(QStringLiteral("3.0")), GuidCallback()));
    // The second call had a usable path and version, so this shows that the refusal leaves no file
    // behind.
    EXPECT_FALSE(QFile::exists(Archive("2.1")));
}

TEST_F(BCFExportTest, DebugSwitchSendsTheReasonOfAFailure)
{
    // The switch has to be on before the export, because the reason is sent while saving. The
    // return value only says that the export failed.
    host.Message.SetDebug(QStringLiteral("BCFFileDebug"), true);
    Scenes scenes;
    One(scenes, std::make_shared<Scene>()); // no thumbnail: nothing to write in 1.0
    EXPECT_FALSE(Save(scenes, "1.0", Archive("1.0")));
    // Asserted first, since back() must not be called on an empty list.
    ASSERT_FALSE(host.Log.Texts().isEmpty());
    EXPECT_TRUE(host.Log.Texts().back().contains(QStringLiteral("(BCFファイル保存) ")));
}

} // namespace

// The official example archives: everything in them is read, and survives a trip through every
// version.

#include "BCFFixtures.h"

#include "host/Host.h"

#include <gtest/gtest.h>

#include <set>

using namespace BCFFixtures;

namespace {

// One archive with the number of topics and comments an import must yield; the parameter of the
// suite below.
struct Example
{
    const char* File;
    int Topics;
    int Comments;
};

const Example Examples[] = {
    {"2.0-Clippingplane.bcfzip", 1, 1},
    {"2.0-MultipleTopics.bcfzip", 3, 3},
    {"2.1-MaximumInformation.bcf", 2, 4},
    {"2.1-CameraWithFieldOfView.bcf", 1, 0},
};

// A set makes the comparison independent of the order of the scenes. A GUID that occurs twice
// would be held once, so doubled topics show only in a count.
std::set<QString> TopicGuids(const Scenes& scenes)
{
    std::set<QString> guids;
    for (const auto& scene : scenes)
        guids.insert(scene->Guid());
    return guids;
}

std::set<QString> CommentGuids(const Scenes& scenes)
{
    std::set<QString> guids;
    for (const auto& scene : scenes) {
        for (const auto& comment : scene->SceneComments())
            guids.insert(comment->Guid);
    }
    return guids;
}

// What the viewer does after an import: every scene gets a thumbnail.
void GiveThumbnails(const Scenes& scenes)
{
    for (const auto& scene : scenes) {
        if (scene->Thumbnail.isNull())
            scene->Thumbnail = Picture();
    }
}

class BCFExamplesTest : public ::testing::TestWithParam<Example>
{
protected:
    Tarnic::Shading::ScopedTestHost host;
    Tarnic::Tools::TemporaryFolder out;
};

TEST_P(BCFExamplesTest, ImportsEveryTopicAndComment)
{
    Scenes scenes;
    QString errmsg;
    ASSERT_TRUE(Import(scenes, DataFile(GetParam().File), &errmsg)) << errmsg.toStdString();
    // Counts are compared as well as GUIDs elsewhere, because a count also reveals doubled
    // entries.
    EXPECT_EQ(scenes.Count(), GetParam().Topics);
    EXPECT_EQ(CommentCount(scenes), GetParam().Comments);
    for (const auto& scene : scenes) {
        EXPECT_FALSE(scene->Name.isEmpty());
        // The sum is zero only if both position and view direction are zero, as in a camera that
        // was never filled in. A camera at the origin that looks somewhere passes.
        for (const auto& vp : scene->Viewpoints)
            EXPECT_GT(vp->View.Position.Length() + vp->View.ViewVector().Length(), 0.0f);
    }
}

TEST_P(BCFExamplesTest, ConvertsToEveryVersionAndBackWithoutLosingTopicsOrComments)
{
    Scenes original;
    ASSERT_TRUE(Import(original, DataFile(GetParam().File)));
    // Needed before the 1.0 round: that export fails for a scene that has no image at all.
    GiveThumbnails(original);
    const BCFValidator validator(SchemaFolder());
    for (const char* version : {"1.0", "2.0", "2.1"}) {
        SCOPED_TRACE(version);
        // The version is part of the name, so the three archives lie side by side in one folder.
        const QString file
            = QDir(out.Path()).filePath(QStringLiteral("round-%1.bcf").arg(QString::fromLatin1(version)));
        ASSERT_TRUE(original.SaveBCF(file, QStringLiteral("model.ifc"), QDateTime::currentDateTime(),
            BCFVersion(QString::fromLatin1(version)), GuidCallback()));
        std::vector<BCFValidator::Failure> failures;
        QString error;
        ASSERT_TRUE(validator.ValidateArchive(file, failures, error)) << error.toStdString();
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(failures.empty())
            << failures.front().File.toStdString() << ": " << failures.front().Message.toStdString();

        Scenes back;
        ASSERT_TRUE(Import(back, file));
        EXPECT_EQ(TopicGuids(back), TopicGuids(original));
        // This goes one way: a comment missing after the trip fails, an added one does not. A
        // scene without comments is exported with one empty comment, so additions are expected.
        for (const QString& guid : CommentGuids(original))
            EXPECT_TRUE(CommentGuids(back).count(guid)) << guid.toStdString();
        for (const auto& scene : original) {
            // Imported scenes are looked up by GUID together with the tab name, here the tab
            // "Imported".
            const auto again = back.Find(scene->Guid(), QStringLiteral("Imported"));
            ASSERT_TRUE(again);
            EXPECT_EQ(again->Name, scene->Name);
            // Version 1.0 writes only the default viewpoint, so the other viewpoints cannot come
            // back from it and are compared from 2.0 on.
            if (QString::fromLatin1(version) != "1.0") {
                // A comment with an image but no viewpoint is written with a viewpoint of its
                // own, so viewpoints may be added, never lost.
                for (const auto& vp : scene->Viewpoints)
                    EXPECT_TRUE(again->Viewpoints.Find(vp->Guid)) << vp->Guid.toStdString();
                EXPECT_EQ(again->Comment, scene->Comment);
                EXPECT_EQ(again->TopicStatus.trimmed(), scene->TopicStatus)
                    << "an empty status is written as a space";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Official, BCFExamplesTest, ::testing::ValuesIn(Examples),
    [](const ::testing::TestParamInfo<Example>& info) {
        std::string name = info.param.File;
        // Names of parameterised tests may hold only letters, digits and underscores:
        // "2.0-Clippingplane.bcfzip" becomes "2_0_Clippingplane_bcfzip". The cast is needed
        // because isalnum is undefined for negative char values.
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

} // namespace

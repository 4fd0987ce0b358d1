// tarnic-shading bcf info|convert|validate and scenes convert, run as the user runs them.

#include "BCFFixtures.h"
#include "host/Zip.h"

#include <QFileInfo>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace BCFFixtures;

namespace {

// ExitCode starts at -1, so a run that was not filled in can't pass for a success.
struct CommandRun
{
    int ExitCode = -1;
    QString Out, Err;
};

// Starts the built program with an argument list, waits for it to end and returns both output
// streams decoded as UTF-8. No shell is involved, so paths with spaces need no quoting.
CommandRun RunProgram(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(TARNIC_BINARY_DIR "/app/tarnic-shading"), arguments);
    // Must be EXPECT, because ASSERT macros return without a value and don't compile in a function
    // that returns one. The wait also gives false when the program can't start or runs past 60
    // seconds; the caller still gets a result and goes on to its own checks.
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError())};
}

// GoogleTest builds a new fixture for each test, so each one has its own temporary folder and file
// names can repeat between tests. Out only joins a path; it creates nothing.
class BcfCommandTest : public ::testing::Test
{
protected:
    QString Out(const char* name) const { return QDir(folder.Path()).filePath(QString::fromLatin1(name)); }

    Tarnic::Tools::TemporaryFolder folder;
};

TEST_F(BcfCommandTest, InfoPrintsTopicsCommentsAndViewpointsAsJson)
{
    const CommandRun run = RunProgram({"bcf", "info", DataFile("2.1-MaximumInformation.bcf"), "--json"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // Text that isn't JSON yields an empty object here rather than an error, so broken output
    // shows up as a failed version check.
    const QJsonObject info = QJsonDocument::fromJson(run.Out.toUtf8()).object();
    EXPECT_EQ(info["version"].toString(), QStringLiteral("2.1"));
    const QJsonArray topics = info["topics"].toArray();
    ASSERT_EQ(topics.size(), 2);
    const QJsonObject topic = topics[0].toObject();
    EXPECT_EQ(topic["guid"].toString(), QStringLiteral("7ddc3ef0-0ab7-43f1-918a-45e38b42369c"));
    EXPECT_EQ(topic["title"].toString(), QStringLiteral("Maximum Content"));
    EXPECT_EQ(topic["status"].toString(), QStringLiteral("Open"));
    EXPECT_EQ(topic["author"].toString(), QStringLiteral("dangl@iabi.eu"));
    EXPECT_EQ(topic["index"].toInt(), 0);
    const QJsonArray viewpoints = topic["viewpoints"].toArray();
    ASSERT_EQ(viewpoints.size(), 3);
    // Ordered by their index; the camera of the first in model millimetres.
    EXPECT_EQ(
        viewpoints[0].toObject()["guid"].toString(), QStringLiteral("fc4019d7-365e-47f3-b6d0-b39fc48f15fc"));
    EXPECT_NEAR(viewpoints[0].toObject()["position"].toArray()[0].toDouble(), -47187.94, 0.1);
    EXPECT_EQ(viewpoints[2].toObject()["clippingPlanes"].toArray().size(), 2);
    const QJsonArray comments = topic["comments"].toArray();
    ASSERT_EQ(comments.size(), 4);
    int linked = 0;
    // Just one of the four comments refers to a viewpoint. The others must carry the key with an
    // explicit null: a missing key would be undefined, for which isNull is false. The counter
    // proves that the expected GUID turned up at all, since without it the first branch could be
    // skipped unnoticed.
    for (const QJsonValue& value : comments) {
        const QJsonObject comment = value.toObject();
        if (comment["guid"].toString() == QLatin1String("c2bb5bb0-773d-45dd-bdaa-19a216439ed3")) {
            EXPECT_EQ(comment["viewpoint"].toInt(), 2);
            EXPECT_TRUE(comment["hasImage"].toBool());
            ++linked;
        } else {
            EXPECT_TRUE(comment["viewpoint"].isNull());
        }
    }
    EXPECT_EQ(linked, 1);
}

TEST_F(BcfCommandTest, ConvertWritesArchivesThatValidate)
{
    // The source is a 2.0 archive, so the three passes cover writing an older, the same and a
    // newer version. Each pass writes to the same out.bcf, so convert has to replace an existing
    // file.
    for (const char* version : {"1.0", "2.0", "2.1"}) {
        SCOPED_TRACE(version);
        const QString file = Out("out.bcf");
        const CommandRun convert = RunProgram(
            {"bcf", "convert", DataFile("2.0-MultipleTopics.bcfzip"), file, "--version", version});
        ASSERT_EQ(convert.ExitCode, 0) << convert.Err.toStdString();
        // Archives of version 1.0 skip the validate step and are checked only by reading them back
        // with info.
        if (QString::fromLatin1(version) != "1.0") {
            const CommandRun validate = RunProgram({"bcf", "validate", file});
            EXPECT_EQ(validate.ExitCode, 0) << validate.Out.toStdString();
        }
        const CommandRun info = RunProgram({"bcf", "info", file, "--json"});
        ASSERT_EQ(info.ExitCode, 0);
        const QJsonObject read = QJsonDocument::fromJson(info.Out.toUtf8()).object();
        EXPECT_EQ(read["version"].toString(), QString::fromLatin1(version));
        EXPECT_EQ(read["topics"].toArray().size(), 3);
    }
}

TEST_F(BcfCommandTest, ValidateListsEachFailureWithFileAndLine)
{
    const QString file = Out("bad.bcf");
    // Two entries are bad, and both must be reported in one run, so validation has to go on after
    // the first failing file. The Guid stands after one line break, which gives "t/markup.bcf:2:";
    // the viewpoint is a single line, which gives 1.
    ASSERT_TRUE(MakeZip(file,
        {{"bcf.version", VersionFile("2.1")},
            {"t/markup.bcf", "<Markup>\n<Topic Guid=\"nope\">\n<Title>x</Title></Topic></Markup>"},
            {"t/viewpoint.bcfv", "<VisualizationInfo/>"}}));
    const CommandRun run = RunProgram({"bcf", "validate", file});
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_TRUE(run.Out.contains(QStringLiteral("t/markup.bcf:2:"))) << run.Out.toStdString();
    EXPECT_TRUE(run.Out.contains(QStringLiteral("t/viewpoint.bcfv:1:"))) << run.Out.toStdString();
}

TEST_F(BcfCommandTest, FailuresGiveOneLineAndANonZeroStatus)
{
    const QString higher = Out("higher.bcf");
    // The version entry is the archive's only content, as the version alone is enough for info to
    // refuse it.
    ASSERT_TRUE(MakeZip(higher, {{"bcf.version", VersionFile("3.0")}}));
    struct Case
    {
        QStringList Arguments;
        const char* Expected;
    };
    // One case for each kind of refusal: a missing input, an archive version that is too high, a
    // model file that doesn't exist and an unknown target version. The third has a readable
    // archive, so its message must name the model.
    const Case cases[] = {
        {{"bcf", "info", Out("missing.bcf")}, "no such file"},
        {{"bcf", "info", higher}, "Unable to open it because it's a higher version. [Ver.3.0]"},
        {{"bcf", "info", DataFile("2.1-CameraWithFieldOfView.bcf"), "--model", Out("model.ifc")},
            "model.ifc"},
        {{"bcf", "convert", DataFile("2.1-CameraWithFieldOfView.bcf"), Out("x.bcf"), "--version", "3.0"},
            "unknown version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        const CommandRun run = RunProgram(c.Arguments);
        EXPECT_NE(run.ExitCode, 0);
        // Trimming drops the final line break, so zero breaks left means a single line. Empty
        // output would pass this check too, but the next one requires the expected text.
        EXPECT_EQ(run.Err.trimmed().count(QLatin1Char('\n')), 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(QString::fromLatin1(c.Expected))) << run.Err.toStdString();
    }
}

// The archive carries the IFC model its components refer to; with it a selected component
// becomes a target entity, without it none does.
TEST_F(BcfCommandTest, InfoResolvesSelectedComponentsThroughTheModelsIfcGuids)
{
    const QString unpacked = Out("unpacked");
    ASSERT_TRUE(Tarnic::Tools::Zip::Decompress(DataFile("2.1-MaximumInformation.bcf"), unpacked).Success);
    const QString model = QDir(unpacked).filePath(QStringLiteral("IfcPile_01.ifc"));
    ASSERT_TRUE(QFileInfo::exists(model));

    // Parses the output of a run and follows it down to the targets of the first viewpoint in the
    // first topic, so that the runs with and without a model are compared at the same place.
    auto targetsOfFirstViewpoint = [](const CommandRun& run) {
        const QJsonObject info = QJsonDocument::fromJson(run.Out.toUtf8()).object();
        return info["topics"]
            .toArray()[0]
            .toObject()["viewpoints"]
            .toArray()[0]
            .toObject()["targets"]
            .toArray();
    };
    const CommandRun withModel
        = RunProgram({"bcf", "info", DataFile("2.1-MaximumInformation.bcf"), "--model", model, "--json"});
    ASSERT_EQ(withModel.ExitCode, 0) << withModel.Err.toStdString();
    const QJsonArray targets = targetsOfFirstViewpoint(withModel);
    EXPECT_EQ(targets.size(), 5); // every selected pile, each its own entity
    for (const QJsonValue& target : targets) {
        EXPECT_EQ(target.toArray()[0].toInt(), 0); // the drawing itself
        // Besides asking for a positive number, this catches an entry that isn't a number, because
        // toInt gives 0 for it.
        EXPECT_GT(target.toArray()[1].toInt(), 0);
    }

    const CommandRun withoutModel
        = RunProgram({"bcf", "info", DataFile("2.1-MaximumInformation.bcf"), "--json"});
    // The run without a model must succeed as well; otherwise the empty target list below could
    // come from a failed run with no output.
    ASSERT_EQ(withoutModel.ExitCode, 0) << withoutModel.Err.toStdString();
    EXPECT_TRUE(targetsOfFirstViewpoint(withoutModel).isEmpty());
}

TEST_F(BcfCommandTest, ScenesConvertMovesScenesToBcfAndBack)
{
    const QString sceneFile = Out("max.VelmoCGScene");
    const CommandRun toScenes
        = RunProgram({"scenes", "convert", DataFile("2.1-MaximumInformation.bcf"), sceneFile});
    ASSERT_EQ(toScenes.ExitCode, 0) << toScenes.Err.toStdString();
    const QString archive = Out("back.bcfzip");
    // The same command works in both directions and is told of none: the two calls differ in their
    // files and in the version asked for the archive.
    const CommandRun toBcf = RunProgram({"scenes", "convert", sceneFile, archive, "--version", "2.0"});
    ASSERT_EQ(toBcf.ExitCode, 0) << toBcf.Err.toStdString();
    const CommandRun info = RunProgram({"bcf", "info", archive, "--json"});
    ASSERT_EQ(info.ExitCode, 0);
    const QJsonArray topics = QJsonDocument::fromJson(info.Out.toUtf8()).object()["topics"].toArray();
    // Two topics, with four comments in the first, are the counts that info reads from the source
    // archive directly, so nothing was lost or doubled on the way through the scene file.
    ASSERT_EQ(topics.size(), 2);
    EXPECT_EQ(topics[0].toObject()["comments"].toArray().size(), 4);
}

} // namespace

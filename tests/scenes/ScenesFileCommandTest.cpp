// tarnic-shading scenes info FILE [--json], run as the user runs it.

#include "host/Host.h"
#include "host/NameToIdConverter.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tarnic::Shading;

namespace {

struct CommandRun
{
    int ExitCode = -1;
    QString Out, Err;
};

// Runs the built program with "scenes info" ahead of the given arguments and waits up to 30
// seconds. The exit code and both streams are taken after the process has ended; until then
// QProcess buffers the output.
CommandRun Info(const QStringList& arguments)
{
    QProcess process;
    process.start(
        QStringLiteral(TARNIC_BINARY_DIR "/app/tarnic-shading"), QStringList{"scenes", "info"} + arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError())};
}

class ScenesFileCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected counts come from here. Scene 1 has its default viewpoint plus one more, an
        // empty comment and one target; Scene 2 has only its default viewpoint, so the total is 3.
        // "Tab" is listed first without being added because a new collection already has it.
        Scenes scenes;
        scenes.TabOrder().Add("Pipes");
        auto first = std::make_shared<Scene>();
        first->Name = "Scene 1";
        first->SceneComments().Add(std::make_shared<SceneComment>());
        SceneViewpoint second;
        second.TargetEntityIDs().Add(0, 5);
        first->Viewpoints.Add(second);
        scenes.AddByTab(first);
        auto other = std::make_shared<Scene>();
        other->Name = "Scene 2";
        other->SetTabName("Pipes");
        scenes.AddByTab(other);
        ASSERT_TRUE(scenes.Save(file, {}));
    }

    ScopedTestHost host;
    QTemporaryDir dir;
    // Members are initialized in the order they are declared, so dir has to stand above this line.
    QString file = dir.filePath("info.VelmoCGScene");
};

TEST_F(ScenesFileCommandTest, PrintsCountsAsTextAndJson)
{
    const CommandRun text = Info({file});
    EXPECT_EQ(text.ExitCode, 0) << text.Err.toStdString();
    EXPECT_TRUE(text.Out.contains("tabs: 2 (Tab, Pipes), selected 0\n"));
    EXPECT_TRUE(text.Out.contains("scenes: 2\n"));
    EXPECT_TRUE(text.Out.contains("  1. Scene 1 [Tab]: viewpoints 2, comments 1, markups 0, targets 1\n"));
    EXPECT_TRUE(text.Out.contains("total: viewpoints 3, comments 1, markups 0, targets 1\n"));

    const CommandRun json = Info({file, "--json"});
    ASSERT_EQ(json.ExitCode, 0);
    const QJsonObject info = QJsonDocument::fromJson(json.Out.toUtf8()).object();
    EXPECT_EQ(info["tabs"].toArray().toVariantList(), QVariantList({"Tab", "Pipes"}));
    EXPECT_EQ(info["sceneCount"].toInt(), 2);
    EXPECT_EQ(info["scenes"].toArray()[1].toObject()["tab"].toString(), "Pipes");
    EXPECT_EQ(info["total"].toObject()["viewpoints"].toInt(), 3);
}

TEST_F(ScenesFileCommandTest, RefusedFilesAndBadArguments)
{
    // An unreadable file ends with code 1, its reason on the error stream and nothing on standard
    // output. Wrong usage ends with 2: no file, an unknown option, or two files.
    const CommandRun missing = Info({dir.filePath("missing.VelmoCGScene")});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_TRUE(missing.Err.contains("An error occurred when reading the scene file. ("))
        << missing.Err.toStdString();
    EXPECT_TRUE(missing.Out.isEmpty());
    for (const QStringList& arguments : {QStringList{}, QStringList{file, "--yaml"}, QStringList{file, file}})
        EXPECT_EQ(Info(arguments).ExitCode, 2) << arguments.join(' ').toStdString();
}

} // namespace

// tarnic-shading model info, run as the user runs it.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CommandRun
{
    int ExitCode = -1;
    QString Out, Err;
};

// Runs the built program as a separate process and collects its status and both output streams. A
// run that does not finish within 60 seconds is recorded as a failure, but a result is still
// returned to the caller.
CommandRun runProgram(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(TARNIC_BINARY_DIR "/app/tarnic-shading"), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    // The streams are read after the wait, so they hold all that the program wrote.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError())};
}

const QString BrokenModel = QStringLiteral(TARNIC_TEST_DATA_DIR "/ifc/broken-product-ifc2x3.ifc");

TEST(ModelCommandTest, InfoGivesProductsClassesStoreysAndWhatHasNoGeometryAsJson)
{
    const CommandRun run = runProgram({"model", "info", BrokenModel, "--json"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QJsonObject info = QJsonDocument::fromJson(run.Out.toUtf8()).object();
    EXPECT_EQ(info["format"].toString(), QStringLiteral("IFC2X3"));
    EXPECT_EQ(info["products"].toInt(), 3);
    EXPECT_EQ(info["withGeometry"].toInt(), 2);
    EXPECT_EQ(info["triangles"].toInt(), 24); // two boxes
    EXPECT_EQ(info["classes"].toObject(), (QJsonObject{{"IfcColumn", 3}})); // with or without geometry
    const QJsonArray storeys = info["storeys"].toArray();
    ASSERT_EQ(storeys.size(), 2);
    // The whole object is compared, so an additional key would fail the test as well as a wrong
    // value.
    EXPECT_EQ(
        storeys[0].toObject(), (QJsonObject{{"name", "Ground floor"}, {"elevation", 0}, {"products", 3}}));
    EXPECT_EQ(storeys[1].toObject()["elevation"].toDouble(), 3000);
    // The one product of the three that is missing from withGeometry, named by its IFC identifier.
    EXPECT_EQ(info["withoutGeometry"].toArray(), (QJsonArray{"1Column000000000000002"}));
    EXPECT_TRUE(info["seconds"].isDouble());
}

TEST(ModelCommandTest, AFileThatCannotBeReadGivesOneLineAndANonZeroStatus)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("missing.ifc"));
    for (const QStringList& arguments :
        {QStringList{"model", "info", missing}, QStringList{"model", "info", missing, "--json"}}) {
        const CommandRun run = runProgram(arguments);
        EXPECT_NE(run.ExitCode, 0);
        // Nothing may go to standard output on failure, with --json or without, so a caller that
        // parses it never sees half a document.
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_EQ(run.Err.count(QLatin1Char('\n')), 1) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(missing));
    }
    // Leaving out the file argument must fail too.
    EXPECT_NE(runProgram({"model", "info"}).ExitCode, 0);
}

} // namespace

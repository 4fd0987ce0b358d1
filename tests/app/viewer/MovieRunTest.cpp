/*
 * Writes a drawing file as JSON with one movie of two frames, lets the viewer play it under a
 * virtual X server, and checks the exit code and the line printed for the movie. The drawing and
 * the viewer's configuration share a temporary folder that must exist until the viewer has ended.
 * Success is read from the printed frame count, not from a picture.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Only the name and the y coordinate vary. The two frames of the test, at -5000 and 5000,
// therefore lie 10000 apart along y and agree in everything else.
QJsonObject frame(const QString& name, double y)
{
    return {{QStringLiteral("Name"), name}, {QStringLiteral("Elevation"), 30},
        {QStringLiteral("Direction"), 45}, {QStringLiteral("Distance"), 20000},
        {QStringLiteral("Position"), QJsonArray{0, y, 1500}}};
}

// A saved drawing of the generated sample with one two-frame movie, played by the viewer under
// its own X server to the end.
TEST(MovieRunTest, TheViewerPlaysATwoFrameMovieOverTheSampleToItsEnd)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        GTEST_SKIP() << "xvfb-run is missing (package xvfb): the viewer needs an X display";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // No model path: the sample.
    const QJsonArray movies{QJsonObject{{QStringLiteral("Name"), QStringLiteral("Tab(1)")},
        {QStringLiteral("Frames"),
            QJsonArray{frame(QStringLiteral("Frame1"), -5000), frame(QStringLiteral("Frame2"), 5000)}}}};
    const QString path = home.filePath(QStringLiteral("movie.tsdrawing"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        QJsonDocument(QJsonObject{{QStringLiteral("Format"), QStringLiteral("tarnic-shading-viewer drawing")},
                          {QStringLiteral("Version"), 1}, {QStringLiteral("Movies"), movies}})
            .toJson());
    // Closing flushes the buffered JSON, so the viewer, a separate process, finds the complete
    // file.
    file.close();

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Otherwise an inherited platform choice would keep Qt off the X server started by xvfb-run.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(environment);
    // The movie number counts from 1: it selects the only entry of the Movies array and returns in
    // the expected output.
    process.start(QStringLiteral("xvfb-run"),
        {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1600x1000x24"),
            QStringLiteral(TARNIC_BINARY_DIR "/app/tarnic-shading-viewer"), QStringLiteral("--drawing"), path,
            QStringLiteral("--play-movie"), QStringLiteral("1"), QStringLiteral("--entities"),
            QStringLiteral("300")});
    ASSERT_TRUE(process.waitForFinished(240000));
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_EQ(process.exitCode(), 0) << QString::fromUtf8(process.readAllStandardError()).toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("movie 1: 2 frames played"))) << output.toStdString();
}

} // namespace

// The viewer on IFC models, run as a user starts it: the model is drawn, products that gave no
// geometry are named.

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ViewerOutput
{
    // Stays -1 after a timeout or a crash, so a check for 0 fails in both cases.
    int ExitCode = -1;
    QString Out, Err;
};

ViewerOutput runViewer(const QStringList& arguments, const QTemporaryDir& home)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited value would make Qt choose that platform instead of the X server xvfb-run
    // provides.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(environment);
    // With -a, xvfb-run picks a free server number, so tests running at the same time do not
    // collide.
    QStringList all{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1600x1000x24"),
        QStringLiteral(TARNIC_BINARY_DIR "/app/tarnic-shading-viewer")};
    all += arguments;
    process.start(QStringLiteral("xvfb-run"), all);
    ViewerOutput run;
    // After the kill it waits once more, so the process has ended before QProcess is destroyed;
    // Out and Err stay empty.
    if (!process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // The exit code means something only after a normal exit.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(IfcViewerTest, TheModelIsShownAndTheProductWithoutGeometryNamed)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        GTEST_SKIP() << "xvfb-run is missing (package xvfb): the viewer needs an X display";
    QTemporaryDir home;
    const QString picturePath = home.filePath(QStringLiteral("columns.png"));
    const ViewerOutput run = runViewer(
        {QStringLiteral(TARNIC_TEST_DATA_DIR "/ifc/broken-product-ifc2x3.ifc"),
            QStringLiteral("--screenshot"), picturePath, QStringLiteral("--size"), QStringLiteral("800x600")},
        home);
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.contains(QStringLiteral("2 entities, 24 triangles"))) << run.Out.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("broken-product-ifc2x3.ifc"))) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("1Column000000000000002"))) << run.Err.toStdString();
    const QImage picture(picturePath);
    ASSERT_FALSE(picture.isNull());
    // The pixel near the bottom-right corner stands for the background, so the model must not
    // reach that corner.
    const QRgb background = picture.pixel(picture.width() - 2, picture.height() - 2);
    int model = 0, all = 0;
    // Every fourth pixel is sampled from row 60 down. At 800x600 that gives 200 x 135 = 27000
    // samples, of which more than 1350 must differ from the background.
    for (int y = 60; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4, ++all)
            model += picture.pixel(x, y) != background ? 1 : 0;
    EXPECT_GT(double(model) / all, 0.05);
}

} // namespace

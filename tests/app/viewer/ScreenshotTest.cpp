/*
 * Lets the viewer write screenshots and checks them by counting pixels, without stored reference
 * pictures. The tests cover the generated sample, a model file that cannot be read, and a drawing
 * with a section plane. Each runs the viewer as a separate process through runViewer, with one
 * temporary folder for input files, pictures and configuration, and looks at the exit code before
 * it trusts a picture.
 */
#include "ViewerProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Tarnic::Viewer::Testing::ViewerRun;

ViewerRun runViewer(const QStringList& arguments, const QTemporaryDir& home)
{
    return Tarnic::Viewer::Testing::RunViewer(arguments, home);
}

// Share of the view's pixels that are not the background at the bottom-right corner, and the number of
// colours.
void measure(const QImage& picture, double& modelShare, int& colours)
{
    // Taken near the corner, so the measure holds only while the model stays clear of it. The
    // picture must not be null, which the caller checks first.
    const QRgb background = picture.pixel(picture.width() - 2, picture.height() - 2);
    QSet<QRgb> seen;
    int64_t model = 0, all = 0;
    // Samples every third pixel from row 60 down; a 1440x900 picture gives 480 x 280 = 134400
    // samples.
    for (int y = 60; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3) {
            const QRgb p = picture.pixel(x, y);
            // The background is counted as a colour too.
            seen.insert(p);
            ++all;
            if (p != background)
                ++model;
        }
    modelShare = double(model) / double(all);
    colours = int(seen.size());
}

class ScreenshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running.
        if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
            GTEST_SKIP() << "xvfb-run is missing (package xvfb): the viewer needs an X display";
        ASSERT_TRUE(home.isValid());
    }
    QTemporaryDir home;
};

TEST_F(ScreenshotTest, TheSampleIsDrawnShadedIntoThePicture)
{
    const QString picturePath = home.filePath(QStringLiteral("sample.png"));
    const ViewerRun run = runViewer(
        {QStringLiteral("--screenshot"), picturePath, QStringLiteral("--entities"), QStringLiteral("800")},
        home);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage picture(picturePath);
    ASSERT_FALSE(picture.isNull());
    // No --size is passed, so this is the size the viewer uses by itself.
    EXPECT_EQ(picture.size(), QSize(1440, 900));
    double modelShare = 0;
    int colours = 0;
    measure(picture, modelShare, colours);
    EXPECT_GT(modelShare, 0.2); // the model covers much of the view
    EXPECT_GT(colours, 200); // lit faces in many shades, not flat fills
}

// A screenshot of a model that cannot be read is refused with the reason: a picture of the
// sample would pass for the model.
TEST_F(ScreenshotTest, AnUnreadableModelIsReportedWithoutAPicture)
{
    const QString model = home.filePath(QStringLiteral("broken.glb"));
    QFile file(model);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Starts with the four letters that open a binary glTF file, so a check of those alone would
    // not turn it away.
    file.write("glTF but not really");
    file.close();
    const QString picturePath = home.filePath(QStringLiteral("fallback.png"));
    const ViewerRun run = runViewer({model, QStringLiteral("--screenshot"), picturePath,
                                        QStringLiteral("--entities"), QStringLiteral("200")},
        home);
    // Any code but 0 will do; the messages below pin down the cause and the file concerned.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("Cannot read the model"))) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(model)) << run.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(picturePath));
}

// Section planes saved with a drawing come back with it: the sample cut above its second storey
// looks different from the whole sample.
TEST_F(ScreenshotTest, SectionPlanesOfADrawingAreRestored)
{
    const QString drawing = home.filePath(QStringLiteral("cut.tsdrawing"));
    QFile file(drawing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One horizontal plane through z = 6000 with its normal pointing up.
    file.write(R"({"Format": "tarnic-shading-viewer drawing", "Version": 1, "ModelPath": "",
        "CutPlanes": [{"Point": [0, 0, 6000], "Normal": [0, 0, 1], "Spared": []}]})");
    // The viewer reads the drawing from another process, so the buffered text must be on disk
    // first.
    file.close();
    const QString wholePath = home.filePath(QStringLiteral("whole.png"));
    const QString cutPath = home.filePath(QStringLiteral("cut.png"));
    // Shared by both runs: with another entity count or size the pictures would differ even
    // without the cut.
    const QStringList common{QStringLiteral("--entities"), QStringLiteral("300"), QStringLiteral("--size"),
        QStringLiteral("640x480")};
    ViewerRun run = runViewer(common + QStringList{QStringLiteral("--screenshot"), wholePath}, home);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    run = runViewer(
        common + QStringList{QStringLiteral("--drawing"), drawing, QStringLiteral("--screenshot"), cutPath},
        home);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage whole(wholePath), cut(cutPath);
    // The loop reads both pictures at the same coordinates, so their sizes must agree.
    ASSERT_EQ(whole.size(), cut.size());
    int64_t different = 0;
    for (int y = 0; y < whole.height(); y += 2)
        for (int x = 0; x < whole.width(); x += 2)
            if (whole.pixel(x, y) != cut.pixel(x, y))
                ++different;
    // Every second pixel is compared in both directions: 640x480 gives 320 x 240 = 76800 samples,
    // and more than 7680 must differ. Any colour difference counts, however small.
    EXPECT_GT(double(different) / (whole.width() / 2 * whole.height() / 2), 0.1);
}

} // namespace

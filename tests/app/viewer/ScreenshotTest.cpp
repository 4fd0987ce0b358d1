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
    const QRgb background = picture.pixel(picture.width() - 2, picture.height() - 2);
    QSet<QRgb> seen;
    int64_t model = 0, all = 0;
    for (int y = 60; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3) {
            const QRgb p = picture.pixel(x, y);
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
    EXPECT_EQ(picture.size(), QSize(1440, 900));
    double modelShare = 0;
    int colours = 0;
    measure(picture, modelShare, colours);
    EXPECT_GT(modelShare, 0.2); // the model covers much of the view
    EXPECT_GT(colours, 200); // lit faces in many shades, not flat fills
}

TEST_F(ScreenshotTest, AnUnreadableModelIsReportedAndTheSampleShownInstead)
{
    const QString model = home.filePath(QStringLiteral("broken.glb"));
    QFile file(model);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("glTF but not really");
    file.close();
    const QString picturePath = home.filePath(QStringLiteral("fallback.png"));
    const ViewerRun run = runViewer({model, QStringLiteral("--screenshot"), picturePath,
                                        QStringLiteral("--entities"), QStringLiteral("200")},
        home);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("Cannot read the model"))) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(model)) << run.errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(picturePath));
}

} // namespace

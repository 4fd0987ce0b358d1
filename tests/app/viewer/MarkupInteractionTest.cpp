// A recorded markup session in the viewer: a plain scene, an orbit, a new scene with a cloud and a
// text typed in place, confirmed; the first scene shown, then the marked-up one again.
#include "ViewerProcess.h"

#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Tarnic::Viewer::Testing::RunViewer;
using Tarnic::Viewer::Testing::ViewerRun;

int RedPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    return count;
}

TEST(MarkupInteraction, MarkupsDrawnOnASceneComeBackWhenItIsShownAgain)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        GTEST_SKIP() << "xvfb-run is missing (package xvfb): the viewer needs an X display";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString picture = home.filePath(QStringLiteral("markup.png"));
    const ViewerRun run
        = RunViewer({QStringLiteral("--entities"), QStringLiteral("500"), QStringLiteral("--grab"),
                        QStringLiteral("view"), QStringLiteral("--play"),
                        QStringLiteral(TARNIC_TEST_DATA_DIR "/interaction/markup-cloud-text.txt"),
                        QStringLiteral("--screenshot"), picture},
            home);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage shown(picture);
    ASSERT_FALSE(shown.isNull());
    // The view is 1000 wide again; the markups were drawn while the markup panel took the left.
    // The cloud outline, drawn from (120, 150) to (380, 330) of the 646-pixel view, and the text.
    const int shift = (shown.width() - 646) / 2;
    EXPECT_GT(RedPixels(shown, QRect(110 + shift, 140, 280, 200)), 800);
    EXPECT_GT(RedPixels(shown, QRect(140 + shift, 380, 90, 45)), 80);
    EXPECT_LT(RedPixels(shown, QRect(600 + shift, 0, 300, 600)), 20);
}

} // namespace

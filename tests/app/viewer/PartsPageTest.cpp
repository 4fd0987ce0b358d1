/*
 * Plays two scripted mouse sessions in the viewer and compares the resulting pictures: one opens
 * the parts page, the other also clicks a group in its tree. The scripts share their beginning, so
 * a difference in the model view is put down to the selection. Play writes the script, runs the
 * viewer and returns the picture.
 */
#include "ViewerProcess.h"

#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using Tarnic::Viewer::Testing::RunViewer;
using Tarnic::Viewer::Testing::ViewerRun;

// Opens the parts page with the toolbar button "部材"; with select, then clicks the tree's first
// group ("Equipment - AC").
QString recording(bool select)
{
    QString text = QStringLiteral("# tarnic-shading input recording 1\n# window 1400x900\n"
                                  "0 window/buttonParts move 10 10 none none none\n"
                                  "100 window/buttonParts press 10 10 left left none\n"
                                  "150 window/buttonParts release 10 10 left none none\n");
    // Both branches end at 2650, so the sessions are equally long; without the selection the
    // pointer just comes to rest at (80, 300).
    if (select)
        text += QStringLiteral("2500 window move 80 103 none none none\n"
                               "2600 window press 80 103 left left none\n"
                               "2650 window release 80 103 left none none\n");
    else
        text += QStringLiteral("2650 window move 80 300 none none none\n");
    return text;
}

class PartsPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
            GTEST_SKIP() << "xvfb-run is missing (package xvfb): the viewer needs an X display";
        ASSERT_TRUE(home.isValid());
    }
    QImage Play(bool select)
    {
        const QString name = select ? QStringLiteral("select") : QStringLiteral("open");
        const QString script = home.filePath(name + QStringLiteral(".txt"));
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(recording(select).toUtf8());
        file.close();
        // A new configuration folder for each run, so nothing stored by the first session can
        // influence the second.
        QTemporaryDir config;
        const QString picture = home.filePath(name + QStringLiteral(".png"));
        const ViewerRun run
            = RunViewer({QStringLiteral("--play"), script, QStringLiteral("--screenshot"), picture}, config);
        // Fatal assertions cannot be used in a function that returns a value. The test body checks
        // for the null image instead.
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        return QImage(picture).convertToFormat(QImage::Format_RGB32);
    }
    QTemporaryDir home;
};

TEST_F(PartsPageTest, TheToolbarButtonOpensThePartsPageAndAGroupHighlightsItsParts)
{
    const QImage open = Play(false);
    const QImage selected = Play(true);
    ASSERT_FALSE(open.isNull());
    // A null second picture has no size and stops the test here, before its pixels are read.
    ASSERT_EQ(open.size(), selected.size());
    // The page fills the left pane: the tree's empty part is the light base colour, not the model.
    const QRgb tree = open.pixel(150, 400);
    EXPECT_GT(qGray(tree), 200);
    // Selecting the group recolours its parts in the view and nothing else moves.
    long different = 0, all = 0;
    // Starting at x = 320 leaves out the left pane, where the tree itself may change with the
    // selection.
    for (int y = 60; y < open.height(); y += 2)
        for (int x = 320; x < open.width(); x += 2) {
            const QRgb a = open.pixel(x, y), b = selected.pixel(x, y);
            ++all;
            // Compares the largest channel difference: red 100 against 140 still counts as equal,
            // 141 as different.
            if (std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                    std::abs(qBlue(a) - qBlue(b))})
                > 40)
                ++different;
        }
    const double share = double(different) / double(all);
    // At 1400x900 there are 540 x 420 = 226800 samples, so between 114 and 45359 must differ:
    // enough to show a recolouring, too few for a moved camera.
    EXPECT_GT(share, 0.0005) << share;
    EXPECT_LT(share, 0.2);
}

} // namespace

#include "ViewerProcess.h"

#include "host/Parameters.h"

#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using Tarnic::Viewer::Testing::differentShare;
using Tarnic::Viewer::Testing::RunViewer;
using Tarnic::Viewer::Testing::ViewerRun;

class ScenePanelInteractionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
            GTEST_SKIP() << "xvfb-run is missing (package xvfb): the viewer needs an X display";
        ASSERT_TRUE(home.isValid());
        // The viewer starts with the scene panel open, so the recordings need no toolbar clicks.
        const QString folder = home.filePath(QStringLiteral("config/tarnic-shading"));
        ASSERT_TRUE(QDir().mkpath(folder));
        Tarnic::Application::Parameters parameters(folder + QStringLiteral("/Parameters.dat"));
        parameters.SetValue(QStringLiteral("ShadingForm.ShowScenePanel"), true);
        ASSERT_TRUE(parameters.Save());
    }

    // The view's picture once tests/data/interaction/<name>.txt has played over the sample.
    QImage Play(const QString& name)
    {
        const QString picture = home.filePath(name + QStringLiteral(".png"));
        const ViewerRun run = RunViewer(
            {QStringLiteral("--entities"), QStringLiteral("500"), QStringLiteral("--grab"),
                QStringLiteral("view"), QStringLiteral("--play"),
                QStringLiteral(TARNIC_TEST_DATA_DIR "/interaction/") + name + QStringLiteral(".txt"),
                QStringLiteral("--screenshot"), picture},
            home);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        const QImage image(picture);
        if (!image.isNull()) {
            const QString folder = QStringLiteral(TARNIC_BINARY_DIR "/test-output/interaction");
            QDir().mkpath(folder);
            image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
        return image;
    }

    QTemporaryDir home;
};

// In the viewer's scene panel: add a scene (confirming its markup editing), orbit, add a second,
// show the first (double click), then the second (Down, Space). The view's picture follows each
// scene's camera.
TEST_F(ScenePanelInteractionTest, TwoScenesAddedInThePanelBringTheirViewsBack)
{
    const QImage added = Play(QStringLiteral("scene-panel-add"));
    const QImage orbited = Play(QStringLiteral("scene-panel-add-orbit"));
    const QImage first = Play(QStringLiteral("scene-panel-show-first"));
    const QImage second = Play(QStringLiteral("scene-panel-show-second"));
    ASSERT_FALSE(added.isNull() || orbited.isNull() || first.isNull() || second.isNull());
    ASSERT_GE(differentShare(added, orbited, 24), 0.2) << "the orbit hardly changed the view";

    EXPECT_LT(differentShare(first, added, 24), 0.02) << "the first scene's camera did not come back";
    EXPECT_LT(differentShare(second, orbited, 24), 0.02) << "the second scene's camera did not come back";
}

} // namespace

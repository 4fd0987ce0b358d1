/*
 * Replays recorded input in the viewer and judges the final picture twice: against an untouched
 * view, to show that the input had its effect or left none, and against a stored reference. One
 * parameterised test serves all recordings, and its parameter gives the file name and the least
 * change expected. Play produces the pictures and differentShare compares them. With
 * TARNIC_UPDATE_REFERENCES set, the picture becomes the new reference and the comparisons are
 * skipped.
 */
#include "ViewerProcess.h"

#include <QDir>
#include <QFile>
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

// A recording in tests/data/interaction/<Name>.txt, played over the sample; the view's final
// picture is compared with <Name>.png there.
struct Interaction
{
    // Used as the stem of the recording, the reference and the output picture, and, with '-'
    // replaced, in the test's name.
    const char* Name;
    // At least this share of the picture differs from the untouched view's (0: it must not).
    double Changed;
};

class RecordedInteractionTest : public ::testing::TestWithParam<Interaction>
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
            GTEST_SKIP() << "xvfb-run is missing (package xvfb): the viewer needs an X display";
        ASSERT_TRUE(home.isValid());
    }

    // The view's picture once the recording has played; null (with the failure recorded) when
    // the viewer failed.
    QImage Play(const QString& recording, const QString& name)
    {
        const QString picture = home.filePath(name + QStringLiteral(".png"));
        const ViewerRun run
            = RunViewer({QStringLiteral("--entities"), QStringLiteral("500"), QStringLiteral("--grab"),
                            QStringLiteral("view"), QStringLiteral("--play"), recording,
                            QStringLiteral("--screenshot"), picture},
                home);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        return QImage(picture);
    }

    // Each test gets a new folder, but the two Play calls within a test share it, so their picture
    // names must differ.
    QTemporaryDir home;
};

TEST_P(RecordedInteractionTest, TheFinalPictureMatchesItsReference)
{
    const Interaction& interaction = GetParam();
    const QString data = QStringLiteral(TARNIC_TEST_DATA_DIR "/interaction/");
    const QString name = QLatin1String(interaction.Name);
    const QImage picture = Play(data + name + QStringLiteral(".txt"), name);
    ASSERT_FALSE(picture.isNull());

    const QString referencePath = data + name + QStringLiteral(".png");
    // Stands before the comparisons so that a reference can be written where none exists yet. The
    // variable only has to be set; its value is not looked at, so even "0" rewrites the
    // references.
    if (qEnvironmentVariableIsSet("TARNIC_UPDATE_REFERENCES")) {
        ASSERT_TRUE(picture.save(referencePath));
        GTEST_SKIP() << "reference written to " << referencePath.toStdString();
    }
    // Goes through the same Play call with the same options, so the two pictures differ only by
    // the input played.
    const QImage untouched = Play(data + QStringLiteral("still.txt"), QStringLiteral("still"));
    const double changed = differentShare(picture, untouched, 24);
    // "orbit" with 0.2 must change at least a fifth of the picture; "hide-and-undo" with 0 must
    // stay below 2 percent.
    if (interaction.Changed > 0)
        EXPECT_GE(changed, interaction.Changed) << "the interaction hardly changed the view";
    else
        EXPECT_LT(changed, 0.02) << "the interaction should leave the view as it was";

    // Rasterisers differ in edge pixels: a small share may differ, by a fair margin.
    const QImage reference(referencePath);
    const double share = differentShare(picture, reference, 24);
    // A missing reference fails whatever the share is. The picture is kept in the build folder, as
    // the temporary one is removed after the test.
    if (reference.isNull() || share > 0.02) {
        const QString folder = QStringLiteral(TARNIC_BINARY_DIR "/test-output/interaction");
        QDir().mkpath(folder);
        picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        ADD_FAILURE() << (reference.isNull() ? "no reference " : "differs from ")
                      << referencePath.toStdString() << " (" << share * 100
                      << "% of pixels); picture written to " << folder.toStdString()
                      << " (TARNIC_UPDATE_REFERENCES=1 rewrites the references)";
    }
}

// Small effects get small limits: "measure" with 0.005 needs only one pixel in 200 to change.
INSTANTIATE_TEST_SUITE_P(Viewer, RecordedInteractionTest,
    ::testing::Values(Interaction{"orbit", 0.2}, Interaction{"wheel-zoom", 0.2},
        Interaction{"select-and-keys", 0.2}, Interaction{"fit", 0.2}, Interaction{"section-cut", 0.1},
        Interaction{"entity-move", 0.005}, Interaction{"measure", 0.005}, Interaction{"hide-layer", 0.1},
        Interaction{"hide-and-undo", 0}, Interaction{"section-layers-cancel", 0},
        Interaction{"section-layers", 0.01}, Interaction{"layer-settings", 0.1}),
    [](const ::testing::TestParamInfo<Interaction>& info) {
        // GoogleTest does not accept '-' in parameter names, so "wheel-zoom" becomes "wheel_zoom".
        // The results must also stay unique.
        std::string name = info.param.Name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace

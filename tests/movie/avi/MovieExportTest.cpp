/*
 * Runs ExportMovie from a list of pictures to a finished file, with a target that draws plain grey
 * instead of a real scene. For each picture the target gets the camera, and the scene if there is
 * one, and renders; the image is written and the step callback is asked whether to cancel. The
 * grey level carries the picture's number into the file, so order can be checked after decoding. A
 * cancelled or failed export must leave the folder empty.
 */
#include "VideoProbe.h"

#include "movie/avi/MovieExport.h"
#include "scenes/Scene.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tarnic::Shading;

namespace {

// Draws the camera's height as grey and records what it was asked.
class GreyTarget final : public IMovieExportTarget
{
public:
    void SetCamera(const ShadingView& view) override { camera = view; }
    void ApplyScene(const std::shared_ptr<Scene>&, int viewpointIndex) override { scenes << viewpointIndex; }
    QImage Render(QSize size) override
    {
        // Counted before the comparison, so failAt is 1-based and its default of -1 matches no
        // render.
        ++renders;
        if (renders == failAt)
            return {};
        QImage image(size, QImage::Format_RGB32);
        // Heights must stay within 0 to 255 to be valid grey levels.
        const int grey = int(camera.Position.Z);
        image.fill(QColor(grey, grey, grey));
        return image;
    }
    ShadingView camera;
    QList<int> scenes;
    int renders = 0;
    int failAt = -1;
};

std::vector<MoviePicture> Pictures(int count)
{
    std::vector<MoviePicture> pictures;
    for (int i = 0; i < count; ++i) {
        MoviePicture p;
        // Steps of 20 are wide enough to survive compression. Twelve pictures end at 220; from
        // index 13 on the height, 260, would no longer be a grey level.
        p.View.Position = Tarnic::Math::PointF(0, 0, float(i * 20));
        pictures.push_back(p);
    }
    return pictures;
}

class MovieExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!VideoProbe::Available())
            GTEST_SKIP() << "ffprobe and ffmpeg are needed to read the files back";
    }
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir;
    GreyTarget target;
};

TEST_F(MovieExportTest, EveryPictureIsDrawnAtItsCameraAndWrittenInOrder)
{
    const QString file = dir.filePath(QStringLiteral("grey.avi"));
    int steps = 0;
    // The callback runs once per picture, and returning false lets the export go on.
    const auto result
        = ExportMovie(Pictures(12), file, QSize(33, 24), MovieQuality::FromIndex(1), target, [&] {
              ++steps;
              return false;
          });
    ASSERT_EQ(result.State, MovieExportResult::States::Written) << result.Error.toStdString();
    EXPECT_EQ(result.Pictures, 12);
    EXPECT_EQ(steps, 12);
    const auto stream = VideoProbe::Stream(file);
    EXPECT_EQ(stream.value("width"), "34"); // an odd side is rounded up
    EXPECT_EQ(stream.value("r_frame_rate"), "20/1");
    EXPECT_EQ(stream.value("nb_read_frames"), "12");
    const QImage frame = VideoProbe::Frame(file, 9, dir.path());
    ASSERT_FALSE(frame.isNull());
    // Picture 9 was drawn at height 9 * 20 = 180; the tolerance allows for JPEG loss.
    EXPECT_NEAR(qGray(frame.pixel(17, 12)), 180, 4);
}

TEST_F(MovieExportTest, ACancelledExportDeletesThePartialFile)
{
    const QString file = dir.filePath(QStringLiteral("cancelled.avi"));
    int steps = 0;
    // The fifth call returns true. It comes after the fifth picture, so five are drawn and
    // counted, and the other 15 are not rendered.
    const auto result = ExportMovie(
        Pictures(20), file, QSize(64, 48), MovieQuality::FromIndex(0), target, [&] { return ++steps == 5; });
    EXPECT_EQ(result.State, MovieExportResult::States::Cancelled);
    EXPECT_EQ(result.Pictures, 5);
    EXPECT_EQ(target.renders, 5);
    EXPECT_TRUE(Files().isEmpty()) << Files().join(',').toStdString();
}

TEST_F(MovieExportTest, APictureThatCannotBeDrawnFailsTheExportAndLeavesNoFile)
{
    const QString file = dir.filePath(QStringLiteral("failed.avi"));
    // The fourth render returns a null image, and the error text must name that picture's number.
    target.failAt = 4;
    const auto result = ExportMovie(Pictures(10), file, QSize(64, 48), MovieQuality::FromIndex(0), target);
    EXPECT_EQ(result.State, MovieExportResult::States::Failed);
    EXPECT_TRUE(result.Error.contains(QLatin1String("4"))) << result.Error.toStdString();
    EXPECT_TRUE(Files().isEmpty()) << Files().join(',').toStdString();
}

TEST_F(MovieExportTest, PicturesWithAScenesSwitchItFirst)
{
    auto pictures = Pictures(4);
    // Only pictures that carry a scene switch; the index travels with it.
    pictures[1].Scene = std::make_shared<Scene>();
    pictures[1].ViewpointIndex = 2;
    const auto result = ExportMovie(
        pictures, dir.filePath(QStringLiteral("s.avi")), QSize(64, 48), MovieQuality::FromIndex(0), target);
    EXPECT_EQ(result.State, MovieExportResult::States::Written);
    // One entry for four pictures: those without a scene do not call ApplyScene, or their index 0
    // would be listed too.
    EXPECT_EQ(target.scenes, QList<int>{2});
}

} // namespace

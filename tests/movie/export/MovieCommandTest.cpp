/*
 * Runs the command-line tool as a separate process and checks its exit code, its output and the
 * AVI file it leaves. Drawing() saves a drawing with two movies, Run() starts the tool on it, and
 * VideoProbe reads the result. The movies stay in the fixture after saving, so a test can sample
 * the same movie in its own process and compare the picture counts.
 */
#include "movie/avi/VideoProbe.h"

#include "app/drawing/DrawingScenes.h"
#include "app/drawing/DrawingState.h"
#include "host/ShadingSettings.h"
#include "movie/MoviePictures.h"
#include "movie/MovieScene.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tarnic::Shading;

namespace {

// The command-line tool, run as a user runs it, with its own empty configuration folder.
class MovieCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!VideoProbe::Available())
            GTEST_SKIP() << "ffprobe and ffmpeg are needed to read the files back";
        ASSERT_TRUE(dir.isValid());
    }

    // Gives the tool's exit code, or -1 if it fails to start or takes longer than four minutes.
    // Both out and err are replaced by each finished run, so they have to be checked before the
    // next one.
    int Run(const QStringList& args)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With an empty configuration the tool works with default settings, which the
        // default-constructed ShadingSettings of the prediction relies on.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TARNIC_BINARY_DIR "/app/tarnic-shading"), QStringList{"movie"} + args);
        if (!process.waitForFinished(240000))
            return -1;
        out = QString::fromUtf8(process.readAllStandardOutput());
        err = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode();
    }

    // A drawing of the generated sample whose second movie flies 60 m.
    QString Drawing(MovieScene*& flown)
    {
        // This movie is there so that the flown one is second in the list: "--movie 2" counts from
        // 1 and means Item(1).
        auto first = std::make_unique<MovieScene>();
        first->Name = QStringLiteral("Tab(1)");
        first->Add(std::make_shared<MovieFrame>(ShadingView(), QStringLiteral("Frame1")));
        auto second = std::make_unique<MovieScene>();
        second->Name = QStringLiteral("Tab(2)");
        ShadingView a, b;
        a.Elevation = b.Elevation = 60;
        a.Position = Tarnic::Math::PointF(-20000, -20000, 15000);
        // X runs from -20000 to 40000, which is 60000 millimetres or 60 m.
        b.Position = Tarnic::Math::PointF(40000, -20000, 15000);
        second->Add(std::make_shared<MovieFrame>(a, QStringLiteral("Frame1")));
        second->Add(std::make_shared<MovieFrame>(b, QStringLiteral("Frame2")));
        movies.Add(std::move(first));
        movies.Add(std::move(second));
        // The list owns the movie, so the pointer handed out is good as long as the fixture's
        // movies are.
        flown = movies.Item(1);
        Tarnic::Drawing::DrawingState state;
        state.Movies = Tarnic::Drawing::DrawingScenes::WriteMovies(movies);
        const QString path = dir.filePath(QStringLiteral("walk.tsdrawing"));
        QString error;
        // EXPECT and not ASSERT, since ASSERT returns without a value and this method returns the
        // path.
        EXPECT_TRUE(state.Save(path, error)) << error.toStdString();
        return path;
    }

    QTemporaryDir dir;
    MovieScenes movies;
    QString out, err;
};

TEST_F(MovieCommandTest, ExportWritesTheDrawingsMovieAsTheSamplingPredicts)
{
    MovieScene* movie = nullptr;
    const QString drawing = Drawing(movie);
    const QString file = dir.filePath(QStringLiteral("walk.avi"));
    // The width 97 is odd and comes out as 98, while 64 is even and stays. "middle" gives 20
    // pictures a second.
    ASSERT_EQ(Run({"export", drawing, file, "--movie", "2", "--size", "97x64", "--quality", "middle"}), 0)
        << err.toStdString();
    const Tarnic::Application::ShadingSettings defaults;
    // No frame names a scene, so the sampling needs no scene list.
    const auto pictures = GetMoviePictures(*movie, nullptr, 20, 50, defaults);
    const auto stream = VideoProbe::Stream(file);
    EXPECT_EQ(stream.value("codec_name"), "mjpeg");
    EXPECT_EQ(stream.value("width"), "98");
    EXPECT_EQ(stream.value("height"), "64");
    EXPECT_EQ(stream.value("r_frame_rate"), "20/1");
    EXPECT_EQ(stream.value("nb_read_frames"), QString::number(pictures.size()));
    EXPECT_TRUE(out.contains(QStringLiteral("%1 pictures").arg(pictures.size()))) << out.toStdString();
}

TEST_F(MovieCommandTest, AFailedWriteIsReportedAndLeavesNoFile)
{
    MovieScene* movie = nullptr;
    const QString drawing = Drawing(movie);
    // On Linux /proc takes no new files, not even from root, so the write fails on each run.
    const QString file = QStringLiteral("/proc/tarnic-command-test.avi");
    EXPECT_EQ(Run({"export", drawing, file, "--movie", "2", "--size", "64x48"}), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("Error occurred by the making of file."))) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".part")));
}

TEST_F(MovieCommandTest, MistakesAreRefusedWithTheirReason)
{
    MovieScene* movie = nullptr;
    const QString drawing = Drawing(movie);
    const QString file = dir.filePath(QStringLiteral("x.avi"));
    // Exit code 1 means a well-formed command that could not be carried out, such as movie 3 of
    // two or a missing drawing. Code 2 means the command line itself was refused: the file type,
    // the size or the subcommand.
    EXPECT_EQ(Run({"export", drawing, file, "--movie", "3"}), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("no movie 3"))) << err.toStdString();
    EXPECT_EQ(Run({"export", drawing, dir.filePath(QStringLiteral("x.mp4"))}), 2);
    EXPECT_EQ(Run({"export", drawing, file, "--size", "big"}), 2);
    EXPECT_EQ(Run({"export", dir.filePath(QStringLiteral("none.tsdrawing")), file}), 1);
    EXPECT_EQ(Run({"play"}), 2);
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(MovieCommandTest, FromScenesFliesThroughEveryViewpointOfABcfArchive)
{
    const QString file = dir.filePath(QStringLiteral("topics.avi"));
    ASSERT_EQ(Run({"from-scenes", QStringLiteral(TARNIC_TEST_DATA_DIR "/bcf/2.0-MultipleTopics.bcfzip"), file,
                  "--size", "80x60"}),
        0)
        << err.toStdString();
    const auto stream = VideoProbe::Stream(file);
    EXPECT_EQ(stream.value("codec_name"), "mjpeg");
    EXPECT_EQ(stream.value("width"), "80");
    EXPECT_GT(stream.value("nb_read_frames").toInt(), 1);
    // The quoted name is the archive's file name without its .bcfzip ending.
    EXPECT_TRUE(out.contains(QStringLiteral("frames of \"2.0-MultipleTopics\""))) << out.toStdString();
}

} // namespace

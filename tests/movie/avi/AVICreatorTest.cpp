/*
 * Writes short AVI files with AVICreator and has ffprobe and ffmpeg read them back, so the writer
 * is not judged by its own code. A writer is opened, given its pictures by rising index and
 * closed; Abort, or destroying it unclosed, discards the file. Until then the data has a partial
 * name of its own, which is why an older movie survives a failed write. The tests at the end check
 * size limits and quality settings and need no video tools.
 */
#include "VideoProbe.h"

#include "movie/avi/AVICreator.h"
#include "movie/avi/MovieExport.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace Tarnic::Shading;

namespace {

QImage Solid(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Noise compresses badly, so a few pictures make a large file.
QImage Noise(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    // A fixed seed gives the same noise on every run, so file sizes can be compared.
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Format_RGB32 expects 0xFF in the top byte, so the random bits there are overwritten.
        for (int x = 0; x < size.width(); ++x)
            line[x] = random.generate() | 0xFF000000u;
    }
    return image;
}

QColor Color(int i)
{
    // Neighbouring indices get clearly different colours: 0 gives (0, 255, 0), 3 gives (111, 96,
    // 17) and 6 gives (222, 193, 34). A picture written out of order would therefore be noticed.
    return QColor((i * 37) % 256, 255 - (i * 53) % 256, (i * 91) % 256);
}

class AVICreatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so a machine without the tools
        // reports skipped tests, not failures.
        if (!VideoProbe::Available())
            GTEST_SKIP() << "ffprobe and ffmpeg are needed to read the files back";
        ASSERT_TRUE(dir.isValid());
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Only the files the test made itself.
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
};

TEST_F(AVICreatorTest, WritesMotionJpegThatAnIndependentReaderDecodes)
{
    const QString file = Path(QStringLiteral("colours.avi"));
    AVICreator writer;
    // After the size come the pictures per second, the number of pictures and the quality.
    ASSERT_TRUE(writer.Open(file, 64, 48, 20, 7, 90)) << writer.Error().toStdString();
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(writer.SetBitmap(i, Solid(QSize(64, 48), Color(i))));
    ASSERT_TRUE(writer.Close()) << writer.Error().toStdString();
    // Must come before VideoProbe::Frame, which leaves its PNG files in this same folder. Files
    // lists hidden entries too, so a leftover partial file would show up whatever its name.
    EXPECT_EQ(Files(), QStringList{QStringLiteral("colours.avi")});

    const auto stream = VideoProbe::Stream(file);
    EXPECT_EQ(stream.value("codec_name"), "mjpeg");
    EXPECT_EQ(stream.value("codec_tag_string"), "MJPG");
    EXPECT_EQ(stream.value("width"), "64");
    EXPECT_EQ(stream.value("height"), "48");
    EXPECT_EQ(stream.value("r_frame_rate"), "20/1");
    EXPECT_EQ(stream.value("nb_read_frames"), "7");
    // Pictures stay in order: each decodes to its own colour.
    for (int i : {0, 3, 6}) {
        const QImage frame = VideoProbe::Frame(file, i, dir.path());
        ASSERT_FALSE(frame.isNull()) << i;
        // JPEG is lossy, so the colours are compared within a tolerance.
        EXPECT_LT(VideoProbe::MeanDifference(frame, Solid(QSize(64, 48), Color(i))), 6) << i;
    }
}

TEST_F(AVICreatorTest, PicturesOfAnotherSizeAreScaledToTheMovie)
{
    const QString file = Path(QStringLiteral("scaled.avi"));
    AVICreator writer;
    ASSERT_TRUE(writer.Open(file, 80, 60, 10, 2, 100));
    // Left half red, right half blue, at twice the size.
    QImage big(160, 120, QImage::Format_RGB32);
    big.fill(Qt::blue);
    // The temporary painter ends with this statement, so the image is no longer being painted on
    // when it is written.
    QPainter(&big).fillRect(0, 0, 80, 120, Qt::red);
    ASSERT_TRUE(writer.SetBitmap(0, big));
    // The second picture has 3 bytes a pixel instead of 4, and it is the one decoded below, so
    // both scaling and format conversion are covered.
    ASSERT_TRUE(writer.SetBitmap(1, big.convertToFormat(QImage::Format_RGB888)));
    ASSERT_TRUE(writer.Close()) << writer.Error().toStdString();
    const QImage frame = VideoProbe::Frame(file, 1, dir.path());
    ASSERT_EQ(frame.size(), QSize(80, 60));
    // Columns 10 and 70 lie well away from the border at 40, where scaling and compression mix red
    // and blue.
    EXPECT_GT(frame.pixelColor(10, 30).red(), 200);
    EXPECT_GT(frame.pixelColor(70, 30).blue(), 200);
}

TEST_F(AVICreatorTest, HigherQualityKeepsMoreOfThePicture)
{
    // A smaller quantiser keeps more detail: 2 belongs to the best quality, 31 to the coarsest,
    // and a quality below the range ends at 31.
    EXPECT_EQ(AVICreator::Quantiser(100), 2);
    EXPECT_LT(AVICreator::Quantiser(100), AVICreator::Quantiser(90));
    EXPECT_LT(AVICreator::Quantiser(90), AVICreator::Quantiser(80));
    EXPECT_EQ(AVICreator::Quantiser(-5), 31);
    qint64 previous = 0;
    for (int index : {0, 1, 2}) {
        const QString file = Path(QStringLiteral("q%1.avi").arg(index));
        AVICreator writer;
        ASSERT_TRUE(writer.Open(file, 128, 96, 10, 1, MovieQuality::FromIndex(index).Quality));
        // The noise is the same for all three files, so only the quality can change their size.
        ASSERT_TRUE(writer.SetBitmap(0, Noise(QSize(128, 96), 7)));
        ASSERT_TRUE(writer.Close());
        const qint64 size = QFileInfo(file).size();
        EXPECT_GT(size, previous) << index;
        previous = size;
    }
}

TEST_F(AVICreatorTest, AFileThatCannotBeMadeLeavesNothing)
{
    const QString existingFolder = dir.path();
    const struct
    {
        const char* name;
        QString file;
        QSize size;
        int rate;
    } cases[] = {
        {"missing folder", Path(QStringLiteral("no/such/folder/out.avi")), {64, 48}, 10},
        {"read-only file system", QStringLiteral("/proc/tarnic-movie-test.avi"), {64, 48}, 10},
        {"a folder", existingFolder, {64, 48}, 10},
        {"odd width", Path(QStringLiteral("odd.avi")), {63, 48}, 10},
        {"too small", Path(QStringLiteral("small.avi")), {8, 8}, 10},
        {"no rate", Path(QStringLiteral("rate.avi")), {64, 48}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AVICreator writer;
        // After a failed Open the writer refuses pictures and Close as well, but keeps its error
        // text for the caller.
        EXPECT_FALSE(writer.Open(c.file, c.size.width(), c.size.height(), c.rate, 1, 80));
        EXPECT_FALSE(writer.Error().isEmpty());
        EXPECT_FALSE(writer.SetBitmap(0, Solid(c.size, Qt::red)));
        EXPECT_FALSE(writer.Close());
        // Asks for a file, not for mere existence, because the folder case names a path that does
        // exist.
        EXPECT_FALSE(QFileInfo(c.file).isFile());
        EXPECT_FALSE(QFile::exists(AVICreator::PartialFileName(c.file)));
    }
    EXPECT_TRUE(Files().isEmpty()) << Files().join(',').toStdString();
}

// A full disk, played by a file size limit: writing stops with an error, the partial file is
// deleted and the older movie of that name is still there.
TEST_F(AVICreatorTest, AFullDiskLeavesNoPartialFileAndKeepsTheOlderOne)
{
    const QString file = Path(QStringLiteral("full.avi"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older movie");
    }
    struct rlimit saved
    {
    };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which would end the process by default. Ignored, it
    // lets the write fail with an error the writer can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards. 64 KiB are far
    // too few for 40 noise pictures of 320 x 240 at quality 100.
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    AVICreator writer;
    bool written = writer.Open(file, 320, 240, 10, 40, 100);
    for (int i = 0; written && i < 40; ++i)
        written = writer.SetBitmap(i, Noise(QSize(320, 240), quint32(i)));
    // The error may show in a picture or only at Close; a writer that failed before Close is
    // aborted.
    if (written)
        written = writer.Close();
    else
        writer.Abort();

    // The limit holds for the whole process, so it is lifted before the checks, whose output may
    // go to a file too.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_FALSE(writer.Error().isEmpty());
    EXPECT_FALSE(QFile::exists(AVICreator::PartialFileName(file)));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "older movie");
}

TEST_F(AVICreatorTest, AbortDeletesThePartialFile)
{
    const QString file = Path(QStringLiteral("aborted.avi"));
    AVICreator writer;
    ASSERT_TRUE(writer.Open(file, 64, 48, 10, 10, 80));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(writer.SetBitmap(i, Solid(QSize(64, 48), Color(i))));
    writer.Abort();
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_TRUE(Files().isEmpty()) << Files().join(',').toStdString();
    // A writer dropped unclosed abandons its file too.
    {
        AVICreator dropped;
        ASSERT_TRUE(dropped.Open(file, 64, 48, 10, 10, 80));
        ASSERT_TRUE(dropped.SetBitmap(0, Solid(QSize(64, 48), Qt::red)));
    }
    EXPECT_TRUE(Files().isEmpty()) << Files().join(',').toStdString();
}

TEST_F(AVICreatorTest, ASuccessfulWriteReplacesTheOlderFile)
{
    const QString file = Path(QStringLiteral("replaced.avi"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older movie");
    }
    AVICreator writer;
    ASSERT_TRUE(writer.Open(file, 64, 48, 10, 1, 80));
    ASSERT_TRUE(writer.SetBitmap(0, Solid(QSize(64, 48), Qt::green)));
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(VideoProbe::Stream(file).value("nb_read_frames"), "1");
    // One entry means that the partial file is gone as well.
    EXPECT_EQ(Files(), QStringList{QStringLiteral("replaced.avi")});
}

TEST(MovieSize, CustomSizesAreBoundedAndEven)
{
    // Each side is rounded up to an even number and kept within 16 to 8192: 641 becomes 642, 17
    // becomes 18, 15 becomes 16 and 8193 becomes 8192.
    const struct
    {
        QSize in, out;
    } cases[] = {{{640, 480}, {640, 480}}, {{641, 479}, {642, 480}}, {{1, 0}, {16, 16}}, {{-5, 17}, {16, 18}},
        {{9000, 8193}, {8192, 8192}}, {{8191, 15}, {8192, 16}}};
    for (const auto& c : cases)
        EXPECT_EQ(BoundedMovieSize(c.in), c.out) << c.in.width() << "x" << c.in.height();
}

TEST(MovieQualityTest, RatesAndQualitiesOfTheThreeSettings)
{
    EXPECT_EQ(MovieQuality::FromIndex(0).FramesPerSecond, 10);
    EXPECT_EQ(MovieQuality::FromIndex(0).Quality, 80);
    EXPECT_EQ(MovieQuality::FromIndex(1).FramesPerSecond, 20);
    EXPECT_EQ(MovieQuality::FromIndex(1).Quality, 90);
    EXPECT_EQ(MovieQuality::FromIndex(2).FramesPerSecond, 40);
    EXPECT_EQ(MovieQuality::FromIndex(2).Quality, 100);
}

} // namespace

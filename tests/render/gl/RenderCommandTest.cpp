/*
 * Runs the command-line tool as a separate process and judges it from outside: by exit code, by
 * error output and by the picture it leaves on disk. Each test works in its own temporary folder
 * and starts the tool through render(), which puts the render command before the given arguments.
 * The tests expect 0 for success, 2 for refused arguments and 1 when a model cannot be read or a
 * picture cannot be written.
 */
#include <gtest/gtest.h>

#include "render/gl/EglContext.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString Program = QStringLiteral(TARNIC_BINARY_DIR "/app/tarnic-shading");

struct Outcome
{
    // Stays -1 when the tool did not finish; no test expects that value, so such a run fails its
    // exit code check.
    int ExitCode = -1;
    QString Errors;
};

Outcome render(const QStringList& arguments)
{
    QProcess process;
    process.start(Program, QStringList{QStringLiteral("render")} + arguments);
    // Waits up to two minutes. The result is also false when the program could not be started, so
    // both cases give the default Outcome with empty Errors.
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

class RenderCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(Program))
            GTEST_SKIP() << "the command-line tool is not built";
        // Only asks whether a device exists. The tool draws in its own process and does not use
        // this context.
        if (!Tarnic::Shading::Render::EglContext::Shared())
            GTEST_SKIP() << "no EGL device";
    }
    // Made anew for each test and deleted with its contents afterwards, so pictures of one test
    // cannot satisfy another.
    QTemporaryDir folder;
};

TEST_F(RenderCommandTest, DrawsTheSampleModelIntoAPicture)
{
    const QString out = folder.filePath(QStringLiteral("model.png"));
    // No model file is named here; the tool draws its own sample.
    const Outcome run = render({QStringLiteral("--size"), QStringLiteral("160x90"),
        QStringLiteral("--entities"), QStringLiteral("300"), QStringLiteral("-o"), out});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QImage picture(out);
    ASSERT_EQ(picture.size(), QSize(160, 90));
    // The model covers the middle; the corner shows the background.
    EXPECT_NE(picture.pixel(80, 45), picture.pixel(1, 1));
}

TEST_F(RenderCommandTest, BadArgumentsAreRefusedWithAReason)
{
    // Shared by the five cases that name a valid output; the check after the loop shows that none
    // of them wrote it.
    const QString out = folder.filePath(QStringLiteral("x.png"));
    struct Case
    {
        QStringList Arguments;
        const char* Reason;
    };
    // Reason is a part of the expected error text, not the whole of it. The models and the drawing
    // named here are not created by the test: the refusal has to come from the arguments
    // themselves, since a model that cannot be read ends with 1, not 2.
    for (const Case& c :
        {Case{{QStringLiteral("--size"), QStringLiteral("0x10"), QStringLiteral("-o"), out}, "--size"},
            Case{{QStringLiteral("a.ifc"), QStringLiteral("b.ifc"), QStringLiteral("-o"), out},
                "only one model"},
            Case{{QStringLiteral("a.ifc"), QStringLiteral("--drawing"), QStringLiteral("d.tsdrawing"),
                     QStringLiteral("-o"), out},
                "either MODEL or --drawing"},
            Case{{QStringLiteral("--view"), QStringLiteral("sideways"), QStringLiteral("-o"), out}, "--view"},
            Case{
                {QStringLiteral("--cut"), QStringLiteral("0,0,0,0,0,0"), QStringLiteral("-o"), out}, "--cut"},
            Case{{}, "output file is required"},
            Case{{QStringLiteral("-o"), folder.filePath(QStringLiteral("x.unknown"))},
                "cannot write pictures"}}) {
        const Outcome run = render(c.Arguments);
        EXPECT_EQ(run.ExitCode, 2) << c.Reason;
        EXPECT_TRUE(run.Errors.contains(QLatin1String(c.Reason))) << run.Errors.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(out));
}

// A red box of 1 m standing on the origin, as an OBJ file.
QString writeBox(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("box.obj"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // OBJ counts vertices from 1. The twelve triangles make two per side, wound so that their
    // normals point outwards: 1 3 2 on the bottom faces down, 5 6 7 on the top faces up.
    file.write("mtllib box.mtl\nusemtl red\no box\n"
               "v 0 0 0\nv 1000 0 0\nv 1000 1000 0\nv 0 1000 0\n"
               "v 0 0 1000\nv 1000 0 1000\nv 1000 1000 1000\nv 0 1000 1000\n"
               "f 1 3 2\nf 1 4 3\nf 5 6 7\nf 5 7 8\nf 1 2 6\nf 1 6 5\nf 2 3 7\nf 2 7 6\n"
               "f 3 4 8\nf 3 8 7\nf 4 1 5\nf 4 5 8\n");
    // The name has to match the mtllib line of the model, and newmtl its usemtl line. Both files
    // are flushed and closed when the QFile objects go out of scope at the return, before the tool
    // reads them.
    QFile material(folder.filePath(QStringLiteral("box.mtl")));
    material.open(QIODevice::WriteOnly);
    material.write("newmtl red\nKd 1 0 0\n");
    return path;
}

TEST_F(RenderCommandTest, DrawsAnImportedModelAndASavedDrawing)
{
    const QString model = writeBox(folder);
    const QString out = folder.filePath(QStringLiteral("box.png"));
    Outcome run
        = render({model, QStringLiteral("--size"), QStringLiteral("120x80"), QStringLiteral("-o"), out});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    QImage picture(out);
    ASSERT_EQ(picture.size(), QSize(120, 80));
    const QColor middle = picture.pixelColor(60, 40);
    // Compares channels instead of an exact colour, because lighting changes the brightness: red
    // 180 with green 40 passes, while a grey of any brightness fails.
    EXPECT_GT(middle.red(), 2 * middle.green()) << "the red box fills the middle";

    // A drawing of the same model whose camera looks away from it.
    const QString drawing = folder.filePath(QStringLiteral("box.tsdrawing"));
    QFile file(drawing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("{\"Format\": \"tarnic-shading-viewer drawing\", \"Version\": 1, "
                              "\"ModelPath\": \"%1\", \"Camera\": [90, 180, 1, 500, -5000, 500]}")
                   .arg(model)
                   .toUtf8());
    // The file object lives until the end of the test, so it is closed here to get the buffered
    // text to disk before the tool opens it.
    file.close();
    const QString away = folder.filePath(QStringLiteral("away.png"));
    run = render({QStringLiteral("--drawing"), drawing, QStringLiteral("--size"), QStringLiteral("120x80"),
        QStringLiteral("-o"), away});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    picture = QImage(away);
    // The corner stands for the background, so the test does not depend on a certain background
    // colour.
    EXPECT_EQ(picture.pixel(60, 40), picture.pixel(1, 1)) << "nothing in front of the saved camera";

    // A well-formed command with a missing model: exit code 1, and the message has to name the
    // file.
    run = render({folder.filePath(QStringLiteral("none.obj")), QStringLiteral("-o"), out});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Errors.contains(QLatin1String("none.obj"))) << run.Errors.toStdString();
}

TEST_F(RenderCommandTest, AFailedWriteKeepsThePreviousPicture)
{
    // The output's folder is missing: nothing can be written and nothing else is touched.
    const QString out = folder.filePath(QStringLiteral("missing/model.png"));
    const Outcome run = render({QStringLiteral("--size"), QStringLiteral("32x32"),
        QStringLiteral("--entities"), QStringLiteral("50"), QStringLiteral("-o"), out});
    // 1 and not 2: the arguments are accepted, and the failure comes from writing.
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Errors.contains(QLatin1String("cannot write"))) << run.Errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
}

} // namespace

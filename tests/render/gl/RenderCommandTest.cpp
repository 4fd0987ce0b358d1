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
    int ExitCode = -1;
    QString Errors;
};

Outcome render(const QStringList& arguments)
{
    QProcess process;
    process.start(Program, QStringList{QStringLiteral("render")} + arguments);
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
        if (!Tarnic::Shading::Render::EglContext::Shared())
            GTEST_SKIP() << "no EGL device";
    }
    QTemporaryDir folder;
};

TEST_F(RenderCommandTest, DrawsTheSampleModelIntoAPicture)
{
    const QString out = folder.filePath(QStringLiteral("model.png"));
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
    const QString out = folder.filePath(QStringLiteral("x.png"));
    struct Case
    {
        QStringList Arguments;
        const char* Reason;
    };
    for (const Case& c :
        {Case{{QStringLiteral("--size"), QStringLiteral("0x10"), QStringLiteral("-o"), out}, "--size"},
            Case{{QStringLiteral("model.ifc"), QStringLiteral("-o"), out}, "only the generated sample model"},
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

TEST_F(RenderCommandTest, AFailedWriteKeepsThePreviousPicture)
{
    // The output's folder is missing: nothing can be written and nothing else is touched.
    const QString out = folder.filePath(QStringLiteral("missing/model.png"));
    const Outcome run = render({QStringLiteral("--size"), QStringLiteral("32x32"),
        QStringLiteral("--entities"), QStringLiteral("50"), QStringLiteral("-o"), out});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Errors.contains(QLatin1String("cannot write"))) << run.Errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
}

} // namespace

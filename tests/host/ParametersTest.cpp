/*
 * Checks that parameters survive from one process to the next, and how loading treats missing,
 * shortened and foreign files. The persistence test starts its own executable twice with a filter
 * for the child test, which loads, changes and saves the parameters. Parent and children meet
 * through a temporary folder set as XDG_CONFIG_HOME. The last test leaves a file behind in the
 * build folder as input for the fuzzer.
 */
#include "host/Parameters.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tarnic::Application::Parameters;

namespace {

// Set by the parent in the child's environment; without it the child test skips itself, so an
// ordinary run of all tests leaves the user's parameters alone.
constexpr const char* ChildFlag = "TARNIC_PARAMETERS_CHILD";

// Points the XDG config folder somewhere else for one test and restores it.
class ScopedConfigHome
{
public:
    explicit ScopedConfigHome(const QString& path)
        : had(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        old = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", path.toLocal8Bit());
    }
    ~ScopedConfigHome()
    {
        if (had)
            qputenv("XDG_CONFIG_HOME", old);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

private:
    // Tells an unset variable from an empty one, since qgetenv returns an empty array for both. It
    // must be read before the constructor sets the new path.
    bool had;
    QByteArray old;
};

} // namespace

// Runs only inside the child process started below: one "run" of the product.
TEST(ParametersChild, OneRun)
{
    if (!qEnvironmentVariableIsSet(ChildFlag))
        GTEST_SKIP() << "runs as the child of Parameters.PersistAcrossProcesses";
    Parameters parameters;
    ASSERT_TRUE(parameters.Load()) << parameters.ErrorString().toStdString();
    // Counts the runs: the first finds no value and stores 0 + 1 = 1, the second loads 1 and
    // stores 2. A run that failed to load the earlier file would store 1 again.
    parameters.SetValue("Test.Run", parameters.GetInt32("Test.Run", 0) + 1);
    parameters.SetValue("ShadingForm.Bounds.Width", 812);
    parameters.SetValue("ShadingMarkup.CreationAuthor", "山田");
    parameters.SetValue("Test.Ratio", 0.375f);
    ASSERT_TRUE(parameters.Save()) << parameters.ErrorString().toStdString();
}

TEST(Parameters, PersistAcrossProcesses)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    for (int run = 0; run < 2; ++run) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home.path());
        env.insert(ChildFlag, "1");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ParametersChild.OneRun"});
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    }

    // The parent needs the same folder as its children before it asks for the default path.
    ScopedConfigHome config(home.path());
    ASSERT_TRUE(Parameters::DefaultFilePath().startsWith(home.path()));
    Parameters parameters;
    ASSERT_TRUE(parameters.Load()) << parameters.ErrorString().toStdString();
    EXPECT_EQ(parameters.GetInt32("Test.Run", 0), 2) << "the second run read what the first wrote";
    EXPECT_EQ(parameters.GetInt32("ShadingForm.Bounds.Width", 0), 812);
    EXPECT_EQ(parameters.GetString("ShadingMarkup.CreationAuthor"), "山田");
    EXPECT_EQ(parameters.GetSingle("Test.Ratio", 0), 0.375f);
}

TEST(Parameters, MissingFileIsEmptyAndDamagedFileIsReported)
{
    QTemporaryDir dir;
    Parameters missing(dir.filePath("none/Parameters.dat"));
    EXPECT_TRUE(missing.Load());
    EXPECT_EQ(missing.Count(), 0);

    Parameters good(dir.filePath("p.dat"));
    good.SetValue("Key", 1);
    ASSERT_TRUE(good.Save());
    QFile file(good.FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Dropping just the last byte leaves a valid beginning, so the damage only shows at the end of
    // the file.
    file.resize(file.size() - 1);
    file.close();

    Parameters damaged(good.FilePath());
    // A failed load must also clear what was there before, which is why a value is set first and
    // the count is expected to be 0.
    damaged.SetValue("Old", 1);
    EXPECT_FALSE(damaged.Load());
    EXPECT_FALSE(damaged.ErrorString().isEmpty());
    EXPECT_EQ(damaged.Count(), 0);

    QFile other(dir.filePath("text.dat"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("[General]\nkey=value\n");
    other.close();
    Parameters foreign(other.fileName());
    EXPECT_FALSE(foreign.Load());
}

// The seed of the parameters fuzzer: a file with values of every kind, as the window stores them.
TEST(Parameters, WritesFuzzSeedCorpus)
{
    // The path is joined from adjacent string literals, so TARNIC_BINARY_DIR must be defined as a
    // quoted string at build time.
    Parameters parameters(QStringLiteral(TARNIC_BINARY_DIR "/fuzz-corpus/parameters/values.dat"));
    parameters.SetValue(QStringLiteral("ShadingForm.Bounds.Width"), 1200);
    parameters.SetValue(QStringLiteral("ShadingForm.IsPin"), true);
    parameters.SetValue(QStringLiteral("ShadingForm.HeightHistoryCount"), 2);
    parameters.SetValue(QStringLiteral("ShadingForm.HeightHistory0"), 2700.0);
    parameters.SetValue(QStringLiteral("ShadingForm.HeightHistory1"), -150.5);
    parameters.SetValue(QStringLiteral("ShadingMarkup.FontName"), QStringLiteral("DejaVu Sans"));
    parameters.SetValue(QStringLiteral("ShadingMarkup.PenColor"), uint32_t(0xFFFF0000));
    ASSERT_TRUE(parameters.Save()) << parameters.ErrorString().toStdString();
}

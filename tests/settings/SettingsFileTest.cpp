/*
 * Tests loading settings and parameters from disk when the file is missing, intact, partly
 * unusable, cut off or not a settings file at all. Loading keeps what can be read, uses defaults
 * for the rest, and returns a report of what was lost. When there is a problem the original is
 * first kept as a copy beside the file. The tests save a good file, damage it on disk, and load it
 * into a new object, so that nothing left in memory can hide a loss.
 */
#include "settings/SettingsFile.h"
#include "host/Parameters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Shading;
using Settings = Tarnic::Application::ShadingSettings;

class SettingsFileTest : public ::testing::Test
{
protected:
    QString Path() const { return folder.filePath(QStringLiteral("ShadingSettings.dat")); }
    // A file that cannot be opened reads as empty, the same as one without content.
    QByteArray Bytes() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The fatal assertion returns from the function it stands in, which is why this helper returns
    // void. It does not end the calling test by itself.
    void WriteBytes(const QByteArray& bytes) const
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // Each test gets its own folder, which is deleted with its contents when the fixture goes.
    QTemporaryDir folder;
};

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultsWithoutAReport)
{
    Settings settings;
    // A value that differs from the default shows that loading resets the object even when there
    // is no file to read.
    settings.SetPinSizeW(1);
    const SettingsLoadReport report = LoadShadingSettings(settings, Path());
    EXPECT_FALSE(report.HasProblem());
    EXPECT_TRUE(report.Message().isEmpty());
    EXPECT_DOUBLE_EQ(settings.PinSizeW(), Settings().PinSizeW());
    // Loading must not create the file; a first start leaves the disk as it was.
    EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(SettingsFileTest, AGoodFileLoadsWholeAndIsLeftAlone)
{
    Settings saved;
    saved.SetPinSizeW(77);
    saved.SetLanguage(QStringLiteral("en"));
    // A key without an accessor of its own here, to show that loading keeps entries other than the
    // known settings.
    saved.Values().SetValue(QStringLiteral("Shading.MarkupRouteInfo.Pipe"), QStringLiteral("kept"));
    ASSERT_TRUE(saved.Save(Path()));
    const QByteArray before = Bytes();
    Settings loaded;
    EXPECT_FALSE(LoadShadingSettings(loaded, Path()).HasProblem());
    EXPECT_TRUE(Tarnic::Application::SettingsProvider::Equal(loaded.Values(), saved.Values()));
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(QFile::exists(Path() + QStringLiteral(".damaged")));
}

TEST_F(SettingsFileTest, UnusableValuesAreDroppedReportedOnceAndTheRestKept)
{
    Settings saved;
    saved.SetPinSizeW(77);
    // The setters are bypassed from here on, so that unusable values really reach the file.
    saved.Values().SetValue(QLatin1String(Settings::Keys::DivideLevel), 99); // out of range
    saved.Values().SetValue(QLatin1String(Settings::Keys::AntiAliasing), QStringLiteral("yes")); // wrong type
    saved.Values().SetValue(QLatin1String(Settings::Keys::Scale), std::nan("")); // not a number
    saved.Values().SetValue(QLatin1String(Settings::Keys::Language), QStringLiteral("xx"));
    ASSERT_TRUE(saved.Save(Path()));

    Settings loaded;
    const SettingsLoadReport report = LoadShadingSettings(loaded, Path());
    ASSERT_TRUE(report.HasProblem());
    // The file itself could be read to its end, so the four bad values are listed as rejected and
    // the error text stays empty.
    EXPECT_TRUE(report.Error.isEmpty());
    EXPECT_EQ(report.Rejected.size(), 4) << report.Rejected.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(report.Message().contains(QLatin1String(Settings::Keys::DivideLevel)));
    EXPECT_DOUBLE_EQ(loaded.PinSizeW(), 77);
    EXPECT_EQ(loaded.DivideLevel(), Settings().DivideLevel());
    EXPECT_DOUBLE_EQ(loaded.Scale(), Settings().Scale());
    // An unknown language falls back to the empty default, while the good pin size next to it is
    // kept.
    EXPECT_TRUE(loaded.Language().isEmpty());
    EXPECT_TRUE(QFile::exists(report.BackupPath));

    // The cleaned file is written back, so the next start has nothing to report.
    Settings again;
    EXPECT_FALSE(LoadShadingSettings(again, Path()).HasProblem());
    EXPECT_DOUBLE_EQ(again.PinSizeW(), 77);
}

TEST_F(SettingsFileTest, ACutOffFileKeepsTheValuesBeforeTheDamage)
{
    Settings saved;
    // The numbers are padded to three digits so that alphabetical order equals numerical order,
    // 002 before 010.
    for (int i = 0; i < 40; ++i)
        saved.Values().SetValue(
            QStringLiteral("Shading.MarkupRouteInfo.%1").arg(i, 3, 10, QLatin1Char('0')), i);
    ASSERT_TRUE(saved.Save(Path()));
    const QByteArray whole = Bytes();
    // The cut usually falls inside an entry. Multiplying before dividing keeps the integer result
    // close to two thirds.
    WriteBytes(whole.left(whole.size() * 2 / 3));

    Settings loaded;
    const SettingsLoadReport report = LoadShadingSettings(loaded, Path());
    ASSERT_TRUE(report.HasProblem());
    EXPECT_FALSE(report.Error.isEmpty());
    // Two thirds of 40 is about 26, but the exact count depends on the file's layout, so the
    // limits are wide: more than 10 survive and fewer than 40.
    EXPECT_GT(report.Kept, 10);
    EXPECT_LT(report.Kept, 40);
    EXPECT_EQ(loaded.Values().GetInt32(QStringLiteral("Shading.MarkupRouteInfo.000"), -1), 0);
    // The damaged file is kept for inspection, byte for byte.
    QFile backup(report.BackupPath);
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), whole.left(whole.size() * 2 / 3));
    EXPECT_FALSE(report.Message().isEmpty());
}

TEST_F(SettingsFileTest, GarbageInsteadOfASettingsFileGivesTheDefaultsAndAReport)
{
    // Plain text, even with a known key in it, is not read as settings: nothing is kept and the
    // pin size stays at its default.
    WriteBytes(QByteArray("Shading.PinSizeW = 40\n"));
    Settings loaded;
    const SettingsLoadReport report = LoadShadingSettings(loaded, Path());
    EXPECT_FALSE(report.Error.isEmpty());
    EXPECT_EQ(report.Kept, 0);
    EXPECT_DOUBLE_EQ(loaded.PinSizeW(), Settings().PinSizeW());
    EXPECT_TRUE(QFile::exists(Path() + QStringLiteral(".damaged")));
}

} // namespace

namespace {

TEST(ParametersFileTest, ADamagedParametersFileKeepsWhatIsReadableAndACopy)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Parameters.dat"));
    Tarnic::Application::Parameters saved(path);
    // Thirty entries leave some on either side of the cut, so both a full loss and a full recovery
    // would fail the test.
    for (int i = 0; i < 30; ++i)
        saved.SetValue(QStringLiteral("Form.%1").arg(i, 2, 10, QLatin1Char('0')), i);
    ASSERT_TRUE(saved.Save());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.resize(file.size() / 2);
    // Closed before loading, so the loader sees the shortened file.
    file.close();

    Tarnic::Application::Parameters loaded(path);
    const Tarnic::Shading::SettingsLoadReport report = Tarnic::Shading::LoadParameters(loaded);
    EXPECT_TRUE(report.HasProblem());
    // Half of the file is gone, so some of the 30 values must load, but not the whole set.
    EXPECT_GT(loaded.Count(), 0);
    EXPECT_LT(loaded.Count(), 30);
    EXPECT_EQ(loaded.GetInt32(QStringLiteral("Form.00"), -1), 0);
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".damaged")));
}

} // namespace

namespace {

TEST(ParametersFileTest, AHugeDamagedRecordLengthReadsOnlyWhatTheFileHolds)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Parameters.dat"));
    Tarnic::Application::Parameters saved(path);
    saved.SetValue(QStringLiteral("Form.A"), 1);
    ASSERT_TRUE(saved.Save());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Only the length is overwritten; the bytes of the record itself stay whole and can still be
    // read.
    file.seek(8); // after the signature and version: the record length
    const char huge[4] = {'\xff', '\xff', '\xff', '\x7f'};
    // The size is passed because the array has no terminating zero.
    file.write(huge, 4);
    file.close();
    Tarnic::Application::Parameters loaded(path);
    // False reports the damage, yet the values read up to the end of the file stay in the object.
    // The length must not be trusted as a size to read or allocate.
    EXPECT_FALSE(loaded.LoadSalvaging());
    EXPECT_EQ(loaded.GetInt32(QStringLiteral("Form.A"), -1), 1);
}

} // namespace

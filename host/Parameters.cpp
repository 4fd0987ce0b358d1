/*
 * Loads and saves the settings store as one file: a magic number, a version, then the values. Load
 * and Save must agree on that order. Both report failure by returning false with a text in
 * errorString, which each call resets at its start.
 */
#include "host/Parameters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace Tarnic::Application {

namespace {
constexpr std::uint32_t FileMagic = 0x4D525054; // "TPRM" as little-endian bytes
constexpr std::uint32_t FileVersion = 1;
} // namespace

Parameters::Parameters(const QString& filePath)
    : filePath(filePath)
{ }

QString Parameters::DefaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/tarnic-shading/Parameters.dat");
}

bool Parameters::Load()
{
    return Load(false);
}

bool Parameters::LoadSalvaging()
{
    return Load(true);
}

bool Parameters::Load(bool salvage)
{
    // Cleared before the file is touched, so no failure leaves values from an earlier load behind.
    Clear();
    errorString.clear();
    QFile file(filePath);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        errorString = file.errorString();
        return false;
    }
    Tools::DictionaryReader reader(&file);
    std::uint32_t magic = 0, version = 0;
    // The || chain reads the magic first and the version second, as Save writes them. A wrong
    // header also ends a salvaging load, before any value is read.
    if (!reader.ReadRawUInt32(magic) || !reader.ReadRawUInt32(version) || magic != FileMagic
        || version != FileVersion) {
        errorString = QStringLiteral("%1 is not a parameters file.").arg(filePath);
        return false;
    }
    if (!(salvage ? reader.ReadValuesSalvaging() : reader.ReadValues())) {
        errorString = reader.ErrorString();
        if (salvage)
            Read(reader, QString());
        return false;
    }
    Read(reader, QString());
    return true;
}

bool Parameters::Save()
{
    errorString.clear();
    // QSaveFile does not create missing folders, so the path has to exist before open(). mkpath
    // also succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(filePath).absolutePath())) {
        errorString = QStringLiteral("Cannot create the folder of %1.").arg(filePath);
        return false;
    }
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        errorString = file.errorString();
        return false;
    }
    Tools::DictionaryWriter writer(&file);
    // This hands the values to the writer; WriteValues puts them in the file, after the header.
    Write(writer, QString());
    // A buffered write that fails is only seen by flush(); commit() would still replace the old file.
    if (!writer.WriteRawUInt32(FileMagic) || !writer.WriteRawUInt32(FileVersion) || !writer.WriteValues()
        || !file.flush()) {
        // The writer's own message is preferred; when it has none, the file's error text is used.
        errorString = writer.ErrorString().isEmpty() ? file.errorString() : writer.ErrorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        errorString = file.errorString();
        return false;
    }
    return true;
}

} // namespace Tarnic::Application

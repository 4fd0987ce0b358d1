/*
 * Saves a collection of scenes to a file and loads it back, with two version numbers ahead of the
 * scene data. The Scenes members open the file and hand it to the ScenesFile functions, which work
 * on a QIODevice. The layer converters are saved along with the scenes, and a load uses them to
 * move the file's layer IDs over to the current ones. Through the Scenes members a failure ends as
 * a message to the host and a false result, and exceptions that escape are turned into the same.
 */
#include "scenes/ScenesFile.h"

#include "host/Host.h"
#include "host/NameToIdConverter.h"
#include "scenes/Scenes.h"
#include "scenes/ScenesReader.h"
#include "scenes/ScenesWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QVersionNumber>

namespace Tarnic::Shading {

namespace ScenesFile {

std::uint32_t HostVersion()
{
    // Version 5.2.7 packs to 0x05020007: major and minor keep their low 8 bits, micro its low 16,
    // and a missing part counts as 0.
    const QVersionNumber version = QVersionNumber::fromString(QLatin1String(TARNIC_VERSION));
    return (std::uint32_t(version.majorVersion() & 0xff) << 24)
        | (std::uint32_t(version.minorVersion() & 0xff) << 16)
        | std::uint32_t(version.microVersion() & 0xffff);
}

void ReportReadError(const QString& reason)
{
    // replace edits in place, so it works on a copy of the shared text.
    Host::Current().Message().Error(QString(ReadErrorText).replace(QLatin1String("{0}"), reason));
}

bool Save(
    Scenes& scenes, QIODevice& device, const Drawing::NameToIdConverterDictionary& converters, QString& error)
{
    ScenesWriter writer(&device);
    const Drawing::NameToIdConverterDictionary reduced = scenes.ReduceConverters(converters);
    // The chain stops at the first failure. The version fields are flushed before the scene data
    // is written, so they stand ahead of it.
    if (!writer.WriteRawUInt32(HostVersion()) || !writer.WriteRawInt32(FormatVersion) || !writer.Flush()
        || !writer.Write(scenes, &reduced)) {
        error = writer.ErrorString();
        return false;
    }
    return true;
}

bool Load(Scenes& scenes, QIODevice& device, const Drawing::NameToIdConverterDictionary& converters)
{
    ScenesReader reader(&device);
    // Read only to get past it; the format version alone decides whether to go on.
    std::uint32_t hostVersion = 0;
    std::int32_t formatVersion = 0;
    if (!reader.ReadRawUInt32(hostVersion) || !reader.ReadRawInt32(formatVersion)) {
        ReportReadError(reader.ErrorString());
        return false;
    }
    // With the limits at 3 and 4, a 5 ends here, a 2 at the next check, and 3 and 4 go on.
    if (formatVersion > FormatVersion) {
        Host::Current().MessageBox().ShowError(QCoreApplication::translate("ScenesFile", VersionErrorSource),
            QCoreApplication::translate("ScenesFile", VersionErrorCaptionSource));
        return false;
    }
    if (formatVersion < FirstReadFormatVersion) {
        ReportReadError(QStringLiteral("The scene file has the old format version %1, which is not read.")
                            .arg(formatVersion));
        return false;
    }
    Drawing::NameToIdConverterDictionary fileConverters;
    const std::unique_ptr<Scenes> read = reader.Read(&fileConverters);
    if (!read) {
        ReportReadError(reader.ErrorString());
        return false;
    }
    // The read went into a separate object, so scenes changes only once the whole read has worked.
    scenes.Copy(*read);
    // The copied scenes still carry the file's layer IDs, so this has to follow the copy.
    if (!fileConverters.IsEmpty())
        scenes.ReplaceLayerIDs(fileConverters, converters);
    return true;
}

} // namespace ScenesFile

namespace {

// The text of whatever escaped, for the message.
QString Reason(const std::exception_ptr& error)
{
    // Rethrowing lets the catch clauses sort the error by type. bad_alloc derives from
    // std::exception, so its clause must come first.
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

bool SaveFile(Scenes& scenes, const QString& fileName, const Drawing::NameToIdConverterDictionary& converters)
{
    // Written beside the target and renamed over it only once complete, so a failure at any
    // point leaves the previous file as it was.
    QSaveFile file(fileName);
    QString error;
    bool saved = file.open(QIODevice::WriteOnly);
    if (!saved)
        error = file.errorString();
    else if (!(saved = ScenesFile::Save(scenes, file, converters, error)))
        file.cancelWriting();
    // Reached with saved true only after a full write. The reason then comes from the file, while
    // a failed Save has already set error itself.
    if (saved && !(saved = file.commit()))
        error = file.errorString();
    if (!saved)
        Host::Current().Message().Error(
            QString(ScenesFile::WriteErrorText).replace(QLatin1String("{0}"), error));
    return saved;
}

} // namespace

bool Scenes::Save(const QString& fileName, const Drawing::NameToIdConverterDictionary& converters)
{
    // An exception destroys the QSaveFile without a commit, which discards what was written and
    // keeps the old target.
    try {
        return SaveFile(*this, fileName, converters);
    } catch (...) {
        Host::Current().Message().Error(QString(ScenesFile::WriteErrorText)
                                            .replace(QLatin1String("{0}"), Reason(std::current_exception())));
        return false;
    }
}

bool Scenes::Load(const QString& fileName, const Drawing::NameToIdConverterDictionary& converters)
{
    try {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            ScenesFile::ReportReadError(file.errorString());
            return false;
        }
        return ScenesFile::Load(*this, file, converters);
    } catch (...) {
        ScenesFile::ReportReadError(Reason(std::current_exception()));
        return false;
    }
}

} // namespace Tarnic::Shading

#pragma once

#include <QString>

#include <cstdint>

class QIODevice;

namespace Tarnic::Drawing {
class NameToIdConverterDictionary;
}

namespace Tarnic::Shading {

class Scenes;

// The scene file: two version fields, then what ScenesWriter writes. Format versions 1 and 2
// were another platform's object serialisation and are refused; 3 and 4 read alike.
namespace ScenesFile {

inline constexpr std::int32_t FormatVersion = 4;
inline constexpr std::int32_t FirstReadFormatVersion = 3;
inline const QString Extension = QStringLiteral("VelmoCGScene");

// The source texts of the version message; it is shown through the translations.
inline constexpr const char* VersionErrorSource
    = QT_TRANSLATE_NOOP("ScenesFile", "Because the scene file version is different, it can not be loaded.");
inline constexpr const char* VersionErrorCaptionSource
    = QT_TRANSLATE_NOOP("ScenesFile", "Reading of the scene");
inline const QString VersionErrorText = QString::fromLatin1(VersionErrorSource);
inline const QString VersionErrorCaption = QString::fromLatin1(VersionErrorCaptionSource);
// {0}: what went wrong.
inline const QString ReadErrorText = QStringLiteral("An error occurred when reading the scene file. ({0})");
inline const QString WriteErrorText = QStringLiteral("An error occurred when writing the scene file. ({0})");

// The host version written at offset 0: major, minor and patch in the top three bytes.
std::uint32_t HostVersion();

// Writes the whole file to a seekable device from its current position; false with
// error set when a write or seek failed. converters are reduced to the layers in use.
bool Save(Scenes& scenes, QIODevice& device, const Drawing::NameToIdConverterDictionary& converters,
    QString& error);
// Fills scenes from the device (current converters move the file's layer IDs over). False
// after the host was told why: the version box, or the read-error warning.
bool Load(Scenes& scenes, QIODevice& device, const Drawing::NameToIdConverterDictionary& converters);

// Sends the read-error warning with the reason to the host message output.
void ReportReadError(const QString& reason);

} // namespace ScenesFile
} // namespace Tarnic::Shading

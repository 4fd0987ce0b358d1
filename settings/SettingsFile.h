#pragma once

#include "host/Parameters.h"
#include "host/ShadingSettings.h"

#include <QString>
#include <QStringList>

namespace Tarnic::Shading {

// What loading the user's settings file found.
struct SettingsLoadReport
{
    QString FilePath;
    QString Error; // the file was damaged: why
    int Kept = 0; // values taken from it
    QStringList Rejected; // keys whose stored values could not be used (their defaults apply)
    QString BackupPath; // the damaged file, kept; empty when none was written
    bool HasProblem() const { return !Error.isEmpty() || !Rejected.isEmpty(); }
    // One message for the user; empty without a problem.
    QString Message() const;
};

// Loads the shading settings. A damaged file gives the values still readable; a value that the
// setting cannot take (wrong type, out of range, not a number) is dropped so its default applies.
// With any problem the old file is kept beside it as "<file>.damaged" and the usable values are
// written back, so the problem is reported once. A missing file gives the defaults silently.
SettingsLoadReport LoadShadingSettings(Application::ShadingSettings& settings, const QString& filePath);

// Loads the parameters store (window and panel state) the same way: a damaged file keeps what
// is readable and stays beside it as "<file>.damaged"; the next save writes a sound file.
SettingsLoadReport LoadParameters(Application::Parameters& parameters);

// Removes the known settings whose stored values are unusable; returns their keys.
QStringList RemoveUnusableValues(Application::SettingsProvider& values);

} // namespace Tarnic::Shading

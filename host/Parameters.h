#pragma once

#include "host/SettingsProvider.h"

namespace Tarnic::Application {

// The user's persistent settings: a SettingsProvider kept in one file in the user's
// configuration folder. Saving replaces the file atomically, so a failed save leaves
// the previous file as it was.
class Parameters : public SettingsProvider
{
public:
    explicit Parameters(const QString& filePath = DefaultFilePath());

    // "<XDG config>/tarnic-shading/Parameters.dat"
    static QString DefaultFilePath();
    QString FilePath() const { return filePath; }

    // Replaces the values by the file's; a missing file gives an empty store and true.
    // A damaged file gives an empty store, false and ErrorString.
    bool Load();
    // As Load, but a damaged file keeps the entries that could still be read (false, ErrorString).
    bool LoadSalvaging();
    bool Save();
    QString ErrorString() const { return errorString; }

private:
    bool Load(bool salvage);

    QString filePath;
    QString errorString;
};

} // namespace Tarnic::Application

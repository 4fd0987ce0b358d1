#pragma once

#include <QString>

namespace Tarnic::Tools {

// Scratch folders under the system temporary directory (BCF export and import work in one).
class Temporary
{
public:
    // A new, empty folder with a unique name; empty text when it cannot be made.
    static QString CreateFolder();

    // Removes the folder and everything below it. Symbolic links are removed, never followed,
    // so nothing outside the folder is touched. True when the folder no longer exists.
    static bool DeleteFolder(const QString& folder);
};

// Owns a temporary folder for one scope and deletes it however the scope is left.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool IsValid() const { return !path.isEmpty(); }
    const QString& Path() const { return path; }

private:
    QString path;
};

} // namespace Tarnic::Tools

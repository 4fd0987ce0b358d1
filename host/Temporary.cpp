#include "host/Temporary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

namespace Tarnic::Tools {

QString Temporary::CreateFolder()
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/TarnicShading-XXXXXX"));
    if (!dir.isValid())
        return {};
    dir.setAutoRemove(false);
    return dir.path();
}

bool Temporary::DeleteFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const std::filesystem::path path(QFile::encodeName(folder).toStdString());
    // A root (or "/" spelled another way) is never a scratch folder.
    if (path.relative_path().empty() || path.lexically_normal() == path.root_path())
        return false;
    std::error_code error;
    // remove_all deletes symbolic links themselves and does not descend through them.
    std::filesystem::remove_all(path, error);
    return !std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

TemporaryFolder::TemporaryFolder()
    : path(Temporary::CreateFolder())
{ }

TemporaryFolder::~TemporaryFolder()
{
    if (!path.isEmpty())
        Temporary::DeleteFolder(path);
}

} // namespace Tarnic::Tools

/*
 * Finds the topic folders in an unpacked BCF archive and works out the archive's version. The
 * topics are searched first, because their location tells where the version file may lie. Reading
 * the version straight from an archive unpacks it into a temporary folder and runs the same two
 * steps there.
 */
#include "scenes/bcf/BCFArchive.h"

#include "host/Temporary.h"
#include "host/Zip.h"

#include <QDir>
#include <QFileInfo>

namespace Tarnic::Shading::BCF {

namespace {

// The root's own search runs at depth 0, so topics are found as "t", "a/t" and "a/b/t", but not as
// "a/b/c/t".
constexpr int MaxWrapperDepth = 2;

// A folder with a markup file counts as a topic and is not searched further. Names are sorted
// within each folder, and a wrapper's topics take the wrapper's place in the list.
void FindTopicFolders(const QString& folder, int depth, QStringList& topics)
{
    const QDir dir(folder);
    for (const QFileInfo& entry :
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        if (entry.fileName() == QLatin1String("__MACOSX"))
            continue;
        if (QFileInfo(QDir(entry.filePath()).filePath(QStringLiteral("markup.bcf"))).isFile())
            topics.append(entry.filePath());
        else if (depth < MaxWrapperDepth)
            FindTopicFolders(entry.filePath(), depth + 1, topics);
    }
}

// Climbs from the folder around the first topic up to the root, and the nearest version file wins.
// For a first topic "a/b/t" it tries "a/b", then "a", then the root. Both paths are cleaned so
// that the comparisons with the root hold.
QString FindVersionFile(const QString& root, const QStringList& topics)
{
    const QString top = QDir::cleanPath(root);
    QString folder = topics.isEmpty() ? top : QDir::cleanPath(QFileInfo(topics.front()).path());
    while (folder.startsWith(top)) {
        const QString file = QDir(folder).filePath(BCFVersion::FileName());
        if (QFileInfo(file).isFile())
            return file;
        if (folder == top)
            break;
        folder = QFileInfo(folder).path();
    }
    return {};
}

} // namespace

QStringList FindTopicFolders(const QString& root)
{
    QStringList topics;
    FindTopicFolders(root, 0, topics);
    return topics;
}

BCFVersion ArchiveVersion(const QString& root, const QStringList& topicFolders, const QString& archiveName)
{
    BCFVersion version;
    const QString file = FindVersionFile(root, topicFolders);
    // The name decides only when a version file exists but does not load; with no such file the
    // default version stands. "X.BCF" gives 2.1 and "x.bcfzip" gives 2.0.
    if (!file.isEmpty() && !version.Load(file)) {
        const bool bcf
            = QFileInfo(archiveName).suffix().compare(QLatin1String("bcf"), Qt::CaseInsensitive) == 0;
        version.Version = bcf ? QStringLiteral("2.1") : QStringLiteral("2.0");
    }
    return version;
}

BCFVersion ReadArchiveVersion(const QString& archive)
{
    Tools::TemporaryFolder temporary;
    if (!temporary.IsValid() || !Tools::Zip::Decompress(archive, temporary.Path()))
        return {};
    return ArchiveVersion(temporary.Path(), FindTopicFolders(temporary.Path()), archive);
}

} // namespace Tarnic::Shading::BCF

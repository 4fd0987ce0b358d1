/*
 * Finds the installed guide, turns a help topic into a section of it and opens the result as a
 * local file URL. Open runs these steps and fails with a message when no file is found or the
 * opening is refused. The opener is shared by the whole program.
 */
#include "UserGuide.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace Tarnic::Drawing::UserGuide {

namespace {

const QString FileName = QStringLiteral("user-guide.html");

std::function<bool(const QUrl&)>& opener()
{
    // Created on first use, so it is ready whenever SetOpener or Open runs; while empty, Open uses
    // the desktop.
    static std::function<bool(const QUrl&)> open;
    return open;
}

} // namespace

QString Section(const QString& topic)
{
    // "Main.ShadingForm#CG_Scene" gives "CG_Scene"; a topic without "#", or with nothing after it,
    // gives the default.
    const qsizetype hash = topic.indexOf(QLatin1Char('#'));
    const QString section = hash < 0 ? QString() : topic.mid(hash + 1);
    // Only a plain name can be a fragment of the local file.
    for (const QChar c : section)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-'))
            return QStringLiteral("shading-window");
    return section.isEmpty() ? QStringLiteral("shading-window") : section;
}

QString FindFile(const QString& programFolder)
{
    const QDir dir(programFolder);
    // The first folder that holds the file wins; canonicalFilePath takes the ".." out of the
    // installed path.
    for (const QString& relative : {QStringLiteral("doc/"), QStringLiteral("../share/tarnic-shading/doc/")}) {
        const QFileInfo file(dir.filePath(relative + FileName));
        if (file.isFile())
            return file.canonicalFilePath();
    }
    return {};
}

QUrl Url(const QString& file, const QString& topic)
{
    QUrl url = QUrl::fromLocalFile(file);
    url.setFragment(Section(topic));
    return url;
}

bool Open(const QString& programFolder, const QString& topic, QString& error)
{
    const QString file = FindFile(programFolder);
    if (file.isEmpty()) {
        error
            = QCoreApplication::translate("UserGuide", "The user guide is not installed beside the program.");
        return false;
    }
    const QUrl url = Url(file, topic);
    const bool opened = opener() ? opener()(url) : QDesktopServices::openUrl(url);
    if (!opened)
        error = QCoreApplication::translate("UserGuide", "No browser could open the user guide (%1).")
                    .arg(QDir::toNativeSeparators(file));
    return opened;
}

void SetOpener(std::function<bool(const QUrl&)> value)
{
    opener() = std::move(value);
}

} // namespace Tarnic::Drawing::UserGuide

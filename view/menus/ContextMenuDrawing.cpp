#include "view/menus/ContextMenuDrawing.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace Tarnic::Shading {

void ContextMenuDrawing::OpenHyperLink(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return;
    // A path that exists is a file, whatever it looks like; anything else is read as a URL.
    const QUrl url = QFileInfo::exists(trimmed) ? QUrl::fromLocalFile(trimmed) : QUrl::fromUserInput(trimmed);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

} // namespace Tarnic::Shading

#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace Tarnic::Viewer {

// What a person sees of a window: the texts of its visible widgets (labels, buttons, titles,
// list and combo items, tool tips), one "window<TAB>class<TAB>text" line each.
QStringList VisibleTexts(const QString& window, QWidget* top);
// Visible labels, buttons and group titles whose text does not fit their width.
QStringList ClippedTexts(const QString& window, QWidget* top);

} // namespace Tarnic::Viewer

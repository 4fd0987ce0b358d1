#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace Tarnic::Drawing {

// The short user guide installed with the viewer (docs/user-guide.html), opened in the desktop's
// browser at the section of a help topic ("Main.ShadingForm", "Main.ShadingForm#CG_Scene" ...).
namespace UserGuide {

// The section of a topic: the part after "#", "shading-window" for the window itself.
QString Section(const QString& topic);
// The guide beside the program (build tree: "doc", install: "../share/tarnic-shading/doc");
// empty when it is not found.
QString FindFile(const QString& programFolder);
QUrl Url(const QString& file, const QString& topic);
// Opens the guide through the desktop (never a shell); false with the reason when it cannot.
bool Open(const QString& programFolder, const QString& topic, QString& error);
// Replaces the desktop's opening, for tests; null restores it.
void SetOpener(std::function<bool(const QUrl&)> opener);

} // namespace UserGuide

} // namespace Tarnic::Drawing

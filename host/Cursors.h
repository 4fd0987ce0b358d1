#pragma once

#include <QCursor>
#include <QString>
#include <QStringList>

namespace Tarnic::Tools {

// The host's named mouse cursors ("ShadingNormal", "ShadingRotate", "SelectEntityAdd", "Dropper", ...),
// drawn by the host on first use and kept. Names compare ignoring case. UI thread only.
class Cursors
{
public:
    // The arrow cursor when the name is unknown.
    static QCursor Get(const QString& name);
    static bool Contains(const QString& name);
    static QStringList Names();
};

} // namespace Tarnic::Tools

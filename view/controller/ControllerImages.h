#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace Tarnic::Shading {

// The controller pad's pictures, drawn on first use: the pad's stick and side steps
// ("CG\btn-Analog-n", "CG\btn-MoveL-n", "CG\btn-MoveR-n", 160 x 160 like the pad face) and the
// 24 x 24 button icons "CG\btn-ElevationUp", "-ElevationDown", "-ElevationReset", "-HeightUp",
// "-HeightDown" and "-Sweep". Other names ("CG\btn-n", "CG\btn-News-n", "CG\capture", ...) come
// from the host's image store. Names compare ignoring case; "/" may stand for "\".
class ControllerImages
{
public:
    static QImage Get(const QString& name);
    static QStringList Names();
};

} // namespace Tarnic::Shading

#pragma once

#include <QString>
#include <QUuid>

namespace Tarnic::Shading {

// GUIDs of scenes, viewpoints and comments: 36-character lower-case text,
// compared without regard to case.
inline QString NewSceneGuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

inline bool IsSameGuid(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace Tarnic::Shading

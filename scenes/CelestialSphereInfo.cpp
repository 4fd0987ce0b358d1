/*
 * Compares two sphere settings and exports the sphere's image to a temporary file. A file that is
 * created belongs to the caller, who has to delete it.
 */
#include "scenes/CelestialSphereInfo.h"

#include "host/Math.h"

#include <QDir>
#include <QTemporaryFile>

namespace Tarnic::Shading {

bool CelestialSphereInfo::Equals(const CelestialSphereInfo& info) const
{
    using Math::Calc::IsNearValue;
    // Copies of an image share a cache key until one is modified, so this compares identity, not
    // pixels: the same picture loaded twice counts as different.
    return CelestialSphereImage.cacheKey() == info.CelestialSphereImage.cacheKey()
        && IsNearValue(Azimuth, info.Azimuth) && IsNearValue(SlopeFrontBack, info.SlopeFrontBack)
        && IsNearValue(SlopeLeftRight, info.SlopeLeftRight) && IsNearValue(RotatePitch, info.RotatePitch)
        && Extension == info.Extension;
}

QString CelestialSphereInfo::CreateImageTmpFile() const
{
    if (!HasImage())
        return {};
    // The extension comes from a file the user or an archive named; only its letters are used.
    QString suffix;
    // ".JPG" becomes "jpg". The suffix also matters to QImage::save, which picks the format from
    // it.
    for (const QChar ch : Extension) {
        if (ch.isLetterOrNumber() && ch.unicode() < 128)
            suffix += ch.toLower();
    }
    if (suffix.isEmpty())
        suffix = QStringLiteral("png");
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/TarnicCelestialSphere_XXXXXX.") + suffix);
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    // The final name is known only after open(); the handle is closed because save() opens the
    // path itself.
    const QString path = file.fileName();
    file.close();
    if (!CelestialSphereImage.save(path)) {
        QFile::remove(path);
        return {};
    }
    return path;
}

} // namespace Tarnic::Shading

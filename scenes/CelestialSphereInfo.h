#pragma once

#include <QImage>
#include <QString>

namespace Tarnic::Shading {

// The 360-degree background image of a scene and its orientation. Copies share
// the image; the info counts as present only with an image.
class CelestialSphereInfo
{
public:
    QImage CelestialSphereImage;
    double Azimuth = 0; // degrees
    double SlopeFrontBack = 0; // degrees
    double SlopeLeftRight = 0; // degrees
    QString Extension; // of the image file, used for temporary copies
    double RotatePitch = 0.1; // rotation step offered by the markup panel

    bool HasImage() const { return !CelestialSphereImage.isNull(); }
    CelestialSphereInfo Clone() const { return *this; }
    // Same image object, near-equal angles and pitch, same extension.
    bool Equals(const CelestialSphereInfo& info) const;
    // Writes the image to a new temporary file with Extension; empty without an image
    // or when the file cannot be written.
    QString CreateImageTmpFile() const;
};

} // namespace Tarnic::Shading

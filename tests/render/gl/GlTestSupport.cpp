/*
 * Compares rendered pictures pixel by pixel for the render tests. Red, green and blue are compared
 * and alpha is left out, so two pictures that differ in alpha alone count as equal.
 * MatchesReference loads the stored picture, brings both to one pixel format and lets
 * DifferentPixelShare decide; on failure it saves the picture and names both paths in the message.
 */
#include "GlTestSupport.h"

#include <QDir>

#include <algorithm>
#include <cstdlib>

namespace Tarnic::Shading::Render::Testing {

int MaxChannelDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 255;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

double DifferentPixelShare(const QImage& a, const QImage& b, int tolerance)
{
    // Two null pictures have equal sizes, so without the isNull test the division below would be 0
    // / 0.
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    long different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The largest channel difference decides and a pixel counts once. The comparison is
            // strict: with tolerance 24, a difference of 24 passes and 25 counts.
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                    std::abs(qBlue(p) - qBlue(q))})
                > tolerance)
                ++different;
        }
    return static_cast<double>(different) / (static_cast<double>(a.width()) * a.height());
}

::testing::AssertionResult MatchesReference(const QImage& picture, const char* name)
{
    const QString reference = QStringLiteral(TARNIC_TEST_DATA_DIR "/render/%1.png").arg(QLatin1String(name));
    const QString actualFolder = QStringLiteral(TARNIC_BINARY_DIR "/test-output/render");
    const QImage expected(reference);
    // Rasterisers differ in edge pixels: a small share of pixels may differ, by a fair margin.
    const double share = DifferentPixelShare(
        picture.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32), 24);
    // For a 64x48 picture, 3072 pixels, the limit of 2% lets 61 pixels differ.
    if (!expected.isNull() && share <= 0.02)
        return ::testing::AssertionSuccess();
    // QImage::save does not create folders, so the path must exist first.
    QDir().mkpath(actualFolder);
    const QString actual = actualFolder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    picture.save(actual);
    return ::testing::AssertionFailure()
        << (expected.isNull() ? "no reference " : "differs from ") << reference.toStdString() << " ("
        << share * 100 << "% of pixels); picture written to " << actual.toStdString();
}

} // namespace Tarnic::Shading::Render::Testing

/*
 * Converts between the text of movie grid cells and the numbers a frame keeps, and builds a whole
 * movie from the scenes. Typed text is first brought to half-width characters and then parsed,
 * where infinity and NaN are still let through; the Sanitize functions and ParseFrameSpeed turn
 * them into plain values afterwards. MovieFromScenes passes each camera through the same
 * SanitizeView, so its frames obey the same limits as typed ones.
 */
#include "movie/MovieFrameValues.h"

#include "host/Math.h"
#include "movie/MovieScene.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarnic::Shading::MovieFrameValues {

namespace {

// The largest finite float, held as a double so that values can be limited before they are
// narrowed.
constexpr double FloatMax = 3.4028234663852886e+38;

QString HalfWidth(const QString& text)
{
    QString result = text.trimmed();
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        // The full-width block lies 0xFEE0 above ASCII: U+FF15 becomes U+0035, the digit 5. The
        // full-width percent sign turns into "%" the same way.
        if (u >= 0xFF01 && u <= 0xFF5E) // full-width ASCII
            c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x2212) // minus sign
            c = QLatin1Char('-');
    }
    return result;
}

} // namespace

std::optional<double> ParseNumber(const QString& text)
{
    const QString t = HalfWidth(text);
    const QString lower = t.toLower();
    // Searched for anywhere in the text, so "-Infinity" gives minus infinity without reaching the
    // locale parsers.
    if (lower.contains(QLatin1String("inf")))
        return lower.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::infinity()
                                                  : std::numeric_limits<double>::infinity();
    if (lower.contains(QLatin1String("nan")))
        return std::numeric_limits<double>::quiet_NaN();
    bool ok = false;
    // The C locale goes first, so a point is read as the decimal point on every system; the user's
    // own number format is tried only when that fails.
    double value = QLocale::c().toDouble(t, &ok);
    if (!ok)
        value = QLocale::system().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

float SanitizePosition(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Clamped again: rounding the largest float may step just past it.
    const double rounded
        = std::clamp(Math::Calc::Round(std::clamp(value, -FloatMax, FloatMax), 2), -FloatMax, FloatMax);
    return float(rounded);
}

float SanitizeDirection(double value)
{
    if (!std::isfinite(value))
        return 0;
    // The clamp follows the angle revision, so the stored value stays within the limits whatever
    // rounding did.
    const float result = float(std::clamp(ShadingView::GetReviseAngle(value), -180.0, 180.0));
    return std::isfinite(result) ? result : 0.0F;
}

float SanitizeElevation(double value)
{
    if (!std::isfinite(value))
        return 0;
    const float result = float(std::clamp(ShadingView::GetReviseHalf180Angle(value), 0.0, 180.0));
    return std::isfinite(result) ? result : 0.0F;
}

ShadingView SanitizeView(const ShadingView& view)
{
    ShadingView result = view;
    result.Position = Math::PointF(SanitizePosition(view.Position.X), SanitizePosition(view.Position.Y),
        SanitizePosition(view.Position.Z));
    result.Direction = SanitizeDirection(view.Direction);
    result.Elevation = SanitizeElevation(view.Elevation);
    // Unlike position and angles, a distance that is not finite falls back to the default view's
    // distance, not to 0.
    if (!std::isfinite(result.Distance))
        result.Distance = ShadingView().Distance;
    return result;
}

std::optional<float> ParseFrameSpeed(const QString& text)
{
    QString t = HalfWidth(text);
    // An empty cell means 1, but a lone "%" is not empty here: it loses its sign below and then
    // fails to parse.
    if (t.isEmpty())
        return 1.0F;
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    const std::optional<double> value = ParseNumber(t);
    if (!value)
        return std::nullopt;
    const double speed = *value / 100.0;
    // "150%" gives 1.5. A number too large for a float is treated like infinity and becomes 0, the
    // unset speed.
    return std::isfinite(speed) && std::abs(speed) <= FloatMax ? float(speed) : 0.0F;
}

QString FrameSpeedText(float frameSpeed)
{
    MovieFrame frame;
    // A speed that is not finite counts as unset and so shows as "100%".
    frame.FrameSpeed = std::isfinite(frameSpeed) ? frameSpeed : 0.0F;
    return QString::number(double(frame.SafeFrameSpeed()) * 100.0, 'g', 6) + QLatin1Char('%');
}

QString PositionText(float value)
{
    // Positions are kept to 2 decimals; the float's own digits beyond them are noise.
    QString text = QString::number(Math::Calc::Round(double(value), 2), 'f', 2);
    // "2.50" becomes "2.5" and "3.00" becomes "3."; the loop stops at the point, so the zeros of
    // "100.00" before it survive.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A small negative value that rounds to zero must not show a minus sign.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString AngleText(float value)
{
    return QString::number(double(value), 'g', 8) + QChar(0x00B0);
}

QString WithoutUnit(const QString& text)
{
    QString t = text.trimmed();
    // Loops, so repeated units such as "%%" are all removed.
    while (t.endsWith(QChar(0x00B0)) || t.endsWith(QLatin1Char('%')) || t.endsWith(QChar(0xFF05)))
        t.chop(1);
    return t;
}

} // namespace Tarnic::Shading::MovieFrameValues

namespace Tarnic::Shading {

std::unique_ptr<MovieScene> MovieFromScenes(const Scenes& scenes, const QString& name)
{
    auto movie = std::make_unique<MovieScene>();
    movie->Name = name;
    for (const Scenes::ScenePtr& scene : scenes) {
        // A frame finds its scene again by GUID and tab name, so a scene lacking either could not
        // be referenced.
        if (!scene || scene->Guid().isEmpty() || scene->TabName().isEmpty())
            continue;
        const int count = scene->Viewpoints.Count();
        for (int i = 0; i < count; ++i) {
            // Numbers are added only when needed and start at 1: "Hall" with two viewpoints gives
            // "Hall [1]" and "Hall [2]".
            const QString frameName
                = count > 1 ? QStringLiteral("%1 [%2]").arg(scene->Name).arg(i + 1) : scene->Name;
            auto frame = std::make_shared<MovieFrame>(
                MovieFrameValues::SanitizeView(scene->Viewpoints[i].View), frameName);
            frame->SetRefScene(scene.get(), i);
            movie->Add(std::move(frame));
        }
    }
    return movie;
}

} // namespace Tarnic::Shading

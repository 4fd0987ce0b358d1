/*
 * Converts points to and from their comma-separated text. Both precisions share the templates
 * here, so each is written and read in its own number type.
 */
#include "host/math/Point.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Tarnic::Math {
namespace {

template <class T> void AppendNumber(std::string& out, T value)
{
    // 64 characters exceed the shortest form of a float or double, so the error code needs no
    // check.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value); // shortest round trip, C locale
    out.append(buffer, result.ptr);
}

template <class T> QString FormatPoint(T x, T y, T z)
{
    std::string text;
    AppendNumber(text, x);
    text += ',';
    AppendNumber(text, y);
    text += ',';
    AppendNumber(text, z);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

template <class T> bool ParseNumber(std::string_view part, T& value)
{
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t'))
        part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t'))
        part.remove_suffix(1);
    if (part.empty())
        return false;
    auto result = std::from_chars(part.data(), part.data() + part.size(), value);
    // The end pointer check refuses trailing text such as "1.5mm", and isfinite refuses "inf" and
    // "nan", which from_chars accepts.
    return result.ec == std::errc() && result.ptr == part.data() + part.size() && std::isfinite(value);
}

template <class T> bool ParsePoint(const QString& text, T& x, T& y, T& z)
{
    const QByteArray bytes = text.toLatin1();
    // Characters outside Latin-1 do not survive the conversion, so comparing the round trip
    // detects them.
    if (QString::fromLatin1(bytes) != text)
        return false;
    std::string_view all(bytes.constData(), size_t(bytes.size()));
    T values[3];
    for (int i = 0; i < 3; ++i) {
        size_t comma = all.find(',');
        // A comma must follow the first two parts and not the third: "1,2" fails at i = 1,
        // "1,2,3,4" at i = 2.
        if ((comma == std::string_view::npos) != (i == 2))
            return false;
        if (!ParseNumber(all.substr(0, comma), values[i]))
            return false;
        all = i == 2 ? std::string_view() : all.substr(comma + 1);
    }
    // Assigned only once all three have parsed, which keeps the caller's point intact on failure.
    x = values[0];
    y = values[1];
    z = values[2];
    return true;
}

} // namespace

QString Point::ToString() const
{
    return FormatPoint(X, Y, Z);
}

bool Point::TryParse(const QString& text, Point& result)
{
    return ParsePoint(text, result.X, result.Y, result.Z);
}

QString PointF::ToString() const
{
    return FormatPoint(X, Y, Z);
}

bool PointF::TryParse(const QString& text, PointF& result)
{
    return ParsePoint(text, result.X, result.Y, result.Z);
}

} // namespace Tarnic::Math

/*
 * Converts parameter values to and from text and reads item fields from a dictionary with range
 * checks. The text parsers share ParseNumber, except for booleans, and write their result only on
 * success. FieldReader puts its prefix before each field name and gathers failures in one flag, so
 * a caller can read a whole item and ask Ok once at the end.
 */
#include "markup/MarkupValues.h"

#include "host/Dictionary.h"
#include "markup/MarkupItem.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Tarnic::Shading::MarkupValues {

namespace {

template <class T> bool ParseNumber(const QString& text, T& value)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    if (bytes.isEmpty())
        return false;
    const char* first = bytes.constData();
    const char* last = first + bytes.size();
    // std::from_chars does not accept a leading plus, so "+5" is read from the 5. A lone "+" is
    // left in place and fails.
    if (*first == '+' && last - first > 1)
        ++first;
    T parsed{};
    auto [end, error] = std::from_chars(first, last, parsed);
    // The whole text has to be consumed: "12px" stops at the p and is rejected, as is a number too
    // large for T.
    if (error != std::errc() || end != last)
        return false;
    // std::from_chars also accepts "inf" and "nan", which must not reach the item.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(parsed))
            return false;
    }
    value = parsed;
    return true;
}

} // namespace

QString FromUInt32(std::uint32_t value)
{
    return QString::number(value);
}

QString FromInt32(std::int32_t value)
{
    return QString::number(value);
}

QString FromSingle(float value)
{
    char buffer[32];
    // Without a format or precision, to_chars gives the shortest form that reads back exactly,
    // independent of the locale.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? QString::fromLatin1(buffer, int(end - buffer)) : QString();
}

QString FromBoolean(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool ToUInt32(const QString& text, std::uint32_t& value)
{
    return ParseNumber(text, value);
}

bool ToInt32(const QString& text, std::int32_t& value)
{
    return ParseNumber(text, value);
}

bool ToSingle(const QString& text, float& value)
{
    return ParseNumber(text, value);
}

bool ToBoolean(const QString& text, bool& value)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        value = true;
    else if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        value = false;
    else
        return false;
    return true;
}

FieldReader::FieldReader(const Tools::DictionaryReader& reader, const QString& prefix)
    : reader(reader)
    , prefix(prefix)
{ }

QString FieldReader::Key(const char* name) const
{
    return prefix + QLatin1String(name);
}

static bool IsCoordinate(double v)
{
    return std::isfinite(v) && std::abs(v) <= MarkupItem::MaxCoordinate;
}

// Both coordinates are checked before either is stored, so a refused point is never half updated.
void FieldReader::Point(const char* name, Math::PointF& point)
{
    Math::PointF read;
    if (!reader.ReadPointF(Key(name), read))
        return;
    if (!IsCoordinate(read.X) || !IsCoordinate(read.Y)) {
        ok = false;
        return;
    }
    point = Math::PointF(read.X, read.Y);
}

void FieldReader::Coordinate(const char* name, float& value)
{
    double v = 0;
    reader.ReadDouble(Key(name), v);
    if (!IsCoordinate(v))
        ok = false;
    else
        value = float(v);
}

// A missing key gives 0, which passes the check. With max 100, a value of 100 is stored while
// 100.5 or -1 refuses the item and leaves the field alone.
void FieldReader::Size(const char* name, float& value, float max)
{
    double v = 0;
    reader.ReadDouble(Key(name), v);
    if (!std::isfinite(v) || v < 0 || v > max)
        ok = false;
    else
        value = float(v);
}

void FieldReader::Boolean(const char* name, bool& value)
{
    reader.ReadBoolean(Key(name), value);
}

void FieldReader::String(const char* name, QString& value)
{
    reader.ReadString(Key(name), value);
}

void FieldReader::Int32(const char* name, std::int32_t& value)
{
    reader.ReadInt32(Key(name), value);
}

void FieldReader::UInt32(const char* name, std::uint32_t& value)
{
    reader.ReadUInt32(Key(name), value);
}

// An entry that is absent or not stored as an enumeration leaves the value alone. An unknown
// number does not refuse the item: with max 4, a stored 7 becomes 0.
void FieldReader::Enum(const char* name, int& value, int max)
{
    const auto* found = reader.Find(Key(name));
    const auto* raw = found ? std::get_if<Tools::DictionaryIO::EnumValue>(found) : nullptr;
    if (!raw)
        return;
    value = raw->Value >= 0 && raw->Value <= max ? int(raw->Value) : 0;
}

// Does not touch the ok flag; range checks and refusal are up to the caller.
bool FieldReader::Double(const char* name, double& value)
{
    return reader.ReadDouble(Key(name), value);
}

} // namespace Tarnic::Shading::MarkupValues

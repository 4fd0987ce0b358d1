/*
 * Holds typed settings by key and returns the caller's default when a key is missing or its value
 * does not suit the requested type. Numeric getters go through GetInteger or GetNumber, which
 * convert between stored number types; the others want the exact type. Window measures are kept in
 * dots of 1/96 inch and scaled on the way in and out. Write and Read move the whole store through
 * a dictionary under a key prefix.
 */
#include "host/SettingsProvider.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <limits>

namespace Tarnic::Application {

namespace {

using IO = Tools::DictionaryIO;

template <class T> bool Fits(std::int64_t v)
{
    return v >= std::int64_t(std::numeric_limits<T>::min())
        && v <= std::int64_t(std::numeric_limits<T>::max());
}

} // namespace

// The pointer leads into the map, so it must not be used after the entry is removed or the store
// is cleared or read again.
const SettingsProvider::Value* SettingsProvider::Find(const QString& key) const
{
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

bool SettingsProvider::GetInteger(const QString& key, std::int64_t& out) const
{
    const Value* v = Find(key);
    if (!v)
        return false;
    // Enum entries give their number, and a double passes only if it is whole: 3.0 gives 3, 2.5 is
    // refused. The 9.2e18 bound lies just below 2^63, past which the cast would be undefined.
    // Booleans and strings are refused.
    if (auto p = std::get_if<std::int32_t>(v))
        out = *p;
    else if (auto p = std::get_if<std::uint32_t>(v))
        out = *p;
    else if (auto p = std::get_if<std::int64_t>(v))
        out = *p;
    else if (auto p = std::get_if<IO::EnumValue>(v))
        out = p->Value;
    else if (auto p = std::get_if<double>(v);
             p && std::isfinite(*p) && std::trunc(*p) == *p && std::abs(*p) < 9.2e18)
        out = std::int64_t(*p);
    else
        return false;
    return true;
}

bool SettingsProvider::GetNumber(const QString& key, double& out) const
{
    const Value* v = Find(key);
    if (auto p = v ? std::get_if<double>(v) : nullptr) {
        out = *p;
        return true;
    }
    std::int64_t i = 0;
    // Enums are refused here although GetInteger takes them, so an enum entry answers GetInt32 but
    // gives GetDouble its default.
    if (!v || std::holds_alternative<IO::EnumValue>(*v) || !GetInteger(key, i))
        return false;
    out = double(i);
    return true;
}

bool SettingsProvider::GetBoolean(const QString& key, bool defaultValue) const
{
    const Value* v = Find(key);
    // No conversion from numbers: a stored integer 1 gives the default, not true.
    const bool* p = v ? std::get_if<bool>(v) : nullptr;
    return p ? *p : defaultValue;
}

std::int32_t SettingsProvider::GetInt32(const QString& key, std::int32_t defaultValue) const
{
    std::int64_t v = 0;
    // Out-of-range values give the default instead of being cut off: 3000000000 fails here but is
    // fine for GetUInt32, where -1 fails.
    return GetInteger(key, v) && Fits<std::int32_t>(v) ? std::int32_t(v) : defaultValue;
}

std::uint32_t SettingsProvider::GetUInt32(const QString& key, std::uint32_t defaultValue) const
{
    std::int64_t v = 0;
    return GetInteger(key, v) && Fits<std::uint32_t>(v) ? std::uint32_t(v) : defaultValue;
}

std::int64_t SettingsProvider::GetInt64(const QString& key, std::int64_t defaultValue) const
{
    std::int64_t v = 0;
    return GetInteger(key, v) ? v : defaultValue;
}

double SettingsProvider::GetDouble(const QString& key, double defaultValue) const
{
    double v = 0;
    return GetNumber(key, v) ? v : defaultValue;
}

float SettingsProvider::GetSingle(const QString& key, float defaultValue) const
{
    double v = 0;
    return GetNumber(key, v) ? float(v) : defaultValue;
}

QString SettingsProvider::GetString(const QString& key, const QString& defaultValue) const
{
    const Value* v = Find(key);
    const QString* p = v ? std::get_if<QString>(v) : nullptr;
    return p ? *p : defaultValue;
}

QString SettingsProvider::GetDirectory(const QString& key, const QString& defaultValue) const
{
    const QString folder = GetString(key);
    // The disk is checked on each call, so a folder deleted since it was stored falls back to the
    // default. The isEmpty test is needed because QDir takes an empty path as the current folder.
    return !folder.isEmpty() && QDir(folder).exists() ? folder : defaultValue;
}

Math::PointF SettingsProvider::GetPointF(const QString& key, const Math::PointF& defaultValue) const
{
    const Value* v = Find(key);
    const auto* p = v ? std::get_if<Math::PointF>(v) : nullptr;
    return p ? *p : defaultValue;
}

double SettingsProvider::DotsScale() const
{
    // A positive dotsScale overrides the screen.
    if (dotsScale > 0)
        return dotsScale;
    // primaryScreen() needs a QGuiApplication, so without one, or without a screen, the scale is
    // 1.0. A screen of 144 logical dots per inch gives 1.5.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    return screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
}

int SettingsProvider::GetDots(const QString& key, int defaultDots, bool toDevicePixels) const
{
    const int dots = GetInt32(key, defaultDots);
    // The default is in dots as well and is scaled like a stored value: 200 at scale 1.5 gives 300
    // pixels.
    return toDevicePixels ? int(std::lround(dots * DotsScale())) : dots;
}

void SettingsProvider::SetDots(const QString& key, int value, bool fromDevicePixels)
{
    // Rounding can shift a size by a pixel: at scale 1.5, 100 pixels are stored as 67 and read
    // back as 101.
    SetValue(key, fromDevicePixels ? int(std::lround(value / DotsScale())) : value);
}

QSize SettingsProvider::GetWindowSize(const QString& prefix, const QSize& defaultSize) const
{
    // defaultSize is in device pixels, so it is divided down first because GetDots multiplies it
    // up again.
    return {GetDots(prefix + "Width", int(std::lround(defaultSize.width() / DotsScale())), true),
        GetDots(prefix + "Height", int(std::lround(defaultSize.height() / DotsScale())), true)};
}

void SettingsProvider::SetWindowSize(const QString& prefix, const QSize& size)
{
    SetDots(prefix + "Width", size.width(), true);
    SetDots(prefix + "Height", size.height(), true);
}

int SettingsProvider::RemoveStartsWith(const QString& prefix)
{
    int removed = 0;
    // Relies on keys with a common prefix standing together in the map's order. erase() returns
    // the next entry, so the loop header must not advance the iterator itself.
    for (auto it = values.lower_bound(prefix); it != values.end() && it->first.startsWith(prefix);) {
        it = values.erase(it);
        ++removed;
    }
    return removed;
}

QStringList SettingsProvider::Keys() const
{
    QStringList keys;
    for (const auto& [key, value] : values)
        keys << key;
    return keys;
}

bool SettingsProvider::Equal(const SettingsProvider& a, const SettingsProvider& b)
{
    return a.values == b.values;
}

bool SettingsProvider::Equal(const SettingsProvider* a, const SettingsProvider* b)
{
    // Two null pointers are equal, but null differs from an empty store.
    return a && b ? Equal(*a, *b) : a == b;
}

void SettingsProvider::Write(Tools::DictionaryWriter& writer, const QString& prefix) const
{
    // Stores can share one writer if their prefixes keep the keys apart.
    for (const auto& [name, value] : values)
        writer.WriteValue(prefix + name, value);
}

void SettingsProvider::Read(const Tools::DictionaryReader& reader, const QString& prefix)
{
    values.clear();
    for (const QString& key : reader.Keys()) {
        if (!key.startsWith(prefix))
            continue;
        const Value* v = reader.Find(key);
        // The prefix is cut off again, so "View.Width" read with "View." becomes "Width". Object
        // entries are left out of the store.
        if (v && !std::holds_alternative<IO::ObjectValue>(*v))
            values[key.mid(prefix.size())] = *v;
    }
}

} // namespace Tarnic::Application

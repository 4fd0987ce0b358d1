#pragma once

#include "host/Dictionary.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <type_traits>

namespace Tarnic::Application {

// A string-keyed bag of typed values. Reads take the value returned when the key
// is missing or holds something that cannot stand for the requested type; numbers
// convert between integer and floating types when the value fits.
class SettingsProvider
{
public:
    using Value = Tools::DictionaryIO::Value;

    SettingsProvider() = default;
    virtual ~SettingsProvider() = default;
    SettingsProvider(const SettingsProvider&) = default;
    SettingsProvider& operator=(const SettingsProvider&) = default;

    bool GetBoolean(const QString& key, bool defaultValue) const;
    std::int32_t GetInt32(const QString& key, std::int32_t defaultValue) const;
    std::uint32_t GetUInt32(const QString& key, std::uint32_t defaultValue) const;
    std::int64_t GetInt64(const QString& key, std::int64_t defaultValue) const;
    double GetDouble(const QString& key, double defaultValue) const;
    float GetSingle(const QString& key, float defaultValue) const;
    QString GetString(const QString& key, const QString& defaultValue = QString()) const;
    template <class E> E GetEnum(const QString& key, E defaultValue) const
    {
        static_assert(std::is_enum_v<E>);
        std::int64_t raw = 0;
        return GetInteger(key, raw) ? static_cast<E>(static_cast<std::underlying_type_t<E>>(raw))
                                    : defaultValue;
    }
    // The stored folder when it still exists, otherwise the default.
    QString GetDirectory(const QString& key, const QString& defaultValue = QString()) const;
    Math::PointF GetPointF(const QString& key, const Math::PointF& defaultValue) const;

    // A pixel length is stored in dots at 96 per inch, so it keeps its physical size on
    // another screen; the device flags convert from and to this screen's pixels.
    int GetDots(const QString& key, int defaultDots, bool toDevicePixels) const;
    void SetDots(const QString& key, int value, bool fromDevicePixels);
    // Window sizes under prefix + "Width" / "Height", in device pixels.
    QSize GetWindowSize(const QString& prefix, const QSize& defaultSize) const;
    void SetWindowSize(const QString& prefix, const QSize& size);
    // Device pixels per dot; the primary screen's unless set (tests set it).
    double DotsScale() const;
    void SetDotsScale(double scale) { dotsScale = scale; }

    template <class T> void SetValue(const QString& key, const T& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            values[key] = value;
        else if constexpr (std::is_enum_v<T>)
            values[key] = Tools::DictionaryIO::EnumValue{static_cast<std::int64_t>(value)};
        else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4 && std::is_signed_v<T>)
            values[key] = std::int32_t(value);
        else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4)
            values[key] = std::uint32_t(value);
        else if constexpr (std::is_integral_v<T>)
            values[key] = std::int64_t(value);
        else if constexpr (std::is_floating_point_v<T>)
            values[key] = double(value);
        else if constexpr (std::is_same_v<T, Math::PointF>)
            values[key] = value;
        else
            values[key] = QString(value);
    }

    bool Contains(const QString& key) const { return values.count(key) != 0; }
    const Value* Find(const QString& key) const;
    bool Remove(const QString& key) { return values.erase(key) != 0; }
    // Removes every key that starts with the prefix; returns how many went.
    int RemoveStartsWith(const QString& prefix);
    void Clear() { values.clear(); }
    int Count() const { return int(values.size()); }
    QStringList Keys() const;

    SettingsProvider Clone() const { return *this; }
    // Same keys with equal values and types (numbers of different types are unequal).
    static bool Equal(const SettingsProvider& a, const SettingsProvider& b);
    // Two missing bags are equal; one missing is not.
    static bool Equal(const SettingsProvider* a, const SettingsProvider* b);

    // Every value goes to the record under prefix + key; reading replaces the bag by
    // every key of the record that starts with the prefix.
    void Write(Tools::DictionaryWriter& writer, const QString& prefix) const;
    void Read(const Tools::DictionaryReader& reader, const QString& prefix);

private:
    bool GetInteger(const QString& key, std::int64_t& out) const;
    bool GetNumber(const QString& key, double& out) const;

    std::map<QString, Value> values;
    double dotsScale = 0; // 0: ask the screen
};

} // namespace Tarnic::Application

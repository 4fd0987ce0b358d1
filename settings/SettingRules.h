#pragma once

#include "settings/SettingsPage.h"

#include <optional>

namespace Tarnic::Shading::SettingRules {

// The reference scale is shown as its denominator (1/100) and stored as 1 / denominator.
double ScaleFromDenominator(int denominator); // a denominator of 0 or less counts as 1
int ScaleDenominator(double stored);
// Values that must be above zero, or inside a range, are dropped otherwise (the stored value stays).
std::optional<double> Positive(double value);
std::optional<double> InRange(double value, double low, double high);
int ClampPercent(int value);
// The gradation shade s (-100 .. 100) is shown as the percentage p = 100 - trunc((s + 100) / 2).
int ShadePercent(int storedShade);
int StoredShade(int percent); // (50 - p) * 2, p clamped to 0 .. 100
// The frame time box shows seconds; stored are whole milliseconds.
int InterruptTimeMilliseconds(double seconds);

} // namespace Tarnic::Shading::SettingRules

namespace Tarnic::Shading {

enum class SettingFlag
{
    None,
    Update,
    Redraw,
    BufferUpdate
};

// Writes a value only when it differs from the one data holds, raising the value's flag then.
class SettingWriter
{
public:
    using Settings = Application::ShadingSettings;
    SettingWriter(Settings& data, SettingStatus& status)
        : data(data)
        , status(status)
    { }

    template <class T, class V>
    bool Write(T (Settings::*get)() const, void (Settings::*set)(const T&), const V& value,
        SettingFlag flag = SettingFlag::None)
    {
        const T typed = static_cast<T>(value);
        if (!AlwaysWrite && (data.*get)() == typed)
            return false;
        (data.*set)(typed);
        Raise(flag);
        return true;
    }
    void Raise(SettingFlag flag);
    Settings& Data() { return data; }

    // Writes equal values too (the drawing-mode keys are always written).
    bool AlwaysWrite = false;

private:
    Settings& data;
    SettingStatus& status;
};

} // namespace Tarnic::Shading

// The getter and setter of a shading setting, for SettingWriter::Write.
#define TARNIC_SETTING(name)                                                                                 \
    &::Tarnic::Application::ShadingSettings::name, &::Tarnic::Application::ShadingSettings::Set##name

#pragma once

#include "host/ShadingSettings.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Tarnic::Shading {

// One display preset: light and edge values for a kind of element.
struct ShadingIndicateSetting
{
    bool LineLight = false; // line light source, else point light
    std::int16_t Ambient = 40, Diffuse = 70, Specular = 30, SpecularSharpness = 50;
    std::int16_t EdgeLineBrightness = 30, StripedBrightness = 50; // percent 0 .. 100
    bool ShowEdge = true;
    bool ShowEdgeByBlack = false;
    bool operator==(const ShadingIndicateSetting&) const = default;

    // The preset that a stored material and edge-line flag stand for.
    static ShadingIndicateSetting CreateMaterialSetting(
        const Application::ShadingSettings::MaterialSetting& material, bool showEdge);
    Application::ShadingSettings::MaterialSetting ToMaterial() const;
};

// The named display presets, kept in the settings under "Shading.IndicateSettings.".
class ShadingIndicateSettings
{
public:
    struct Item
    {
        QString Name;
        ShadingIndicateSetting Setting;
        bool operator==(const Item&) const = default;
    };

    // The presets a user starts with.
    static ShadingIndicateSettings Defaults();
    static ShadingIndicateSetting DefaultSetting() { return {}; }

    // Without stored presets the defaults; unreadable entries are skipped.
    static ShadingIndicateSettings Load(const Application::SettingsProvider& values);
    void Save(Application::SettingsProvider& values) const;

    int Count() const { return int(items.size()); }
    bool IsEmpty() const { return items.empty(); }
    Item& operator[](int index) { return items.at(std::size_t(index)); }
    const Item& operator[](int index) const { return items.at(std::size_t(index)); }
    int IndexOf(const QString& name) const; // -1 when missing
    QStringList Names() const;
    // The name of the first preset with exactly these values; empty when none.
    QString FindName(const ShadingIndicateSetting& setting) const;
    // The name, or the name with " (2)", " (3)", ... when it is taken.
    QString MakeUniqueName(const QString& name) const;
    int Add(const QString& name, const ShadingIndicateSetting& setting); // the new index
    void RemoveAt(int index);
    bool operator==(const ShadingIndicateSettings&) const = default;

private:
    std::vector<Item> items;
};

} // namespace Tarnic::Shading

/*
 * Holds the list of named display presets in memory and moves it to and from the settings store.
 * Load reads numbered entries and falls back to Defaults when no count is stored; Save clears the
 * old entries and writes the list afresh, numbered from 0. In between, adding, removing and
 * looking up touch only the vector, so a change reaches the store only through Save. A single
 * preset also converts to and from the material values of the shading settings.
 */
#include "settings/ShadingIndicateSettings.h"

#include <QCoreApplication>
#include <QStringList>

namespace Tarnic::Shading {

namespace {

// The final dot matters to Save, which removes keys by this prefix: without it, a key that merely
// begins with the same words would go too.
const QString Prefix = QStringLiteral("Shading.IndicateSettings.");
constexpr int MaxPresets = 1000;

// Index 2 with field Ambient gives Shading.IndicateSettings.2.Ambient.
QString itemKey(int index, const char* field)
{
    return Prefix + QString::number(index) + QLatin1Char('.') + QLatin1String(field);
}

// Clamps while the number is still 32 bits wide, so narrowing to 16 bits cannot wrap it: a stored
// 70000 becomes 100, not 4464.
std::int16_t percent(
    const Application::SettingsProvider& v, int index, const char* field, std::int16_t fallback)
{
    return std::int16_t(qBound(0, v.GetInt32(itemKey(index, field), fallback), 100));
}

} // namespace

// The edge flag comes from the caller; the material's own ShowEdge is not consulted.
// ShowEdgeByBlack is the reverse of UseEdgeLineBrightness here and in ToMaterial, so the two
// methods must change together.
ShadingIndicateSetting ShadingIndicateSetting::CreateMaterialSetting(
    const Application::ShadingSettings::MaterialSetting& m, bool showEdge)
{
    ShadingIndicateSetting s;
    s.LineLight = m.LineLight;
    s.Ambient = m.Ambient;
    s.Diffuse = m.Diffuse;
    s.Specular = m.Specular;
    s.SpecularSharpness = m.SpecularSharpness;
    s.EdgeLineBrightness = m.EdgeLineBrightness;
    s.StripedBrightness = m.LineBrightness;
    s.ShowEdge = showEdge;
    s.ShowEdgeByBlack = !m.UseEdgeLineBrightness;
    return s;
}

Application::ShadingSettings::MaterialSetting ShadingIndicateSetting::ToMaterial() const
{
    Application::ShadingSettings::MaterialSetting m;
    m.LineLight = LineLight;
    m.Ambient = Ambient;
    m.Diffuse = Diffuse;
    m.Specular = Specular;
    m.SpecularSharpness = SpecularSharpness;
    m.EdgeLineBrightness = EdgeLineBrightness;
    m.LineBrightness = StripedBrightness;
    m.UseEdgeLineBrightness = !ShowEdgeByBlack;
    m.ShowEdge = ShowEdge;
    return m;
}

ShadingIndicateSettings ShadingIndicateSettings::Defaults()
{
    ShadingIndicateSettings presets;
    presets.Add(QCoreApplication::translate("ShadingIndicateSettings", "標準"), DefaultSetting());
    // Starts from the member defaults, so only the three values assigned below differ: sharpness
    // stays 50 and edges stay shown.
    ShadingIndicateSetting bright;
    bright.Ambient = 55;
    bright.Diffuse = 80;
    bright.Specular = 40;
    presets.Add(QCoreApplication::translate("ShadingIndicateSettings", "明るい"), bright);
    ShadingIndicateSetting plain;
    plain.ShowEdge = false;
    presets.Add(QCoreApplication::translate("ShadingIndicateSettings", "エッジなし"), plain);
    return presets;
}

ShadingIndicateSettings ShadingIndicateSettings::Load(const Application::SettingsProvider& v)
{
    const QString countKey = Prefix + QStringLiteral("Count");
    // Only a missing count brings the defaults. A stored count of 0 is a saved empty list and
    // loads as such.
    if (!v.Contains(countKey))
        return Defaults();
    ShadingIndicateSettings presets;
    const int count = qBound(0, v.GetInt32(countKey, 0), MaxPresets);
    const ShadingIndicateSetting d;
    for (int i = 0; i < count; ++i) {
        // A skipped entry leaves no gap in the list: if stored entry 1 of 0, 1, 2 has no name,
        // entry 2 loads at index 1. Of two names that are equal after trimming, the first wins.
        const QString name = v.GetString(itemKey(i, "Name")).trimmed();
        if (name.isEmpty() || presets.IndexOf(name) >= 0)
            continue;
        ShadingIndicateSetting s;
        s.LineLight = v.GetBoolean(itemKey(i, "LineLight"), d.LineLight);
        s.Ambient = percent(v, i, "Ambient", d.Ambient);
        s.Diffuse = percent(v, i, "Diffuse", d.Diffuse);
        s.Specular = percent(v, i, "Specular", d.Specular);
        s.SpecularSharpness = percent(v, i, "SpecularSharpness", d.SpecularSharpness);
        s.EdgeLineBrightness = percent(v, i, "EdgeLineBrightness", d.EdgeLineBrightness);
        s.StripedBrightness = percent(v, i, "StripedBrightness", d.StripedBrightness);
        s.ShowEdge = v.GetBoolean(itemKey(i, "ShowEdge"), d.ShowEdge);
        s.ShowEdgeByBlack = v.GetBoolean(itemKey(i, "ShowEdgeByBlack"), d.ShowEdgeByBlack);
        presets.items.push_back({name, s});
    }
    return presets;
}

void ShadingIndicateSettings::Save(Application::SettingsProvider& v) const
{
    // Has to come before the writes: going from five presets to three would otherwise leave the
    // keys of entries 3 and 4 behind.
    v.RemoveStartsWith(Prefix);
    v.SetValue(Prefix + QStringLiteral("Count"), std::int32_t(items.size()));
    for (int i = 0; i < Count(); ++i) {
        const ShadingIndicateSetting& s = items[std::size_t(i)].Setting;
        v.SetValue(itemKey(i, "Name"), items[std::size_t(i)].Name);
        v.SetValue(itemKey(i, "LineLight"), s.LineLight);
        v.SetValue(itemKey(i, "Ambient"), s.Ambient);
        v.SetValue(itemKey(i, "Diffuse"), s.Diffuse);
        v.SetValue(itemKey(i, "Specular"), s.Specular);
        v.SetValue(itemKey(i, "SpecularSharpness"), s.SpecularSharpness);
        v.SetValue(itemKey(i, "EdgeLineBrightness"), s.EdgeLineBrightness);
        v.SetValue(itemKey(i, "StripedBrightness"), s.StripedBrightness);
        v.SetValue(itemKey(i, "ShowEdge"), s.ShowEdge);
        v.SetValue(itemKey(i, "ShowEdgeByBlack"), s.ShowEdgeByBlack);
    }
}

int ShadingIndicateSettings::IndexOf(const QString& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (items[std::size_t(i)].Name == name)
            return i;
    return -1;
}

QStringList ShadingIndicateSettings::Names() const
{
    QStringList names;
    for (const Item& item : items)
        names << item.Name;
    return names;
}

// Different names may carry equal values, so list order decides. One differing field, such as
// Ambient 41 against 40, is enough for no match.
QString ShadingIndicateSettings::FindName(const ShadingIndicateSetting& setting) const
{
    for (const Item& item : items)
        if (item.Setting == setting)
            return item.Name;
    return {};
}

QString ShadingIndicateSettings::MakeUniqueName(const QString& name) const
{
    if (IndexOf(name) < 0)
        return name;
    // Takes the lowest free number, so a gap is filled again: with "A" and "A (3)" present, "A"
    // gives "A (2)".
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
        if (IndexOf(candidate) < 0)
            return candidate;
    }
}

// The name may be altered on the way in, so a caller that goes on using it should read it back at
// the returned index.
int ShadingIndicateSettings::Add(const QString& name, const ShadingIndicateSetting& setting)
{
    items.push_back({MakeUniqueName(name), setting});
    return Count() - 1;
}

// An index out of range does nothing, so the -1 of IndexOf can be passed straight in. Later
// presets move down by one, which makes indices held elsewhere stale.
void ShadingIndicateSettings::RemoveAt(int index)
{
    if (index >= 0 && index < Count())
        items.erase(items.begin() + index);
}

} // namespace Tarnic::Shading

/*
 * Translates the light values of a display kind into bag keys and back, picks the transparency
 * mode for an item type, and moves the whole bag to and from disk. The disk work goes through a
 * temporary Parameters object, which is itself a settings bag, so loading and saving are copies of
 * that base part made after its Load or before its Save.
 */
#include "host/ShadingSettings.h"

#include "host/Parameters.h"

#include <QStandardPaths>

namespace Tarnic::Application {

namespace {
QString MaterialKey(const QString& kind, const char* field)
{
    return QStringLiteral("Shading.") + kind + QLatin1String(field);
}
} // namespace

ShadingSettings::MaterialSetting ShadingSettings::GetMaterial(const QString& kind) const
{
    // Default-built, so its member initialisers serve as the fallbacks of every field below.
    const MaterialSetting d;
    auto percent = [&](const char* field, std::int16_t fallback) {
        // Limited while still 32 bits wide: a stored 70000 becomes 100, whereas narrowing first
        // would wrap it to 4464.
        return std::int16_t(qBound(0, values.GetInt32(MaterialKey(kind, field), fallback), 100));
    };
    MaterialSetting m;
    m.LineLight = values.GetBoolean(MaterialKey(kind, "LineLight"), d.LineLight);
    m.Ambient = percent("Ambient", d.Ambient);
    m.Diffuse = percent("Diffuse", d.Diffuse);
    m.Specular = percent("Specular", d.Specular);
    m.SpecularSharpness = percent("SpecularSharpness", d.SpecularSharpness);
    m.EdgeLineBrightness = percent("EdgeLineBrightness", d.EdgeLineBrightness);
    m.LineBrightness = percent("LineBrightness", d.LineBrightness);
    m.UseEdgeLineBrightness
        = values.GetBoolean(MaterialKey(kind, "UseEdgeLineBrightness"), d.UseEdgeLineBrightness);
    // Here the kind sits inside the key, as in "Shading.CreateOtherEdgeLine", so MaterialKey
    // cannot build it.
    m.ShowEdge
        = values.GetBoolean(QStringLiteral("Shading.Create") + kind + QStringLiteral("EdgeLine"), d.ShowEdge);
    return m;
}

void ShadingSettings::SetMaterial(const QString& kind, const MaterialSetting& m)
{
    values.SetValue(MaterialKey(kind, "LineLight"), m.LineLight);
    values.SetValue(MaterialKey(kind, "Ambient"), m.Ambient);
    values.SetValue(MaterialKey(kind, "Diffuse"), m.Diffuse);
    values.SetValue(MaterialKey(kind, "Specular"), m.Specular);
    values.SetValue(MaterialKey(kind, "SpecularSharpness"), m.SpecularSharpness);
    values.SetValue(MaterialKey(kind, "EdgeLineBrightness"), m.EdgeLineBrightness);
    values.SetValue(MaterialKey(kind, "LineBrightness"), m.LineBrightness);
    values.SetValue(MaterialKey(kind, "UseEdgeLineBrightness"), m.UseEdgeLineBrightness);
    values.SetValue(QStringLiteral("Shading.Create") + kind + QStringLiteral("EdgeLine"), m.ShowEdge);
}

ShadingSettings::AlphaModes ShadingSettings::AlphaModeOf(AlphaTypes type) const
{
    switch (type) {
    case AlphaTypes::ResistCover:
        return AlphaOfResistCoverMode();
    case AlphaTypes::InsulationWrap:
        return AlphaOfInsulationWrapMode();
    case AlphaTypes::Cover:
        return AlphaOfCoverMode();
    case AlphaTypes::Normal:
        break;
    }
    // Normal, and a type without a case of its own, follows the general mode.
    return AlphaMode();
}

QString ShadingSettings::DefaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/tarnic-shading/ShadingSettings.dat");
}

bool ShadingSettings::Load(const QString& filePath, QString* error)
{
    Parameters file(filePath);
    const bool ok = file.Load();
    if (error)
        *error = file.ErrorString();
    // A failed load leaves the current values as they were. A successful one replaces the bag
    // instead of merging, so keys absent from the file read as defaults again.
    if (ok)
        values = file;
    return ok;
}

bool ShadingSettings::Save(const QString& filePath, QString* error) const
{
    Parameters file(filePath);
    // Assigns the bag part only, which leaves whatever else the file object holds, such as its
    // path, alone.
    static_cast<SettingsProvider&>(file) = values;
    const bool ok = file.Save();
    if (error)
        *error = file.ErrorString();
    return ok;
}

} // namespace Tarnic::Application

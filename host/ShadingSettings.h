/*
 * Keeps the shading options as typed accessors over one string-keyed bag. A single table of rows
 * is expanded twice, into key constants and into getter and setter pairs, so the two stay in step.
 * A getter goes through Get, which picks the bag's reader for the row's type and supplies the
 * row's default; a setter writes straight into the bag. The light values of the two display kinds
 * lie outside the table, under keys built from a kind name and a field name. No value is cached,
 * so a change made through Values() shows at the next read.
 */
#pragma once

#include "host/SettingsProvider.h"
#include "host/math/Calc.h"

#include <cstdint>

namespace Tarnic::Application {

// The shading options, kept as typed values under "Shading." keys of a settings bag.
//
// One class serves both the host's persistent options and the per-document copy a
// ShadingDocument keeps (Tools::ShadingSettings below): the document starts from a copy of
// the host's values, and the light dialog tunes that copy in memory only. Option pages
// read a ShadingSettings built from their local bag and write changed values by Keys.
// Keys other than the listed ones (for example "Shading.MarkupRouteInfo.<element>") are
// kept in Values() unchanged.
//
// Units: lengths mm, angles degrees (FieldOfViewY too), speeds per second, colours ARGB.
class ShadingSettings
{
public:
    // Transparency of a kind of element; the order is that of the option lists.
    enum class AlphaModes
    {
        // Options of this type are saved as the number, so renumbering the enumerators would
        // change what files already saved mean. A new mode goes at the end.
        Alpha = 0,
        Hide = 1,
        Solid = 2
    };
    // Which transparency mode and percentage an item follows.
    enum class AlphaTypes
    {
        // AlphaModeOf maps each of these to one mode accessor. It yields the mode only:
        // percentages such as AlphaOfCover are separate properties that the caller reads for
        // itself. A new enumerator needs its own case there, or it follows the general AlphaMode.
        Normal = 0,
        ResistCover = 1,
        InsulationWrap = 2,
        Cover = 3
    };

    // Light and edge values of one display kind ("Other" for equipment, "Architecture").
    struct MaterialSetting
    {
        // The initialisers in this struct double as the fallbacks of GetMaterial for both kinds,
        // so changing one alters what every bag without that key gives.
        bool LineLight = false; // line light source, else point light
        // GetMaterial limits these and the two brightness values to 0 .. 100, so a stored 150
        // reads as 100 and -5 as 0. SetMaterial stores what it is given; the limit takes effect at
        // the next read.
        std::int16_t Ambient = 40, Diffuse = 70, Specular = 30, SpecularSharpness = 50;
        std::int16_t EdgeLineBrightness = 30, LineBrightness = 50; // percent
        bool UseEdgeLineBrightness = true; // false: edges are drawn black
        // Stored under a key of another shape than its neighbours:
        // "Shading.CreateArchitectureEdgeLine", with the kind in the middle.
        bool ShowEdge = true;
        // Compares member by member, so a field added above takes part without further work.
        bool operator==(const MaterialSetting&) const = default;
    };

// type, property, key, default
#define TARNIC_SHADING_SETTINGS(X)                                                                           \
    /* Shading targets and curve division */                                                                 \
    X(double, Scale, "Shading.Scale", 0.01) /* 1 / reference scale denominator */                            \
    X(bool, CreateLine, "Shading.CreateLine", true)                                                          \
    X(bool, CreatePlaneText, "Shading.CreatePlaneText", true)                                                \
    X(bool, CreateBillboardText, "Shading.CreateBillboardText", true)                                        \
    X(bool, CreateMeasure, "Shading.CreateMeasure", true)                                                    \
    X(bool, CreatePoint, "Shading.CreatePoint", false)                                                       \
    X(bool, CreateImage, "Shading.CreateImage", true)                                                        \
    X(bool, CreateGridLineMark, "Shading.CreateGridLineMark", true)                                          \
    X(bool, CreateInsert, "Shading.CreateInsert", true)                                                      \
    X(bool, CreatePerforateSleeve, "Shading.CreatePerforateSleeve", true)                                    \
    X(int, DivideLevel, "Shading.DivideLevel", Math::DivideSetting::DefaultLevel) /* 1 .. 5 */               \
    X(double, InsertDiameterM8, "Shading.InsertDiameterM8", 8.0)                                             \
    X(double, InsertDiameterM10, "Shading.InsertDiameterM10", 10.0)                                          \
    X(double, InsertDiameterM12, "Shading.InsertDiameterM12", 12.0)                                          \
    X(double, InsertDiameterM16, "Shading.InsertDiameterM16", 16.0)                                          \
    X(double, InsertDiameterM20, "Shading.InsertDiameterM20", 20.0)                                          \
    X(double, InsertDepth, "Shading.InsertDepth", 100.0)                                                     \
    /* Movement: controller pad, view buttons, movie, sweep, mouse */                                        \
    X(double, ControllerClickLength, "Shading.ControllerClickLength", 1000.0)                                \
    X(double, ControllerClickHeight, "Shading.ControllerClickHeight", 500.0)                                 \
    X(double, ControllerClickAngle, "Shading.ControllerClickAngle", 15.0)                                    \
    X(double, ControllerClickElevation, "Shading.ControllerClickElevation", 15.0)                            \
    X(double, ControllerSecLength, "Shading.ControllerSecLength", 3000.0)                                    \
    X(double, ControllerSecAngle, "Shading.ControllerSecAngle", 45.0)                                        \
    X(double, ControllerSecElevation, "Shading.ControllerSecElevation", 30.0)                                \
    X(double, BtnLength, "Shading.BtnLength", 3000.0)                                                        \
    X(double, BtnAngle, "Shading.BtnAngle", 45.0)                                                            \
    X(float, Speed, "Shading.Speed", 1.0f) /* speed bar factor 0.1 .. 10 */                                  \
    X(float, MovieLength, "Shading.MovieLength", 3000.0f)                                                    \
    X(float, MovieAngle, "Shading.MovieAngle", 30.0f)                                                        \
    X(float, SweepDistance, "Shading.SweepDistance", 2000.0f)                                                \
    X(float, SweepAngle, "Shading.SweepAngle", 30.0f) /* 0 .. 90 */                                          \
    X(float, SweepLength, "Shading.SweepLength", 5000.0f)                                                    \
    X(float, PanelMouseWheel, "Shading.PanelMouseWheel", 500.0f)                                             \
    X(float, PanelMouseAngle, "Shading.PanelMouseAngle2", 0.5f) /* degrees per mm of mouse travel */         \
    X(float, PanelRotateTargetLength, "Shading.PanelRotateTargetLength", 5000.0f) /* preset turn, mm/s */    \
    X(float, PanelRotateTargetAngle, "Shading.PanelRotateTargetAngle", 90.0f) /* preset turn, degrees/s */   \
    X(double, MoveEntityDistance, "Shading.MoveEntityDistance", 100.0)                                       \
    X(bool, MeasureOnePointMode, "Shading.MeasureOnePointMode", false)                                       \
    X(bool, PointShow, "Shading.PointShow", false)                                                           \
    X(bool, ShowShadingPosition, "Shading.ShowShadingPosition", false)                                       \
    /* Drawing mode */                                                                                       \
    X(bool, InterruptRender, "Shading.InterruptRender", false)                                               \
    X(int, InterruptTime, "Shading.InterruptTime", 200) /* ms */                                             \
    X(bool, UseVertexBuffer, "Shading.UseVertexBuffer", true)                                                \
    /* Clash balloons and camera, pins */                                                                    \
    X(double, InterferenceSizeW, "Shading.InterferenceSizeW", 300.0)                                         \
    X(double, InterferenceSizeH, "Shading.InterferenceSizeH", 200.0)                                         \
    X(double, InterferenceSizeL, "Shading.InterferenceSizeL", 500.0)                                         \
    X(double, InterferenceAngle, "Shading.InterferenceAngle", 45.0) /* 0 looks straight down */              \
    X(double, InterferenceLength, "Shading.InterferenceLength", 3000.0)                                      \
    X(double, PinSizeW, "Shading.PinSizeW", 300.0)                                                           \
    X(double, PinSizeH, "Shading.PinSizeH", 500.0)                                                           \
    X(double, PinTextSize, "Shading.PinTextSize", 200.0)                                                     \
    /* View: anti-aliasing, background, transparency */                                                      \
    X(bool, AntiAliasing, "Shading.AntiAliasing", true)                                                      \
    X(int, BackgroundType, "Shading.BackgroundType", 0) /* 0 gradation, 1 sky and ground, 2 image */         \
    X(std::uint32_t, GradationColor, "Shading.GradationColor", 0xFF87A9D6u)                                  \
    X(int, GradationShade, "Shading.GradationShade", 0) /* -100 .. 100 */                                    \
    X(int, GradationType, "Shading.GradationType", 0)                                                        \
    X(std::uint32_t, SkyTopColor, "Shading.SkyTopColor", 0xFF3A6EA5u)                                        \
    X(std::uint32_t, SkyBottomColor, "Shading.SkyButtomColor", 0xFFC9DDF0u)                                  \
    X(std::uint32_t, EarthFarColor, "Shading.EarthFarColor", 0xFFB8AE9Cu)                                    \
    X(std::uint32_t, EarthNearColor, "Shading.EarthNearColor", 0xFF6E6458u)                                  \
    X(QString, ImageFileName, "Shading.ImageFileName", QString())                                            \
    X(AlphaModes, AlphaMode, "Shading.AlphaMode", AlphaModes::Alpha)                                         \
    X(AlphaModes, AlphaOfResistCoverMode, "Shading.AlphaOfResistCoverMode", AlphaModes::Alpha)               \
    X(AlphaModes, AlphaOfInsulationWrapMode, "Shading.AlphaOfInsulationWrapMode", AlphaModes::Alpha)         \
    X(AlphaModes, AlphaOfCoverMode, "Shading.AlphaOfCoverMode", AlphaModes::Alpha)                           \
    X(int, Alpha1, "Shading.Alpha1", 75) /* percent, three quarters */                                       \
    X(int, Alpha2, "Shading.Alpha2", 50)                                                                     \
    X(int, Alpha3, "Shading.Alpha3", 25)                                                                     \
    X(int, AlphaOfResistCover, "Shading.AlphaOfResistCover", 50)                                             \
    X(int, AlphaOfInsulationWrap, "Shading.AlphaOfInsulationWrap", 50)                                       \
    X(int, AlphaOfCover, "Shading.AlphaOfCover", 50)                                                         \
    X(bool, AlphaSpecular, "Shading.AlphaSpecular", false)                                                   \
    X(bool, UseExternalColor, "Shading.UseExternalColor", false)                                             \
    X(std::uint32_t, SelectColor, "Shading.SelectColor", 0xFF00C8FFu) /* the clicked entity */               \
    /* Camera and light of a view */                                                                         \
    X(float, ZNear, "Shading.ZNear", 100.0f)                                                                 \
    X(float, ZFar, "Shading.ZFar", 10000000.0f)                                                              \
    X(float, FieldOfViewY, "Shading.FieldOfViewY", 45.0f)                                                    \
    X(bool, AbsoluteLight, "Shading.AbsoluteLight", false)                                                   \
    X(float, LightElevation, "Shading.LightElevation", 45.0f) /* -90 .. 90 */                                \
    X(float, LightDirection, "Shading.LightDirection", -135.0f) /* -180 .. 180 */                            \
    X(float, LightDistance, "Shading.LightDistance", 100000.0f)                                              \
    X(float, RenderPerforatedDistance, "Shading.RenderPerforatedDistance", 50000.0f)                         \
    /* Interface language of the next start: "" the system's, "ja", "en" */                                  \
    X(QString, Language, "Shading.Language", QString())

    // Key strings by property name, for code that works on the bag directly, for example to remove
    // a value. Use these and not a string put together from the property name, since the two can
    // differ: PanelMouseAngle is stored under "Shading.PanelMouseAngle2". The material keys are
    // not among them, because they are built at run time from the kind.
    struct Keys
    {
// Accepts all four columns although it needs two, as the table passes the same arguments to
// whatever X is. Static constexpr members are implicitly inline, so no definition outside the
// class is needed.
#define TARNIC_SHADING_KEY(type, name, key, fallback) static constexpr const char* name = key;
        // The row for Scale, for instance, becomes Keys::Scale holding "Shading.Scale". The nested
        // struct is what lets the constants and the accessors of the class carry the same names.
        TARNIC_SHADING_SETTINGS(TARNIC_SHADING_KEY)
#undef TARNIC_SHADING_KEY
    };

    // An empty bag is a complete set of options: each getter then gives its default, so Scale()
    // returns 0.01, a reference scale of 1 to 100.
    ShadingSettings() = default;
    // Keeps its own copy of the bag, so edits made here do not reach the caller's bag until they
    // are copied back. Explicit, so that a bag does not turn into settings unnoticed in a call.
    explicit ShadingSettings(SettingsProvider values)
        : values(std::move(values))
    { }

// The stored type follows from the row's type through SetValue: bool stays bool, AlphaModes
// becomes an EnumValue, float is widened to double and int is kept as a 32-bit integer. A value
// equal to the default is stored too, and from then on that option no longer follows a change of
// the default in the table. Keeping to the ranges noted in the table, such as 0.1 .. 10 for Speed,
// is up to the caller.
#define TARNIC_SHADING_PROPERTY(type, name, key, fallback)                                                   \
    type name() const                                                                                        \
    {                                                                                                        \
        return Get<type>(key, fallback);                                                                     \
    }                                                                                                        \
    void Set##name(const type& value)                                                                        \
    {                                                                                                        \
        values.SetValue(key, value);                                                                         \
    }
    // The row for Speed yields Speed() and SetSpeed(). A row's type must not contain a bare comma,
    // which the preprocessor would take as the end of the argument.
    TARNIC_SHADING_SETTINGS(TARNIC_SHADING_PROPERTY)
#undef TARNIC_SHADING_PROPERTY

    // Under "Shading." + kind + "LineLight", "Ambient", ..., "UseEdgeLineBrightness" and
    // "Shading.Create" + kind + "EdgeLine".
    MaterialSetting OtherMaterial() const
    {
        // The kind name becomes part of each key, so Ambient is read from "Shading.OtherAmbient".
        // Changing the string would leave values saved under the old keys unread.
        return GetMaterial("Other");
    }
    void SetOtherMaterial(const MaterialSetting& value)
    {
        // Writes every field, changed or not, so afterwards the bag holds a full set for this kind
        // and none of it comes from the initialisers.
        SetMaterial("Other", value);
    }
    MaterialSetting ArchitectureMaterial() const
    {
        // Uses its own keys, such as "Shading.ArchitectureAmbient", but the same fallbacks as the
        // other kind, so the two give equal values until one of them is set.
        return GetMaterial("Architecture");
    }
    void SetArchitectureMaterial(const MaterialSetting& value)
    {
        SetMaterial("Architecture", value);
    }

    // Passes the level on as stored, without limiting it here. The return type needs its Math::
    // prefix, because within this class the bare name means this method.
    Math::DivideSetting DivideSetting() const
    {
        return {DivideLevel()};
    }
    // The mode an item of the type follows.
    AlphaModes AlphaModeOf(AlphaTypes type) const;

    // The whole bag, including keys that have no accessor here. The reference stays valid across
    // Load, which assigns into the same member, but a pointer to a single value should not be kept
    // across it.
    const SettingsProvider& Values() const
    {
        return values;
    }
    // Edits made here are seen by the accessors at once. Store a type that the option's getter can
    // convert, since a value that cannot stand for the requested type reads as the default.
    SettingsProvider& Values()
    {
        return values;
    }

    // "<XDG config>/tarnic-shading/ShadingSettings.dat"
    static QString DefaultFilePath();
    // Through the atomic Parameters file; a missing file gives the defaults.
    bool Load(const QString& filePath, QString* error = nullptr);
    // Hands over the bag as it stands. Options that were not set have no key in it, so they go on
    // following the defaults of the table after a reload.
    bool Save(const QString& filePath, QString* error = nullptr) const;

private:
    template <class T> T Get(const char* key, const T& fallback) const;
    MaterialSetting GetMaterial(const QString& kind) const;
    void SetMaterial(const QString& kind, const MaterialSetting& value);

    // The only state of the object, so copying the settings copies every option. Each getter
    // builds its key and looks it up again, so a loop over many items does better to read an
    // option once beforehand.
    SettingsProvider values;
};

// Picks the reader at compile time by exact type. Colours go through 64 bits so that both stored
// forms fit: 0xFF87A9D6 may arrive as 4287080918 or as the signed -7886378, and the final cast
// turns either into the same colour. The last branch suits QString alone, so a table row of
// another type, say std::int16_t, needs a branch of its own.
template <class T> T ShadingSettings::Get(const char* key, const T& fallback) const
{
    // Reads the key as Latin-1, while the setters hand the same literal straight to QString, which
    // decodes UTF-8. The two agree for ASCII only, so keys in the table must stay plain ASCII or a
    // value would be written under one name and looked up under another.
    const QString k = QLatin1String(key);
    if constexpr (std::is_same_v<T, bool>)
        return values.GetBoolean(k, fallback);
    else if constexpr (std::is_enum_v<T>)
        return values.GetEnum(k, fallback);
    else if constexpr (std::is_same_v<T, std::uint32_t>) // colours may arrive as signed ARGB
        return std::uint32_t(values.GetInt64(k, fallback));
    else if constexpr (std::is_same_v<T, int>)
        return values.GetInt32(k, fallback);
    else if constexpr (std::is_same_v<T, float>)
        return values.GetSingle(k, fallback);
    else if constexpr (std::is_same_v<T, double>)
        return values.GetDouble(k, fallback);
    else
        return values.GetString(k, fallback);
}

} // namespace Tarnic::Application

namespace Tarnic::Tools {
// The per-document settings are the same type (see above).
using ShadingSettings = Application::ShadingSettings;
} // namespace Tarnic::Tools

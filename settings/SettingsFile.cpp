/*
 * Loads settings files that may be damaged and reports what was lost. For the shading settings,
 * each stored value is tested for type and range, the unusable ones are removed so that their
 * defaults apply, and the file is rewritten from the rest once a backup exists. General parameters
 * are only salvaged and backed up, with no test of single values. Both paths fill a
 * SettingsLoadReport, whose Message() turns the outcome into text for the user.
 */
#include "settings/SettingsFile.h"

#include "host/Parameters.h"

#include <QCoreApplication>
#include <QFile>

#include <cmath>
#include <map>

namespace Tarnic::Shading {

namespace {

using S = Application::ShadingSettings;
using Provider = Application::SettingsProvider;

struct Range
{
    double Low, High;
};

// Limits beyond which a stored value cannot be meant (hand edits, old bugs); others only need
// the right type and a finite number.
const std::map<QString, Range>& ranges()
{
    constexpr double Big = 1e12;
    // Built once on first use. A key without an entry here has no limits.
    static const std::map<QString, Range> table = [] {
        std::map<QString, Range> r;
        auto add = [&r](const char* key, double low, double high) { r[QLatin1String(key)] = {low, high}; };
        add(S::Keys::Scale, 1e-9, 1);
        add(S::Keys::DivideLevel, 1, 5);
        // These must be above zero. The bounds are inclusive, so a tiny positive number is the
        // lower one.
        for (const char* key :
            {S::Keys::ControllerClickLength, S::Keys::ControllerClickHeight, S::Keys::ControllerClickAngle,
                S::Keys::ControllerClickElevation, S::Keys::ControllerSecLength, S::Keys::ControllerSecAngle,
                S::Keys::ControllerSecElevation, S::Keys::BtnLength, S::Keys::BtnAngle,
                S::Keys::SweepDistance, S::Keys::SweepLength, S::Keys::PanelMouseWheel,
                S::Keys::PanelMouseAngle, S::Keys::PanelRotateTargetLength, S::Keys::PanelRotateTargetAngle,
                S::Keys::ZNear, S::Keys::ZFar, S::Keys::PinSizeW, S::Keys::PinSizeH, S::Keys::PinTextSize,
                S::Keys::InterferenceSizeW, S::Keys::InterferenceSizeH, S::Keys::InterferenceSizeL})
            add(key, 1e-9, Big);
        // Zero is a valid value for these, unlike for the group above.
        for (const char* key : {S::Keys::MovieLength, S::Keys::MovieAngle, S::Keys::InterferenceAngle,
                 S::Keys::InterferenceLength, S::Keys::LightDistance, S::Keys::RenderPerforatedDistance,
                 S::Keys::InterruptTime, S::Keys::InsertDiameterM8, S::Keys::InsertDiameterM10,
                 S::Keys::InsertDiameterM12, S::Keys::InsertDiameterM16, S::Keys::InsertDiameterM20,
                 S::Keys::InsertDepth, S::Keys::MoveEntityDistance, S::Keys::GradationType})
            add(key, 0, Big);
        add(S::Keys::Speed, 0.1, 10);
        add(S::Keys::SweepAngle, 0, 90);
        add(S::Keys::FieldOfViewY, 1, 179);
        add(S::Keys::LightElevation, -90, 90);
        add(S::Keys::LightDirection, -180, 180);
        add(S::Keys::BackgroundType, 0, 2);
        add(S::Keys::GradationShade, -100, 100);
        for (const char* key : {S::Keys::AlphaMode, S::Keys::AlphaOfResistCoverMode,
                 S::Keys::AlphaOfInsulationWrapMode, S::Keys::AlphaOfCoverMode})
            add(key, 0, 2);
        for (const char* key : {S::Keys::Alpha1, S::Keys::Alpha2, S::Keys::Alpha3,
                 S::Keys::AlphaOfResistCover, S::Keys::AlphaOfInsulationWrap, S::Keys::AlphaOfCover})
            add(key, 0, 100);
        return r;
    }();
    return table;
}

// Whether the stored value can stand for the type: a getter that answers its default for two
// different defaults found nothing it could use.
template <class T> bool usable(const Provider& v, const QString& key, double& number)
{
    if constexpr (std::is_same_v<T, bool>) {
        // A stored true passes the first test and a stored false the second. An unusable value
        // echoes both defaults, which gives false and then not true.
        return v.GetBoolean(key, false) || !v.GetBoolean(key, true);
    } else if constexpr (std::is_same_v<T, QString>) {
        // Two defaults are needed because the stored text may equal one of them: a stored "a"
        // fails the first comparison but passes the second.
        return v.GetString(key, QStringLiteral("a")) != QLatin1String("a")
            || v.GetString(key, QStringLiteral("b")) != QLatin1String("b");
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        // A stored -7 comes back as -7 both times, so the second comparison accepts it. The number
        // is handed out for the range check.
        const std::int64_t a = v.GetInt64(key, -7), b = v.GetInt64(key, -8);
        number = double(a);
        return a != -7 || b != -8;
    } else {
        // NaN and infinity differ from the defaults and would pass, so finiteness is tested as
        // well.
        const double a = v.GetDouble(key, -7.5), b = v.GetDouble(key, -8.5);
        number = a;
        return (a != -7.5 || b != -8.5) && std::isfinite(a);
    }
}

} // namespace

// Removes from the given values whatever has the wrong type or lies outside its range, and returns
// the removed keys. A key that is not stored is no problem and is not reported.
QStringList RemoveUnusableValues(Provider& values)
{
    using AlphaModes = S::AlphaModes; // named by the settings list
    QStringList rejected;
    auto check = [&](const QString& key, bool ok, double number) {
        if (!values.Contains(key))
            return;
        // The range is looked at only after the type has passed, since the number means nothing
        // otherwise.
        if (ok) {
            const auto it = ranges().find(key);
            ok = it == ranges().end() || (number >= it->second.Low && number <= it->second.High);
        }
        if (!ok) {
            rejected << key;
            values.Remove(key);
        }
    };
// Expanded once for each entry of the settings list, so a new setting is covered without a change
// here. For bool and text the number stays 0, so a range for such a key would have to include 0.
#define TARNIC_CHECK_SETTING(type, name, key, fallback)                                                      \
    {                                                                                                        \
        const QString k = QLatin1String(key);                                                                \
        double number = 0;                                                                                   \
        const bool ok = values.Contains(k) && usable<type>(values, k, number);                               \
        check(k, ok, number);                                                                                \
    }
    TARNIC_SHADING_SETTINGS(TARNIC_CHECK_SETTING)
#undef TARNIC_CHECK_SETTING
    const QString language = QLatin1String(S::Keys::Language);
    // The type check cannot tell one text from another, so the language code is tested on its own.
    // A key rejected above is skipped and so not listed twice.
    if (values.Contains(language) && !rejected.contains(language)) {
        const QString code = values.GetString(language);
        if (!code.isEmpty() && code != QLatin1String("ja") && code != QLatin1String("en")) {
            rejected << language;
            values.Remove(language);
        }
    }
    return rejected;
}

SettingsLoadReport LoadShadingSettings(S& settings, const QString& filePath)
{
    SettingsLoadReport report;
    report.FilePath = filePath;
    Application::Parameters file(filePath);
    // A failed load does not end the function: whatever could be salvaged is still checked and
    // used.
    if (!file.LoadSalvaging())
        report.Error = file.ErrorString();
    Provider values = file;
    report.Rejected = RemoveUnusableValues(values);
    // Counted after the removal, so rejected values are not included.
    report.Kept = values.Count();
    settings = S(values);
    if (!report.HasProblem() || !QFile::exists(filePath))
        return report;
    // The old file stays for whoever wants to look at it; the usable part replaces it.
    const QString backup = filePath + QStringLiteral(".damaged");
    // QFile::copy does not overwrite, so an earlier backup has to go first. Only the latest
    // damaged file is kept.
    QFile::remove(backup);
    // The settings are saved over the file only when the copy succeeded; otherwise the damaged
    // file stays as the sole record of the old values.
    if (QFile::copy(filePath, backup)) {
        report.BackupPath = backup;
        settings.Save(filePath);
    }
    return report;
}

// Unlike LoadShadingSettings, this leaves the file itself as it is. For a missing file the copy
// fails and BackupPath stays empty.
SettingsLoadReport LoadParameters(Application::Parameters& parameters)
{
    SettingsLoadReport report;
    report.FilePath = parameters.FilePath();
    if (!parameters.LoadSalvaging())
        report.Error = parameters.ErrorString();
    report.Kept = parameters.Count();
    if (report.HasProblem()) {
        const QString backup = report.FilePath + QStringLiteral(".damaged");
        QFile::remove(backup);
        if (QFile::copy(report.FilePath, backup))
            report.BackupPath = backup;
    }
    return report;
}

QString SettingsLoadReport::Message() const
{
    if (!HasProblem())
        return {};
    // A read error takes precedence over rejected values in the first sentence. The sentences on
    // defaults and backup are added independently, so a damaged file with rejected values gets all
    // three.
    QString text = !Error.isEmpty()
        ? QCoreApplication::translate(
            "SettingsFile", "The settings file %1 is damaged (%2). %3 values could be read.")
              .arg(FilePath, Error)
              .arg(Kept)
        : QCoreApplication::translate("SettingsFile", "The settings file %1 has values that cannot be used.")
              .arg(FilePath);
    if (!Rejected.isEmpty())
        text += QLatin1Char(' ')
            + QCoreApplication::translate("SettingsFile", "These settings are back at their defaults: %1.")
                  .arg(Rejected.join(QStringLiteral(", ")));
    if (!BackupPath.isEmpty())
        text += QLatin1Char(' ')
            + QCoreApplication::translate("SettingsFile", "The old file was kept as %1.").arg(BackupPath);
    return text;
}

} // namespace Tarnic::Shading

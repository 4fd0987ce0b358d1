/*
 * Copies the window's layout and playback settings between a plain value object and the settings
 * store, under one key prefix for the main window and another for separate panels. Read and Write
 * must use the same keys and the same kind of accessor for each value, or a setting will not
 * survive a round trip. Read fills gaps with fallbacks, while the size and distance methods answer
 * for one panel kind from the loaded values.
 */
#include "FormParameters.h"

#include "host/SettingsProvider.h"

#include <algorithm>

namespace Tarnic::Shading {

namespace {

const QString Form = QStringLiteral("ShadingForm.");
const QString Separate = QStringLiteral("ShadingSeparatePanelForm.");

QString panelName(SidePanelKind kind)
{
    switch (kind) {
    case SidePanelKind::Movie:
        return QStringLiteral("MoviePanel");
    case SidePanelKind::Scene:
        return QStringLiteral("ScenePanel");
    case SidePanelKind::Parts:
        break;
    }
    // Parts leaves the switch and returns here, so a value outside the enumerators still gets a
    // name. The names are part of the stored keys: changing one orphans the saved sizes.
    return QStringLiteral("PartsPanel");
}

constexpr SidePanelKind AllKinds[] = {SidePanelKind::Movie, SidePanelKind::Scene, SidePanelKind::Parts};

} // namespace

ShadingFormParameters ShadingFormParameters::Read(const Application::SettingsProvider& store)
{
    ShadingFormParameters p;
    auto dots = [&](const QString& key, int fallback) { return store.GetDots(key, fallback, true); };
    p.Bounds = QRect(dots(Form + "Bounds.X", 0), dots(Form + "Bounds.Y", 0),
        dots(Form + "Bounds.Width", 1100), dots(Form + "Bounds.Height", 800));
    p.Maximized = store.GetBoolean(Form + "Maximized", false);
    p.IsDocking = store.GetBoolean(Form + "IsDocking", true);
    p.ShowMoviePanel = store.GetBoolean(Form + "ShowMoviePanel", false);
    p.ShowScenePanel = store.GetBoolean(Form + "ShowScenePanel", false);
    p.ShowPartsPanel = store.GetBoolean(Form + "ShowPartsPanel", false);
    p.MoviePanelDistance = dots(Form + "MoviePanelDistance", 270);
    p.ScenePanelDistance = dots(Form + "ScenePanelDistance", 350);
    p.PartsPanelDistance = dots(Form + "PartsPanelDistance", 270);
    for (SidePanelKind kind : AllKinds) {
        const QString prefix = Separate + panelName(kind);
        // Both halves must be stored. Otherwise the kind gets no entry here and SeparateSize()
        // works out a size instead.
        if (store.Contains(prefix + "Width") && store.Contains(prefix + "Height"))
            p.SeparateSizes[kind] = QSize(dots(prefix + "Width", 0), dots(prefix + "Height", 0));
    }
    // A lone coordinate is ignored, so the location is never half stored and half made up.
    if (store.Contains(Separate + "Location.X") && store.Contains(Separate + "Location.Y"))
        p.SeparateLocation = QPoint(dots(Separate + "Location.X", 0), dots(Separate + "Location.Y", 0));
    // The stored count is not trusted: a damaged file must not make the list huge.
    const int count = std::clamp(
        store.GetInt32(Form + "HeightHistory.Size", 0), 0, ShadingFormParameters::MaxHeightHistory);
    // Drops anything a default-constructed object may hold, so that only stored heights follow.
    p.HeightHistory.clear();
    // A missing entry below the count reads as 0.0 and keeps its place, so later heights do not
    // shift.
    for (int i = 0; i < count; ++i)
        p.HeightHistory.push_back(store.GetDouble(Form + "HeightHistory." + QString::number(i), 0.0));
    // The list is never empty after reading: a stored size of -3 clamps to 0, the loop adds
    // nothing, and a single 0.0 goes in.
    if (p.HeightHistory.empty())
        p.HeightHistory.push_back(0.0);
    p.BarValue = store.GetDouble(Form + "BarValue", 0);
    p.MovieSpeed = store.GetInt32(Form + "MovieSpeed", 50);
    p.RepeatPlay = store.GetBoolean(Form + "RepeatPlay", true);
    p.NextTabPlay = store.GetBoolean(Form + "NextTabPlay", true);
    p.IsPin = store.GetBoolean(Form + "IsPin", false);
    p.CtrlOpen = store.GetBoolean(Form + "CtrlOpen", true);
    return p;
}

void ShadingFormParameters::Write(Application::SettingsProvider& store) const
{
    auto dots = [&](const QString& key, int value) { store.SetDots(key, value, true); };
    dots(Form + "Bounds.X", Bounds.x());
    dots(Form + "Bounds.Y", Bounds.y());
    dots(Form + "Bounds.Width", Bounds.width());
    dots(Form + "Bounds.Height", Bounds.height());
    store.SetValue(Form + "Maximized", Maximized);
    store.SetValue(Form + "IsDocking", IsDocking);
    store.SetValue(Form + "ShowMoviePanel", ShowMoviePanel);
    store.SetValue(Form + "ShowScenePanel", ShowScenePanel);
    store.SetValue(Form + "ShowPartsPanel", ShowPartsPanel);
    dots(Form + "MoviePanelDistance", MoviePanelDistance);
    dots(Form + "ScenePanelDistance", ScenePanelDistance);
    dots(Form + "PartsPanelDistance", PartsPanelDistance);
    // Kinds without an entry are not written, and whatever the store already holds for them stays.
    for (const auto& [kind, size] : SeparateSizes) {
        dots(Separate + panelName(kind) + "Width", size.width());
        dots(Separate + panelName(kind) + "Height", size.height());
    }
    if (SeparateLocation) {
        dots(Separate + "Location.X", SeparateLocation->x());
        dots(Separate + "Location.Y", SeparateLocation->y());
    }
    // Clears the old entries first, because a list that shrank from 5 to 2 would otherwise leave
    // 2, 3 and 4 behind. This has to precede the size, whose key has the same prefix.
    store.RemoveStartsWith(Form + "HeightHistory.");
    store.SetValue(Form + "HeightHistory.Size", int(HeightHistory.size()));
    for (size_t i = 0; i < HeightHistory.size(); ++i)
        store.SetValue(Form + "HeightHistory." + QString::number(i), HeightHistory[i]);
    store.SetValue(Form + "BarValue", BarValue);
    store.SetValue(Form + "MovieSpeed", MovieSpeed);
    store.SetValue(Form + "RepeatPlay", RepeatPlay);
    store.SetValue(Form + "NextTabPlay", NextTabPlay);
    store.SetValue(Form + "IsPin", IsPin);
    store.SetValue(Form + "CtrlOpen", CtrlOpen);
}

int ShadingFormParameters::Distance(SidePanelKind kind) const
{
    switch (kind) {
    case SidePanelKind::Movie:
        return MoviePanelDistance;
    case SidePanelKind::Scene:
        return ScenePanelDistance;
    case SidePanelKind::Parts:
        break;
    }
    return PartsPanelDistance;
}

// The conditional yields the member itself, not a copy, so the assignment lands in the chosen
// field. The mapping has to match Distance().
void ShadingFormParameters::SetDistance(SidePanelKind kind, int value)
{
    (kind == SidePanelKind::Movie          ? MoviePanelDistance
            : kind == SidePanelKind::Scene ? ScenePanelDistance
                                           : PartsPanelDistance)
        = value;
}

QSize ShadingFormParameters::SeparateSize(SidePanelKind kind, int fallbackHeight) const
{
    // A size with a width or height of 0 or less counts as not stored.
    if (auto it = SeparateSizes.find(kind); it != SeparateSizes.end() && !it->second.isEmpty())
        return it->second;
    // Scene uses a fixed 270 and not its docked distance. With a fallback height of 600, a Movie
    // distance of 300 gives 300 x 600, while Scene gives 270 x 600 even at a distance of 350.
    const int width = kind == SidePanelKind::Scene ? 270 : Distance(kind);
    return QSize(width, fallbackHeight);
}

} // namespace Tarnic::Shading

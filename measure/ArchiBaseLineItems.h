#pragma once

#include "measure/ArchiBaseLineItem.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace Tarnic::Application {
class ShadingSettings;
}

namespace Tarnic::Shading {

class ShadingDocument;

// The grid lines of a drawing by id. Before drawing, the straight lines are trimmed or extended
// to a common frame around their crossings and everything is moved to the floor's height; that
// resize is pending after every change and runs at the next ReSizeArchiBaseLine.
class ArchiBaseLineItems
{
public:
    // Lines run this far past the outermost crossings, their bubbles this much further.
    static constexpr double FrameMargin = 4000;
    static constexpr double BubbleMargin = 700;

    const std::map<uint32_t, ArchiBaseLineItem>& Items() const { return items; }
    bool NeedsReSize() const { return needsReSize; }
    bool Enabled() const { return enabled; }

    void SetReSizeArchiBaseLine() { needsReSize = true; }
    // Inserts or replaces.
    void AddArchiBaseLineItem(uint32_t id, const ArchiBaseLineItem& item);
    // An absent id changes nothing.
    void RemoveArchiBaseLineItem(uint32_t id);
    // Empties the map and clears both flags.
    void ClearArchiBaseLineItem();
    // Runs a pending resize at height z; the result is whether the lines are to be drawn.
    bool ReSizeArchiBaseLine(double z);

private:
    std::map<uint32_t, ArchiBaseLineItem> items;
    bool needsReSize = false;
    bool enabled = false;
};

// The host's level of a floor by name; none when it knows no such floor.
using FloorLevelProvider = std::function<std::optional<double>(const QString& floorName)>;

// The document's entry before the lines are drawn: with the setting CreateGridLineMark off the
// lines are discarded; otherwise a pending resize runs 1 mm above the level of the document's
// floor (0 when the host reports none). The result is whether the lines are to be drawn.
bool ReSizeArchiBaseLine(ArchiBaseLineItems& items, const Application::ShadingSettings& settings,
    const QString& floorName, const FloorLevelProvider& floorLevel);

// Makes a change of the document's floor name ask the lines for a resize (keeping any handler
// the document already had). The items must outlive the document's handler.
void WatchFloorName(ShadingDocument& document, ArchiBaseLineItems& items);

} // namespace Tarnic::Shading

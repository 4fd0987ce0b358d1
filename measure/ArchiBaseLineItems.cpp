/*
 * Keeps grid lines by id and fits them to a common frame when a resize is pending. Adding,
 * removing or a changed floor name only raises the flag; the next resize gathers the crossings,
 * widens the frame and rewrites the lines, and the result is remembered until the flag is raised
 * again.
 */
#include "measure/ArchiBaseLineItems.h"

#include "host/ShadingSettings.h"
#include "view/ShadingDocument.h"

namespace Tarnic::Shading {

void ArchiBaseLineItems::AddArchiBaseLineItem(uint32_t id, const ArchiBaseLineItem& item)
{
    items.insert_or_assign(id, item);
    needsReSize = true;
}

void ArchiBaseLineItems::RemoveArchiBaseLineItem(uint32_t id)
{
    if (items.erase(id) > 0)
        needsReSize = true;
}

void ArchiBaseLineItems::ClearArchiBaseLineItem()
{
    items.clear();
    needsReSize = false;
    enabled = false;
}

bool ArchiBaseLineItems::ReSizeArchiBaseLine(double z)
{
    // With nothing pending, z is ignored and the last result returned, so a new height takes
    // effect only after the flag is set again.
    if (!needsReSize)
        return enabled;
    needsReSize = false;
    enabled = false;

    std::optional<Math::Box> frame;
    for (const auto& [id, item] : items) {
        for (const auto& [otherID, other] : items) {
            if (id == otherID)
                continue;
            const std::optional<Math::PointF> cross = item.GetCrossPointsXY(other);
            if (!cross)
                continue;
            const Math::Point p(cross->X, cross->Y, 0);
            if (frame)
                frame->Expand(p);
            else
                frame = Math::Box(p, Math::Point(0, 0, 1), Math::Point(1, 0, 0));
        }
    }
    // A frame needs extent both ways. A single crossing, or several along one frame axis, leaves a
    // side at zero, so nothing is resized or drawn. The flag is already down, so this is not
    // retried until something changes.
    if (!frame || Math::Calc::IsNearZero(frame->Width) || Math::Calc::IsNearZero(frame->Height))
        return false;

    // Lines that pass outside the frame widen it to reach them.
    Math::Rectangle r = frame->Plane(1);
    for (const auto& [id, item] : items) {
        Math::PointF point;
        if (item.IsExpand(r, point)) {
            frame->Expand(Math::Point(point.X, point.Y, 0));
            // Refreshed at once so that later lines are tested against the widened frame.
            r = frame->Plane(1);
        }
    }
    Math::Rectangle r1 = r;
    // Twice the margin because it is added on both sides of the centre: a 10000 wide frame becomes
    // 18000 for the line ends and 19400 for the bubbles.
    r1.Width += 2 * FrameMargin;
    r1.Height += 2 * FrameMargin;
    Math::Rectangle r2 = r1;
    r2.Width += 2 * BubbleMargin;
    r2.Height += 2 * BubbleMargin;
    for (auto& [id, item] : items)
        item.ReSize(r1, r2, z);
    enabled = true;
    return true;
}

bool ReSizeArchiBaseLine(ArchiBaseLineItems& items, const Application::ShadingSettings& settings,
    const QString& floorName, const FloorLevelProvider& floorLevel)
{
    // Discarding also lowers the enabled flag, so this returns false. Switching the setting back
    // on draws nothing until lines are added again.
    if (!settings.CreateGridLineMark()) {
        items.ClearArchiBaseLineItem();
        return items.Enabled();
    }
    if (!items.NeedsReSize())
        return items.Enabled();
    const std::optional<double> level = floorLevel ? floorLevel(floorName) : std::nullopt;
    return items.ReSizeArchiBaseLine(level.value_or(0) + 1.0);
}

void WatchFloorName(ShadingDocument& document, ArchiBaseLineItems& items)
{
    // The old handler is moved into the closure before the closure replaces it, so handlers chain.
    document.FloorNameChanged
        = [previous = std::move(document.FloorNameChanged), &items](const QString& name) {
              items.SetReSizeArchiBaseLine();
              if (previous)
                  previous(name);
          };
}

} // namespace Tarnic::Shading

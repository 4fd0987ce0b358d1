/*
 * Groups a code's parts by floor and works out the slots and line counts for showing them in a
 * cell.
 */
#include "parts/PartsTally.h"

#include <algorithm>

namespace Tarnic::Shading {

// The rows point at the code's own parts, so they last only until that code is changed.
std::vector<PartsTallyRow> TallyByFloor(const PartsOutlineCode& code)
{
    std::vector<PartsTallyRow> rows;
    for (const PartsOutlineItem& item : code.PartsOutlineItems()) {
        auto row = std::find_if(rows.begin(), rows.end(),
            [&](const PartsTallyRow& r) { return r.FloorName == item.BaseFloorName; });
        if (row == rows.end()) {
            rows.push_back({item.BaseFloorName, {}});
            // push_back may have moved the rows, so the iterator is taken afresh.
            row = rows.end() - 1;
        }
        row->Items.push_back(&item);
    }
    return rows;
}

int PartsTallySlots::SlotAt(const QPoint& point) const
{
    for (size_t i = 0; i < Slots.size(); ++i)
        if (!Slots[i].isEmpty() && Slots[i].contains(point))
            return int(i);
    return -1;
}

// Width 100 with slots of 20 gives (100 - 5) / 20 = 4.
int TallySlotsPerLine(int columnWidth, int slotWidth)
{
    if (slotWidth <= 0)
        return 0;
    return std::max(0, (columnWidth - slotWidth / 4) / slotWidth);
}

int TallyLines(int partCount, int slotsPerLine)
{
    if (slotsPerLine <= 0)
        return 1;
    // Rounds up: 9 parts at 4 per line take 3 lines.
    return std::clamp((partCount + slotsPerLine - 1) / slotsPerLine, 1, TallyMaxLines);
}

// With width 100 and slots of 20 the limit is 95, so lines hold 4 slots and the sixteenth becomes
// the ellipsis.
PartsTallySlots LayoutTallySlots(int partCount, const QRect& cell, int slotWidth, int lineHeight)
{
    PartsTallySlots result;
    if (slotWidth <= 0)
        return result;
    const int limit = cell.x() + cell.width() - slotWidth / 4;
    int x = cell.x(), y = cell.y(), line = 1;
    for (int i = 0; i < partCount; ++i) {
        // The second condition prevents endless wrapping when a single slot is too wide.
        if (x + slotWidth > limit && x != cell.x()) {
            x = cell.x();
            y += lineHeight;
            ++line;
        }
        if (x + slotWidth > limit)
            return result; // not even one slot fits a line
        result.Slots.emplace_back(x, y, slotWidth, lineHeight);
        if (line >= TallyMaxLines && x + 2 * slotWidth > limit) {
            // The line is full: this slot stands for the rest (also when it is the last part).
            result.Ellipsis = true;
            return result;
        }
        x += slotWidth;
    }
    result.Slots.emplace_back();
    return result;
}

} // namespace Tarnic::Shading

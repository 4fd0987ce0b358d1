#pragma once

#include "parts/PartsOutline.h"

#include <QRect>
#include <QString>

#include <vector>

namespace Tarnic::Shading {

// The parts of one code counted per floor, as the tally grid shows them.
struct PartsTallyRow
{
    QString FloorName;
    std::vector<const PartsOutlineItem*> Items;
};

// The code's parts grouped by their floor, floors in order of appearance.
std::vector<PartsTallyRow> TallyByFloor(const PartsOutlineCode& code);

// The position cell of a floor row: each part's number in a slot of slotWidth, left to right,
// at most four lines; a fourth line that cannot take one more slot ends with "..." standing for
// that part and every one after it.
struct PartsTallySlots
{
    std::vector<QRect> Slots; // one per part shown; an empty one ends the list when all fit
    bool Ellipsis = false; // the last slot is "..."
    // The part index of the slot at the point, or -1.
    int SlotAt(const QPoint& point) const;
    // The last slot shows "...".
    bool IsEllipsis(int slot) const { return Ellipsis && slot == int(Slots.size()) - 1; }
};

constexpr int TallyMaxLines = 4;

PartsTallySlots LayoutTallySlots(int partCount, const QRect& cell, int slotWidth, int lineHeight);
// Slots a line of that width takes (a quarter slot is kept free at its right end).
int TallySlotsPerLine(int columnWidth, int slotWidth);
// Lines a floor row of that many parts is high.
int TallyLines(int partCount, int slotsPerLine);

} // namespace Tarnic::Shading

/*
 * Turns clicks into arming or measuring on a MeasureState and lets a press on the same spot run
 * Next or Back instead. Click stores the pending key and place through Remember; Press uses them
 * up.
 */
#include "measure/MeasureInput.h"

#include "measure/MeasureState.h"

#include <cstdlib>

namespace Tarnic::Shading {

void MeasureInput::Remember(const MeasureState& state, const QPoint& location)
{
    // Back comes at once when Next has nothing left to show, as after a measurement without an
    // alternative.
    pendingKey = state.IsEndProcessNextOfMeasure() ? PendingKeys::Back : PendingKeys::Space;
    pendingPoint = location;
}

MeasureInput::ClickResults MeasureInput::Click(MeasureState& state, const SearchCrossPointInfo& pick,
    const QPoint& location, bool markupMeasure, bool onePointMode)
{
    if (!pick.IsEntity() || (markupMeasure && !state.MeasureItems().empty()))
        return ClickResults::None;
    if (state.MeasureBasePoints() && (markupMeasure || !onePointMode)) {
        if (!state.AddMeasureItem(pick))
            return ClickResults::None;
        Remember(state, location);
        return ClickResults::Measured;
    }
    state.SetMeasureBasePoints(pick);
    if (!state.MeasureBasePoints())
        return ClickResults::None;
    Remember(state, location);
    return ClickResults::Armed;
}

bool MeasureInput::Press(MeasureState& state, const QPoint& location, bool touch)
{
    const PendingKeys key = pendingKey;
    // Cleared before the tests, so a press elsewhere forgets it too; a successful Next below sets
    // it again.
    pendingKey = PendingKeys::None;
    if (key == PendingKeys::None)
        return false;
    // A size of 30 gives 15: a press 15 pixels off still counts, 16 does not.
    const int half = (touch ? TouchShortcutSize : ShortcutSize) / 2;
    if (std::abs(location.x() - pendingPoint.x()) > half || std::abs(location.y() - pendingPoint.y()) > half)
        return false;
    // Back ends the series; a Next that changed nothing ends it too.
    if (key == PendingKeys::Space && state.ProcessNextOfMeasure())
        pendingKey = state.IsEndProcessNextOfMeasure() ? PendingKeys::Back : PendingKeys::Space;
    else if (key == PendingKeys::Back)
        state.ProcessBackOfMeasure();
    return true;
}

} // namespace Tarnic::Shading

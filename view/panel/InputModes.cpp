/*
 * Implements the input modes that take over clicks and command keys for selecting, measuring and
 * moving entities. The view passes in presses and completed clicks; a mode updates its key set,
 * MeasureState or MoveEntityManager and then calls Changed to have the view repainted. Ending runs
 * the other way: Escape or Enter asks the view through Finish, and a selection delivers its keys
 * when End is called.
 */
#include "view/panel/InputModes.h"

#include "measure/MeasureState.h"
#include "view/MoveEntityManager.h"

#include <algorithm>
#include <cstdlib>

namespace Tarnic::Shading {

SelectEntityInput::SelectEntityInput(EntityKeys keys, Callback callback)
    : keys(std::move(keys))
    , callback(std::move(callback))
{ }

// Keys stay unique and in the order they were added, which lets Back remove the latest one.
// Changed is called even when the set stays the same, as when removing an absent key.
void SelectEntityInput::Toggle(const EntityKey& key, bool remove)
{
    const auto found = std::find(keys.begin(), keys.end(), key);
    if (remove) {
        if (found != keys.end())
            keys.erase(found);
    } else if (found == keys.end()) {
        keys.push_back(key);
    }
    NotifyChanged();
}

void SelectEntityInput::End(bool cancel)
{
    // The callback is taken out of the member before it runs, so a second End, even from inside
    // the callback, does nothing. The pointer it receives refers to this object's own keys.
    Callback call = std::move(callback);
    callback = nullptr;
    if (call)
        call(cancel ? nullptr : &keys);
}

QString SelectEntityInput::CursorName(Qt::KeyboardModifiers modifiers) const
{
    return modifiers == Qt::ShiftModifier ? QStringLiteral("SelectEntitySub")
                                          : QStringLiteral("SelectEntityAdd");
}

void SelectEntityInput::Click(const PanelClick& click)
{
    if (click.OnEntity())
        Toggle({click.Pick->ExternalID, click.Pick->EntityID}, click.ShiftOnly());
}

void SelectEntityInput::Back()
{
    if (keys.empty())
        return;
    keys.pop_back();
    NotifyChanged();
}

MeasuringInput::MeasuringInput(MeasureState& state)
    : state(state)
{ }

bool MeasuringInput::Press(const PanelClick& click)
{
    if (!clicks.Press(state, click.Location, click.Touch))
        return false;
    NotifyChanged();
    return true;
}

void MeasuringInput::Click(const PanelClick& click)
{
    if (!click.Pick)
        return;
    const bool markup = Ask(IsMarkupMeasure);
    // One-point mode is asked about only outside markup measuring, so the two flags are never both
    // true.
    const MeasureInput::ClickResults result
        = clicks.Click(state, *click.Pick, click.Location, markup, !markup && Ask(IsOnePointMode));
    if (result == MeasureInput::ClickResults::None)
        return;
    NotifyChanged();
    // A markup dimension measured by touch is taken at once: there is no spot to click again.
    if (result == MeasureInput::ClickResults::Measured && markup && click.Touch && EnterMarkup) {
        clicks.Clear();
        EnterMarkup();
    }
}

void MeasuringInput::Back()
{
    // The spot's pending key belonged to what was just undone.
    clicks.Clear();
    if (state.ProcessBackOfMeasure())
        NotifyChanged();
}

void MeasuringInput::Space()
{
    if (state.ProcessNextOfMeasure())
        NotifyChanged();
}

bool MeasuringInput::CanBack() const
{
    return state.IsEnableProcessBackOfMeasure();
}

MoveEntityInput::MoveEntityInput(
    std::unique_ptr<MoveEntityManager> manager, std::function<void(const QString&)> drawingCommand)
    : manager(std::move(manager))
    , drawingCommand(std::move(drawingCommand))
{ }

MoveEntityInput::~MoveEntityInput() = default;

bool MoveEntityInput::CanBack() const
{
    return !manager->IsEmpty();
}

bool MoveEntityInput::Press(const PanelClick& click)
{
    if (!click.Pick || !click.Pick->IsMoveArrow())
        return false;
    manager->Move(click.Pick->EntityID);
    NotifyChanged();
    return true;
}

void MoveEntityInput::Escape()
{
    // The moves are cancelled before the host gets its command, and Finished comes last, once both
    // are done.
    manager->Cancel();
    if (drawingCommand)
        drawingCommand(QStringLiteral("Cmd.Operation.Cancel"));
    Finished(true);
}

void MoveEntityInput::Enter()
{
    if (drawingCommand)
        drawingCommand(QStringLiteral("Cmd.Operation.Enter"));
    Finished(false);
}

void MoveEntityInput::Back()
{
    if (manager->IsEmpty())
        return;
    // One step back along the last axis: the arrow of the opposite sign on that axis.
    const MoveEntityManager::MoveInfo& last = manager->MoveInfos().back();
    // Offsets from FirstArrowID, indexed by axis. If the last move was on axis 0 with a positive
    // distance, negative[0] is 3, so the arrow FirstArrowID + 3 is applied.
    static constexpr uint32_t positive[3] = {5, 2, 0}, negative[3] = {3, 4, 1};
    const size_t axis = size_t(std::clamp(last.Axis, 0, 2));
    manager->Move(MoveEntityManager::FirstArrowID + (last.Distance > 0 ? negative[axis] : positive[axis]));
    NotifyChanged();
}

} // namespace Tarnic::Shading

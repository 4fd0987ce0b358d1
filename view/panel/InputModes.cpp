#include "view/panel/InputModes.h"

#include <algorithm>
#include <cstdlib>

namespace Tarnic::Shading {

SelectEntityInput::SelectEntityInput(EntityKeys keys, Callback callback)
    : keys(std::move(keys))
    , callback(std::move(callback))
{ }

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

MeasureInput::MeasureInput(PanelMeasurement& measurement)
    : measurement(measurement)
{ }

bool MeasureInput::Press(const PanelClick& click)
{
    if (pending == PendingKey::None)
        return false;
    const int half = (click.Touch ? 2 * ShortcutSquare : ShortcutSquare) / 2;
    if (std::abs(click.Location.x() - pendingLocation.x()) > half
        || std::abs(click.Location.y() - pendingLocation.y()) > half) {
        pending = PendingKey::None;
        return false;
    }
    if (pending == PendingKey::Back) {
        measurement.ProcessBackOfMeasure();
        pending = PendingKey::None;
    } else {
        measurement.ProcessNextOfMeasure();
        if (measurement.IsEndProcessNextOfMeasure())
            pending = PendingKey::Back;
    }
    NotifyChanged();
    return true;
}

void MeasureInput::Click(const PanelClick& click)
{
    if (!click.OnEntity())
        return;
    const bool markup = Ask(IsMarkupMeasure);
    const bool onePoint = !markup && Ask(IsOnePointMode);
    if (measurement.HasMeasureBasePoints() && !onePoint) {
        if (!measurement.AddMeasureItem(*click.Pick))
            return;
        if (markup && click.Touch && EnterMarkup) {
            NotifyChanged();
            EnterMarkup();
            return;
        }
        Remember(click.Location);
    } else {
        measurement.SetMeasureBasePoints(*click.Pick);
        if (measurement.HasMeasureBasePoints())
            Remember(click.Location);
    }
    NotifyChanged();
}

void MeasureInput::Remember(const QPoint& location)
{
    pendingLocation = location;
    pending = measurement.IsEndProcessNextOfMeasure() ? PendingKey::Back : PendingKey::Space;
}

void MeasureInput::Back()
{
    if (measurement.ProcessBackOfMeasure())
        NotifyChanged();
}

void MeasureInput::Space()
{
    if (measurement.ProcessNextOfMeasure())
        NotifyChanged();
}

MoveEntityInput::MoveEntityInput(
    std::unique_ptr<PanelMoveEntity> manager, std::function<void(const QString&)> drawingCommand)
    : manager(std::move(manager))
    , drawingCommand(std::move(drawingCommand))
{ }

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
    if (manager->Undo())
        NotifyChanged();
}

} // namespace Tarnic::Shading

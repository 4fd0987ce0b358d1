#pragma once

#include <QPoint>

namespace Tarnic::Shading {

class MeasureState;
struct SearchCrossPointInfo;

// The clicks of measuring, free of any widget: the view control hands over completed left clicks
// with their pick and every left press. After a click that armed or measured, a press on the same
// spot performs the pending key instead (Next while directions or an alternative remain, then
// Back), so that repeated clicks step through every reading and then undo.
class MeasureInput
{
public:
    enum class PendingKeys
    {
        None,
        Back,
        Space
    };
    enum class ClickResults
    {
        None,
        Armed,
        Measured
    };

    // Side of the square around the remembered spot, in pixels.
    static constexpr int ShortcutSize = 30;
    static constexpr int TouchShortcutSize = 60;

    // A completed left click. In the markup tool (markupMeasure) a second measurement is refused;
    // in measure mode with one-point measuring every click arms anew.
    ClickResults Click(MeasureState& state, const SearchCrossPointInfo& pick, const QPoint& location,
        bool markupMeasure, bool onePointMode);
    // A left press: true when it performed the pending key and is consumed. Any other press
    // clears the pending key.
    bool Press(MeasureState& state, const QPoint& location, bool touch);

    PendingKeys PendingKey() const { return pendingKey; }
    const QPoint& PendingPoint() const { return pendingPoint; }
    void Clear() { pendingKey = PendingKeys::None; }

private:
    void Remember(const MeasureState& state, const QPoint& location);

    PendingKeys pendingKey = PendingKeys::None;
    QPoint pendingPoint;
};

} // namespace Tarnic::Shading

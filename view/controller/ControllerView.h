#pragma once

#include "view/ShadingView.h"

#include <QString>

#include <vector>

namespace Tarnic::Shading {

// A floor of the drawing's floor-height setting: the eye goes to its base height.
struct ControllerFloor
{
    QString Name;
    double BaseHeight = 0;
};

// What the controller pad drives: the view's camera and shared height lock, and the drawing's
// floors with the floor name the document keeps. The window hands the pad one of these.
class ControllerView
{
public:
    virtual ~ControllerView() = default;

    virtual ShadingView View() const = 0;
    // Assigns the camera; the view repaints and raises its change events.
    virtual void SetView(const ShadingView& view) = 0;
    // Paints at once (the elevation slider), not at the next idle moment.
    virtual void UpdateNow() { }
    virtual bool IsHeightLock() const = 0;
    virtual void SetIsHeightLock(bool value) = 0;

    virtual std::vector<ControllerFloor> Floors() const { return {}; }
    virtual QString FloorName() const { return {}; }
    virtual void SetFloorName(const QString& name) { }
};

} // namespace Tarnic::Shading

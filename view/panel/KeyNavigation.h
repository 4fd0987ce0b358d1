#pragma once

#include "view/ShadingView.h"

#include <QtCore/qnamespace.h>

#include <optional>

namespace Tarnic::Shading {

// Keyboard navigation of the view control once it has the focus: arrows walk and turn (with
// Shift they step sideways), Page Up and Page Down raise and lower the eye, + and - zoom one
// wheel notch, Home fits the whole model.
namespace KeyNavigation {

enum class Actions
{
    None,
    Step, // the view changes to the key's step
    ZoomIn,
    ZoomOut,
    Fit
};

struct Steps
{
    float Length = 1000; // walk and side step per key press, model units
    float Angle = 15; // degrees per turn
    float Height = 500; // eye height per Page Up / Page Down
};

struct Result
{
    Actions Action = Actions::None;
    ShadingView View; // for Step
};

Result Apply(const ShadingView& view, int key, Qt::KeyboardModifiers modifiers, const Steps& steps);

} // namespace KeyNavigation

} // namespace Tarnic::Shading

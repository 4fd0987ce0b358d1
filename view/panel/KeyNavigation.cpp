/*
 * Translates one key into either a moved camera or an action for the caller. It works on a copy of
 * the view, so the caller must adopt the returned one for Step; the zoom, fit and unknown keys
 * return the view unchanged.
 */
#include "view/panel/KeyNavigation.h"

namespace Tarnic::Shading::KeyNavigation {

Result Apply(const ShadingView& view, int key, Qt::KeyboardModifiers modifiers, const Steps& steps)
{
    // Tests the Shift bit alone, so Ctrl+Shift counts as well. It matters just for Left and Right,
    // which then sidestep by Length instead of turning by Angle.
    const bool side = modifiers & Qt::ShiftModifier;
    ShadingView v = view;
    // Walking keeps the target the same distance ahead, so orbiting afterwards turns about what
    // is in front.
    switch (key) {
    case Qt::Key_Up:
        v.Walk(0, steps.Length, 0);
        break;
    case Qt::Key_Down:
        v.Walk(0, -steps.Length, 0);
        break;
    case Qt::Key_Left:
        if (side)
            v.Walk(-steps.Length, 0, 0);
        else
            v.Rotate(-steps.Angle, 0);
        break;
    case Qt::Key_Right:
        if (side)
            v.Walk(steps.Length, 0, 0);
        else
            v.Rotate(steps.Angle, 0);
        break;
    case Qt::Key_PageUp:
        v.Walk(0, 0, steps.Height);
        break;
    case Qt::Key_PageDown:
        v.Walk(0, 0, -steps.Height);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // + without Shift on most layouts
        return {Actions::ZoomIn, view};
    case Qt::Key_Minus:
        return {Actions::ZoomOut, view};
    case Qt::Key_Home:
        return {Actions::Fit, view};
    default:
        return {Actions::None, view};
    }
    return {Actions::Step, v};
}

} // namespace Tarnic::Shading::KeyNavigation

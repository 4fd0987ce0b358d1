#pragma once

#include "view/ShadingView.h"
#include "view/panel/ViewProjection.h"

#include <optional>
#include <vector>

namespace Tarnic::Shading {

class ShadingDocument;

// The goal views of the view control's fits. Angles are always the current ones.
namespace ViewFits {

// The farthest a whole-model fit backs off beyond the near plane to get everything in.
constexpr float MaxModelFitBackOff = 5000000;

struct Sphere
{
    Math::PointF Center;
    float Radius = 0;
};
// Centre = the box's middle, radius = half its largest side.
Sphere SphereOf(const Math::Box& box);

// The eye backed off from the box's sphere far enough to see it whole, plus distance.
ShadingView FitBox(const ShadingView& current, const Math::Box& box, float distance, float fieldOfViewY);
// All boxes, framed in the current level axes; nothing for no boxes.
std::optional<ShadingView> FitBoxes(
    const ShadingView& current, const std::vector<Math::Box>& boxes, float distance, float fieldOfViewY);
// The eye distance back from the point.
ShadingView FitPoint(const ShadingView& current, const Math::PointF& point, float distance);

// The share of the real field of view a whole-model fit fills on its tighter axis.
constexpr double FitMargin = 0.92;

// The whole model (every entity point, section planes applied) framed and centred in view's
// angles within the control's field of view and aspect (and never wider than a 30-degree cone);
// Distance reaches the model's middle depth, the pivot of orbiting. Nothing when there are no points.
std::optional<ShadingView> FitModel(
    const ShadingDocument& document, const ShadingView& view, const ViewProjection& projection);

} // namespace ViewFits

} // namespace Tarnic::Shading

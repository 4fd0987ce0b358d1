/*
 * Gives a movie keyframe its effective speed, its camera for a clash point and its link to a
 * scene. The link is kept as tab name, GUID and viewpoint index and looked up in the given
 * collection at each call, so a caller must be ready for null even after a reference was set.
 */
#include "movie/MovieFrame.h"

#include "host/Host.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"

#include <cmath>

namespace Tarnic::Shading {

bool MovieFrame::Scene::Equals(const std::optional<Scene>& a, const std::optional<Scene>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->TabName == b->TabName && a->Guid == b->Guid && a->ViewpointIndex == b->ViewpointIndex;
}

MovieFrame::MovieFrame(const ShadingView& view, const QString& name)
    : Name(name)
    , View(view)
{ }

float MovieFrame::SafeFrameSpeed() const
{
    // The unset test comes before the clamp: 0 plays at 1, while a tiny positive speed such as
    // 0.005 is raised to 0.01.
    if (FrameSpeed <= 0)
        return 1.0f;
    if (FrameSpeed <= 0.01f)
        return 0.01f;
    if (FrameSpeed >= 10.0f)
        return 10.0f;
    return FrameSpeed;
}

ShadingView MovieFrame::GetInterferenceView(const Math::Point& point)
{
    return GetInterferenceView(point, Host::Current().ShadingSettings());
}

ShadingView MovieFrame::GetInterferenceView(
    const Math::Point& point, const Application::ShadingSettings& settings)
{
    const double angle = settings.InterferenceAngle();
    const double length = settings.InterferenceLength();
    // An angle of 90 is level. With angle 60 and length 10, a is -30, so the eye stands 8.66 back
    // along Y and 5 above the point.
    const double a = angle - 90.0;
    const double r = Math::Angle::ToRadian(std::abs(a));
    // Looking down (a < 0) the eye stands above the point, looking up below it.
    const double dz = a >= 0 ? -length * std::sin(r) : length * std::sin(r);
    ShadingView view;
    view.Direction = 0;
    view.Elevation = float(angle);
    view.Position = Math::PointF(Math::Point(point.X, point.Y - length * std::cos(r), point.Z + dz));
    return view;
}

void MovieFrame::SetRefScene(const Shading::Scene* scene, int viewpointIndex)
{
    if (scene)
        SetRefScene(scene->TabName(), scene->Guid(), viewpointIndex);
}

void MovieFrame::SetRefScene(const QString& tabName, const QString& guid, int viewpointIndex)
{
    RefScene = Scene{tabName, guid, viewpointIndex};
}

std::shared_ptr<Shading::Scene> MovieFrame::GetScene(const Scenes* scenes) const
{
    if (!RefScene || !scenes)
        return nullptr;
    return scenes->Find(RefScene->Guid, RefScene->TabName);
}

std::shared_ptr<Shading::Scene> MovieFrame::GetPlayableScene(const Scenes* scenes) const
{
    auto scene = GetScene(scenes);
    // GetScene finds a scene only when RefScene is set, so RefScene can be read here. The index is
    // checked at each call because the scene may have lost viewpoints since it was stored.
    if (scene && (RefScene->ViewpointIndex < 0 || RefScene->ViewpointIndex >= scene->Viewpoints.Count()))
        return nullptr;
    return scene;
}

} // namespace Tarnic::Shading

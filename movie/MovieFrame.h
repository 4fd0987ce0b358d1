#pragma once

#include "host/Math.h"
#include "view/ShadingView.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Tarnic::Application {
class ShadingSettings;
}

namespace Tarnic::Shading {

class Scene;
class Scenes;

// One keyframe of a movie: the camera flown to, the speed of the flight that arrives here and
// optionally the scene viewpoint whose display state applies from this frame on.
class MovieFrame
{
public:
    // A scene viewpoint named by identity; never the scene object itself, so a frame outlives
    // the scenes it names and a removed scene simply stops resolving.
    class Scene
    {
    public:
        QString TabName;
        QString Guid;
        int ViewpointIndex = 0;

        void Copy(const Scene& source) { *this = source; }
        Scene Clone() const { return *this; }
        // Two empties are equal; otherwise tab, GUID (both exactly) and index must agree.
        static bool Equals(const std::optional<Scene>& a, const std::optional<Scene>& b);
    };

    MovieFrame() = default;
    MovieFrame(const ShadingView& view, const QString& name);

    std::uint32_t InterferenceID = 0; // the clash shown; 0 = none
    std::int32_t InterferenceNo = 0;
    QString Name;
    ShadingView View;
    float FrameSpeed = 0; // 0 or less: unset
    std::optional<Scene> RefScene; // empty: keep what the frames above set

    void Copy(const MovieFrame& source) { *this = source; }
    std::shared_ptr<MovieFrame> Clone() const { return std::make_shared<MovieFrame>(*this); }

    // FrameSpeed as played: unset is 1, otherwise clamped to 0.01 .. 10.
    float SafeFrameSpeed() const;

    // The camera that looks at a clash point from the clash angle and distance of the settings
    // (the host's unless given).
    static ShadingView GetInterferenceView(const Math::Point& point);
    static ShadingView GetInterferenceView(
        const Math::Point& point, const Application::ShadingSettings& settings);

    // A null scene leaves the reference as it is.
    void SetRefScene(const Shading::Scene* scene, int viewpointIndex);
    void SetRefScene(const QString& tabName, const QString& guid, int viewpointIndex);

    // The referenced scene by GUID and tab; null without reference, collection or match.
    std::shared_ptr<Shading::Scene> GetScene(const Scenes* scenes) const;
    // As GetScene, but also null when the referenced viewpoint is gone: what playback, the
    // scene preparation and the sampling treat as the frame's scene.
    std::shared_ptr<Shading::Scene> GetPlayableScene(const Scenes* scenes) const;
};

} // namespace Tarnic::Shading

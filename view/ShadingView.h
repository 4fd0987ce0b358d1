#pragma once

#include "host/Math.h"

namespace Tarnic::Application {
class ShadingSettings;
}

namespace Tarnic::Shading {

// An eye and the way it looks, as the host's view points carry them.
struct ShadingViewPoint
{
    Math::PointF Position;
    Math::PointF Vector;
};

// The camera of the 3D view: a plain value, copied freely into documents, scenes and movie frames.
// Elevation 0 looks straight down, 90 level, 180 straight up; Direction 0 looks along +Y and 90
// along +X (clockwise seen from above). Distance is how far ahead the orbiting pivot lies.
class ShadingView
{
public:
    // The host's shading settings the sweep flights read; the caller copies them in, so the
    // camera itself never reaches for global state.
    struct SweepSettings
    {
        float SweepDistance = 0; // how far short of a picked point a flight stops, mm
        float SweepAngle = 0; // degrees below (or above) level at which a walk looks at its goal

        static SweepSettings From(const Application::ShadingSettings& settings);
    };

    float Elevation = 90;
    float Direction = 0;
    float Distance = 10000;
    Math::PointF Position;

    Math::PointF ViewVector() const;
    // The heading and elevation that look along v; Distance and Position stay.
    void SetViewVector(const Math::PointF& v);
    Math::PointF SkyXVector() const;
    Math::PointF SkyYVector() const;
    Math::PointF SkyZVector() const { return ViewVector(); }
    Math::PointF ViewZVector() const;
    Math::PointF WalkXVector() const;
    Math::PointF WalkYVector() const;
    Math::PointF WalkZVector() const { return Math::PointF(0, 0, 1); }
    Math::PointF TargetPoint() const;

    // Screen-relative: +moveX to the screen's left, +moveY up the screen, +moveZ toward the target
    // (Distance shrinks by moveZ, never below 0).
    void Move(float moveX, float moveY, float moveZ);
    // Level frame: the height only changes by moveZ.
    void Walk(float moveX, float moveY, float moveZ);
    void Rotate(float rotateXY, float rotateZ);
    // Orbits about TargetPoint.
    void RotateTarget(float rotateXY, float rotateZ);
    // Puts the eye Distance behind the point along the current orientation.
    void SetTarget(const Math::PointF& point);
    // One 3-degree step toward a level view; true once level.
    bool RotateHorizon();
    // Snaps a nearly level elevation and a nearly axis-aligned heading.
    void Round();
    void Revise();

    // How the panels show and accept angles: an exact half turn keeps its sign, three decimals.
    static double GetReviseAngle(double angle);
    static double GetReviseHalf180Angle(double angle);

    ShadingViewPoint GetViewPoint() const;

    // One timer tick of an animated move; each returns true when the goal is reached.
    bool SweepMove(const ShadingView& sweepPoint, float moveLength, const SweepSettings& settings);
    bool SweepWalk(const ShadingView& sweepPoint, float moveLength, const SweepSettings& settings);
    bool RotateTargetView(
        const ShadingView& sweepPoint, const Math::PointF& targetPoint, float length, float angle);

    // Seconds a movie needs from this view to the next. A quantity that does not change costs
    // nothing, so two equal views take 0 s even at zero speed; a change at zero speed takes forever.
    double GetLapTime(const ShadingView& nextView, double distancePerSecond, double anglePerSecond) const;
    // The in-between view at ratio 0..1, turning the short way round.
    ShadingView GetMovieView(const ShadingView& nextView, double ratio) const;

    friend bool operator==(const ShadingView&, const ShadingView&) = default;

private:
    // Rotated about X by Elevation, then about Z by -Direction.
    Math::Point Orient(const Math::Point& v) const;
    // Rotated about Z by -Direction only.
    Math::Point Heading(const Math::Point& v) const;
    void Shift(const Math::Point& offset);
};

} // namespace Tarnic::Shading

#pragma once

#include "host/Math.h"

#include <QString>

#include <optional>

namespace Tarnic::Shading {

// One grid line of the building (column or axis line), straight or an arc, with a labelled bubble
// at each end.
class ArchiBaseLineItem
{
public:
    static constexpr double BubbleRadius = 600;
    // How far past an arc's ends its bubbles sit, along the tangents.
    static constexpr double ArcBubbleDistance = 700;
    // Straight lines meeting at less than this (degrees) do not fix the grid's frame.
    static constexpr double MinimumCrossAngle = 46;

    // Start; an arc's centre.
    Math::PointF S;
    // End; an arc's reference direction of its angles.
    Math::PointF E;
    // Bubble centres of a straight line.
    Math::PointF CircleS;
    Math::PointF CircleE;
    // 0 for a straight line.
    double Radius = 0;
    double StartAngle = 0;
    double SweepAngle = 0;
    QString Text;

    bool IsArc() const { return Radius != 0; }
    const Math::PointF& Center() const { return S; }
    const Math::PointF& Vector() const { return E; }
    Math::Arc Arc() const;
    // The bubble outline about the origin.
    Math::Circle Circle() const;
    Math::PointF CircleSPoint() const;
    Math::PointF CircleEPoint() const;

    // Where the two base lines cross in plan; straight lines meeting at a shallow angle do not count.
    std::optional<Math::PointF> GetCrossPointsXY(const ArchiBaseLineItem& item) const;
    // True when the frame must widen to reach this line: a straight line whose prolongation crosses
    // no edge of the rectangle. point is then the foot of the rectangle's centre on the line.
    // Arcs are taken as inside the frame.
    bool IsExpand(const Math::Rectangle& rectangle, Math::PointF& point) const;
    // A straight line is cut or extended to where its prolongation crosses rectangle1, its bubbles
    // to where it crosses rectangle2; then everything goes to height z (an arc only its centre).
    void ReSize(const Math::Rectangle& rectangle1, const Math::Rectangle& rectangle2, double z);

private:
    Math::Line Line() const { return Math::Line(Math::Point(S), Math::Point(E)); }
};

} // namespace Tarnic::Shading

#pragma once

#include "host/Math.h"
#include "markup/MarkupItems.h"
#include "markup/edit/MarkupStyle.h"

#include <QSize>

#include <functional>

namespace Tarnic::Shading {

class MeasureItem;

// A finished 3D distance measurement turned into plain 2D markups: the dimension arrow, its text
// and up to two extension lines, clipped where the measured points are hidden behind faces.
namespace MarkupDimension {

// Model point to float pixels with the depth in Z (strictly inside 0..1 only when visible).
using ToScreen = std::function<Math::PointF(const Math::PointF&)>;

enum class Result
{
    Added,
    Outside, // the middle of the measurement is not in the view
    Degenerate // the arrow or the text cannot be made
};

// The items in the order they are added: extension line 1, extension line 2, arrow, text.
Result Build(const MeasureItem& measure, const ToScreen& toScreen, const QSize& size,
    const MarkupStyle& style, MarkupItemList& items);

// The part of the screen segment p -> q before its first crossing with an edge of the face
// triangles (given on the screen, three points each): 0 when a crossing lies at or behind p,
// 1 when none is nearer than q.
double CutMarkupMeasure(const Math::PointF& p, const Math::PointF& q, const Math::PointFArray& faces);

// The faces are worth clipping against: a triangle that faces the viewer on the screen.
bool FacesQualify(const Math::PointFArray& faces);

} // namespace MarkupDimension

} // namespace Tarnic::Shading

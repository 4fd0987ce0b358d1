/*
 * Move shifts only the origin of the text's frame, while Rotate transforms its direction vectors
 * too; Scale stays unchanged.
 */
#include "view/geometry/ShadingTextItem.h"

namespace Tarnic::Shading {

void ShadingTextItem::Move(const Math::PointF& offset)
{
    Point.X += offset.X;
    Point.Y += offset.Y;
    Point.Z += offset.Z;
}

void ShadingTextItem::Rotate(const Math::Matrix& matrix)
{
    Point = matrix.Transform(Point);
    XVector = matrix.TransformVector(XVector);
    YVector = matrix.TransformVector(YVector);
}

} // namespace Tarnic::Shading

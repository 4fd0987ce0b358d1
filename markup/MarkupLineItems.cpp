/*
 * Implements the markup items defined by a start and an end point: a plain line, an arrow with
 * optional heads at both ends, and a block arrow drawn as an outline. The shared base handles the
 * points, and the arrow classes call it first in Copy, Equals, the parameter methods, Read and
 * Write before treating their own fields. Points are kept in markup space and converted to pixels
 * only while drawing, so hit tests do not depend on the view size. Drawing lays down a background
 * pass, skipped when BackColor is 0, and then the foreground over it.
 */
#include "host/Dictionary.h"
#include "markup/MarkupShapeItems.h"
#include "markup/MarkupValues.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <typeinfo>

namespace Tarnic::Shading {

using Math::PointF;
using Math::RectangleF;

// Takes the points only from an item of exactly the same class; from another kind just the
// MarkupItem part is copied.
void MarkupTwoPointItem::Copy(const MarkupItem& source)
{
    MarkupItem::Copy(source);
    if (typeid(source) != typeid(*this))
        return;
    const auto& s = static_cast<const MarkupTwoPointItem&>(source);
    startPoint = s.startPoint;
    endPoint = s.endPoint;
}

// The exact type check here also guards the derived classes, which cast without checking once this
// has returned true.
bool MarkupTwoPointItem::Equals(const MarkupItem& other) const
{
    if (!MarkupItem::Equals(other) || typeid(other) != typeid(*this))
        return false;
    const auto& o = static_cast<const MarkupTwoPointItem&>(other);
    return startPoint == o.startPoint && endPoint == o.endPoint;
}

// Shifts both ends by the same vector, so length and direction are kept apart from float rounding.
void MarkupTwoPointItem::Move(const QSizeF& vector)
{
    const PointF v(float(vector.width()), float(vector.height()));
    startPoint += v;
    endPoint += v;
}

bool MarkupTwoPointItem::Modify(const MarkupModifyInfo& info)
{
    return ModifyOfLine(info, startPoint, endPoint);
}

void MarkupTwoPointItem::DrawTrackers(const MarkupGraphics& graphics)
{
    DrawTrackersOfLine(graphics, startPoint, endPoint);
}

QString MarkupTwoPointItem::FindTracker(const QPoint& p, const QSize& size, bool largeRange) const
{
    return FindTrackerOfLine(p, size, largeRange, startPoint, endPoint);
}

// Coinciding ends make the item invalid, and MarkupItems::FlushBackup then drops it from the
// layer.
bool MarkupTwoPointItem::CheckParameters() const
{
    return !(startPoint == endPoint);
}

// Reads its own fields even if the base failed, and reports success only if both parts did. Keys
// must match those in Write.
bool MarkupTwoPointItem::Read(const Tools::DictionaryReader& reader, const QString& key)
{
    const bool ok = MarkupItem::Read(reader, key);
    MarkupValues::FieldReader fields(reader, key);
    fields.Point("StartPoint", startPoint);
    fields.Point("EndPoint", endPoint);
    return ok && fields.Ok();
}

void MarkupTwoPointItem::Write(Tools::DictionaryWriter& writer, const QString& key) const
{
    MarkupItem::Write(writer, key);
    writer.WritePointF(key + QLatin1String("StartPoint"), Math::PointF(startPoint.X, startPoint.Y));
    writer.WritePointF(key + QLatin1String("EndPoint"), Math::PointF(endPoint.X, endPoint.Y));
}

// Line

void MarkupLineItem::Draw(const MarkupGraphics& graphics)
{
    QPainter* painter = graphics.Graphics;
    if (!painter)
        return;
    const QPoint s = PointFromMarkup(startPoint, graphics.Size);
    const QPoint e = PointFromMarkup(endPoint, graphics.Size);
    // Compared after conversion to pixels, so a line that is valid in markup space but shorter
    // than a pixel at this size is skipped too.
    if (s == e)
        return;
    painter->save();
    painter->setBrush(Qt::NoBrush);
    // Background first, so the foreground stroke lies on top of it.
    for (bool back : {true, false}) {
        if (back && BackColor() == 0)
            continue;
        painter->setPen(CreatePen(graphics, back));
        painter->drawLine(s, e);
    }
    painter->restore();
}

bool MarkupLineItem::Intersects(const RectangleF& range) const
{
    return IntersectsChain(range, {startPoint, endPoint}, false);
}

// Arrow

void MarkupArrowItem::SetArrowLength(float value)
{
    arrowLength = std::clamp(value, MinSize, MaxSize);
}

void MarkupArrowItem::SetArrowWidth(float value)
{
    arrowWidth = std::clamp(value, MinSize, MaxSize);
}

void MarkupArrowItem::SetArrowDiameter(float value)
{
    arrowDiameter = std::clamp(value, MinSize, MaxSize);
}

// The base decides about the points; the head settings are taken only if the source is an arrow,
// so copying from another kind leaves them as they are.
void MarkupArrowItem::Copy(const MarkupItem& source)
{
    MarkupTwoPointItem::Copy(source);
    if (const auto* s = dynamic_cast<const MarkupArrowItem*>(&source)) {
        startArrow = s->startArrow;
        endArrow = s->endArrow;
        arrowLength = s->arrowLength;
        arrowWidth = s->arrowWidth;
        arrowDiameter = s->arrowDiameter;
    }
}

bool MarkupArrowItem::Equals(const MarkupItem& other) const
{
    if (!MarkupTwoPointItem::Equals(other))
        return false;
    // The cast is valid because the base Equals has already returned false for a different type.
    const auto& o = static_cast<const MarkupArrowItem&>(other);
    return startArrow == o.startArrow && endArrow == o.endArrow && arrowLength == o.arrowLength
        && arrowWidth == o.arrowWidth && arrowDiameter == o.arrowDiameter;
}

// The base is asked first, so a name it answers never reaches the arrow's own. An unknown name
// returns false. The head types go by "StartArrowIndex" and "EndArrowIndex" here, but are stored
// as "StartArrow" and "EndArrow".
bool MarkupArrowItem::GetParameter(const QString& name, QString& value) const
{
    if (MarkupTwoPointItem::GetParameter(name, value))
        return true;
    if (name == QLatin1String("StartArrowIndex"))
        value = MarkupValues::FromInt32(StartArrowIndex());
    else if (name == QLatin1String("EndArrowIndex"))
        value = MarkupValues::FromInt32(EndArrowIndex());
    else if (name == QLatin1String("ArrowLength"))
        value = MarkupValues::FromSingle(arrowLength);
    else if (name == QLatin1String("ArrowWidth"))
        value = MarkupValues::FromSingle(arrowWidth);
    else if (name == QLatin1String("ArrowDiameter"))
        value = MarkupValues::FromSingle(arrowDiameter);
    else
        return false;
    return true;
}

// Returns false for an unknown name or a text that does not parse, leaving the arrow's own fields
// unchanged. A number outside the size range still counts as accepted, since the setter clamps it.
bool MarkupArrowItem::SetParameter(const QString& name, const QString& value)
{
    if (MarkupTwoPointItem::SetParameter(name, value))
        return true;
    if (name == QLatin1String("StartArrowIndex") || name == QLatin1String("EndArrowIndex")) {
        std::int32_t v = 0;
        if (!MarkupValues::ToInt32(value, v))
            return false;
        if (name == QLatin1String("StartArrowIndex"))
            SetStartArrowIndex(v);
        else
            SetEndArrowIndex(v);
        return true;
    }
    // The name picks the setter first, so the three sizes share one parse and one failure path. A
    // null setter means the name is unknown.
    void (MarkupArrowItem::*setter)(float) = nullptr;
    if (name == QLatin1String("ArrowLength"))
        setter = &MarkupArrowItem::SetArrowLength;
    else if (name == QLatin1String("ArrowWidth"))
        setter = &MarkupArrowItem::SetArrowWidth;
    else if (name == QLatin1String("ArrowDiameter"))
        setter = &MarkupArrowItem::SetArrowDiameter;
    float v = 0;
    if (!setter || !MarkupValues::ToSingle(value, v))
        return false;
    (this->*setter)(v);
    return true;
}

void MarkupArrowItem::Draw(const MarkupGraphics& graphics)
{
    QPainter* painter = graphics.Graphics;
    if (!painter)
        return;
    const QPoint s = PointFromMarkup(startPoint, graphics.Size);
    const QPoint e = PointFromMarkup(endPoint, graphics.Size);
    painter->save();
    painter->setBrush(Qt::NoBrush);
    // Shaft and heads are drawn together in each pass; otherwise the background of a head could
    // cover the foreground of the shaft.
    for (bool back : {true, false}) {
        if (back && BackColor() == 0)
            continue;
        QPen pen = CreatePen(graphics, back);
        // Round caps extend the stroke past its end points by half the pen width.
        pen.setCapStyle(Qt::RoundCap);
        painter->setPen(pen);
        painter->drawLine(s, e);
        // The first point passed is the end that carries the head and the second the opposite end,
        // which gives the direction; hence the swapped points for the end arrow.
        if (startArrow != ArrowType::None)
            DrawArrow(graphics, s, e, startArrow, arrowLength, arrowWidth, arrowDiameter, back);
        if (endArrow != ArrowType::None)
            DrawArrow(graphics, e, s, endArrow, arrowLength, arrowWidth, arrowDiameter, back);
    }
    painter->restore();
}

// Only the shaft is tested, so a range that touches just a head does not hit the arrow.
bool MarkupArrowItem::Intersects(const RectangleF& range) const
{
    return IntersectsChain(range, {startPoint, endPoint}, false);
}

bool MarkupArrowItem::Read(const Tools::DictionaryReader& reader, const QString& key)
{
    const bool ok = MarkupTwoPointItem::Read(reader, key);
    MarkupValues::FieldReader fields(reader, key);
    // The enum reader works on ints, so the current types are passed through locals and written
    // back. HalfTriangle is given as the upper limit; a head type added after it needs a new limit
    // here.
    int start = int(startArrow), end = int(endArrow);
    fields.Enum("StartArrow", start, int(ArrowType::HalfTriangle));
    fields.Enum("EndArrow", end, int(ArrowType::HalfTriangle));
    startArrow = ArrowType(start);
    endArrow = ArrowType(end);
    fields.Size("ArrowLength", arrowLength, MaxSize);
    fields.Size("ArrowWidth", arrowWidth, MaxSize);
    fields.Size("ArrowDiameter", arrowDiameter, MaxSize);
    return ok && fields.Ok();
}

void MarkupArrowItem::Write(Tools::DictionaryWriter& writer, const QString& key) const
{
    MarkupTwoPointItem::Write(writer, key);
    writer.WriteEnum(key + QLatin1String("StartArrow"), startArrow);
    writer.WriteEnum(key + QLatin1String("EndArrow"), endArrow);
    writer.WriteDouble(key + QLatin1String("ArrowLength"), arrowLength);
    writer.WriteDouble(key + QLatin1String("ArrowWidth"), arrowWidth);
    writer.WriteDouble(key + QLatin1String("ArrowDiameter"), arrowDiameter);
}

// Block arrow

void MarkupLargeArrowItem::SetArrowLength(float value)
{
    arrowLength = std::clamp(value, MinSize, MaxSize);
}

void MarkupLargeArrowItem::SetArrowWidth(float value)
{
    arrowWidth = std::clamp(value, MinSize, MaxSize);
}

void MarkupLargeArrowItem::SetLineWidth(float value)
{
    lineWidth = std::clamp(value, MinSize, MaxSize);
}

// Builds the seven corners in markup space, starting at the tip, which is the start point; the end
// point is the middle of the tail. With the tip at (0,0), the end at (10,0), a scaled head length
// of 3 and half widths of 2 and 1, the corners are (0,0), (3,2), (3,1), (10,1), (10,-1), (3,-1)
// and (3,-2).
Math::PointFArray MarkupLargeArrowItem::GetOutline() const
{
    const PointF s(startPoint.X, startPoint.Y);
    PointF v(endPoint.X - s.X, endPoint.Y - s.Y);
    const PointF u = v.Normalize(); // zero for coinciding points: every corner falls on the tip
    // The direction turned by a right angle, used to step sideways to both edges.
    const PointF n(-u.Y, u.X);
    const float headLength = arrowLength / MarkupBaseValue;
    // The arrow is never shorter than its head. With a head length of 3 and an end at (2,0), the
    // tail moves to (3,0), the shaft shrinks to nothing and a plain triangle remains.
    if (v.Length() < headLength)
        v = u * headLength;
    const PointF h = u * headLength;
    // Halved because the width is laid off on both sides of the axis.
    const PointF w = n * (arrowWidth / MarkupBaseValue / 2);
    const PointF t = n * (lineWidth / MarkupBaseValue / 2);
    return {s, s + h + w, s + h + t, s + v + t, s + v - t, s + h - t, s + h - w};
}

void MarkupLargeArrowItem::Copy(const MarkupItem& source)
{
    MarkupTwoPointItem::Copy(source);
    if (const auto* s = dynamic_cast<const MarkupLargeArrowItem*>(&source)) {
        fill = s->fill;
        arrowLength = s->arrowLength;
        arrowWidth = s->arrowWidth;
        lineWidth = s->lineWidth;
    }
}

// Relies on the base for the type check before the cast, then compares the fields that shape the
// outline and its filling.
bool MarkupLargeArrowItem::Equals(const MarkupItem& other) const
{
    if (!MarkupTwoPointItem::Equals(other))
        return false;
    const auto& o = static_cast<const MarkupLargeArrowItem&>(other);
    return fill == o.fill && arrowLength == o.arrowLength && arrowWidth == o.arrowWidth
        && lineWidth == o.lineWidth;
}

bool MarkupLargeArrowItem::GetParameter(const QString& name, QString& value) const
{
    if (MarkupTwoPointItem::GetParameter(name, value))
        return true;
    if (name == QLatin1String("Fill"))
        value = MarkupValues::FromBoolean(fill);
    else if (name == QLatin1String("ArrowLength"))
        value = MarkupValues::FromSingle(arrowLength);
    else if (name == QLatin1String("ArrowWidth"))
        value = MarkupValues::FromSingle(arrowWidth);
    else if (name == QLatin1String("LineWidth"))
        value = MarkupValues::FromSingle(lineWidth);
    else
        return false;
    return true;
}

bool MarkupLargeArrowItem::SetParameter(const QString& name, const QString& value)
{
    if (MarkupTwoPointItem::SetParameter(name, value))
        return true;
    // Fill is a boolean and is handled before the size setters; a text that does not parse makes
    // the call return false.
    if (name == QLatin1String("Fill"))
        return MarkupValues::ToBoolean(value, fill);
    void (MarkupLargeArrowItem::*setter)(float) = nullptr;
    // These sizes go through the clamping setters, so an accepted value may be stored changed.
    if (name == QLatin1String("ArrowLength"))
        setter = &MarkupLargeArrowItem::SetArrowLength;
    else if (name == QLatin1String("ArrowWidth"))
        setter = &MarkupLargeArrowItem::SetArrowWidth;
    else if (name == QLatin1String("LineWidth"))
        setter = &MarkupLargeArrowItem::SetLineWidth;
    float v = 0;
    if (!setter || !MarkupValues::ToSingle(value, v))
        return false;
    (this->*setter)(v);
    return true;
}

void MarkupLargeArrowItem::Draw(const MarkupGraphics& graphics)
{
    QPainter* painter = graphics.Graphics;
    if (!painter)
        return;
    QPolygon polygon;
    // Uses the same outline as Intersects, so a change to GetOutline moves the drawing and the hit
    // area together.
    for (const PointF& p : GetOutline())
        polygon << PointFromMarkup(p, graphics.Size);
    painter->save();
    if (BackColor() != 0) {
        // Fill decides only how the background is laid: as a solid area without a border, or as a
        // stroke around the outline. With BackColor 0 it has no visible effect.
        if (fill) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(CreateBrush(graphics, true));
        } else {
            painter->setPen(CreatePen(graphics, true));
            painter->setBrush(Qt::NoBrush);
        }
        painter->drawPolygon(polygon);
    }
    painter->setPen(CreatePen(graphics, false));
    // The brush must be reset, or the foreground pass would fill the area again after a filled
    // background.
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(polygon);
    painter->restore();
}

bool MarkupLargeArrowItem::Intersects(const RectangleF& range) const
{
    // Passes true where the line and the arrow pass false, because these corners form a closed
    // shape and not an open stroke.
    return IntersectsChain(range, GetOutline(), true);
}

// Fields that fail do not stop the rest from being read, but the result is false and
// MarkupItems::Read then leaves the item out.
bool MarkupLargeArrowItem::Read(const Tools::DictionaryReader& reader, const QString& key)
{
    const bool ok = MarkupTwoPointItem::Read(reader, key);
    MarkupValues::FieldReader fields(reader, key);
    fields.Boolean("Fill", fill);
    fields.Size("ArrowLength", arrowLength, MaxSize);
    fields.Size("ArrowWidth", arrowWidth, MaxSize);
    fields.Size("LineWidth", lineWidth, MaxSize);
    return ok && fields.Ok();
}

// The key names must stay in step with Read, and the base writes its points under the same prefix,
// so a new field needs a name not used there.
void MarkupLargeArrowItem::Write(Tools::DictionaryWriter& writer, const QString& key) const
{
    MarkupTwoPointItem::Write(writer, key);
    writer.WriteBoolean(key + QLatin1String("Fill"), fill);
    writer.WriteDouble(key + QLatin1String("ArrowLength"), arrowLength);
    writer.WriteDouble(key + QLatin1String("ArrowWidth"), arrowWidth);
    writer.WriteDouble(key + QLatin1String("LineWidth"), lineWidth);
}

} // namespace Tarnic::Shading

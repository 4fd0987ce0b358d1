/*
 * Draws, hit-tests, edits and stores the markup shapes that sit in a bounding rectangle: ellipse,
 * rectangle, rounded rectangle and cloud. MarkupRectangularItem keeps the rectangle and the fill
 * flag and handles moving, resizing and storage, while the derived kinds supply Draw, Intersects
 * and, where they have one, a size field. Geometry is held in markup units: Draw converts it to
 * pixels for the current image size, and Intersects stays in markup units. Code that changes the
 * rectangle must call RectangleChanged afterwards, because the cloud caches its outline and drops
 * it there.
 */
#include "host/Dictionary.h"
#include "markup/MarkupShapeItems.h"
#include "markup/MarkupValues.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace Tarnic::Shading {

using Math::PointF;
using Math::RectangleF;

namespace {

// Paints a figure in the two passes: the halo (fill or wide back pen) when there is a back
// colour, then the main-pen outline.
template <class Paint>
void DrawTwoPass(const MarkupGraphics& graphics, std::uint32_t backColor, bool fill, const QPen& backPen,
    const QBrush& backBrush, const QPen& pen, Paint paint)
{
    // The halo goes first so that the main outline lies on top of it. A back colour of 0 means no
    // halo, so fill has no visible effect then. paint runs once or twice and must draw the same
    // figure each time.
    QPainter* painter = graphics.Graphics;
    painter->save();
    if (backColor != 0) {
        painter->setPen(fill ? QPen(Qt::NoPen) : backPen);
        painter->setBrush(fill ? backBrush : QBrush(Qt::NoBrush));
        paint(*painter);
    }
    painter->setPen(pen);
    // Without this the halo brush would still be set, and the outline pass would fill the figure a
    // second time.
    painter->setBrush(Qt::NoBrush);
    paint(*painter);
    painter->restore();
}

Math::PointFArray ToPointFArray(const Math::PointArray& points)
{
    Math::PointFArray result;
    result.reserve(points.size());
    for (const Math::Point& p : points)
        result.emplace_back(float(p.X), float(p.Y));
    return result;
}

} // namespace

// Shared rectangle behaviour

void MarkupRectangularItem::SetRectangle(const RectangleF& value)
{
    rectangle = value;
    RectangleChanged();
}

void MarkupRectangularItem::Copy(const MarkupItem& source)
{
    MarkupItem::Copy(source);
    // The exact types must match, so copying from another kind takes over only what
    // MarkupItem::Copy handles and keeps this item's own rectangle and fill.
    if (typeid(source) == typeid(*this)) {
        const auto& s = static_cast<const MarkupRectangularItem&>(source);
        rectangle = s.rectangle;
        fill = s.fill;
    }
    RectangleChanged();
}

bool MarkupRectangularItem::Equals(const MarkupItem& other) const
{
    // The type check makes the cast below valid. Derived Equals methods rely on it too: they cast
    // only after this method has returned true.
    if (!MarkupItem::Equals(other) || typeid(other) != typeid(*this))
        return false;
    const auto& o = static_cast<const MarkupRectangularItem&>(other);
    return rectangle == o.rectangle && fill == o.fill;
}

bool MarkupRectangularItem::GetParameter(const QString& name, QString& value) const
{
    if (MarkupItem::GetParameter(name, value))
        return true;
    if (name != QLatin1String("Fill"))
        return false;
    value = MarkupValues::FromBoolean(fill);
    return true;
}

bool MarkupRectangularItem::SetParameter(const QString& name, const QString& value)
{
    if (MarkupItem::SetParameter(name, value))
        return true;
    return name == QLatin1String("Fill") && MarkupValues::ToBoolean(value, fill);
}

void MarkupRectangularItem::Move(const QSizeF& vector)
{
    rectangle.X += float(vector.width());
    rectangle.Y += float(vector.height());
    RectangleChanged();
}

bool MarkupRectangularItem::Modify(const MarkupModifyInfo& info)
{
    if (!ModifyOfRectangle(info, rectangle))
        return false;
    RectangleChanged();
    return true;
}

void MarkupRectangularItem::DrawTrackers(const MarkupGraphics& graphics)
{
    DrawTrackersOfRectangle(graphics, rectangle);
}

QString MarkupRectangularItem::FindTracker(const QPoint& p, const QSize& size, bool largeRange) const
{
    return FindTrackerOfRectangle(p, size, largeRange, rectangle);
}

bool MarkupRectangularItem::CheckParameters() const
{
    return rectangle.Width > 0 && rectangle.Height > 0;
}

bool MarkupRectangularItem::Read(const Tools::DictionaryReader& reader, const QString& key)
{
    // A failure here does not stop the reading: the other fields are still tried and the results
    // are joined at the end. The item may therefore be partly overwritten when false is returned.
    const bool ok = MarkupItem::Read(reader, key);
    MarkupValues::FieldReader fields(reader, key);
    PointF location = rectangle.Location();
    fields.Point("RectangleCenter", location); // the key holds the top-left corner
    rectangle.X = location.X;
    rectangle.Y = location.Y;
    fields.Coordinate("RectangleSizeWidth", rectangle.Width);
    fields.Coordinate("RectangleSizeHeight", rectangle.Height);
    ReadSizeField(fields);
    fields.Boolean("Fill", fill);
    RectangleChanged();
    return ok && fields.Ok();
}

void MarkupRectangularItem::Write(Tools::DictionaryWriter& writer, const QString& key) const
{
    MarkupItem::Write(writer, key);
    // X and Y are the top-left corner despite the key's name, as in Read, so the two methods must
    // change together.
    writer.WritePointF(key + QLatin1String("RectangleCenter"), Math::PointF(rectangle.X, rectangle.Y));
    writer.WriteDouble(key + QLatin1String("RectangleSizeWidth"), rectangle.Width);
    writer.WriteDouble(key + QLatin1String("RectangleSizeHeight"), rectangle.Height);
    WriteSizeField(writer, key);
    writer.WriteBoolean(key + QLatin1String("Fill"), fill);
}

QRectF MarkupRectangularItem::PixelRectangle(const QSize& size) const
{
    // Pixel sizes may be negative when the markup rectangle is inverted: x 50 with width -20
    // becomes left 30 with width 20 after normalized. QRectF also makes right() equal left plus
    // width, whereas QRect's right() is one less.
    const QRect r = RectangleFromMarkup(rectangle, size);
    if (r.width() == 0 || r.height() == 0)
        return QRectF();
    return QRectF(r).normalized();
}

bool MarkupRectangularItem::MissesRectangle(const RectangleF& grownRange) const
{
    return !grownRange.IntersectsWith(rectangle.Normalized());
}

// Ellipse

void MarkupEllipseItem::Draw(const MarkupGraphics& graphics)
{
    const QRectF r = PixelRectangle(graphics.Size);
    if (!graphics.Graphics || r.isEmpty())
        return;
    DrawTwoPass(graphics, BackColor(), fill, CreatePen(graphics, true), CreateBrush(graphics, true),
        CreatePen(graphics, false), [&](QPainter& p) { p.drawEllipse(r); });
}

bool MarkupEllipseItem::Intersects(const RectangleF& range) const
{
    if (MissesRectangle(ExpandRange(range)))
        return false;
    // The ellipse is turned into a polygon by Divide(64) and tested as a closed chain. abs keeps
    // the half axes positive for an inverted rectangle. Fill is not consulted.
    const PointF c = GetCenterPoint(rectangle);
    const Math::Ellipse ellipse(Math::Point(c.X, c.Y, 0), Math::Point(0, 0, 1), Math::Point(1, 0, 0),
        std::abs(rectangle.Width) / 2.0, std::abs(rectangle.Height) / 2.0);
    return IntersectsChain(range, ToPointFArray(ellipse.Divide(64)), true);
}

// Rectangle

void MarkupRectangleItem::Draw(const MarkupGraphics& graphics)
{
    const QRectF r = PixelRectangle(graphics.Size);
    if (!graphics.Graphics || r.isEmpty())
        return;
    DrawTwoPass(graphics, BackColor(), fill, CreatePen(graphics, true), CreateBrush(graphics, true),
        CreatePen(graphics, false), [&](QPainter& p) { p.drawRect(r); });
}

bool MarkupRectangleItem::Intersects(const RectangleF& range) const
{
    if (MissesRectangle(ExpandRange(range)))
        return false;
    const RectangleF& r = rectangle;
    return IntersectsChain(range,
        {GetLeftTopPoint(r), GetRightTopPoint(r), GetRightBottomPoint(r), GetLeftBottomPoint(r)}, true);
}

// Rounded rectangle

void MarkupRoundedRectangleItem::SetRadius(float value)
{
    // Values out of range are pulled in, not refused: 0 becomes 0.01 and 5000 becomes 1000.
    radius = std::clamp(value, MinRadius, MaxRadius);
}

void MarkupRoundedRectangleItem::Copy(const MarkupItem& source)
{
    MarkupRectangularItem::Copy(source);
    if (const auto* s = dynamic_cast<const MarkupRoundedRectangleItem*>(&source))
        radius = s->radius;
}

bool MarkupRoundedRectangleItem::Equals(const MarkupItem& other) const
{
    return MarkupRectangularItem::Equals(other)
        && radius == static_cast<const MarkupRoundedRectangleItem&>(other).radius;
}

bool MarkupRoundedRectangleItem::GetParameter(const QString& name, QString& value) const
{
    if (MarkupRectangularItem::GetParameter(name, value))
        return true;
    if (name != QLatin1String("Radius"))
        return false;
    value = MarkupValues::FromSingle(radius);
    return true;
}

bool MarkupRoundedRectangleItem::SetParameter(const QString& name, const QString& value)
{
    if (MarkupRectangularItem::SetParameter(name, value))
        return true;
    float v = 0;
    if (name != QLatin1String("Radius") || !MarkupValues::ToSingle(value, v))
        return false;
    SetRadius(v);
    return true;
}

void MarkupRoundedRectangleItem::Draw(const MarkupGraphics& graphics)
{
    const QRect pixels = RectangleFromMarkup(rectangle, graphics.Size);
    const QRectF r = PixelRectangle(graphics.Size);
    if (!graphics.Graphics || r.isEmpty())
        return;
    // The corner radius is capped at half the shorter side so that neighbouring corners cannot
    // overlap. The division is in whole pixels: for 40 by 15 the cap is 7, and the arcs are at
    // most 14 wide.
    const int shorter = std::min(std::abs(pixels.width()), std::abs(pixels.height()));
    const double c = std::min(ValueFromPaper(radius, graphics.Size), shorter / 2);
    const double left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom(), d = 2 * c;
    // Screen angles run clockwise; Qt's run counter-clockwise, hence the negated angles.
    QPainterPath path;
    // Moves to the left end of the top-left arc. Without it arcTo would first add a line from the
    // path's initial position at the origin.
    if (c > 0)
        path.arcMoveTo(QRectF(left, top, d, d), -180);
    else
        path.moveTo(left, top);
    // The four arcs each sweep a quarter turn clockwise, starting at the left, top, right and
    // bottom of their circles, so each ends where the next line begins. With c at 0 only the lines
    // remain and give a plain rectangle.
    if (c > 0)
        path.arcTo(QRectF(left, top, d, d), -180, -90);
    path.lineTo(right - c, top);
    if (c > 0)
        path.arcTo(QRectF(right - d, top, d, d), -270, -90);
    path.lineTo(right, bottom - c);
    if (c > 0)
        path.arcTo(QRectF(right - d, bottom - d, d, d), 0, -90);
    path.lineTo(left + c, bottom);
    if (c > 0)
        path.arcTo(QRectF(left, bottom - d, d, d), -90, -90);
    path.lineTo(left, top + c);
    path.closeSubpath();
    DrawTwoPass(graphics, BackColor(), fill, CreatePen(graphics, true), CreateBrush(graphics, true),
        CreatePen(graphics, false), [&](QPainter& p) { p.drawPath(path); });
}

bool MarkupRoundedRectangleItem::Intersects(const RectangleF& range) const
{
    if (MissesRectangle(ExpandRange(range)))
        return false;
    // Same shape as in Draw, but in markup units: the radius is divided by MarkupBaseValue and
    // capped at half the shorter side again. In a 10 by 4 rectangle c is at most 2, where the
    // short edges shrink to points.
    const RectangleF r = rectangle.Normalized();
    const float c = std::min(radius / MarkupBaseValue, std::min(r.Width, r.Height) / 2);
    const float left = r.Left(), top = r.Top(), right = r.Right(), bottom = r.Bottom();
    const PointF edges[4][2] = {
        {{left + c, top}, {right - c, top}},
        {{right, top + c}, {right, bottom - c}},
        {{right - c, bottom}, {left + c, bottom}},
        {{left, bottom - c}, {left, top + c}},
    };
    for (const auto& edge : edges) {
        if (IntersectsChain(range, {edge[0], edge[1]}, false))
            return true;
    }
    struct Corner
    {
        float X, Y, Start;
    };
    // Centre and start angle of each quarter arc. Y grows downwards, so angles run clockwise on
    // screen: the top-left arc goes from the left side at 180 to the top at 270.
    const Corner corners[4] = {{left + c, top + c, 180}, {right - c, top + c, 270},
        {right - c, bottom - c, 0}, {left + c, bottom - c, 90}};
    for (const Corner& k : corners) {
        const Math::Arc arc(
            Math::Point(k.X, k.Y, 0), Math::Point(0, 0, 1), Math::Point(1, 0, 0), c, k.Start, 90);
        if (IntersectsChain(range, ToPointFArray(arc.Divide(16)), false))
            return true;
    }
    return false;
}

void MarkupRoundedRectangleItem::ReadSizeField(MarkupValues::FieldReader& fields)
{
    fields.Size("Radius", radius, MaxRadius);
}

void MarkupRoundedRectangleItem::WriteSizeField(Tools::DictionaryWriter& writer, const QString& key) const
{
    writer.WriteDouble(key + QLatin1String("Radius"), radius);
}

// Cloud

void MarkupCloudItem::SetSize(float value)
{
    size = std::clamp(value, MinSize, MaxSize);
    points.clear();
}

const Math::PointFArray& MarkupCloudItem::Points() const
{
    // Built on first use and kept until the size or rectangle changes. The caller gets a reference
    // to the cache itself and must not hold it across such a change. This const method can write
    // the cache, so two threads must not call it on one item at once.
    if (points.empty())
        points = GetBeziersPoints(rectangle, size / MarkupBaseValue);
    return points;
}

Math::PointFArray MarkupCloudItem::GetBeziersPoints(const RectangleF& rect, float scale)
{
    // Uneven widths, cycled along the outline to make the scallops irregular. smallestFactor must
    // stay equal to the least entry, or the arc estimate below is no longer an upper bound.
    static constexpr double factors[] = {0.5, 0.7, 0.55, 0.5, 0.7, 0.6, 0.3, 0.7, 0.5, 0.7, 0.7};
    static constexpr int factorCount = int(std::size(factors));
    static constexpr double smallestFactor = 0.3;
    static constexpr double arcScale = 2.9;

    Math::PointFArray result;
    const double x = rect.X, y = rect.Y, width = rect.Width, height = rect.Height;
    // The corner goes in before the checks, so refused input still yields one point. Points then
    // counts as built, and DrawCloudOutline draws nothing because it needs four.
    result.emplace_back(rect.X, rect.Y);
    double s = scale;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height)
        || !std::isfinite(s) || !(s > 0))
        return result;
    // Coarsen scallops that would need more arcs than can sensibly be drawn.
    const double mostArcs = 2 * (std::abs(width) + std::abs(height)) / (smallestFactor * arcScale * s) + 4;
    // mostArcs is the perimeter over the narrowest arc, plus one shortened arc per side: a 1 by 1
    // rectangle at scale 0.1 gives 4 / 0.087 + 4, about 50. An estimate of 400000 would make s
    // four times larger.
    if (mostArcs > MaxArcs)
        s *= mostArcs / MaxArcs;

    struct Side
    {
        double StartX, StartY, DirX, DirY, Length, OutX, OutY;
    };
    const Side sides[4] = {
        {x, y, 1, 0, width, 0, -1},
        {x + width, y, 0, 1, height, 1, 0},
        {x + width, y + height, -1, 0, width, 0, 1},
        {x, y + height, 0, -1, height, -1, 0},
    };
    result.reserve(std::size_t(std::min(mostArcs, double(MaxArcs) + 4)) * 3 + 1);
    int index = 0;
    for (const Side& side : sides) {
        // An arc that would end past the corner, or within s / 10 before it, becomes the last and
        // is fitted to end on it, so no sliver is left. With s = 0.1 and length 1, five arcs reach
        // 0.8555; the sixth would reach 1.0295, past the limit of 0.99, so it is cut from 0.174 to
        // 0.1445.
        const double limit = side.Length - s / 10;
        double travelled = 0;
        double px = side.StartX, py = side.StartY;
        for (int arcs = 0; arcs <= MaxArcs; ++arcs) {
            double step = factors[index] * s * arcScale;
            index = (index + 1) % factorCount;
            const bool last = travelled + step >= limit || arcs == MaxArcs;
            if (last)
                step = side.Length - travelled;
            travelled += step;
            const double nx = side.StartX + side.DirX * travelled, ny = side.StartY + side.DirY * travelled;
            // The control points stand straight out from the arc's ends by 0.7 of its width, so
            // the curve peaks at 0.75 * 0.7 = 0.525 of the width, slightly more than a half
            // circle.
            const double bulge = 0.7 * step;
            result.emplace_back(float(px + side.OutX * bulge), float(py + side.OutY * bulge));
            result.emplace_back(float(nx + side.OutX * bulge), float(ny + side.OutY * bulge));
            result.emplace_back(float(nx), float(ny));
            px = nx;
            py = ny;
            if (last)
                break;
        }
    }
    return result;
}

void DrawCloudOutline(QPainter& painter, const Math::PointFArray& p, const QPen* pen, const QBrush* brush)
{
    // Each arc starts at the end point of the one before, so n arcs take 3n + 1 points: seven
    // points make two arcs, at k = 0 and k = 3. A given brush wins over the pen; without a brush,
    // pen must not be null.
    if (p.size() < 4)
        return;
    QPainterPath path;
    if (brush) {
        path.moveTo(p[0].X, p[0].Y);
        for (std::size_t k = 0; k + 3 < p.size(); k += 3)
            path.cubicTo(p[k + 1].X, p[k + 1].Y, p[k + 2].X, p[k + 2].Y, p[k + 3].X, p[k + 3].Y);
        path.closeSubpath();
        painter.fillPath(path, *brush);
        return;
    }
    // Each arc is its own figure, so the arcs meet without joins.
    for (std::size_t k = 0; k + 3 < p.size(); k += 3) {
        path.moveTo(p[k].X, p[k].Y);
        path.cubicTo(p[k + 1].X, p[k + 1].Y, p[k + 2].X, p[k + 2].Y, p[k + 3].X, p[k + 3].Y);
    }
    painter.strokePath(path, *pen);
}

void MarkupCloudItem::Copy(const MarkupItem& source)
{
    MarkupRectangularItem::Copy(source);
    if (const auto* s = dynamic_cast<const MarkupCloudItem*>(&source))
        size = s->size;
    points.clear();
}

bool MarkupCloudItem::Equals(const MarkupItem& other) const
{
    return MarkupRectangularItem::Equals(other) && size == static_cast<const MarkupCloudItem&>(other).size;
}

bool MarkupCloudItem::GetParameter(const QString& name, QString& value) const
{
    if (MarkupRectangularItem::GetParameter(name, value))
        return true;
    if (name != QLatin1String("Size"))
        return false;
    value = MarkupValues::FromSingle(size);
    return true;
}

bool MarkupCloudItem::SetParameter(const QString& name, const QString& value)
{
    if (MarkupRectangularItem::SetParameter(name, value))
        return true;
    float v = 0;
    if (name != QLatin1String("Size") || !MarkupValues::ToSingle(value, v))
        return false;
    SetSize(v);
    return true;
}

void MarkupCloudItem::Draw(const MarkupGraphics& graphics)
{
    QPainter* painter = graphics.Graphics;
    if (!painter)
        return;
    Math::PointFArray pixels;
    // The cached outline is in markup units, so it serves any image size and only this conversion
    // is repeated on each draw.
    pixels.reserve(Points().size());
    for (const PointF& p : Points()) {
        const QPoint q = PointFromMarkup(p, graphics.Size);
        pixels.emplace_back(float(q.x()), float(q.y()));
    }
    painter->save();
    if (BackColor() != 0) {
        const QPen backPen = CreatePen(graphics, true);
        const QBrush backBrush = CreateBrush(graphics, true);
        DrawCloudOutline(*painter, pixels, fill ? nullptr : &backPen, fill ? &backBrush : nullptr);
    }
    const QPen pen = CreatePen(graphics, false);
    DrawCloudOutline(*painter, pixels, &pen, nullptr);
    painter->restore();
}

bool MarkupCloudItem::Intersects(const RectangleF& range) const
{
    const Math::PointFArray& p = Points();
    // The scallops bulge beyond the rectangle, so the quick rejection inflates it first instead of
    // using MissesRectangle, which tests the bare box.
    const RectangleF grown = ExpandRange(range);
    if (!grown.IntersectsWith(rectangle.Normalized().Inflated(size, size)))
        return false;
    for (std::size_t k = 0; k + 3 < p.size(); k += 3) {
        const Math::Bezier bezier{p[k], p[k + 1], p[k + 2], p[k + 3]};
        if (IntersectsChain(range, ToPointFArray(bezier.Divide(16)), false))
            return true;
    }
    return false;
}

void MarkupCloudItem::ReadSizeField(MarkupValues::FieldReader& fields)
{
    double v = 0;
    fields.Double("Size", v);
    // Clamping comes before the cast because a double outside float's range cannot be converted
    // reliably. So 1e300 gives 1000, and -5 passes through and is raised to 0.01 by SetSize.
    // Infinity and NaN are refused and leave size unchanged.
    if (!std::isfinite(v))
        fields.Refuse();
    else
        SetSize(float(std::clamp(v, -double(MaxSize), double(MaxSize))));
}

void MarkupCloudItem::WriteSizeField(Tools::DictionaryWriter& writer, const QString& key) const
{
    writer.WriteDouble(key + QLatin1String("Size"), size);
}

} // namespace Tarnic::Shading

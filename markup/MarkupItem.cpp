/*
 * Holds the colours and pen width shared by markups and supplies the geometry for painting, hit
 * testing and dragging them. Positions stay in markup units and become pixels against the view
 * size passed in, so a resized view needs no change to an item. The FindTracker helpers return a
 * tracker name, and the ModifyOf helpers accept that same name as the command of a drag. These
 * strings are the only link between the two, so both sides and the tracker tables must agree.
 */
#include "markup/MarkupItem.h"

#include "host/Dictionary.h"
#include "markup/MarkupValues.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Tarnic::Shading {

using Math::PointF;
using Math::RectangleF;

namespace {

// Tracker colours of the host palette: 55 outlines every tracker, 59 fills the move tracker,
// 60 the modify trackers.
constexpr std::uint32_t TrackerOutlineColor = 0xFF000000; // 55
// Written as 0xAARRGGBB, the layout QColor::fromRgba takes, with full alpha.
constexpr std::uint32_t MoveTrackerColor = 0xFF00A0FF; // 59
constexpr std::uint32_t ModifyTrackerColor = 0xFFFFFFFF; // 60

// Tracker squares are sized in 96-dpi dots; Qt paints in device-independent pixels, which
// are exactly such dots, so the scaling to the device happens in the paint engine.
constexpr int TrackerSide = 9;
// Used for hit testing with largeRange; DrawTracker paints the small square.
constexpr int LargeTrackerSide = 45;

// Half the view height: one markup unit in pixels.
double UnitPixels(const QSize& size)
{
    return size.height() / 2.0;
}

// Rounds to a whole pixel, saturating far outside any surface so that a wild value can never
// overflow the integer.
int ToPixel(double value)
{
    // 2^30 still fits a 32-bit int. Clamping does not remove NaN, so non-finite values are turned
    // into 0 before it.
    constexpr double limit = 1 << 30;
    if (!std::isfinite(value))
        return 0;
    return int(Math::Calc::Round(std::clamp(value, -limit, limit), 0));
}

QPoint RoundOffset(double x, double y)
{
    return QPoint(ToPixel(x), ToPixel(y));
}

} // namespace

// The default width of 0 lies below MinPenWidth and stays until something sets it; CreatePen copes
// with that by drawing at least one pixel.
void MarkupItem::SetPenWidth(float value)
{
    penWidth = std::clamp(value, MinPenWidth, MaxPenWidth);
}

void MarkupItem::Copy(const MarkupItem& source)
{
    // Selection flags and the backup are left alone: they belong to the item in the document, not
    // to its look, so copying here does not select the target.
    color = source.color;
    backColor = source.backColor;
    penWidth = source.penWidth;
}

bool MarkupItem::Equals(const MarkupItem& other) const
{
    return color == other.color && backColor == other.backColor && penWidth == other.penWidth;
}

// An unknown name returns false and leaves value untouched, so an override can tell that the name
// was not handled here.
bool MarkupItem::GetParameter(const QString& name, QString& value) const
{
    if (name == QLatin1String("Color"))
        value = MarkupValues::FromUInt32(color);
    else if (name == QLatin1String("BackColor"))
        value = MarkupValues::FromUInt32(backColor);
    else if (name == QLatin1String("PenWidth"))
        value = MarkupValues::FromSingle(penWidth);
    else
        return false;
    return true;
}

bool MarkupItem::SetParameter(const QString& name, const QString& value)
{
    if (name == QLatin1String("Color") || name == QLatin1String("BackColor")) {
        // Parsed into a local first, so text that fails to convert leaves the current colour as it
        // was.
        std::uint32_t v = 0;
        if (!MarkupValues::ToUInt32(value, v))
            return false;
        (name == QLatin1String("Color") ? color : backColor) = v;
        return true;
    }
    if (name == QLatin1String("PenWidth")) {
        float v = 0;
        if (!MarkupValues::ToSingle(value, v))
            return false;
        // Goes through the setter so the limits apply: a parsed 250 is stored as 100.
        SetPenWidth(v);
        return true;
    }
    return false;
}

bool MarkupItem::Read(const Tools::DictionaryReader& reader, const QString& key)
{
    MarkupValues::FieldReader fields(reader, key);
    fields.UInt32("Color", color);
    fields.UInt32("BackColor", backColor);
    fields.Size("PenWidth", penWidth, MaxPenWidth);
    // Asked once after the three fields, so a single result covers them all.
    return fields.Ok();
}

void MarkupItem::Write(Tools::DictionaryWriter& writer, const QString& key) const
{
    // Read uses the same three names; renaming one here alone would stop stored values from being
    // found.
    writer.WriteUInt32(key + QLatin1String("Color"), color);
    writer.WriteUInt32(key + QLatin1String("BackColor"), backColor);
    writer.WriteDouble(key + QLatin1String("PenWidth"), penWidth);
}

PointF MarkupItem::PointToMarkup(const QPoint& point, const QSize& size)
{
    // Both axes are divided by half the height, which keeps shapes undistorted in a view of any
    // aspect. In an 800 x 600 view h is 300, so pixel (700, 150) becomes (1, -0.5).
    const double h = UnitPixels(size);
    if (!(h > 0))
        return PointF();
    return PointF(float((point.x() - size.width() / 2.0) / h), float((point.y() - h) / h));
}

QPoint MarkupItem::PointFromMarkup(const PointF& point, const QSize& size)
{
    // The inverse of PointToMarkup: (1, -0.5) in an 800 x 600 view returns to (700, 150). It only
    // multiplies, so a view without height needs no guard.
    const double h = UnitPixels(size);
    return QPoint(ToPixel(point.X * h + size.width() / 2.0), ToPixel(point.Y * h + h));
}

float MarkupItem::ValueToMarkup(float value, const QSize& size)
{
    const double h = UnitPixels(size);
    // Lengths are scaled without the shift of origin that points need; a view without height gives
    // 0 instead of a division by zero.
    return h > 0 ? float(value / h) : 0.0f;
}

float MarkupItem::ValueToMarkup(int value, const QSize& size)
{
    return ValueToMarkup(float(value), size);
}

int MarkupItem::ValueFromMarkup(float value, const QSize& size)
{
    return ToPixel(UnitPixels(size) * value);
}

RectangleF MarkupItem::RectangleToMarkup(const QRect& rectangle, const QSize& size)
{
    // The size is converted from width() and height(), not from a second corner, because
    // QRect::right() is left + width - 1.
    const PointF location = PointToMarkup(rectangle.topLeft(), size);
    return RectangleF(location.X, location.Y, ValueToMarkup(rectangle.width(), size),
        ValueToMarkup(rectangle.height(), size));
}

QRect MarkupItem::RectangleFromMarkup(const RectangleF& rectangle, const QSize& size)
{
    // Position and size are rounded separately, so the far edge can differ by a pixel from the far
    // corner converted as a point.
    return QRect(PointFromMarkup(rectangle.Location(), size),
        QSize(ValueFromMarkup(rectangle.Width, size), ValueFromMarkup(rectangle.Height, size)));
}

int MarkupItem::ValueFromPaper(float value, const QSize& size)
{
    // MarkupBaseValue paper units span half the view height. In a view 1000 pixels high, 5.102
    // units are 0.04 of that half, or 20 pixels.
    return ToPixel(value / double(MarkupBaseValue) * UnitPixels(size));
}

MarkupItem::ArrowType MarkupItem::ArrowFromIndex(int index)
{
    // The range check comes before the cast, so no value without an enumerator gets into an
    // ArrowType.
    return index >= 1 && index <= 4 ? ArrowType(index) : ArrowType::None;
}

PointF MarkupItem::GetMiddlePoint(const PointF& s, const PointF& e)
{
    return PointF((s.X + e.X) / 2, (s.Y + e.Y) / 2);
}

PointF MarkupItem::GetCenterPoint(const RectangleF& r)
{
    return PointF(r.X + r.Width / 2, r.Y + r.Height / 2);
}

PointF MarkupItem::GetLeftPoint(const RectangleF& r)
{
    return PointF(r.X, r.Y + r.Height / 2);
}

PointF MarkupItem::GetRightPoint(const RectangleF& r)
{
    return PointF(r.X + r.Width, r.Y + r.Height / 2);
}

// Y grows downwards, so the top is the smaller Y. This holds only while Height is not negative,
// which NormalizeRectangle ensures after an edit.
PointF MarkupItem::GetTopPoint(const RectangleF& r)
{
    return PointF(r.X + r.Width / 2, r.Y);
}

PointF MarkupItem::GetBottomPoint(const RectangleF& r)
{
    return PointF(r.X + r.Width / 2, r.Y + r.Height);
}

PointF MarkupItem::GetLeftTopPoint(const RectangleF& r)
{
    return PointF(r.X, r.Y);
}

PointF MarkupItem::GetLeftBottomPoint(const RectangleF& r)
{
    return PointF(r.X, r.Y + r.Height);
}

PointF MarkupItem::GetRightTopPoint(const RectangleF& r)
{
    return PointF(r.X + r.Width, r.Y);
}

PointF MarkupItem::GetRightBottomPoint(const RectangleF& r)
{
    return PointF(r.X + r.Width, r.Y + r.Height);
}

QRect MarkupItem::GetTrackerRectangle(const QPoint& p, bool large)
{
    const int side = large ? LargeTrackerSide : TrackerSide;
    // Both sides are odd, so integer halving centres the square exactly: side 9 covers p - 4 to p
    // + 4 on each axis.
    return QRect(p.x() - side / 2, p.y() - side / 2, side, side);
}

PointF MarkupItem::ProjectPoint(const PointF& s, const PointF& e, const PointF& p)
{
    // With a unit direction, the dot product below is the distance along the line. For s = (0, 0),
    // e = (2, 0) and p = (3, 5) the result is (3, 0): it may lie beyond the ends.
    const PointF u = PointF(e.X - s.X, e.Y - s.Y).Normalize();
    // A line without length has no direction to keep: the point goes where it was dragged.
    if (u.IsZero())
        return PointF(p.X, p.Y);
    const PointF v(p.X - s.X, p.Y - s.Y);
    return s + u * v.Dot(u);
}

PointF MarkupItem::MaxRevisePoint(const PointF& s, const PointF& e, const PointF& p)
{
    // Here s is the corner that stays and e the dragged one; the result keeps the proportions of
    // the diagonal from s to e.
    PointF u = PointF(e.X - s.X, e.Y - s.Y).Normalize();
    if (u.IsZero())
        return PointF(p.X, p.Y);
    const PointF v(p.X - s.X, p.Y - s.Y);
    // An axis the diagonal does not extend along cannot constrain the scale.
    const float kx = u.X != 0 ? std::abs(v.X / u.X) : 0.0f;
    const float ky = u.Y != 0 ? std::abs(v.Y / u.Y) : 0.0f;
    // The axis asking for the larger scale wins, so the box reaches the cursor on that axis. With
    // s = (0, 0), e = (4, 3) and p = (8, 3), u is (0.8, 0.6), kx is 10 and ky is 5, which gives
    // (8, 6).
    u *= kx > ky ? kx : ky;
    // The scale is never negative, so the side is chosen here: a cursor across s mirrors that
    // axis, and p = (-8, 3) in the example above gives (-8, 6). A cursor level with s keeps the
    // old side.
    if ((u.X > 0 && v.X < 0) || (u.X < 0 && v.X > 0))
        u.X = -u.X;
    if ((u.Y > 0 && v.Y < 0) || (u.Y < 0 && v.Y > 0))
        u.Y = -u.Y;
    return s + u;
}

void MarkupItem::NormalizeRectangle(RectangleF& rect)
{
    if (rect.Width < 0) {
        rect.X += rect.Width;
        rect.Width = -rect.Width;
    }
    if (rect.Height < 0) {
        rect.Y += rect.Height;
        rect.Height = -rect.Height;
    }
}

PointF MarkupItem::LockAxis(PointF vector)
{
    // Sizes are compared without sign, so (2, -3) becomes (0, -3).
    if (std::abs(vector.X) >= std::abs(vector.Y))
        vector.Y = 0;
    else
        vector.X = 0;
    return vector;
}

QColor MarkupItem::PassColor(const MarkupGraphics& graphics, bool back) const
{
    // A fixed colour overrides both passes. Zero means that none is set, so fully transparent
    // black cannot be forced this way.
    const std::uint32_t argb = graphics.FixColor != 0 ? graphics.FixColor : back ? backColor : color;
    // fromRgba keeps the alpha byte; the QColor constructor taking a QRgb would ignore it.
    return QColor::fromRgba(argb);
}

QPen MarkupItem::CreatePen(const MarkupGraphics& graphics, bool back) const
{
    int width = ValueFromPaper(penWidth, graphics.Size);
    // Thin pens in a small view round to 0, which Qt treats as a special cosmetic width, so one
    // pixel is the least.
    if (width <= 0)
        width = 1;
    // One pixel more on each side, so the back pass shows as a rim around a front pass drawn over
    // it.
    if (back)
        width += 2;
    return QPen(PassColor(graphics, back), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QBrush MarkupItem::CreateBrush(const MarkupGraphics& graphics, bool back) const
{
    return QBrush(PassColor(graphics, back));
}

RectangleF MarkupItem::ExpandRange(const RectangleF& range) const
{
    // Growing the range by half the pen width on each side lets a test against the bare centre
    // line stand for the painted stroke. A width of 2.551 adds 0.01 markup units per side.
    const float grow = penWidth / MarkupBaseValue;
    return RectangleF(range.X - grow / 2, range.Y - grow / 2, range.Width + grow, range.Height + grow);
}

bool MarkupItem::IntersectsChain(const RectangleF& range, const Math::PointFArray& points, bool closed) const
{
    if (points.empty())
        return false;
    const RectangleF grown = ExpandRange(range);
    // A lone point has no segment for the loop below, so it is tested as one of zero length.
    if (points.size() == 1)
        return Math::Calc::Intersects(grown, points[0], points[0]);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (Math::Calc::Intersects(grown, points[i], points[i + 1]))
            return true;
    }
    // The closing side runs from the last point to the first. Only the outline is tested, so
    // closed does not make the interior count.
    return closed && Math::Calc::Intersects(grown, points.back(), points.front());
}

void MarkupItem::DrawArrow(const MarkupGraphics& graphics, const QPoint& s, const QPoint& e, ArrowType type,
    float length, float width, float diameter, bool back) const
{
    // The checks come before save(), so these early returns leave no painter state to restore.
    QPainter* painter = graphics.Graphics;
    if (!painter || type == ArrowType::None)
        return;
    QPen pen = CreatePen(graphics, back);
    // Round caps let the strokes of the head join at the tip without a notch, where the flat caps
    // from CreatePen would leave one.
    pen.setCapStyle(Qt::RoundCap);
    painter->save();
    painter->setPen(pen);
    // Handled before any direction is computed, so a circle appears even when s and e fall on the
    // same pixel. This branch needs its own restore() to balance the save above.
    if (type == ArrowType::Circle) {
        const int r = ValueFromPaper(diameter / 2, graphics.Size);
        // The back pass draws just the wider ring; filling the disc is left to the front pass.
        painter->setBrush(back ? QBrush(Qt::NoBrush) : CreateBrush(graphics, false));
        painter->drawEllipse(s, r, r);
        painter->restore();
        return;
    }
    const double dx = e.x() - s.x(), dy = e.y() - s.y();
    const double length2 = std::hypot(dx, dy);
    // Two points on the same pixel give no direction, and dividing by their distance would fail,
    // so no head is drawn.
    if (length2 > 0
        && (type == ArrowType::Arrow || type == ArrowType::HalfArrow || type == ArrowType::HalfTriangle)) {
        const double ux = dx / length2, uy = dy / length2;
        // Perpendicular on the upper side of the screen (Y grows downwards).
        double nx = -uy, ny = ux;
        // A line pointing right gives (0, 1), which is turned to (0, -1). A vertical line has ny =
        // 0 and is not turned, so a half head lies left of a line running down from the tip and
        // right of one running up.
        if (ny > 0) {
            nx = -nx;
            ny = -ny;
        }
        const double headLength = ValueFromPaper(length, graphics.Size);
        const double halfWidth = ValueFromPaper(width / 2, graphics.Size);
        // The foot of the head on the line, measured from the tip towards e. With a head length of
        // 10, a half width of 3 and a line pointing right from (0, 0), b is (10, 0) and w is (10,
        // -3).
        const QPoint b = s + RoundOffset(ux * headLength, uy * headLength);
        // Rounded once and then added or subtracted, so the two wings of a full arrow stay exact
        // mirror images.
        const QPoint wingOffset = RoundOffset(nx * halfWidth, ny * halfWidth);
        const QPoint w = b + wingOffset;
        painter->drawLine(s, w);
        // The second wing makes a full arrow and the stroke from b to w closes a half triangle; a
        // half arrow keeps the single stroke.
        if (type == ArrowType::Arrow)
            painter->drawLine(s, b - wingOffset);
        else if (type == ArrowType::HalfTriangle)
            painter->drawLine(b, w);
    }
    painter->restore();
}

static void DrawTracker(const MarkupGraphics& graphics, const QPoint& p, std::uint32_t fill)
{
    QPainter* painter = graphics.Graphics;
    if (!painter)
        return;
    const QRect square = MarkupItem::GetTrackerRectangle(p, false);
    painter->save();
    painter->fillRect(square, QColor::fromRgba(fill));
    painter->setPen(QPen(QColor::fromRgba(TrackerOutlineColor), 1));
    painter->setBrush(Qt::NoBrush);
    // drawRect with a one-pixel pen covers one pixel more than the given size, so the rectangle is
    // shrunk to keep the outline within the filled square.
    painter->drawRect(square.adjusted(0, 0, -1, -1));
    painter->restore();
}

void MarkupItem::DrawMoveTracker(const MarkupGraphics& graphics, const QPoint& p)
{
    DrawTracker(graphics, p, MoveTrackerColor);
}

void MarkupItem::DrawModifyTracker(const MarkupGraphics& graphics, const QPoint& p)
{
    DrawTracker(graphics, p, ModifyTrackerColor);
}

// Changes s and e in place and returns false, with both untouched, for a command it does not know.
bool MarkupItem::ModifyOfLine(const MarkupModifyInfo& info, PointF& s, PointF& e)
{
    const PointF p(info.Point.X, info.Point.Y);
    if (info.Command == QLatin1String("Move")) {
        // The offset runs from the midpoint, where the move tracker sits, so the midpoint lands
        // under the cursor unless Hold removes one axis.
        PointF v = p - GetMiddlePoint(s, e);
        if (info.Hold)
            v = LockAxis(v);
        s += v;
        e += v;
    } else if (info.Command == QLatin1String("ModifyS")) {
        // Without Free the end slides along the line and its slope is kept: s = (0, 0), e = (4, 0)
        // and a cursor at (1, 3) move s to (1, 0).
        s = info.Free ? p : ProjectPoint(s, e, p);
    } else if (info.Command == QLatin1String("ModifyE")) {
        e = info.Free ? p : ProjectPoint(e, s, p);
    } else {
        return false;
    }
    return true;
}

void MarkupItem::DrawTrackersOfLine(const MarkupGraphics& graphics, const PointF& s, const PointF& e)
{
    // The ends are painted after the middle and so cover it on a short line; FindTrackerOfLine
    // searches in the reverse order to match.
    DrawMoveTracker(graphics, PointFromMarkup(GetMiddlePoint(s, e), graphics.Size));
    DrawModifyTracker(graphics, PointFromMarkup(s, graphics.Size));
    DrawModifyTracker(graphics, PointFromMarkup(e, graphics.Size));
}

namespace {

// Pairs a command name with its place in markup space; Name points at a string literal, so nothing
// has to be freed.
struct TrackerPosition
{
    const char* Name;
    PointF Position;
};

template <std::size_t N>
QString FindIn(const TrackerPosition (&trackers)[N], const QPoint& p, const QSize& size, bool largeRange)
{
    // The first hit wins, so the order of the table decides between overlapping squares. An empty
    // string reports that none was hit.
    for (const TrackerPosition& t : trackers) {
        if (MarkupItem::GetTrackerRectangle(MarkupItem::PointFromMarkup(t.Position, size), largeRange)
                .contains(p))
            return QString::fromLatin1(t.Name);
    }
    return QString();
}

} // namespace

QString MarkupItem::FindTrackerOfLine(
    const QPoint& p, const QSize& size, bool largeRange, const PointF& s, const PointF& e)
{
    // The ends come before the middle, so a line short enough for its squares to overlap can still
    // be stretched.
    const TrackerPosition trackers[] = {{"ModifyE", e}, {"ModifyS", s}, {"Move", GetMiddlePoint(s, e)}};
    return FindIn(trackers, p, size, largeRange);
}

bool MarkupItem::ModifyOfRectangle(const MarkupModifyInfo& info, RectangleF& rect)
{
    const QString& c = info.Command;
    const PointF p(info.Point.X, info.Point.Y);
    // Edited as a copy, so an unknown command returns false with the caller's rectangle unchanged.
    RectangleF r = rect;
    if (c == QLatin1String("Move")) {
        PointF v = p - GetCenterPoint(r);
        if (info.Hold)
            v = LockAxis(v);
        r.X += v.X;
        r.Y += v.Y;
    } else if (c == QLatin1String("ModifyL")) {
        // The width must change before X is overwritten, because it needs the old left edge. X =
        // 2, Width = 6 and a cursor at 4 give Width = 4, X = 4, and the right edge stays at 8.
        r.Width -= p.X - r.X;
        r.X = p.X;
    } else if (c == QLatin1String("ModifyR")) {
        // The left edge stays. A cursor left of it makes the width negative for now: X = 2 and a
        // cursor at 1 give -1, which the final step turns into X = 1, Width = 1.
        r.Width = p.X - r.X;
    } else if (c == QLatin1String("ModifyT")) {
        // As for the left edge, the height uses the old top before it is replaced, which keeps the
        // bottom in place.
        r.Height -= p.Y - r.Y;
        r.Y = p.Y;
    } else if (c == QLatin1String("ModifyB")) {
        r.Height = p.Y - r.Y;
    } else {
        const bool lt = c == QLatin1String("ModifyLT"), lb = c == QLatin1String("ModifyLB"),
                   rt = c == QLatin1String("ModifyRT"), rb = c == QLatin1String("ModifyRB");
        if (!lt && !lb && !rt && !rb)
            return false;
        PointF q = p;
        // Each call passes the opposite corner first, as the fixed point, and the dragged corner
        // second; the adjusted point then replaces the cursor for both axes.
        if (info.Hold) {
            if (lt)
                q = MaxRevisePoint(GetRightBottomPoint(r), GetLeftTopPoint(r), p);
            else if (lb)
                q = MaxRevisePoint(GetRightTopPoint(r), GetLeftBottomPoint(r), p);
            else if (rt)
                q = MaxRevisePoint(GetLeftBottomPoint(r), GetRightTopPoint(r), p);
            else
                q = MaxRevisePoint(GetLeftTopPoint(r), GetRightBottomPoint(r), p);
        }
        // A corner is applied as one vertical and one horizontal side, with the same update order
        // as the single-side commands.
        if (lt || lb) {
            r.Width -= q.X - r.X;
            r.X = q.X;
        } else {
            r.Width = q.X - r.X;
        }
        if (lt || rt) {
            r.Height -= q.Y - r.Y;
            r.Y = q.Y;
        } else {
            r.Height = q.Y - r.Y;
        }
    }
    // Dragging a side past its opposite leaves a negative size; it is turned positive before the
    // result is stored.
    NormalizeRectangle(r);
    rect = r;
    return true;
}

void MarkupItem::DrawTrackersOfRectangle(const MarkupGraphics& graphics, const RectangleF& r)
{
    const QSize& size = graphics.Size;
    DrawMoveTracker(graphics, PointFromMarkup(GetCenterPoint(r), size));
    // Sides are painted before corners, the exact reverse of the search in FindTrackerOfRectangle,
    // so the square seen on top is the one found first.
    for (const PointF& p : {GetLeftPoint(r), GetRightPoint(r), GetTopPoint(r), GetBottomPoint(r),
             GetLeftTopPoint(r), GetLeftBottomPoint(r), GetRightTopPoint(r), GetRightBottomPoint(r)})
        DrawModifyTracker(graphics, PointFromMarkup(p, size));
}

QString MarkupItem::FindTrackerOfRectangle(
    const QPoint& p, const QSize& size, bool largeRange, const RectangleF& r)
{
    // Corners precede sides and the centre comes last, so on a tiny rectangle with overlapping
    // squares resizing is preferred to moving.
    const TrackerPosition trackers[] = {
        {"ModifyRB", GetRightBottomPoint(r)},
        {"ModifyRT", GetRightTopPoint(r)},
        {"ModifyLB", GetLeftBottomPoint(r)},
        {"ModifyLT", GetLeftTopPoint(r)},
        {"ModifyB", GetBottomPoint(r)},
        {"ModifyT", GetTopPoint(r)},
        {"ModifyR", GetRightPoint(r)},
        {"ModifyL", GetLeftPoint(r)},
        {"Move", GetCenterPoint(r)},
    };
    return FindIn(trackers, p, size, largeRange);
}

} // namespace Tarnic::Shading
